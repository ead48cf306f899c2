-- The company's record of the date whose badge is the text read, compared whole, and not yet
-- classified, with its lot.
SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.cracha,
       coalesce(la.numero_lote, CAST(la.id_lote_abate AS varchar)) AS numero_lote, la.sequencia AS sequencia_lote
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
 WHERE r.data_abate = :data_abate AND r.codigo_empresa = :empresa
   AND r.cracha = :cracha AND r.data_classificacao IS NULL
 ORDER BY r.id_registro_abate
 LIMIT 1
