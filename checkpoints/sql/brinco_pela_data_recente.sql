-- DIA documents that no slaughter record used yet whose tag of 14 characters carries the short
-- number at characters 8 to 13, or of 16 at characters 10 to 15; the one of the latest purchase
-- order date, with how many candidates share that date.
WITH candidatos AS (SELECT DISTINCT d.numero_dia, oc.data
FROM velta_pec.dia d
JOIN velta_pec.item_recebimento_gado i ON i.id_gta = d.id_gta
JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = r.id_ordem_compra_gado
WHERE NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate ra WHERE ra.id_dia = d.id_dia)
  AND ((length(d.numero_dia) = 14 AND substr(d.numero_dia, 8, 6) = :curto)
    OR (length(d.numero_dia) = 16 AND substr(d.numero_dia, 10, 6) = :curto)))
SELECT numero_dia,
       (SELECT count(*) FROM candidatos c2 WHERE c2.data = c.data) AS quantidade
  FROM candidatos c ORDER BY data DESC, numero_dia LIMIT 1
