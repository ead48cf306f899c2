-- The corral checkpoint's readings of a day of a line, lot by lot: RELATORIO 0, one row per
-- reading of the day of a lot of the line, with its pens, tag, DIA, age, sex, breed, result and
-- corral anomaly codes; RELATORIO 1, one row per lot of the line slaughtered that day and DIA of
-- its receptions that no corral reading refers to, carrying only the lot, so that a lot none of
-- whose animals was read still prints. The lot's counts are of its readings.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data,
           lp.descricao AS descricao_linha, velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
      FROM velta_pcp.linha_producao lp
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), leituras AS MATERIALIZED (
    SELECT rc.*
      FROM p
      JOIN velta_pec.registro_curral rc ON rc.data_leitura >= p.data AND rc.data_leitura < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = rc.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.linha
), anomalias AS MATERIALIZED (
    -- The corral anomaly codes of every reading at once, as
    -- velta_pec.pkg_historico_anomalia_curral__anomalias_curral(reading) gives them.
    SELECT h.id_registro_curral, string_agg(DISTINCT h.motivo_desclassificacao, ',') AS anomalias
      FROM leituras l
      JOIN velta_pec.historico_anomalia_curral h ON h.id_registro_curral = l.id_registro_curral
     GROUP BY h.id_registro_curral
), nao_lidos AS (
    SELECT DISTINCT la.id_lote_abate, di.id_dia
      FROM p
      JOIN velta_pec.lote_abate la ON la.data >= p.data AND la.data < p.data + 1
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
      JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate
      JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
      JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                       AND r.id_ordem_compra_gado = la.id_ordem_compra_gado
      JOIN velta_pec.dia di ON di.id_gta = i.id_gta
     WHERE oc.id_linha_producao = p.linha
       AND NOT EXISTS (SELECT 1 FROM velta_pec.registro_curral rc WHERE rc.id_dia = di.id_dia)
), linhas AS (
    SELECT 0 AS relatorio, l.id_lote_abate, l.sequencia AS sequencia_curral, l.numero_brinco AS brinco_leitura,
           l.id_dia, l.id_idade, l.sexo, l.id_raca, l.resultado_classificacao, l.id_registro_curral
      FROM leituras l
    UNION ALL
    SELECT DISTINCT 1, n.id_lote_abate, 0, NULL::varchar, NULL::integer, NULL::integer, NULL::char(1),
           NULL::integer, NULL::varchar, NULL::integer
      FROM nao_lidos n
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.sequencia, la.numero_lote,
           '(' || coalesce(d.classificacao_rastreabilidade, '') || ') ' || d.descricao AS destino,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(la.id_lote_abate), 200) AS propriedade_rural,
           left(velta_pec.pkg_lote_abate__currais(la.id_lote_abate), 40) AS curral
      FROM velta_pec.lote_abate la
      LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
     WHERE la.id_lote_abate IN (SELECT id_lote_abate FROM linhas)
)
SELECT x.relatorio, x.id_lote_abate, l.sequencia, coalesce(l.numero_lote, '0') AS numero_lote,
       l.pecuarista, l.propriedade_rural, x.sequencia_curral, l.curral,
       CASE WHEN x.relatorio = 1 THEN NULL
            WHEN x.id_dia IS NOT NULL THEN ltrim(di.numero_dia, '0') ELSE x.brinco_leitura END AS brinco,
       CASE WHEN x.relatorio = 1 THEN NULL ELSE coalesce(di.numero_dia, 'S/DIA') END AS dia,
       CASE WHEN x.relatorio = 1 THEN NULL ELSE coalesce(i.descricao, 'Não Informada') END AS descricao_idade,
       CASE WHEN x.relatorio = 1 THEN NULL WHEN x.sexo = 'M' THEN 'Macho' ELSE 'Fêmea' END AS descricao_sexo,
       ra.descricao AS descricao_raca,
       CASE WHEN x.relatorio = 1 THEN NULL
            WHEN x.resultado_classificacao = 'NC' THEN 'Não Conforme' ELSE 'Conforme' END AS situacao,
       left(a.anomalias, 40) AS anomalias_curral,
       l.destino,
       count(*) FILTER (WHERE x.relatorio = 0 AND coalesce(x.resultado_classificacao, '') <> 'NC')
           OVER (PARTITION BY x.id_lote_abate) AS total_conforme,
       count(*) FILTER (WHERE x.relatorio = 0 AND x.resultado_classificacao = 'NC')
           OVER (PARTITION BY x.id_lote_abate) AS total_nao_conforme,
       count(*) FILTER (WHERE x.relatorio = 0) OVER (PARTITION BY x.id_lote_abate) AS total,
       to_char(p.data, 'DD/MM/YYYY') AS p_data_abate, p.descricao_linha AS descricao_linha_producao, p.sif,
       trim(upper(session_user)) AS usuario
  FROM linhas x
  JOIN lotes l ON l.id_lote_abate = x.id_lote_abate
  LEFT JOIN velta_pec.dia di ON di.id_dia = x.id_dia
  LEFT JOIN velta_pec.idade i ON i.id_idade = x.id_idade
  LEFT JOIN velta_pec.raca ra ON ra.id_raca = x.id_raca
  LEFT JOIN anomalias a ON a.id_registro_curral = x.id_registro_curral
 CROSS JOIN p
 ORDER BY x.id_lote_abate, l.sequencia, x.relatorio, x.sequencia_curral
