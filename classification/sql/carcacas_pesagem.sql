-- The carcasses of the date linked to a weighing and classified, of lots whose purchase order is
-- the company's, newest sequence first.
SELECT r.sequencia_abate, coalesce(la.numero_lote, CAST(la.id_lote_abate AS varchar)) AS numero_lote, to_char(r.data_classificacao, 'HH24:MI:SS') AS hora,
       coalesce(p.peso1, 0) + coalesce(p.peso2, 0) AS peso, coalesce(r.usuario_classificacao, '') AS usuario
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  JOIN velta_pec.carcaca_pesagem p ON p.id_carcaca_pesagem = r.id_carcaca_pesagem
 WHERE r.data_abate = :data_abate AND r.classificado = 1 AND r.codigo_empresa = :empresa
 ORDER BY r.sequencia_abate DESC
 LIMIT 200
