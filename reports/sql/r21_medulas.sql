-- The animals the bleeding rail recorded on a day of a line, chosen by the spinal-cord class of
-- their age band (APTA..INAPTA: "A".."A" fit, "I".."I" unfit, "A".."I" both), each with all its
-- anomaly codes. Situation 0 lists the records whose result is not "NE", 1 those whose result is
-- "NE", 2 all; the lot's counts split the rows listed by whether they carry an anomaly.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data,
           CAST(:SITUACAO AS integer) AS situacao, CAST(:SEQUENCIA AS integer) AS sequencia,
           CAST(:FILTRARPROCEDENCIA AS integer) AS filtrar,
           CASE CAST(:CLASSIFICACAO_MEDULA AS integer) WHEN 1 THEN 'I' ELSE 'A' END AS apta,
           CASE CAST(:CLASSIFICACAO_MEDULA AS integer) WHEN 0 THEN 'A' ELSE 'I' END AS inapta,
           lp.descricao AS descricao_linha, velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
      FROM velta_pcp.linha_producao lp
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), dia AS MATERIALIZED (
    -- The day's records of the line's lots, read once by the day's index.
    SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.numero_brinco, r.id_dia, r.id_idade,
           r.sexo, r.id_raca, r.resultado_classificacao
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.linha
       AND (p.sequencia = 0 OR la.sequencia = p.sequencia)
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.sequencia, la.numero_lote, d.id_destino_abate,
           '(' || d.classificacao_rastreabilidade || ') ' || d.descricao AS destino,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(la.id_lote_abate), 200) AS propriedade_rural
      FROM p
      JOIN velta_pec.lote_abate la ON la.id_lote_abate IN (SELECT id_lote_abate FROM dia)
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
     WHERE oc.id_linha_producao = p.linha
       AND nullif(d.classificacao_rastreabilidade, '') IS NOT NULL
       AND (p.sequencia = 0 OR la.sequencia = p.sequencia)
       AND (p.filtrar = 0 OR d.sigla IN (SELECT c.caracter FROM velta.clausula_in c WHERE c.chave = 3))
), anomalias AS MATERIALIZED (
    -- Every anomaly code of every record at once, as
    -- velta_pec.pkg_historico_anomalia__concatena_anomalias(record, 0, 1) gives them.
    SELECT h.id_registro_abate, string_agg(DISTINCT h.motivo_desclassificacao, ',') AS anomalias
      FROM dia r
      JOIN velta_pec.historico_anomalia h ON h.id_registro_abate = r.id_registro_abate
     GROUP BY h.id_registro_abate
), linhas AS MATERIALIZED (
    SELECT l.*, r.id_registro_abate, r.sequencia_abate, r.numero_brinco,
           CASE WHEN r.id_dia IS NULL THEN 'S/DIA' ELSE ltrim(di.numero_dia, '0') END AS dia,
           i.descricao AS situacao_idade, i.classificacao_medula,
           CASE WHEN r.sexo = 'F' THEN 'FÊMEA' ELSE 'MACHO' END AS situacao_sexo,
           ra.descricao AS situacao_raca,
           a.anomalias
      FROM p
      JOIN lotes l ON true
      JOIN dia r ON r.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.idade i ON i.id_idade = r.id_idade
      LEFT JOIN velta_pec.raca ra ON ra.id_raca = r.id_raca
      LEFT JOIN velta_pec.dia di ON di.id_dia = r.id_dia
      LEFT JOIN anomalias a ON a.id_registro_abate = r.id_registro_abate
     WHERE i.classificacao_medula BETWEEN p.apta AND p.inapta
       AND (p.situacao = 2 OR (p.situacao = 0) = (coalesce(r.resultado_classificacao, '') <> 'NE'))
)
SELECT e.id_lote_abate, e.sequencia, e.numero_lote, e.destino, e.pecuarista, e.propriedade_rural,
       e.sequencia_abate AS sequencia_coluna, e.numero_brinco AS brinco, e.dia, e.situacao_idade,
       e.classificacao_medula, e.situacao_sexo, e.situacao_raca, left(e.anomalias, 40) AS anomalias,
       count(*) FILTER (WHERE e.anomalias IS NULL) OVER (PARTITION BY e.id_lote_abate) AS total_conforme,
       count(*) FILTER (WHERE e.anomalias IS NOT NULL) OVER (PARTITION BY e.id_lote_abate) AS total_nao_conforme,
       count(*) FILTER (WHERE e.anomalias IS NULL) OVER () AS total_geral_conforme,
       count(*) FILTER (WHERE e.anomalias IS NOT NULL) OVER () AS total_geral_nao_conforme,
       count(*) OVER () AS total_geral,
       count(*) FILTER (WHERE e.classificacao_medula = 'A') OVER () AS total_aptos,
       count(*) FILTER (WHERE e.classificacao_medula = 'I') OVER () AS total_inaptos,
       count(*) OVER () AS total_classificacoes,
       CASE WHEN p.sequencia = 0 THEN '< Todos >' ELSE p.sequencia::text END AS filtrolote,
       p.descricao_linha AS descricao_linha_producao, p.sif, trim(upper(session_user)) AS usuario
  FROM linhas e, p
 ORDER BY e.sequencia, e.id_lote_abate, e.sequencia_abate, e.classificacao_medula
