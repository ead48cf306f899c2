-- The lots of a slaughter day for the lot lookups: the sequence and "( sequence ) owner - farm",
-- of the chosen line's company (any company the user may see for line 0), leaving out the
-- sequences already under the memo's multi-value key (key 0: none).
SELECT la.sequencia AS "Sequência",
       '( ' || la.sequencia || ' )' || coalesce(e.nome, '') || ' - ' || coalesce(pr.descricao, '') AS "Propriedade Rural"
  FROM velta_pec.lote_abate la
  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_ven.entidade e ON e.id_entidade = oc.id_entidade_proprietario
  LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural
 WHERE la.data >= CAST(:DATA_ABATE AS date) AND la.data < CAST(:DATA_ABATE AS date) + 1
   AND velta.permissao_empresa(oc.codigo_empresa) = 1
   AND (CAST(:LINHA AS integer) = 0
        OR oc.codigo_empresa = (SELECT lp.codigo_empresa FROM velta_pcp.linha_producao lp
                                 WHERE lp.id_linha_producao = CAST(:LINHA AS integer)))
   AND (CAST(:CHAVE AS integer) = 0
        OR la.sequencia NOT IN (SELECT c.numero FROM velta.clausula_in c
                                 WHERE c.chave = CAST(:CHAVE AS integer) AND c.numero IS NOT NULL))
 ORDER BY la.sequencia, la.id_lote_abate
