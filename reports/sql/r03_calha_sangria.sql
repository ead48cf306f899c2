-- What the first line checkpoint (bleeding rail, "CAL") recorded on a day of a line: one row per
-- slaughter record with an age band, under its habilitation (the one the rail gave it, else its
-- lot's), with its rail anomaly codes; conforming when it has none. The counts follow the chosen
-- situation (0 conforming, 1 not conforming, 2 all) and are carried on every row.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data,
           CAST(:SITUACAO AS integer) AS situacao, CAST(:SEQUENCIA AS integer) AS sequencia,
           CAST(:FILTRARPROCEDENCIA AS integer) AS filtrar,
           CASE WHEN coalesce(pa.utiliza_desclassificacao_banda, 0) = 1 THEN 'A' ELSE 'AB' END AS banda,
           lp.descricao AS descricao_linha, velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
      FROM velta_pcp.linha_producao lp
      LEFT JOIN velta_pec.parametros pa ON pa.codigo_empresa = lp.codigo_empresa
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), dia AS MATERIALIZED (
    -- The day's records of the line's lots, read once by the day's index.
    SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.numero_brinco, r.id_dia, r.id_idade,
           r.sexo, r.id_raca, r.procedencia_calha
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.linha
       AND (p.sequencia = 0 OR la.sequencia = p.sequencia)
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.sequencia, la.numero_lote, la.id_destino_abate,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(la.id_lote_abate), 200) AS propriedade_rural
      FROM velta_pec.lote_abate la
     WHERE la.id_lote_abate IN (SELECT id_lote_abate FROM dia)
), anomalias AS MATERIALIZED (
    -- The rail's anomaly codes of every record at once, as
    -- velta_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(record, 'CAL', 0, 0, banda) gives them.
    SELECT h.id_registro_abate, string_agg(DISTINCT h.motivo_desclassificacao, ',') AS anomalias
      FROM p
      JOIN dia r ON true
      JOIN velta_pec.historico_anomalia h ON h.id_registro_abate = r.id_registro_abate
     WHERE h.ponto_controle = 'CAL'
       AND (p.banda = 'AB' OR h.banda IN (p.banda, 'AB'))
     GROUP BY h.id_registro_abate
), linhas AS MATERIALIZED (
    SELECT l.id_lote_abate, l.sequencia, l.numero_lote, l.pecuarista, l.propriedade_rural,
           r.sequencia_abate, r.numero_brinco,
           CASE WHEN r.id_dia IS NULL THEN 'S/DIA' ELSE ltrim(di.numero_dia, '0') END AS dia,
           i.descricao AS situacao_idade,
           CASE WHEN r.sexo = 'F' THEN 'FÊMEA' ELSE 'MACHO' END AS situacao_sexo,
           ra.descricao AS situacao_raca,
           d.sigla, d.id_destino_abate, d.descricao AS descricao_destino, d.prioridade,
           a.anomalias
      FROM p
      JOIN lotes l ON true
      JOIN dia r ON r.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.idade i ON i.id_idade = r.id_idade
      LEFT JOIN velta_pec.raca ra ON ra.id_raca = r.id_raca
      LEFT JOIN velta_pec.dia di ON di.id_dia = r.id_dia
      LEFT JOIN anomalias a ON a.id_registro_abate = r.id_registro_abate
      LEFT JOIN velta_pec.destino_abate dr ON dr.sigla = r.procedencia_calha
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = coalesce(dr.id_destino_abate, l.id_destino_abate)
     WHERE nullif(d.classificacao_rastreabilidade, '') IS NOT NULL
       AND (p.filtrar = 0 OR d.sigla IN (SELECT c.caracter FROM velta.clausula_in c WHERE c.chave = 3))
), escolhidas AS (
    SELECT linhas.* FROM linhas, p
     WHERE p.situacao = 2 OR (p.situacao = 0) = (linhas.anomalias IS NULL)
)
SELECT e.id_lote_abate, e.sequencia, e.numero_lote, e.pecuarista, e.propriedade_rural,
       e.sequencia_abate AS sequencia_coluna, e.numero_brinco AS brinco, e.dia,
       e.situacao_idade, e.situacao_sexo, e.situacao_raca, e.sigla, e.id_destino_abate,
       e.descricao_destino, e.prioridade,
       left(e.anomalias, 40) AS anomalias, e.anomalias AS anomalias_completas,
       CASE WHEN e.anomalias IS NULL THEN 'Conforme' ELSE 'Não Conforme' END AS situacao,
       count(*) FILTER (WHERE e.anomalias IS NULL) OVER (PARTITION BY e.id_lote_abate) AS total_conforme,
       count(*) FILTER (WHERE e.anomalias IS NOT NULL) OVER (PARTITION BY e.id_lote_abate) AS total_nao_conforme,
       count(*) FILTER (WHERE e.anomalias IS NULL) OVER () AS total_geral_conforme,
       count(*) FILTER (WHERE e.anomalias IS NOT NULL) OVER () AS total_geral_nao_conforme,
       count(*) OVER () AS total_geral,
       CASE WHEN p.sequencia = 0 THEN '< Todos >' ELSE p.sequencia::text END AS filtrolote,
       p.descricao_linha AS descricao_linha_producao, p.sif, trim(upper(session_user)) AS usuario
  FROM escolhidas e, p
 ORDER BY e.sequencia, e.id_lote_abate, e.sequencia_abate
