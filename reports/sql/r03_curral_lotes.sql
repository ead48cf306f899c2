-- For every lot of the corral report at once: kind "D", the DIAs of the lot's receptions that no
-- corral reading refers to (number without leading zeros); kind "M", the reason legend: the
-- distinct pairs of reason and reading from the corral anomaly history of the lot's readings of the
-- day, with the pairs a disqualified DIA's own reason forms with its reading (each reading counts
-- once per reason). Kind "R": the day's summary per habilitation of the lots' readings.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data
      FROM velta_pcp.linha_producao lp
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), leituras AS MATERIALIZED (
    SELECT rc.id_registro_curral, rc.id_lote_abate, rc.id_dia, rc.resultado_classificacao, la.id_destino_abate
      FROM p
      JOIN velta_pec.registro_curral rc ON rc.data_leitura >= p.data AND rc.data_leitura < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = rc.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.linha
), pares AS (
    SELECT l.id_lote_abate, h.motivo_desclassificacao AS motivo, l.id_registro_curral
      FROM leituras l
      JOIN velta_pec.historico_anomalia_curral h ON h.id_registro_curral = l.id_registro_curral
    UNION
    SELECT l.id_lote_abate, di.motivo_desclassificacao, l.id_registro_curral
      FROM leituras l
      JOIN velta_pec.dia di ON di.id_dia = l.id_dia AND di.desclassificado = 1
     WHERE di.motivo_desclassificacao IS NOT NULL
)
SELECT 'D' AS tipo, la.id_lote_abate, ltrim(di.numero_dia, '0') AS codigo, NULL::text AS descricao,
       1 AS quantidade, NULL::bigint AS conforme, NULL::bigint AS nao_conforme
  FROM p
  JOIN velta_pec.lote_abate la ON la.data >= p.data AND la.data < p.data + 1
  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
 CROSS JOIN LATERAL (
        SELECT DISTINCT d.id_dia, d.numero_dia
          FROM velta_pec.lote_abate_curral lc
          JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
          JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                           AND r.id_ordem_compra_gado = la.id_ordem_compra_gado
          JOIN velta_pec.dia d ON d.id_gta = i.id_gta
         WHERE lc.id_lote_abate = la.id_lote_abate
           AND NOT EXISTS (SELECT 1 FROM velta_pec.registro_curral rc WHERE rc.id_dia = d.id_dia)) di
 WHERE oc.id_linha_producao = p.linha
UNION ALL
SELECT 'M', pr.id_lote_abate, m.codigo, m.codigo || ' - ' || m.descricao, count(*), NULL, NULL
  FROM pares pr
  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = pr.motivo
 GROUP BY pr.id_lote_abate, m.codigo, m.descricao
UNION ALL
SELECT 'R', 0, '(' || coalesce(d.classificacao_rastreabilidade, '') || ') ' || d.descricao, NULL, count(*),
       count(*) FILTER (WHERE coalesce(l.resultado_classificacao, '') <> 'NC'),
       count(*) FILTER (WHERE l.resultado_classificacao = 'NC')
  FROM leituras l
  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
 GROUP BY d.classificacao_rastreabilidade, d.descricao, d.prioridade
 ORDER BY 1, 2, 3
