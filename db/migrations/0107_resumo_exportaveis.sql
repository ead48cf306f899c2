-- The exportables summary: the chamber habilitation of each side of a carcass, export
-- destinations apart from the home market, which habilitation permits which export destination,
-- the side an anomaly concerns, whether the company classifies sides apart, and the traced heads
-- slaughtered on a line and day. Columns of tables other areas also extend are added only when
-- missing.

ALTER TABLE velta_pec.registro_abate
    ADD COLUMN IF NOT EXISTS procedencia_camara varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_camara_b varchar(10);
ALTER TABLE velta_pec.destino_abate ADD COLUMN IF NOT EXISTS mercado_interno numeric(1, 0) NOT NULL DEFAULT 0;
ALTER TABLE velta_pec.historico_anomalia ADD COLUMN IF NOT EXISTS banda varchar(2) NOT NULL DEFAULT 'AB';
ALTER TABLE velta_pec.parametros ADD COLUMN IF NOT EXISTS utiliza_desclassificacao_banda numeric(1, 0);

-- Export destinations (type 'D') a habilitation (type 'P') may serve.
CREATE TABLE velta_pec.destino_abate_procedencia (
    id_destino_abate        integer NOT NULL REFERENCES velta_pec.destino_abate (id_destino_abate) ON DELETE CASCADE,
    id_destino_procedencia  integer NOT NULL REFERENCES velta_pec.destino_abate (id_destino_abate) ON DELETE CASCADE,
    permitir                numeric(1, 0) NOT NULL DEFAULT 1 CHECK (permitir IN (0, 1)),
    PRIMARY KEY (id_destino_abate, id_destino_procedencia)
);
CREATE INDEX destino_abate_procedencia_procedencia ON velta_pec.destino_abate_procedencia (id_destino_procedencia);

-- The traced animals a line slaughtered on a day: its slaughter records that carry a DIA or
-- belong to a traced lot.
CREATE FUNCTION velta_pec.pkg_ordem_compra_gado__total_abatido_rastreado(linha numeric, dia timestamp)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT count(*)::numeric
      FROM velta_pec.registro_abate r
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE r.data_abate >= dia::date AND r.data_abate < dia::date + 1
       AND o.id_linha_producao = linha::integer
       AND (r.id_dia IS NOT NULL OR la.rastreado = 1);
$$;
