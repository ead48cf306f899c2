-- The active chambers of the chosen line's company (any company the user may see for line 0),
-- leaving out those already under the memo's multi-value key (key 0: none).
SELECT c.id_camara AS "Código", c.descricao AS "Descrição", c.numero AS "Número"
  FROM velta_mat.camara c
  JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
 WHERE c.ativo = 1
   AND velta.permissao_empresa(a.codigo_empresa) = 1
   AND (CAST(:LINHA AS integer) = 0
        OR a.codigo_empresa = (SELECT lp.codigo_empresa FROM velta_pcp.linha_producao lp
                                WHERE lp.id_linha_producao = CAST(:LINHA AS integer)))
   AND (CAST(:CHAVE AS integer) = 0
        OR c.id_camara NOT IN (SELECT k.numero FROM velta.clausula_in k
                                WHERE k.chave = CAST(:CHAVE AS integer) AND k.numero IS NOT NULL))
 ORDER BY c.id_camara
