-- The DIAs of each lot of a company's day that no slaughter record of the company on that day
-- used: the DIAs of the GTAs its purchase order's receptions brought into the lot's pens.
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:EMPRESA AS integer) AS empresa, CAST(:DATA_ABATE AS date) AS data
), lotes AS MATERIALIZED (
    SELECT DISTINCT la.id_lote_abate, la.id_ordem_compra_gado
      FROM p
      JOIN velta_pec.registro_abate r ON r.codigo_empresa = p.empresa
                                     AND r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
), usados AS MATERIALIZED (
    SELECT r.id_dia
      FROM p
      JOIN velta_pec.registro_abate r ON r.codigo_empresa = p.empresa
                                     AND r.data_abate >= p.data AND r.data_abate < p.data + 1
     WHERE r.id_dia IS NOT NULL
)
SELECT DISTINCT l.id_lote_abate, ltrim(d.numero_dia, '0') AS numero_dia
  FROM lotes l
  JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = l.id_lote_abate
  JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
  JOIN velta_pec.recebimento_gado rg ON rg.id_recebimento_gado = i.id_recebimento_gado
                                    AND rg.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN velta_pec.dia d ON d.id_gta = i.id_gta
 WHERE d.id_dia NOT IN (SELECT u.id_dia FROM usados u)
 ORDER BY l.id_lote_abate, 2
