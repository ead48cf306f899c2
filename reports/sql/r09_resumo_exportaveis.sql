-- Exportables after slaughter for a line and day, in three groups: the traced animals
-- slaughtered; the heads per chamber habilitation (each side counts a half); and the carcasses
-- released for each export destination the habilitations permit, less those an anomaly or the
-- DIA disqualifies for it (whole carcasses by side A, or each side a half with the anomalies of
-- its own band, when the company classifies sides apart).
-- A side without its own chamber habilitation takes side A's, then the lot's, in both groups:
-- a side B left to the lot's destination in the export count while side A was downgraded would
-- be released for markets its habilitation count says it no longer serves.
-- A large day has hundreds of thousands of carcasses: they are counted per pair of
-- habilitations at once, and only the few with an anomaly or a disqualified DIA are tested one
-- by one against each destination. The traced total inlines the rule of
-- pkg_ordem_compra_gado__total_abatido_rastreado (a test keeps the two equal).
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:ID_LINHA_PRODUCAO AS integer) AS linha, CAST(:DATA_ABATE AS date) AS data
), registros AS MATERIALIZED (
    SELECT r.id_registro_abate, r.id_dia, (r.id_dia IS NOT NULL OR la.rastreado = 1) AS rastreado,
           coalesce(ca.id_destino_abate, la.id_destino_abate) AS hab_a,
           coalesce(cb.id_destino_abate, ca.id_destino_abate, la.id_destino_abate) AS hab_b,
           (r.id_registro_abate IN (SELECT ha.id_registro_abate FROM velta_pec.historico_anomalia ha)
            OR r.id_dia IN (SELECT di.id_dia FROM velta_pec.dia di WHERE di.desclassificado = 1)) AS marcado
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
                                        AND o.id_linha_producao = p.linha
      LEFT JOIN velta_pec.destino_abate ca ON ca.sigla = r.procedencia_camara
      LEFT JOIN velta_pec.destino_abate cb ON cb.sigla = r.procedencia_camara_b
), pares AS MATERIALIZED (
    -- The carcasses per pair of side habilitations, and how many of them need the test.
    SELECT hab_a, hab_b, count(*) AS carcacas, count(*) FILTER (WHERE marcado) AS marcadas,
           count(*) FILTER (WHERE rastreado) AS rastreadas
      FROM registros
     GROUP BY hab_a, hab_b
), modo AS (
    SELECT coalesce(max(pa.utiliza_desclassificacao_banda), 0) AS por_banda
      FROM p
      JOIN velta_pcp.linha_producao lp ON lp.id_linha_producao = p.linha
      LEFT JOIN velta_pec.parametros pa ON pa.codigo_empresa = lp.codigo_empresa
), lados AS (
    -- Each side's habilitation with its carcasses.
    SELECT 'A' AS banda, hab_a AS hab, carcacas, marcadas FROM pares
    UNION ALL
    SELECT 'B', hab_b, carcacas, marcadas FROM pares
), habilitadas AS (
    -- Only traced, active habilitations release carcasses for export.
    SELECT h.id_destino_abate FROM velta_pec.destino_abate h
     WHERE h.ativo = 1 AND h.classificacao_rastreabilidade IS NOT NULL
), exportacoes AS (
    -- Export destinations (not the home market) and the habilitations that permit them.
    SELECT e.id_destino_abate, e.descricao, dp.id_destino_procedencia AS hab
      FROM velta_pec.destino_abate e
      JOIN velta_pec.destino_abate_procedencia dp ON dp.id_destino_abate = e.id_destino_abate AND dp.permitir = 1
     WHERE e.tipo_destino = 'D' AND e.ativo = 1 AND e.mercado_interno <> 1
), marcados AS (
    -- The sides that count for exports and need the per-destination test: side A alone as a
    -- whole carcass, or each side as a half.
    SELECT x.*, m.por_banda, CASE WHEN m.por_banda = 1 THEN 0.5 ELSE 1 END AS peso
      FROM modo m
      JOIN (SELECT id_registro_abate, id_dia, 'A' AS banda, hab_a AS hab FROM registros WHERE marcado
            UNION ALL
            SELECT id_registro_abate, id_dia, 'B', hab_b FROM registros WHERE marcado) x
        ON m.por_banda = 1 OR x.banda = 'A'
     WHERE x.hab IN (SELECT id_destino_abate FROM habilitadas)
), liberados AS (
    SELECT x.id_destino_abate, x.descricao, sum(x.total) AS total
      FROM (SELECT ex.id_destino_abate, ex.descricao,
                   (l.carcacas - l.marcadas) * CASE WHEN m.por_banda = 1 THEN 0.5 ELSE 1 END AS total
              FROM modo m
              JOIN lados l ON m.por_banda = 1 OR l.banda = 'A'
              JOIN exportacoes ex ON ex.hab = l.hab
             WHERE l.hab IN (SELECT id_destino_abate FROM habilitadas)
            UNION ALL
            SELECT ex.id_destino_abate, ex.descricao, v.peso
              FROM marcados v
              JOIN exportacoes ex ON ex.hab = v.hab
             WHERE NOT EXISTS (SELECT 1
                                 FROM velta_pec.historico_anomalia ha
                                 JOIN velta_pec.destino_abate_motivo dm ON dm.codigo_motivo = ha.motivo_desclassificacao
                                                                       AND dm.id_destino_abate = ex.id_destino_abate
                                                                       AND dm.desclassifica = 1
                                WHERE ha.id_registro_abate = v.id_registro_abate
                                  AND (v.por_banda = 0 OR ha.banda IN (v.banda, 'AB')))
               AND NOT EXISTS (SELECT 1
                                 FROM velta_pec.dia di
                                 JOIN velta_pec.destino_abate_motivo dm ON dm.codigo_motivo = di.motivo_desclassificacao
                                                                       AND dm.id_destino_abate = ex.id_destino_abate
                                                                       AND dm.desclassifica = 1
                                WHERE di.id_dia = v.id_dia AND di.desclassificado = 1)) x
     GROUP BY x.id_destino_abate, x.descricao
), linhas AS (
    SELECT 1 AS grupo, 'TOTAL DE ANIMAIS ABATIDOS' AS descricao_grupo, 'TOTAL DE ANIMAIS ABATIDOS' AS descricao,
           (SELECT coalesce(sum(rastreadas), 0) FROM pares)::numeric AS total, -1 AS prioridade
    UNION ALL
    SELECT 2, 'TOTAL POR HABILITAÇÃO', 'TOTAL DE ANIMAIS HABILITADOS ( ' || d.descricao || ')',
           sum(l.carcacas) * 0.5, coalesce(d.prioridade, 99)
      FROM lados l
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = l.hab AND d.ativo = 1 AND d.tipo_destino = 'P'
     GROUP BY d.id_destino_abate, d.descricao, d.prioridade
    UNION ALL
    SELECT 3, 'TOTAL POR DESTINO', 'TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - ' || lb.descricao, lb.total, 9999
      FROM liberados lb
)
SELECT l.grupo, l.descricao_grupo, l.descricao, l.total, l.prioridade,
       trim(upper(session_user)) AS usuario,
       p.data AS data_abate,
       regexp_replace(velta_pcp.texto_inspecao_federal(p.linha), '^Serviço de Inspeção Federal',
                      'SERVIÇO DE INSPEÇÃO FEDERAL') AS sif,
       (SELECT lp.id_linha_producao || ' - ' || lp.descricao FROM velta_pcp.linha_producao lp
         WHERE lp.id_linha_producao = p.linha) AS linha_producao
  FROM linhas l
 CROSS JOIN p
 WHERE l.total > 0 OR l.grupo = 1
 ORDER BY l.prioridade, l.grupo, l.descricao
