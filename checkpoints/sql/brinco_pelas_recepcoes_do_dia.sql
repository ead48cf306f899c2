-- DIA documents that no slaughter record used yet, received on the date by the company, whose
-- characters 10 to 15 are the short number; each says whether it was received into the lot's pens.
SELECT d.numero_dia, bool_or(EXISTS (
    SELECT 1 FROM velta_pec.item_recebimento_gado i2
      JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i2.id_curral
     WHERE i2.id_recebimento_gado = r.id_recebimento_gado
       AND lc.id_lote_abate = :lote)) AS do_lote, min(d.id_dia) AS id
FROM velta_pec.dia d
JOIN velta_pec.item_recebimento_gado i ON i.id_gta = d.id_gta
JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = r.id_ordem_compra_gado
WHERE NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate ra WHERE ra.id_dia = d.id_dia)
  AND CAST(oc.data AS date) = :data AND oc.codigo_empresa = :empresa
  AND substr(d.numero_dia, 10, 6) = :curto
GROUP BY d.numero_dia ORDER BY id
