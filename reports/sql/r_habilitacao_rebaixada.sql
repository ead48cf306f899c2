-- Every habilitation change the anomaly log recorded on the carcasses of the lots of a day of a
-- line (the chosen lot sequences under key 4 when FILTRARLOTE is 1): entries whose previous and
-- current habilitations are known destinations and whose control point is a known one. The
-- carcass's own cells (sequence, control-point times, labels) fill only its first entry, counted
-- per carcass, so that each carcass shows them once.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data, CAST(:FILTRARLOTE AS integer) AS filtrar,
           lp.id_linha_producao || ' - ' || lp.descricao AS linha_producao
      FROM velta_pcp.linha_producao lp
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.sequencia, la.numero_lote,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(la.id_lote_abate), 200) AS propriedade_rural
      FROM p
      JOIN velta_pec.lote_abate la ON la.data >= p.data AND la.data < p.data + 1
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.linha
       AND (p.filtrar = 0 OR la.sequencia IN (SELECT c.numero FROM velta.clausula_in c WHERE c.chave = 4))
), entradas AS (
    SELECT l.*, r.id_registro_abate, r.sequencia_abate, r.data_identificacao, r.data_cronologia,
           r.usuario_classificacao, r.procedencia_impressao, r.data_classificacao, r.usuario_segunda_via,
           r.procedencia_imp_segunda_via, r.data_imp_segunda_via,
           g.id_historico_anomalia_log, g.operacao, g.motivo_desclassificacao, pc.descricao AS descricao_ponto,
           g.banda, g.data_log, g.usuario_log, g.insercao_manual, g.procedencia_anterior, g.procedencia_atual,
           row_number() OVER (PARTITION BY r.id_registro_abate ORDER BY g.id_historico_anomalia_log) AS entrada
      FROM lotes l
      JOIN velta_pec.registro_abate r ON r.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.historico_anomalia_log g ON g.id_registro_abate = r.id_registro_abate
      JOIN velta_pec.v_descricao_ponto_controle pc ON pc.ponto_controle = g.ponto_controle
     WHERE EXISTS (SELECT 1 FROM velta_pec.destino_abate d WHERE d.sigla = g.procedencia_anterior)
       AND EXISTS (SELECT 1 FROM velta_pec.destino_abate d WHERE d.sigla = g.procedencia_atual)
)
SELECT e.id_lote_abate AS lote, e.sequencia, e.numero_lote, e.pecuarista, e.propriedade_rural, e.id_registro_abate,
       e.entrada,
       CASE WHEN e.entrada = 1 THEN e.sequencia_abate END AS sequencia_abate,
       CASE WHEN e.entrada = 1 THEN to_char(e.data_identificacao, 'FMHH24:MI') END AS data_identificacao,
       CASE WHEN e.entrada = 1 THEN to_char(e.data_cronologia, 'FMHH24:MI') END AS data_cronologia,
       CASE WHEN e.entrada = 1 THEN e.usuario_classificacao END AS usuario_impressao,
       CASE WHEN e.entrada = 1 THEN e.procedencia_impressao END AS procedencia_impressao,
       CASE WHEN e.entrada = 1 THEN to_char(e.data_classificacao, 'DD/MM/YYYY FMHH24:MI') END AS data_classificacao,
       CASE WHEN e.entrada = 1 THEN e.usuario_segunda_via END AS usuario_segunda_via,
       CASE WHEN e.entrada = 1 THEN e.procedencia_imp_segunda_via END AS procedencia_segunda_via,
       CASE WHEN e.entrada = 1 THEN to_char(e.data_imp_segunda_via, 'DD/MM/YYYY FMHH24:MI') END AS data_imp_segunda_via,
       CASE e.operacao WHEN 'I' THEN 'Inclusão' WHEN 'U' THEN 'Alteração' ELSE 'Exclusão' END AS operacao,
       e.motivo_desclassificacao, e.descricao_ponto, e.banda,
       to_char(e.data_log, 'DD/MM/YYYY FMHH24:MI') AS data_log, e.usuario_log,
       CASE WHEN e.insercao_manual = 1 THEN 'Manual' ELSE 'Aut.' END AS descricao_manual,
       e.procedencia_anterior AS procedencia_antiga, e.procedencia_atual,
       p.linha_producao, p.data AS p_data_abate, trim(upper(session_user)) AS usuario
  FROM entradas e, p
 ORDER BY e.sequencia, e.id_lote_abate, e.sequencia_abate, e.id_registro_abate, e.id_historico_anomalia_log
