-- The reasons of one status (an empty flag counts as active), by their number.
SELECT numero AS codigo,
       codigo AS sigla,
       descricao,
       CASE WHEN interno = 1 THEN 'SIM' ELSE 'NÃO' END AS descricao_interno,
       data_desativacao,
       usuario_desativacao
  FROM velta_pec.motivo_desclassificacao
 WHERE coalesce(ativo, 1) = :ativo
 ORDER BY numero NULLS LAST, codigo
