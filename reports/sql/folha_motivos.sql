-- Active reasons (an empty flag counts as active) with their reader code "MD" + code.
SELECT codigo AS sigla, descricao, 'MD' || codigo AS cod_bar
  FROM velta_pec.motivo_desclassificacao
 WHERE coalesce(ativo, 1) = 1
 ORDER BY codigo
