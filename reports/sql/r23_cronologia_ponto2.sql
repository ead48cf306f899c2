-- The carcasses of a day of a line as the dentition chronology checkpoint left them: the age the
-- DIA declares, the band of the first checkpoint and the band after the check; not conforming when
-- the record carries the anomaly "I#D.I.A." (age disagreeing with the DIA). Situation 0 keeps the
-- conforming rows, 1 the others, 2 all; with LISTAR_IDADES_CONFERIDAS only the bands the check
-- changed. Records without an age band are left out. The counts follow the rows kept.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data,
           CAST(:SITUACAO AS integer) AS situacao, CAST(:LISTAR_IDADES_CONFERIDAS AS integer) AS conferidas,
           lp.descricao AS descricao_linha, velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
      FROM velta_pcp.linha_producao lp
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), dia AS MATERIALIZED (
    -- The day's records of the line's lots, read once by the day's index.
    SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.numero_brinco, r.id_dia, r.id_idade,
           r.id_idade_ponto1, r.sexo, r.id_raca
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.linha
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.sequencia, la.numero_lote,
           '(' || coalesce(d.classificacao_rastreabilidade, '') || ') ' || d.descricao AS destino,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(la.id_lote_abate), 200) AS propriedade_rural
      FROM p
      JOIN velta_pec.lote_abate la ON la.id_lote_abate IN (SELECT id_lote_abate FROM dia)
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
      LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
     WHERE oc.id_linha_producao = p.linha
), cronologia AS MATERIALIZED (
    -- The records of the day that carry the chronology anomaly (at any checkpoint: once each).
    SELECT DISTINCT h.id_registro_abate, m.codigo || ' - ' || m.descricao AS anomalia
      FROM dia r
      JOIN velta_pec.historico_anomalia h ON h.id_registro_abate = r.id_registro_abate
      JOIN velta_pec.motivo_desclassificacao m ON m.codigo = h.motivo_desclassificacao
     WHERE h.motivo_desclassificacao = 'I#D.I.A.'
), linhas AS MATERIALIZED (
    SELECT l.*, r.sequencia_abate, r.numero_brinco,
           CASE WHEN r.id_dia IS NULL THEN 'S/DIA' ELSE ltrim(di.numero_dia, '0') END AS dia,
           CASE WHEN r.id_dia IS NULL OR di.idade_meses IS NULL THEN 'S/DIA'
                ELSE di.idade_meses || ' Meses' END AS idade_meses_dia,
           coalesce(i1.descricao, i.descricao) AS idade_ponto1,
           i.descricao AS idade,
           CASE WHEN r.sexo = 'F' THEN 'FÊMEA' ELSE 'MACHO' END AS situacao_sexo,
           ra.descricao AS situacao_raca,
           c.anomalia AS anomalias
      FROM p
      JOIN lotes l ON true
      JOIN dia r ON r.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.idade i ON i.id_idade = r.id_idade
      LEFT JOIN velta_pec.idade i1 ON i1.id_idade = r.id_idade_ponto1
      LEFT JOIN velta_pec.raca ra ON ra.id_raca = r.id_raca
      LEFT JOIN velta_pec.dia di ON di.id_dia = r.id_dia
      LEFT JOIN cronologia c ON c.id_registro_abate = r.id_registro_abate
     WHERE p.conferidas = 0 OR (r.id_idade_ponto1 IS NOT NULL AND r.id_idade_ponto1 <> r.id_idade)
), escolhidas AS (
    SELECT linhas.* FROM linhas, p
     WHERE p.situacao = 2 OR (p.situacao = 0) = (linhas.anomalias IS NULL)
)
SELECT e.id_lote_abate, e.sequencia, e.numero_lote, e.destino, e.pecuarista, e.propriedade_rural,
       e.sequencia_abate AS sequencia_coluna, e.numero_brinco AS brinco, e.dia, e.idade_meses_dia,
       e.idade_ponto1, e.idade, e.situacao_sexo, e.situacao_raca, e.anomalias,
       CASE WHEN e.anomalias IS NULL THEN 'Conforme' ELSE 'Não Conforme' END AS situacao,
       count(*) FILTER (WHERE e.anomalias IS NULL) OVER (PARTITION BY e.id_lote_abate) AS total_conforme,
       count(*) FILTER (WHERE e.anomalias IS NOT NULL) OVER (PARTITION BY e.id_lote_abate) AS total_nao_conforme,
       count(*) FILTER (WHERE e.anomalias IS NULL) OVER () AS total_geral_conforme,
       count(*) FILTER (WHERE e.anomalias IS NOT NULL) OVER () AS total_geral_nao_conforme,
       count(*) OVER () AS total_geral,
       p.descricao_linha AS descricao_linha_producao, p.sif, trim(upper(session_user)) AS usuario
  FROM escolhidas e, p
 ORDER BY e.sequencia, e.id_lote_abate, e.sequencia_abate
