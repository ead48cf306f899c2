-- Corral reception monitoring: one row per lot, GTA group and habilitation of the slaughter date
-- and production line. Head counts come from the DIAs of each received GTA, or, for a GTA
-- without DIAs, from the pen quantities of the lot by the sex of the received species.
WITH p AS (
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
      JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = l.id_lote_abate AND lc.situacao = 'C'
      JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
      JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                       AND r.id_ordem_compra_gado = l.id_ordem_compra_gado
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
), contagem AS (
    SELECT g.id_lote_abate, g.id_gta,
           velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(g.id_gta, d.id_dia, g.id_lote_abate) AS sigla,
           CASE WHEN d.sexo = 'M' THEN 1 ELSE 0 END AS boi,
           CASE WHEN d.sexo = 'F' THEN 1 ELSE 0 END AS vaca
      FROM gtas g
      JOIN velta_pec.dia d ON d.id_gta = g.id_gta
    UNION ALL
    SELECT pc.id_lote_abate, pc.id_gta,
           velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(pc.id_gta, 0, pc.id_lote_abate),
           CASE WHEN pc.sexo = 'M' THEN pc.cabecas ELSE 0 END,
           CASE WHEN pc.sexo = 'F' THEN pc.cabecas ELSE 0 END
      FROM (SELECT DISTINCT it.id_lote_abate, it.id_gta, it.id_curral, e.sexo,
                   lc.quantidade + lc.quantidade_rejeitado + lc.quantidade_emergencia + lc.quantidade_morto AS cabecas
              FROM itens it
              JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = it.id_lote_abate AND lc.id_curral = it.id_curral
              JOIN velta_pec.especie_gado e ON e.id_especie_gado = it.id_especie_gado
             WHERE NOT EXISTS (SELECT 1 FROM velta_pec.dia d WHERE d.id_gta = it.id_gta)) pc
), soma AS (
    SELECT c.id_lote_abate, c.id_gta, c.sigla, sum(c.boi) AS boi, sum(c.vaca) AS vaca
      FROM contagem c
     GROUP BY c.id_lote_abate, c.id_gta, c.sigla
), descricao AS MATERIALIZED (
    -- Once per lot.
    SELECT l.id_lote_abate, l.sequencia, l.id_ordem_compra_gado,
           velta_pec.pkg_lote_abate__currais(l.id_lote_abate) AS curral,
           coalesce(nullif(left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(l.id_lote_abate), 200), ''),
                    CASE WHEN oc.id_entidade_proprietario IS NULL THEN ac.nome END,
                    velta_pec.pkg_lote_abate__nome_pecuarista(l.id_ordem_compra_gado)) AS pecuarista,
           CASE WHEN p.gta_serie = 0
                THEN left(velta_pec.pkg_registro_abate__gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate, 0), 500)
           END AS gta_faixa
      FROM p
     CROSS JOIN lotes l
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
      LEFT JOIN velta_ven.entidade ac ON ac.id_entidade = oc.id_entidade_acessor
), linhas AS (
    SELECT ds.sequencia, ds.curral, ds.pecuarista, pr.descricao AS propriedade,
           ci.descricao || '-' || ci.uf AS cidade,
           CASE WHEN p.gta_serie = 1 THEN gt.numero_gta ELSE ds.gta_faixa END AS gta,
           g.data_chegada, g.placa_caminhao, da.sigla, da.prioridade,
           trim(velta_pec.pkg_dia__motivo_nc_pre_abate(ds.id_ordem_compra_gado, ds.id_lote_abate, 0, da.id_destino_abate)) AS qtde_motivo_nc,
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
       l.qtde_motivo_nc,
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
  LEFT JOIN cabecalho cb ON true
 ORDER BY l.sequencia, indice_sequencia
