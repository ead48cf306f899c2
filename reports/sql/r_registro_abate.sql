-- The slaughter register of a company on a day: every slaughter record lot by lot, with its ear
-- tag or DIA, conformity and reason (the DIA's own disqualification reason first).
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:EMPRESA AS integer) AS empresa, CAST(:DATA_ABATE AS date) AS data
), lotes AS MATERIALIZED (
    SELECT DISTINCT la.id_lote_abate, la.sequencia, la.numero_lote, la.id_ordem_compra_gado, da.sigla AS sigla_destino
      FROM p
      JOIN velta_pec.registro_abate r ON r.codigo_empresa = p.empresa
                                     AND r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      LEFT JOIN velta_pec.destino_abate da ON da.id_destino_abate = la.id_destino_abate
), descricao AS MATERIALIZED (
    SELECT l.id_lote_abate,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(l.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(l.id_lote_abate), 200) AS propriedade_rural
      FROM lotes l
)
SELECT DISTINCT
       l.id_lote_abate, l.sequencia, l.numero_lote,
       coalesce(rg.id_ordem_compra_gado, l.id_ordem_compra_gado) AS id_ordem_compra_gado,
       ds.pecuarista, ds.propriedade_rural, l.sigla_destino,
       r.sequencia_abate,
       CASE WHEN d.id_dia IS NOT NULL THEN ltrim(d.numero_dia, '0') ELSE r.numero_brinco END AS brinco,
       coalesce(ltrim(d.numero_dia, '0'), 'S/DIA') AS dia,
       CASE WHEN r.resultado_classificacao = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END AS situacao,
       coalesce(md.descricao, mr.descricao) AS desc_motivo,
       e.codigo_empresa || ' - ' || e.razao_social AS p_empresa,
       p.data AS p_data_abate
  FROM p
  JOIN velta_pec.registro_abate r ON r.codigo_empresa = p.empresa
                                 AND r.data_abate >= p.data AND r.data_abate < p.data + 1
  JOIN lotes l ON l.id_lote_abate = r.id_lote_abate
  JOIN descricao ds ON ds.id_lote_abate = l.id_lote_abate
  JOIN velta_fis.empresa e ON e.codigo_empresa = p.empresa
  LEFT JOIN velta_pec.recebimento_gado rg ON rg.id_recebimento_gado = r.id_recebimento_gado
  LEFT JOIN velta_pec.dia d ON d.id_dia = r.id_dia
  LEFT JOIN velta_pec.motivo_desclassificacao md ON md.codigo = d.motivo_desclassificacao
  LEFT JOIN velta_pec.motivo_desclassificacao mr ON mr.codigo = r.motivo_desclassificacao
 WHERE velta.permissao_empresa(p.empresa) = 1
 ORDER BY l.sequencia, r.sequencia_abate
