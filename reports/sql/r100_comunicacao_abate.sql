-- The slaughter notice: one row per purchase order of the line scheduled for the day, with its
-- owner, farm, their cities and the heads of its items by sex. An order whose owner, farm or
-- postal codes are missing is left out.
WITH p AS (SELECT CAST(:DATA_ABATE AS date) AS data_abate, CAST(:ID_LINHA_PRODUCAO AS integer) AS id_linha)
SELECT o.id_ordem_compra_gado,
       e.id_entidade AS codigo_pecuarista,
       e.nome AS nome_pecuaristar,
       ce.descricao AS cidade_pecuarista,
       pr.id_propriedade_rural,
       pr.descricao,
       cp.descricao AS cidade_propriedade,
       velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif,
       em.codigo_empresa || ' - ' || em.razao_social AS empresa,
       lp.id_linha_producao || ' - ' || lp.descricao AS linha_producao,
       p.data_abate AS p_data_abate,
       trim(upper(session_user)) AS usuario,
       sum(i.quantidade)::integer AS quantidade,
       sum(i.quantidade)::integer AS quantidade_total,
       sum(CASE WHEN eg.sexo = 'M' THEN i.quantidade ELSE 0 END)::integer AS qtde_macho,
       sum(CASE WHEN eg.sexo = 'F' THEN i.quantidade ELSE 0 END)::integer AS qtde_femea
  FROM p
  JOIN velta_pec.ordem_compra_gado o ON o.data_abate = p.data_abate AND o.id_linha_producao = p.id_linha
  JOIN velta_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = o.id_ordem_compra_gado
  JOIN velta_pec.especie_gado eg ON eg.id_especie_gado = i.id_especie_gado
  JOIN velta_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
  JOIN velta_fin.cep cpe ON cpe.cep = e.cep
  JOIN velta_fin.cidade ce ON ce.id_cidade = cpe.id_cidade
  JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = o.id_propriedade_rural
  JOIN velta_fin.cep cpp ON cpp.cep = pr.cep
  JOIN velta_fin.cidade cp ON cp.id_cidade = cpp.id_cidade
  JOIN velta_pcp.linha_producao lp ON lp.id_linha_producao = o.id_linha_producao
  JOIN velta_fis.empresa em ON em.codigo_empresa = lp.codigo_empresa
 GROUP BY p.data_abate, o.id_ordem_compra_gado, e.id_entidade, e.nome, ce.descricao, pr.id_propriedade_rural, pr.descricao,
          cp.descricao, lp.id_linha_producao, em.codigo_empresa, em.razao_social
 ORDER BY o.id_ordem_compra_gado
