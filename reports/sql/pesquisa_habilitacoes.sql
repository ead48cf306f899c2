-- The habilitations (destinations of type 'P') for the habilitation memos, by code, in priority
-- order, leaving out the codes already under the memo's multi-value key (key 0: none).
SELECT d.sigla AS "Destino", d.descricao AS "Descrição", coalesce(d.prioridade, 99) AS "Prioridade"
  FROM velta_pec.destino_abate d
 WHERE d.tipo_destino = 'P' AND d.ativo = 1
   AND (CAST(:CHAVE AS integer) = 0
        OR d.sigla NOT IN (SELECT k.caracter FROM velta.clausula_in k
                            WHERE k.chave = CAST(:CHAVE AS integer) AND k.caracter IS NOT NULL))
 ORDER BY coalesce(d.prioridade, 99), d.sigla
