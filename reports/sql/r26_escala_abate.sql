-- The slaughter schedule: one row per lot and group (farm, habilitation and, for the forecast,
-- species) of the day's lots, in slaughter order, with the heads by sex after the returns, the
-- range of slaughter sequence numbers each lot takes and the lot's identifying columns on its
-- middle row only. Company 0 and line 0 stand for every company and line the user may see.
-- The received animals (PREVISAO 0) are counted from the reception items of the lot's order in
-- the lot's pens, each with its own quantity; the forecast (PREVISAO 1) from the order's items.
-- ORDENAR_SEQUENCIA is the radio's index: 0 lists the pens by name, 1 in the order entered.
-- A large day has thousands of lots: the lot routines the schedule reads (the habilitation left
-- after downgrades, owners, cities, pens, GTAs and species of a lot) are computed here for all
-- lots at once, each by the rule of its routine in velta_pec (a test keeps them equal). Joins
-- between the steps go by the lot's key on sets the planner can size, so that its estimates stay
-- near the real row counts.
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:CODIGO_EMPRESA AS integer) AS empresa,
           CAST(:LINHA AS integer) AS linha,
           CAST(:DATA AS date) AS data,
           CAST(:ORDENAR_SEQUENCIA AS integer) + 1 AS ordenar,
           CAST(:DESCONTAR_DEVOLUCOES AS integer) AS descontar,
           CAST(:P_LISTAR_GTA_SERIE AS integer) AS gta_serie,
           CAST(:PREVISAO AS integer) AS previsao
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.data, la.sequencia, la.numero_lote, la.data_fechamento, la.id_destino_abate,
           oc.id_ordem_compra_gado, oc.codigo_empresa, oc.id_linha_producao, oc.tipo_abate,
           oc.id_entidade_proprietario, oc.id_entidade_acessor, oc.id_propriedade_rural,
           row_number() OVER (ORDER BY la.data, la.sequencia, la.numero_lote, la.id_lote_abate) AS quebra
      FROM p
      JOIN velta_pec.lote_abate la ON la.data >= p.data AND la.data < p.data + 1
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE (p.linha = 0 OR oc.id_linha_producao = p.linha)
       AND (p.empresa = 0 OR oc.codigo_empresa = p.empresa)
       AND oc.codigo_empresa IN (SELECT e.codigo_empresa FROM velta_fis.empresa e
                                  WHERE velta.permissao_empresa(e.codigo_empresa) = 1)
), recebidos AS MATERIALIZED (
    -- The reception items of each lot: its order's receptions into its pens
    -- (pkg_lote_abate__itens_recebidos).
    SELECT l.id_lote_abate, l.quebra, l.id_ordem_compra_gado, l.codigo_empresa, l.id_destino_abate,
           i.id_gta, i.id_especie_gado, i.quantidade, r.id_propriedade_rural, r.id_entidade_pecuarista
      FROM lotes l
      JOIN (SELECT lc.id_lote_abate, array_agg(lc.id_curral) AS currais
              FROM velta_pec.lote_abate_curral lc GROUP BY lc.id_lote_abate) pc ON pc.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.recebimento_gado r ON r.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN velta_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
     WHERE i.id_curral = ANY (pc.currais)
), destinos AS (
    -- Habilitations in the order a downgrade picks them
    -- (pkg_historico_anomalia_dia__retorna_proxima_procedencia): the greatest priority number
    -- first, a habilitation without priority counting as 99, then by code.
    SELECT da.id_destino_abate, da.sigla,
           row_number() OVER (ORDER BY coalesce(da.prioridade, 99) DESC, da.sigla) AS ordem
      FROM velta_pec.destino_abate da
), rebaixado AS (
    -- The routine is asked for GTA 0 and DIA 0: besides the lot's destination, its candidates are
    -- the downgrades recorded for GTA 0, the same for every lot.
    SELECT min(d.ordem) AS ordem, (array_agg(d.sigla ORDER BY d.ordem))[1] AS sigla
      FROM velta_pec.historico_anomalia_gta h
      JOIN destinos d ON d.id_destino_abate = h.id_destino_abate
     WHERE h.id_gta = 0
), itens AS (
    SELECT rc.id_lote_abate, rc.quebra, rc.id_ordem_compra_gado, rc.codigo_empresa, rc.id_destino_abate,
           rc.id_propriedade_rural, NULL::varchar AS especie, e.sexo, rc.quantidade
      FROM p
      JOIN recebidos rc ON p.previsao = 0
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = rc.id_especie_gado
    UNION ALL
    SELECT l.id_lote_abate, l.quebra, l.id_ordem_compra_gado, l.codigo_empresa, l.id_destino_abate,
           l.id_propriedade_rural, e.descricao, e.sexo, coalesce(io.quantidade, 0)
      FROM p
      JOIN lotes l ON p.previsao = 1
      JOIN velta_pec.item_ordem_compra_gado io ON io.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = io.id_especie_gado
), grupos AS MATERIALIZED (
    -- The lot's habilitation: after downgrades for the received animals, its own for the forecast.
    SELECT it.id_lote_abate, it.quebra, it.id_ordem_compra_gado, it.codigo_empresa,
           it.id_propriedade_rural, it.especie,
           CASE WHEN p.previsao = 0 AND rb.ordem IS NOT NULL AND (dl.ordem IS NULL OR rb.ordem < dl.ordem)
                THEN rb.sigla ELSE dl.sigla END AS sigla,
           sum(CASE WHEN it.sexo = 'M' THEN it.quantidade ELSE 0 END)::integer AS macho,
           sum(CASE WHEN it.sexo = 'F' THEN it.quantidade ELSE 0 END)::integer AS femea
      FROM itens it
     CROSS JOIN p
     CROSS JOIN rebaixado rb
      LEFT JOIN destinos dl ON dl.id_destino_abate = it.id_destino_abate
     GROUP BY it.id_lote_abate, it.quebra, it.id_ordem_compra_gado, it.codigo_empresa, it.id_propriedade_rural,
              it.especie, 7
), numerados AS MATERIALIZED (
    -- The groups of each purchase order, 1 ... n (the last one takes the rest of the returns),
    -- and within each lot in order of habilitation priority and code.
    SELECT g.*, da.descricao AS descricao_destino,
           coalesce(da.prioridade, 99)::integer AS prioridade,
           row_number() OVER (PARTITION BY g.id_ordem_compra_gado
                              ORDER BY g.quebra, coalesce(da.prioridade, 99), g.sigla, g.id_propriedade_rural,
                                       g.especie) AS linha_oc,
           row_number() OVER (PARTITION BY g.id_lote_abate
                              ORDER BY coalesce(da.prioridade, 99), g.sigla, g.id_propriedade_rural,
                                       g.especie)::integer AS indice_sequencia,
           count(*) OVER (PARTITION BY g.id_lote_abate)::integer AS grupos_lote
      FROM grupos g
      LEFT JOIN velta_pec.destino_abate da ON da.sigla = g.sigla
), devolucoes AS (
    -- Heads returned per order and sex: the items of the issued invoices the order's settlements
    -- name as return invoices, by the sex of the item species' genus.
    SELECT n.id_ordem_compra_gado,
           sum(CASE WHEN gn.sexo = 'M' THEN it.quantidade ELSE 0 END)::integer AS macho,
           sum(CASE WHEN gn.sexo = 'F' THEN it.quantidade ELSE 0 END)::integer AS femea
      FROM p
      JOIN (SELECT DISTINCT a.id_ordem_compra_gado, a.seq_nota_saida_devolucao
              FROM velta_pec.acerto a
             WHERE a.id_ordem_compra_gado IN (SELECT l.id_ordem_compra_gado FROM lotes l)) n ON p.descontar = 1
      JOIN velta_mat.nota_saida ns ON ns.seq_nota_saida = n.seq_nota_saida_devolucao AND ns.situacao = 'I'
      JOIN velta_mat.item_nota_servico it ON it.seq_nota_saida = ns.seq_nota_saida
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = it.id_especie_gado
      JOIN velta_pec.genero gn ON gn.id_genero = e.id_genero
     GROUP BY n.id_ordem_compra_gado
), rateio AS (
    SELECT n.id_ordem_compra_gado,
           velta_pec.pkg_escala_abate__desconto_devolucao(d.macho, array_agg(n.macho ORDER BY n.linha_oc)) AS macho,
           velta_pec.pkg_escala_abate__desconto_devolucao(d.femea, array_agg(n.femea ORDER BY n.linha_oc)) AS femea
      FROM numerados n
      JOIN devolucoes d ON d.id_ordem_compra_gado = n.id_ordem_compra_gado
     GROUP BY n.id_ordem_compra_gado, d.macho, d.femea
), deduzidos AS MATERIALIZED (
    -- Heads after the returns, and the range of sequence numbers of the lot: the cumulative heads
    -- up to and including it, each company numbering its own slaughter sequence (so the ranges of
    -- "<Todas>" restart per company).
    SELECT x.*,
           (x.acumulado - x.cabecas_lote + 1) || ' - ' || x.acumulado AS faixa_sequencia
      FROM (SELECT n.*, y.quantidade_macho, y.quantidade_femea,
                   sum(y.quantidade_macho + y.quantidade_femea) OVER (PARTITION BY n.id_lote_abate) AS cabecas_lote,
                   sum(y.quantidade_macho + y.quantidade_femea)
                       OVER (PARTITION BY n.codigo_empresa ORDER BY n.quebra) AS acumulado
              FROM numerados n
              LEFT JOIN rateio r ON r.id_ordem_compra_gado = n.id_ordem_compra_gado
             CROSS JOIN LATERAL (SELECT n.macho - coalesce(r.macho[n.linha_oc], 0) AS quantidade_macho,
                                        n.femea - coalesce(r.femea[n.linha_oc], 0) AS quantidade_femea) y) x
), pecuaristas AS (
    -- pkg_lote_abate__nome_pecuarista_lote: the owners of what the lot's pens received.
    SELECT rc.id_lote_abate, string_agg(DISTINCT e.nome, ' / ') AS nomes
      FROM recebidos rc
      JOIN velta_ven.entidade e ON e.id_entidade = rc.id_entidade_pecuarista
     GROUP BY rc.id_lote_abate
), cidades AS (
    -- pkg_lote_abate__propriedade_rural_lote: the cities of the farms the animals came from.
    SELECT rc.id_lote_abate,
           string_agg(DISTINCT c.descricao || ' - ' || c.uf, ', ' ORDER BY c.descricao || ' - ' || c.uf) AS cidades
      FROM recebidos rc
      JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = rc.id_propriedade_rural
      JOIN velta_fin.cep ON cep.cep = pr.cep
      JOIN velta_fin.cidade c ON c.id_cidade = cep.id_cidade
     GROUP BY rc.id_lote_abate
), especies AS (
    -- pkg_registro_abate__especie_lote_abate: the species received with their heads.
    SELECT x.id_lote_abate, string_agg(x.descricao || ': ' || x.cabecas, ' / ' ORDER BY x.descricao) AS especies
      FROM (SELECT rc.id_lote_abate, e.descricao, sum(rc.quantidade) AS cabecas
              FROM recebidos rc
              JOIN velta_pec.especie_gado e ON e.id_especie_gado = rc.id_especie_gado
             GROUP BY rc.id_lote_abate, e.descricao) x
     GROUP BY x.id_lote_abate
), currais AS (
    -- pkg_lote_abate__currais(lot, order, 0, listing): every pen of the lot; listing 1 one per
    -- line with its heads, 0 the names joined by ", ".
    SELECT l.id_lote_abate,
           trim(string_agg(CASE WHEN p.gta_serie = 1
                                THEN c.descricao || ' (' || (lc.quantidade + lc.quantidade_rejeitado
                                                             + lc.quantidade_emergencia + lc.quantidade_morto) || ')'
                                ELSE c.descricao END,
                           CASE WHEN p.gta_serie = 1 THEN E'\n' ELSE ', ' END
                           ORDER BY CASE WHEN p.ordenar = 2 THEN lc.data_lancamento END, c.descricao, c.id_curral))
               AS currais
      FROM p
     CROSS JOIN lotes l
      JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.curral c ON c.id_curral = lc.id_curral
     GROUP BY l.id_lote_abate
), gtas AS (
    -- pkg_registro_abate__gta_lote_abate(order, lot, 1), in the GTA layout only: every number
    -- received, series apart ("Série B: ...").
    SELECT s.id_lote_abate,
           string_agg(CASE WHEN s.serie = '' THEN s.lista ELSE 'Série ' || s.serie || ': ' || s.lista END,
                      ' / ' ORDER BY s.serie) AS gtas
      FROM (SELECT g.id_lote_abate, g.serie,
                   string_agg(g.numero_gta, ', '
                              ORDER BY coalesce(CASE WHEN g.numero_gta ~ '^[0-9]{1,18}$' THEN g.numero_gta::bigint END, 0),
                                       g.numero_gta) AS lista
              FROM (SELECT DISTINCT rc.id_lote_abate, gt.numero_gta, gt.serie
                      FROM p
                      JOIN recebidos rc ON p.gta_serie = 1
                      JOIN velta_pec.gta gt ON gt.id_gta = rc.id_gta) g
             GROUP BY g.id_lote_abate, g.serie) s
     GROUP BY s.id_lote_abate
)
SELECT la.data, la.data_fechamento, pa.fechamento_escala_abate::integer AS fechamento_escala_abate,
       d.quebra::integer AS quebra, d.indice_sequencia,
       m.sequencia, m.numero_lote, m.ordem_compra, m.pecuarista, m.procedencia, m.propriedade_rural,
       m.assessor, m.curral, m.gta, m.especie, m.faixa_sequencia,
       oc.tipo_abate,
       d.quantidade_macho::integer AS quantidade_macho,
       d.quantidade_femea::integer AS quantidade_femea,
       (d.quantidade_macho + d.quantidade_femea)::integer AS quantidade,
       d.sigla, d.prioridade, d.descricao_destino,
       si.sif,
       coalesce((SELECT lp.id_linha_producao || ' - ' || lp.descricao FROM velta_pcp.linha_producao lp
                  WHERE lp.id_linha_producao = p.linha), '<Todas>') AS p_linha,
       p.data AS p_data,
       trim(upper(session_user)) AS p_usuario,
       CASE WHEN p.ordenar = 1 THEN 'Sequência' ELSE 'Lançamento' END AS p_ordenar,
       nullif(concat_ws(',', CASE WHEN pr.pecuaria_cria = 1 THEN 'Cria' END,
                             CASE WHEN pr.pecuaria_recria = 1 THEN 'Recria' END,
                             CASE WHEN pr.pecuaria_engorda = 1 THEN 'Engorda' END,
                             CASE WHEN pr.pecuaria_leite = 1 THEN 'Leite' END), '')
           AS exploracao_pecuaria_formatado,
       pr.observacao AS propriedade_observacao
  FROM deduzidos d
 CROSS JOIN p
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = d.id_lote_abate
  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  JOIN (SELECT lp.id_linha_producao, velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
          FROM velta_pcp.linha_producao lp) si ON si.id_linha_producao = oc.id_linha_producao
  LEFT JOIN velta_pec.parametros pa ON pa.codigo_empresa = oc.codigo_empresa
  LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = d.id_propriedade_rural
  LEFT JOIN velta_fin.cep cp ON cp.cep = pr.cep
  LEFT JOIN velta_fin.cidade ci ON ci.id_cidade = cp.id_cidade
  LEFT JOIN pecuaristas pe ON pe.id_lote_abate = d.id_lote_abate
  LEFT JOIN cidades cid ON cid.id_lote_abate = d.id_lote_abate
  LEFT JOIN especies es ON es.id_lote_abate = d.id_lote_abate
  LEFT JOIN currais cu ON cu.id_lote_abate = d.id_lote_abate
  LEFT JOIN gtas gt ON gt.id_lote_abate = d.id_lote_abate
  LEFT JOIN velta_ven.entidade pro ON pro.id_entidade = oc.id_entidade_proprietario
  LEFT JOIN velta_ven.entidade ac ON ac.id_entidade = oc.id_entidade_acessor
  -- The lot's identifying columns, on its middle row (round(n / 2), halves up) only.
  LEFT JOIN LATERAL (
      SELECT la.sequencia, la.numero_lote, la.id_ordem_compra_gado AS ordem_compra,
             coalesce(nullif(left(pe.nomes, 200), ''),
                      nullif(left(pro.nome, 200), ''),
                      CASE WHEN oc.id_entidade_proprietario IS NULL THEN ac.nome END) AS pecuarista,
             coalesce(left(cid.cidades, 200), ci.descricao || ' - ' || ci.uf) AS procedencia,
             pr.descricao AS propriedade_rural, ac.nome AS assessor, cu.currais AS curral,
             left(gt.gtas, 500) AS gta, coalesce(d.especie, left(es.especies, 500)) AS especie,
             d.faixa_sequencia
       WHERE d.indice_sequencia = (d.grupos_lote + 1) / 2
  ) m ON true
 ORDER BY d.quebra, d.indice_sequencia
