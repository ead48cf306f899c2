-- The traced carcasses disqualified on a day of a line, per control point of the line (order up
-- to 5: corral, bleeding rail, chronology, DIF, final classification): one row per typed record
-- of the line's company (or side, on plants that classify sides) and point where it has
-- anomalies and a habilitation that names a destination, counting 1 for a whole carcass and 0.5
-- for a side. Lots of the memo (key 4) only when FILTRARLOTE is 1.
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
    SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.numero_brinco, r.id_dia,
           r.id_endereco_almoxarifado, r.id_endereco_almoxarifado_b, r.procedencia_curral, r.procedencia_calha,
           r.procedencia_cronologia, r.procedencia_dif, r.procedencia_dif_b, r.procedencia_classfinal,
           r.procedencia_classfinal_b, r.procedencia_ph, r.procedencia_ph_b, r.procedencia_camara,
           r.procedencia_camara_b, la.sequencia AS lote
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
                                     AND r.codigo_empresa = p.empresa
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
                                         AND oc.id_linha_producao = p.linha
      JOIN velta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = r.id_tipificacao
     WHERE p.filtrar = 0 OR la.sequencia IN (SELECT c.numero FROM velta.clausula_in c WHERE c.chave = 4)
), pontos AS MATERIALIZED (
    -- The points where each record has anomalies (the anomaly key by record).
    SELECT DISTINCT g.id_registro_abate, v.ponto_controle, v.descricao, v.ordem
      FROM registros g
      JOIN velta_pec.historico_anomalia h ON h.id_registro_abate = g.id_registro_abate
      JOIN velta_pec.v_descricao_ponto_controle v ON v.ponto_controle = h.ponto_controle AND v.ordem <= 5
), lados AS (
    SELECT g.id_registro_abate, g.id_lote_abate, g.lote, g.sequencia_abate, g.numero_brinco, g.id_dia,
           pt.ponto_controle, pt.descricao AS descricao_ponto, pt.ordem, l.banda,
           CASE WHEN l.banda = 'AB' THEN 1.0 ELSE 0.5 END AS qtde,
           CASE WHEN l.banda = 'B' THEN coalesce(g.id_endereco_almoxarifado_b, g.id_endereco_almoxarifado)
                ELSE g.id_endereco_almoxarifado END AS endereco,
           CASE pt.ponto_controle
               WHEN 'CUR' THEN g.procedencia_curral
               WHEN 'CAL' THEN g.procedencia_calha
               WHEN 'CRO' THEN g.procedencia_cronologia
               WHEN 'DIF' THEN CASE WHEN l.banda = 'B' THEN g.procedencia_dif_b ELSE g.procedencia_dif END
               WHEN 'FIN' THEN CASE WHEN l.banda = 'B' THEN g.procedencia_classfinal_b ELSE g.procedencia_classfinal END
               WHEN 'PH' THEN CASE WHEN l.banda = 'B' THEN g.procedencia_ph_b ELSE g.procedencia_ph END
               WHEN 'CAM' THEN CASE WHEN l.banda = 'B' THEN g.procedencia_camara_b ELSE g.procedencia_camara END
           END AS sigla_ponto,
           velta_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(g.id_registro_abate, pt.ponto_controle,
                                                                           0, 0, l.banda) AS anomalias
      FROM p
      JOIN pontos pt ON true
      JOIN registros g ON g.id_registro_abate = pt.id_registro_abate
      JOIN LATERAL (SELECT CASE WHEN p.por_banda THEN 'A' ELSE 'AB' END AS banda
                    UNION ALL
                    SELECT 'B' WHERE p.por_banda) l ON true
), listadas AS MATERIALIZED (
    SELECT * FROM lados WHERE anomalias IS NOT NULL
), nomes AS MATERIALIZED (
    -- Owner and farm once per lot listed.
    SELECT l.id_lote_abate,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(l.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(l.id_lote_abate), 200) AS propriedade_rural
      FROM (SELECT DISTINCT id_lote_abate FROM listadas) l
)
SELECT s.id_lote_abate, s.id_lote_abate || '/' || s.ordem AS grupo_ponto, s.ordem AS desclassificados,
       'Desclassificados ' || s.descricao_ponto AS descricao_ponto_controle, s.ponto_controle,
       s.banda, s.qtde, s.lote,
       n.pecuarista, n.propriedade_rural,
       s.sequencia_abate, c.descricao, coalesce(to_char(c.numero, 'FM0000'), 'NA') AS camara,
       d.sigla, d.descricao AS descricao_destino, d.prioridade,
       coalesce(di.numero_dia, s.numero_brinco) AS rastreabilidade,
       left(s.anomalias, 40) AS anomalias, s.anomalias AS anomalias_completas,
       sum(s.qtde) OVER (PARTITION BY s.id_lote_abate, s.ordem) AS total_ponto,
       p.sif, p.linha_producao, p.data AS p_data_abate, trim(upper(session_user)) AS usuario
  FROM p
  JOIN listadas s ON true
  JOIN nomes n ON n.id_lote_abate = s.id_lote_abate
  JOIN velta_pec.destino_abate d ON d.sigla = s.sigla_ponto
  LEFT JOIN velta_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = s.endereco
  LEFT JOIN velta_mat.camara c ON c.id_camara = e.id_camara
  LEFT JOIN velta_pec.dia di ON di.id_dia = s.id_dia
 ORDER BY s.lote, s.id_lote_abate, s.ordem, s.sequencia_abate, s.banda, coalesce(to_char(c.numero, 'FM0000'), 'NA')
