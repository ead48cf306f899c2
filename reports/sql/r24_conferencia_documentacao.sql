-- The documentation checks of the receptions of the purchase orders a line slaughters on a day:
-- one row per check and per GTA the reception brought, with the producer invoice that covers that
-- GTA (none: empty). Line 0 stands for every line of the companies the user may see.
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:LINHA AS integer) AS linha, CAST(:DATA AS date) AS data
)
SELECT o.id_ordem_compra_gado, o.data_abate, o.data AS data_ordem,
       initcap(e.nome) AS nome, e.id_entidade AS codigo_entidade,
       initcap(pr.descricao) AS propriedade_rural,
       a.data_conferencia,
       to_char(a.data_conferencia, 'FMDD/FMMM/YY FMHH24:MI') AS data_conferencia_texto,
       a.usuario_conferencia,
       a.documentacao_aceita::integer AS documentacao_aceita,
       CASE WHEN a.documentacao_aceita = 1 THEN 'CONFORME' ELSE 'NÃO CONFORME' END AS status_documentacao,
       m.descricao AS motivo,
       initcap(a.responsavel_propriedade_nome) AS responsavel_propriedade_nome,
       a.responsavel_propriedade_cpf,
       g.numero_gta,
       nf.especie, nf.serie, nf.numero AS numero_nota_fiscal_produtor,
       coalesce((SELECT lp.id_linha_producao || ' - ' || lp.descricao FROM velta_pcp.linha_producao lp
                  WHERE lp.id_linha_producao = p.linha), '<Todas>') AS p_linha,
       p.data AS p_data,
       trim(upper(session_user)) AS p_usuario,
       velta_pcp.texto_inspecao_federal(o.id_linha_producao) AS sif
  FROM p
  JOIN velta_pec.ordem_compra_gado o ON o.data_abate = p.data AND (p.linha = 0 OR o.id_linha_producao = p.linha)
  JOIN velta_pec.recebimento_gado r ON r.id_ordem_compra_gado = o.id_ordem_compra_gado
  JOIN velta_pec.recebimento_gado_assinatura a ON a.id_recebimento_gado = r.id_recebimento_gado
  LEFT JOIN velta_pec.motivo_recusa_documentacao m ON m.id_motivo_recusa_documentacao = a.id_motivo_recusa_documentacao
  LEFT JOIN velta_ven.entidade e ON e.id_entidade = coalesce(r.id_entidade_pecuarista, o.id_entidade_proprietario)
  LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = coalesce(r.id_propriedade_rural, o.id_propriedade_rural)
  LEFT JOIN LATERAL (SELECT DISTINCT i.id_gta FROM velta_pec.item_recebimento_gado i
                      WHERE i.id_recebimento_gado = r.id_recebimento_gado) rg ON true
  LEFT JOIN velta_pec.gta g ON g.id_gta = rg.id_gta
  LEFT JOIN velta_pec.nota_fiscal_produtor nf ON nf.id_ordem_compra_gado = o.id_ordem_compra_gado AND nf.id_gta = rg.id_gta
 WHERE velta.permissao_empresa(o.codigo_empresa) = 1
 ORDER BY o.data, o.id_ordem_compra_gado, a.data_conferencia, a.id_recebimento_gado_assinatura, g.numero_gta
