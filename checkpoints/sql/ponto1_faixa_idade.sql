-- An age band by its code (block POR_CODIGO) or by the months it holds (block POR_MESES); each
-- use switches the other block off.
SELECT i.id_idade, i.codigo_idade::integer AS codigo_idade,
       i.meses_inicio::integer AS meses_inicio, i.meses_fim::integer AS meses_fim
  FROM velta_pec.idade i
/*POR_CODIGO(I)*/ WHERE i.codigo_idade = :codigo/*POR_CODIGO(F)*/
/*POR_MESES(I)*/ WHERE :meses BETWEEN i.meses_inicio AND i.meses_fim
 ORDER BY i.meses_inicio, i.id_idade LIMIT 1/*POR_MESES(F)*/
