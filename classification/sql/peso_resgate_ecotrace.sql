-- The rescue weight of each side of the record.
SELECT r.sequencia_abate AS sequencia, la.id_lote_abate AS numero_lote, s.carcaca,
       CAST(r.data_abate AS date) AS data_abate,
       CASE WHEN s.carcaca = 1 THEN coalesce(p.peso1, 0) ELSE coalesce(p.peso2, 0) END AS peso,
       r.id_registro_abate, oc.id_ordem_compra_gado || '-' || la.sequencia AS id_lote_ecotrace
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.carcaca_pesagem p ON p.id_carcaca_pesagem = r.id_carcaca_pesagem
 CROSS JOIN (VALUES (1), (2)) s (carcaca)
 WHERE r.id_registro_abate = :id
 ORDER BY s.carcaca
