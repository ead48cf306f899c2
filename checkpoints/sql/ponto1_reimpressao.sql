-- The record of the day and company with the highest sequence (block ULTIMA) or the one of the
-- typed sequence (block SEQUENCIA), with its purchase order's leather flag; each use switches the
-- other block off.
SELECT r.id_registro_abate, r.cracha, r.sequencia_abate,
       coalesce(o.imprimir_etiqueta_couro, 0) AS imprimir_etiqueta_couro
  FROM velta_pec.registro_abate r
  LEFT JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  LEFT JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
 WHERE r.data_abate = :data_abate AND r.codigo_empresa = :empresa
/*SEQUENCIA(I)*/ AND r.sequencia_abate = :sequencia/*SEQUENCIA(F)*/
/*ULTIMA(I)*/ ORDER BY r.sequencia_abate DESC NULLS LAST/*ULTIMA(F)*/
 LIMIT 1
