-- The final inspection department's (DIF) disqualifications of a day of a line: one row per
-- carcass (or side, on plants that classify sides) of the line's company with a destination type
-- and DIF anomalies, with the chamber of the side's address, its habilitation after the DIF (the
-- lot's destination when it has none), its identification and DIF anomaly codes. Lots of the
-- memo (key 4) only when FILTRARLOTE is 1. Each row counts 1 in its lot's and the day's totals.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, lp.codigo_empresa AS empresa, CAST(:DATA_ABATE AS date) AS data,
           CAST(:FILTRARLOTE AS integer) AS filtrar,
           coalesce(pa.utiliza_desclassificacao_banda, 0) = 1 AS por_banda,
           lp.id_linha_producao || ' - ' || lp.descricao AS linha_producao,
           velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
      FROM velta_pcp.linha_producao lp
      LEFT JOIN velta_pec.parametros pa ON pa.codigo_empresa = lp.codigo_empresa
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), registros AS MATERIALIZED (
    -- The day's typed records of the line that have a DIF anomaly (the day's index, then the
    -- anomaly key by record).
    SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.numero_brinco, r.id_dia,
           r.procedencia_dif, r.procedencia_dif_b, r.id_endereco_almoxarifado, r.id_endereco_almoxarifado_b,
           la.sequencia AS lote, d.sigla AS sigla_lote
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
                                     AND r.codigo_empresa = p.empresa
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
                                         AND oc.id_linha_producao = p.linha
      JOIN velta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = r.id_tipificacao
      LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
     WHERE (p.filtrar = 0 OR la.sequencia IN (SELECT c.numero FROM velta.clausula_in c WHERE c.chave = 4))
       AND EXISTS (SELECT 1 FROM velta_pec.historico_anomalia h
                    WHERE h.id_registro_abate = r.id_registro_abate AND h.ponto_controle = 'DIF')
), lados AS (
    SELECT g.*, l.banda,
           CASE WHEN l.banda = 'B' THEN coalesce(g.id_endereco_almoxarifado_b, g.id_endereco_almoxarifado)
                ELSE g.id_endereco_almoxarifado END AS endereco,
           coalesce(nullif(CASE WHEN l.banda = 'B' THEN g.procedencia_dif_b ELSE g.procedencia_dif END, ''),
                    g.sigla_lote) AS sigla,
           velta_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(g.id_registro_abate, 'DIF', 0, 0, l.banda)
               AS anomalias
      FROM p
      JOIN registros g ON true
      JOIN LATERAL (SELECT CASE WHEN p.por_banda THEN 'A' ELSE 'AB' END AS banda
                    UNION ALL
                    SELECT 'B' WHERE p.por_banda) l ON true
)
SELECT s.id_lote_abate, s.lote, s.sequencia_abate, s.banda, c.descricao,
       coalesce(to_char(c.numero, 'FM0000'), 'NA') AS camara,
       s.sigla, coalesce(di.numero_dia, s.numero_brinco) AS rastreabilidade,
       left(s.anomalias, 40) AS anomalias, s.anomalias AS anomalias_completas,
       'Resumo destinações no DIF' AS desclassificados,
       count(*) OVER (PARTITION BY s.id_lote_abate) AS total_lote,
       count(*) OVER () AS total_geral,
       p.sif, p.linha_producao, p.data AS p_data_abate, trim(upper(session_user)) AS usuario
  FROM p
  JOIN lados s ON s.anomalias IS NOT NULL
  LEFT JOIN velta_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = s.endereco
  LEFT JOIN velta_mat.camara c ON c.id_camara = e.id_camara
  LEFT JOIN velta_pec.dia di ON di.id_dia = s.id_dia
 ORDER BY s.lote, s.id_lote_abate, s.sequencia_abate, s.banda, coalesce(to_char(c.numero, 'FM0000'), 'NA')
