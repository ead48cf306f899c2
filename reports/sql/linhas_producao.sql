-- Production lines the user may see, those of the current company first.
SELECT lp.id_linha_producao,
       lp.codigo_empresa,
       lp.descricao,
       CASE WHEN lp.codigo_empresa = velta.pkg_velta__get_empresa() THEN 1 ELSE 2 END AS campo_ordem
  FROM velta_pcp.linha_producao lp
  JOIN velta_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
 WHERE lp.ativa = 1
   AND lp.tipo_processo = 'M'
   AND velta.permissao_empresa(lp.codigo_empresa) = 1
 ORDER BY campo_ordem, lp.descricao
