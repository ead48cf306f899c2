-- The description beside a lot's sequence: "( sequence ) owner - farm" of that lot of the
-- slaughter day and the chosen line's company (any company the user may see for line 0).
SELECT '( ' || la.sequencia || ' )' || coalesce(e.nome, '') || ' - ' || coalesce(pr.descricao, '') AS descricao
  FROM velta_pec.lote_abate la
  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_ven.entidade e ON e.id_entidade = oc.id_entidade_proprietario
  LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural
 WHERE la.sequencia = CAST(:CHAVE AS integer)
   AND la.data >= CAST(:DATA_ABATE AS date) AND la.data < CAST(:DATA_ABATE AS date) + 1
   AND velta.permissao_empresa(oc.codigo_empresa) = 1
   AND (CAST(:LINHA AS integer) = 0
        OR oc.codigo_empresa = (SELECT lp.codigo_empresa FROM velta_pcp.linha_producao lp
                                 WHERE lp.id_linha_producao = CAST(:LINHA AS integer)))
 ORDER BY la.id_lote_abate
 LIMIT 1
