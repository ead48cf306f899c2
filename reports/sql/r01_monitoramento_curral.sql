-- Corral reception monitoring: one row per lot, GTA group and habilitation of the slaughter date
-- and production line. Head counts come from the DIAs of each received GTA, or, for a GTA
-- without DIAs, from the pen quantities of the lot by the sex of the received species.
-- Everything is computed for the whole day at once: a large day has hundreds of thousands of
-- DIAs, too many for a routine call per DIA or per lot.
-- The parameters are inlined (NOT MATERIALIZED) so that the planner sees the date it counts lots
-- for; the pens of a lot are a condition rather than a join, as joined on both lot and pen the
-- planner expects a single item per day and plans loops over the whole day.
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:ID_LINHA_PRODUCAO AS integer) AS id_linha,
           CAST(:DATA_ABATE AS date) AS data_abate,
           CAST(:P_LISTAR_GTA_SERIE AS integer) AS gta_serie
), lotes AS (
    SELECT la.id_lote_abate, la.sequencia, la.id_ordem_compra_gado, la.id_destino_abate
      FROM p
      JOIN velta_pec.lote_abate la ON la.data >= p.data_abate AND la.data < p.data_abate + 1
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.id_linha
), itens AS (
    SELECT l.id_lote_abate, l.id_ordem_compra_gado, i.id_gta, i.id_curral, i.id_especie_gado,
           r.id_recebimento_gado, r.id_propriedade_rural, r.data_chegada, r.placa_caminhao, r.uf_placa
      FROM lotes l
      JOIN velta_pec.recebimento_gado r ON r.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN velta_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
     WHERE i.id_curral IN (SELECT lc.id_curral FROM velta_pec.lote_abate_curral lc
                            WHERE lc.id_lote_abate = l.id_lote_abate AND lc.situacao = 'C')
), recebidos AS (
    -- What the lot's pens received from the lot's order, whatever the pen's situation (the
    -- owners, GTA numbers and non-conformities of the lot read these).
    SELECT l.id_lote_abate, i.id_gta, r.id_entidade_pecuarista
      FROM lotes l
      JOIN velta_pec.recebimento_gado r ON r.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN velta_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
     WHERE i.id_curral IN (SELECT lc.id_curral FROM velta_pec.lote_abate_curral lc
                            WHERE lc.id_lote_abate = l.id_lote_abate)
), gtas AS (
    -- Reception data of each received GTA of a lot.
    SELECT it.id_lote_abate, it.id_ordem_compra_gado, it.id_gta,
           max(it.id_propriedade_rural) AS id_propriedade_rural,
           date_trunc('minute', max(it.data_chegada)) AS data_chegada,
           (array_agg(CASE WHEN it.placa_caminhao IS NOT NULL
                           THEN it.placa_caminhao || coalesce('-' || it.uf_placa, '') END
                      ORDER BY it.data_chegada DESC, it.id_recebimento_gado DESC))[1] AS placa_caminhao
      FROM itens it
     GROUP BY it.id_lote_abate, it.id_ordem_compra_gado, it.id_gta
), destinos AS (
    -- Habilitations in the order a downgrade picks them (the rule of
    -- pkg_historico_anomalia_dia__retorna_proxima_procedencia): the greatest priority number
    -- first, a habilitation without priority counting as 99, then by code. The habilitation
    -- left to a GTA or DIA is the first of its candidates in this order.
    SELECT da.id_destino_abate, da.sigla,
           row_number() OVER (ORDER BY coalesce(da.prioridade, 99) DESC, da.sigla) AS ordem
      FROM velta_pec.destino_abate da
), procedencia_gta AS (
    -- Candidates of a GTA in a lot: the lot's habilitation and those its GTA anomalies left.
    SELECT c.id_lote_abate, c.id_gta, min(o.ordem) AS ordem
      FROM (SELECT g.id_lote_abate, g.id_gta, l.id_destino_abate
              FROM gtas g
              JOIN lotes l ON l.id_lote_abate = g.id_lote_abate
            UNION ALL
            SELECT g.id_lote_abate, g.id_gta, h.id_destino_abate
              FROM gtas g
              JOIN velta_pec.historico_anomalia_gta h ON h.id_gta = g.id_gta) c
      JOIN destinos o ON o.id_destino_abate = c.id_destino_abate
     GROUP BY c.id_lote_abate, c.id_gta
), procedencia_dia AS (
    -- The best habilitation the anomalies of a received DIA left it.
    SELECT h.id_dia, min(o.ordem) AS ordem
      FROM velta_pec.historico_anomalia_dia h
      JOIN velta_pec.dia d ON d.id_dia = h.id_dia
      JOIN destinos o ON o.id_destino_abate = h.id_destino_abate
     WHERE d.id_gta IN (SELECT g.id_gta FROM gtas g) AND h.id_dia <> 0
     GROUP BY h.id_dia
), dias_gta AS (
    -- Heads by sex of each received GTA with DIAs, per habilitation their DIAs' anomalies left.
    SELECT d.id_gta, pd.ordem,
           count(*) FILTER (WHERE d.sexo = 'M') AS boi,
           count(*) FILTER (WHERE d.sexo = 'F') AS vaca
      FROM velta_pec.dia d
      LEFT JOIN procedencia_dia pd ON pd.id_dia = d.id_dia
     WHERE d.id_gta IN (SELECT g.id_gta FROM gtas g)
     GROUP BY d.id_gta, pd.ordem
), contagem AS (
    SELECT g.id_lote_abate, g.id_gta, least(pg.ordem, dg.ordem) AS ordem, dg.boi, dg.vaca
      FROM gtas g
      JOIN dias_gta dg ON dg.id_gta = g.id_gta
      LEFT JOIN procedencia_gta pg ON pg.id_lote_abate = g.id_lote_abate AND pg.id_gta = g.id_gta
    UNION ALL
    SELECT pc.id_lote_abate, pc.id_gta, pg.ordem,
           CASE WHEN pc.sexo = 'M' THEN pc.cabecas ELSE 0 END,
           CASE WHEN pc.sexo = 'F' THEN pc.cabecas ELSE 0 END
      FROM (SELECT DISTINCT it.id_lote_abate, it.id_gta, it.id_curral, e.sexo,
                   lc.quantidade + lc.quantidade_rejeitado + lc.quantidade_emergencia + lc.quantidade_morto AS cabecas
              FROM itens it
              JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = it.id_lote_abate AND lc.id_curral = it.id_curral
              JOIN velta_pec.especie_gado e ON e.id_especie_gado = it.id_especie_gado
             WHERE NOT EXISTS (SELECT 1 FROM velta_pec.dia d WHERE d.id_gta = it.id_gta)) pc
      LEFT JOIN procedencia_gta pg ON pg.id_lote_abate = pc.id_lote_abate AND pg.id_gta = pc.id_gta
), soma AS (
    SELECT c.id_lote_abate, c.id_gta, o.sigla, sum(c.boi) AS boi, sum(c.vaca) AS vaca
      FROM contagem c
      LEFT JOIN destinos o ON o.ordem = c.ordem
     GROUP BY c.id_lote_abate, c.id_gta, o.sigla
), pecuaristas AS (
    -- The owners of the animals received for the lot.
    SELECT rc.id_lote_abate, string_agg(DISTINCT e.nome, ' / ') AS nome
      FROM recebidos rc
      JOIN velta_ven.entidade e ON e.id_entidade = rc.id_entidade_pecuarista
     GROUP BY rc.id_lote_abate
), numeros_gta AS (
    -- "Por Faixa": the lot's GTAs as one text, consecutive numbers of a series joined into
    -- ranges ("1001 a 1003, 1007"), series apart ("Série B: ...").
    SELECT DISTINCT rc.id_lote_abate, g.numero_gta, g.serie,
           CASE WHEN g.numero_gta ~ '^[0-9]{1,18}$' THEN g.numero_gta::bigint END AS numero
      FROM p
      JOIN recebidos rc ON p.gta_serie = 0
      JOIN velta_pec.gta g ON g.id_gta = rc.id_gta
), ilhas_gta AS (
    SELECT n.id_lote_abate, n.serie, n.numero_gta, n.numero,
           CASE WHEN n.numero IS NULL THEN n.numero_gta
                ELSE (n.numero - row_number() OVER (PARTITION BY n.id_lote_abate, n.serie, n.numero IS NULL
                                                    ORDER BY n.numero))::text
           END AS ilha
      FROM numeros_gta n
), faixas_gta AS (
    SELECT i.id_lote_abate, i.serie, min(i.numero) AS menor, max(i.numero) AS maior, count(*) AS n,
           min(i.numero_gta) AS texto
      FROM ilhas_gta i
     GROUP BY i.id_lote_abate, i.serie, i.ilha
), series_gta AS (
    SELECT f.id_lote_abate, f.serie,
           string_agg(CASE WHEN f.n = 1 OR f.menor IS NULL THEN f.texto
                           ELSE f.menor::text || ' a ' || f.maior::text END,
                      ', ' ORDER BY coalesce(f.menor, 0), f.texto) AS lista
      FROM faixas_gta f
     GROUP BY f.id_lote_abate, f.serie
), faixa_lote AS (
    SELECT s.id_lote_abate,
           string_agg(CASE WHEN s.serie = '' THEN s.lista ELSE 'Série ' || s.serie || ': ' || s.lista END,
                      ' / ' ORDER BY s.serie) AS gta
      FROM series_gta s
     GROUP BY s.id_lote_abate
), motivos_nc AS (
    -- The pre-slaughter non-conformities of the lot's DIAs per habilitation: each reason visible
    -- at the corral with its count ("S#D.I.A.: 2, B#D.I.A.: 1"), counting the anomalies that
    -- left that habilitation or none.
    SELECT x.id_lote_abate, x.id_destino_abate,
           string_agg(x.codigo_motivo || ': ' || x.n, ', ' ORDER BY x.codigo_motivo) AS texto
      FROM (SELECT dl.id_lote_abate, da.id_destino_abate, h.codigo_motivo, count(DISTINCT h.id_dia) AS n
              FROM (SELECT DISTINCT rc.id_lote_abate, d.id_dia
                      FROM recebidos rc
                      JOIN velta_pec.dia d ON d.id_gta = rc.id_gta AND d.desclassificado = 1) dl
              JOIN velta_pec.historico_anomalia_dia h ON h.id_dia = dl.id_dia
              JOIN velta_pec.motivo_desclassificacao m ON m.codigo = h.codigo_motivo AND m.visib_curral = 1
              JOIN velta_pec.destino_abate da
                ON da.id_destino_abate = 0 OR h.id_destino_abate = da.id_destino_abate OR h.id_destino_abate IS NULL
             GROUP BY dl.id_lote_abate, da.id_destino_abate, h.codigo_motivo) x
     GROUP BY x.id_lote_abate, x.id_destino_abate
), descricao AS MATERIALIZED (
    -- Once per lot.
    SELECT l.id_lote_abate, l.sequencia, l.id_ordem_compra_gado,
           -- The lot's pens, in name order.
           (SELECT string_agg(c.descricao, ', ' ORDER BY c.descricao)
              FROM velta_pec.lote_abate_curral lc
              JOIN velta_pec.curral c ON c.id_curral = lc.id_curral
             WHERE lc.id_lote_abate = l.id_lote_abate)::varchar AS curral,
           coalesce(nullif(left(pe.nome, 200), ''),
                    CASE WHEN oc.id_entidade_proprietario IS NULL THEN ac.nome END,
                    velta_pec.pkg_lote_abate__nome_pecuarista(l.id_ordem_compra_gado)) AS pecuarista,
           left(fl.gta, 500) AS gta_faixa
      FROM lotes l
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
      LEFT JOIN velta_ven.entidade ac ON ac.id_entidade = oc.id_entidade_acessor
      LEFT JOIN pecuaristas pe ON pe.id_lote_abate = l.id_lote_abate
      LEFT JOIN faixa_lote fl ON fl.id_lote_abate = l.id_lote_abate
), linhas AS (
    SELECT ds.sequencia, ds.curral, ds.pecuarista, pr.descricao AS propriedade,
           ci.descricao || '-' || ci.uf AS cidade,
           CASE WHEN p.gta_serie = 1 THEN gt.numero_gta ELSE ds.gta_faixa END AS gta,
           g.data_chegada, g.placa_caminhao, da.sigla, da.prioridade,
           ds.id_lote_abate, da.id_destino_abate,
           sum(c.boi) AS boi, sum(c.vaca) AS vaca
      FROM p
      CROSS JOIN soma c
      JOIN gtas g ON g.id_lote_abate = c.id_lote_abate AND g.id_gta = c.id_gta
      JOIN velta_pec.gta gt ON gt.id_gta = c.id_gta
      JOIN descricao ds ON ds.id_lote_abate = c.id_lote_abate
      JOIN velta_pec.destino_abate da ON da.sigla = c.sigla AND da.classificacao_rastreabilidade IS NOT NULL
      LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = g.id_propriedade_rural
      LEFT JOIN velta_fin.cep cp ON cp.cep = pr.cep
      LEFT JOIN velta_fin.cidade ci ON ci.id_cidade = cp.id_cidade
     GROUP BY ds.sequencia, ds.curral, ds.pecuarista, pr.descricao, ci.descricao, ci.uf, 6,
              g.data_chegada, g.placa_caminhao, da.sigla, da.prioridade, da.id_destino_abate,
              ds.id_ordem_compra_gado, ds.id_lote_abate
    HAVING sum(c.boi) + sum(c.vaca) > 0
), cabecalho AS (
    SELECT e.codigo_empresa || ' - ' || e.razao_social AS empresa,
           lp.id_linha_producao || ' - ' || lp.descricao AS linha_producao,
           'Serviço de Inspeção Federal - ' ||
           CASE WHEN lp.sif IS NOT NULL AND lp.local_producao IS NOT NULL
                THEN lp.sif || ' - ' || lp.local_producao
                ELSE coalesce(e.inscricao_sif, '') || ' - ' ||
                     coalesce(lp.local_producao, e.cidade || '-' || e.uf) END AS sif
      FROM p
      JOIN velta_pcp.linha_producao lp ON lp.id_linha_producao = p.id_linha
      JOIN velta_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
)
SELECT l.sequencia AS sequencia_quebra,
       l.sequencia, l.curral, l.pecuarista, l.propriedade, l.cidade, l.gta, l.data_chegada,
       trim(mn.texto) AS qtde_motivo_nc,
       l.boi::integer AS quantidade_boi,
       l.vaca::integer AS quantidade_vaca,
       (l.boi + l.vaca)::integer AS quantidade_total,
       l.sigla,
       coalesce(l.prioridade, 99)::integer AS prioridade,
       l.placa_caminhao,
       row_number() OVER (PARTITION BY l.sequencia
                          ORDER BY coalesce(l.prioridade, 99), l.sigla, l.data_chegada, l.gta)::integer AS indice_sequencia,
       count(*) OVER (PARTITION BY l.sequencia)::integer AS maior_indice,
       cb.empresa, cb.linha_producao, cb.sif,
       p.data_abate AS p_data_abate,
       trim(upper(session_user)) AS usuario
  FROM linhas l
 CROSS JOIN p
  LEFT JOIN motivos_nc mn ON mn.id_lote_abate = l.id_lote_abate AND mn.id_destino_abate = l.id_destino_abate
  LEFT JOIN cabecalho cb ON true
 ORDER BY l.sequencia, indice_sequencia
