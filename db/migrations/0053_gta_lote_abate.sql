-- Plants that register the GTAs of a lot directly (parametros.cadastrar_gta_lote_abate = 1) bind
-- each GTA to its slaughter lot; the line then finds a DIA in the lot through its GTA.
ALTER TABLE velta_pec.gta
    ADD COLUMN id_lote_abate integer REFERENCES velta_pec.lote_abate (id_lote_abate) ON DELETE SET NULL;
CREATE INDEX gta_lote_abate ON velta_pec.gta (id_lote_abate) WHERE id_lote_abate IS NOT NULL;
