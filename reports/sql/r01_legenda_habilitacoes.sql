-- Heads per habilitation, from key 4 of the multi-value table filled from the main query.
SELECT da.sigla, da.descricao, sum(ci.numero)::integer AS quantidade
  FROM velta.clausula_in ci
  JOIN velta_pec.destino_abate da ON da.sigla = ci.caracter
 WHERE ci.chave = 4
   AND da.prioridade IS NOT NULL
 GROUP BY da.sigla, da.descricao, da.prioridade
 ORDER BY da.prioridade
