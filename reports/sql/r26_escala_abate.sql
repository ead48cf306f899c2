-- The slaughter schedule: one row per lot and group (farm, habilitation and, for the forecast,
-- species) of the day's lots, in slaughter order, with the heads by sex after the returns, the
-- range of slaughter sequence numbers each lot takes and the lot's identifying columns on its
-- middle row only. Company 0 and line 0 stand for every company and line the user may see.
-- The received animals (PREVISAO 0) are counted from the reception items of the lot's order in
-- the lot's pens, each with its own quantity; the forecast (PREVISAO 1) from the order's items.
-- ORDENAR_SEQUENCIA is the radio's index: 0 lists the pens by name, 1 in the order entered.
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
), destino_lote AS MATERIALIZED (
    -- The lot's habilitation after downgrades (received) or its own (forecast).
    SELECT l.id_lote_abate,
           CASE WHEN p.previsao = 1
                THEN (SELECT d.sigla FROM velta_pec.destino_abate d WHERE d.id_destino_abate = l.id_destino_abate)
                ELSE velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(0, 0, l.id_lote_abate)
           END AS sigla
      FROM lotes l CROSS JOIN p
), itens AS (
    SELECT l.id_lote_abate, r.id_propriedade_rural, NULL::varchar AS especie, e.sexo, i.quantidade
      FROM p
      JOIN lotes l ON p.previsao = 0
      JOIN velta_pec.recebimento_gado r ON r.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN velta_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
     WHERE i.id_curral IN (SELECT lc.id_curral FROM velta_pec.lote_abate_curral lc
                            WHERE lc.id_lote_abate = l.id_lote_abate)
    UNION ALL
    SELECT l.id_lote_abate, l.id_propriedade_rural, e.descricao, e.sexo, coalesce(io.quantidade, 0)
      FROM p
      JOIN lotes l ON p.previsao = 1
      JOIN velta_pec.item_ordem_compra_gado io ON io.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN velta_pec.especie_gado e ON e.id_especie_gado = io.id_especie_gado
), grupos AS (
    SELECT it.id_lote_abate, it.id_propriedade_rural, it.especie, dl.sigla,
           sum(CASE WHEN it.sexo = 'M' THEN it.quantidade ELSE 0 END)::integer AS macho,
           sum(CASE WHEN it.sexo = 'F' THEN it.quantidade ELSE 0 END)::integer AS femea
      FROM itens it
      JOIN destino_lote dl ON dl.id_lote_abate = it.id_lote_abate
     GROUP BY it.id_lote_abate, it.id_propriedade_rural, it.especie, dl.sigla
), numerados AS (
    -- The groups of each purchase order, 1 ... n (the last one takes the rest of the returns),
    -- and within each lot in order of habilitation priority and code.
    SELECT g.*, l.id_ordem_compra_gado, l.codigo_empresa, l.quebra, da.descricao AS descricao_destino,
           coalesce(da.prioridade, 99)::integer AS prioridade,
           row_number() OVER (PARTITION BY l.id_ordem_compra_gado
                              ORDER BY l.quebra, coalesce(da.prioridade, 99), g.sigla, g.id_propriedade_rural,
                                       g.especie) AS linha_oc,
           row_number() OVER (PARTITION BY l.id_lote_abate
                              ORDER BY coalesce(da.prioridade, 99), g.sigla, g.id_propriedade_rural,
                                       g.especie)::integer AS indice_sequencia,
           count(*) OVER (PARTITION BY l.id_lote_abate)::integer AS grupos_lote
      FROM grupos g
      JOIN lotes l ON l.id_lote_abate = g.id_lote_abate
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
), deduzidos AS (
    SELECT n.*,
           n.macho - coalesce(r.macho[n.linha_oc], 0) AS quantidade_macho,
           n.femea - coalesce(r.femea[n.linha_oc], 0) AS quantidade_femea
      FROM numerados n
      LEFT JOIN rateio r ON r.id_ordem_compra_gado = n.id_ordem_compra_gado
), faixas AS (
    -- Cumulative heads up to and including each lot, and its range of sequence numbers. Each
    -- company numbers its own slaughter sequence, so the ranges of "<Todas>" restart per company.
    SELECT t.id_lote_abate,
           (t.acumulado - t.cabecas + 1) || ' - ' || t.acumulado AS faixa_sequencia
      FROM (SELECT d.id_lote_abate, sum(d.quantidade_macho + d.quantidade_femea) AS cabecas,
                   sum(sum(d.quantidade_macho + d.quantidade_femea))
                       OVER (PARTITION BY d.codigo_empresa ORDER BY min(d.quebra)) AS acumulado
              FROM deduzidos d
             GROUP BY d.codigo_empresa, d.id_lote_abate) t
), descricao AS MATERIALIZED (
    -- Once per lot that has rows.
    SELECT l.id_lote_abate,
           coalesce(nullif(left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(l.id_lote_abate), 200), ''),
                    nullif(left(velta_pec.pkg_lote_abate__nome_pecuarista(l.id_ordem_compra_gado), 200), ''),
                    CASE WHEN l.id_entidade_proprietario IS NULL THEN ac.nome END) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote(l.id_lote_abate), 200) AS procedencia_lote,
           ac.nome AS assessor,
           trim(velta_pec.pkg_lote_abate__currais(l.id_lote_abate, p.ordenar, 0, p.gta_serie)) AS curral,
           -- The GTA column prints only in the GTA layout.
           CASE WHEN p.gta_serie = 1
                THEN left(velta_pec.pkg_registro_abate__gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate, 1), 500)
           END AS gta,
           left(velta_pec.pkg_registro_abate__especie_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate), 500) AS especie,
           si.sif,
           pa.fechamento_escala_abate
      FROM lotes l
     CROSS JOIN p
      JOIN (SELECT x.id_linha_producao, velta_pcp.texto_inspecao_federal(x.id_linha_producao) AS sif
              FROM (SELECT DISTINCT id_linha_producao FROM lotes) x) si ON si.id_linha_producao = l.id_linha_producao
      LEFT JOIN velta_ven.entidade ac ON ac.id_entidade = l.id_entidade_acessor
      LEFT JOIN velta_pec.parametros pa ON pa.codigo_empresa = l.codigo_empresa
     WHERE l.id_lote_abate IN (SELECT g.id_lote_abate FROM grupos g)
)
SELECT l.data, l.data_fechamento, ds.fechamento_escala_abate::integer AS fechamento_escala_abate,
       d.quebra::integer AS quebra, d.indice_sequencia,
       m.sequencia, m.numero_lote, m.ordem_compra, m.pecuarista, m.procedencia, m.propriedade_rural,
       m.assessor, m.curral, m.gta, m.especie, m.faixa_sequencia,
       l.tipo_abate,
       d.quantidade_macho::integer AS quantidade_macho,
       d.quantidade_femea::integer AS quantidade_femea,
       (d.quantidade_macho + d.quantidade_femea)::integer AS quantidade,
       d.sigla, d.prioridade, d.descricao_destino,
       ds.sif,
       coalesce((SELECT lp.id_linha_producao || ' - ' || lp.descricao FROM velta_pcp.linha_producao lp
                  WHERE lp.id_linha_producao = p.linha), '<Todas>') AS p_linha,
       p.data AS p_data,
       trim(upper(session_user)) AS p_usuario,
       CASE WHEN p.ordenar = 1 THEN 'Sequência' ELSE 'Lançamento' END AS p_ordenar,
       (SELECT nullif(concat_ws(',', CASE WHEN pr.pecuaria_cria = 1 THEN 'Cria' END,
                                     CASE WHEN pr.pecuaria_recria = 1 THEN 'Recria' END,
                                     CASE WHEN pr.pecuaria_engorda = 1 THEN 'Engorda' END,
                                     CASE WHEN pr.pecuaria_leite = 1 THEN 'Leite' END), '')
          FROM velta_pec.propriedade_rural pr WHERE pr.id_propriedade_rural = d.id_propriedade_rural)
           AS exploracao_pecuaria_formatado,
       (SELECT pr.observacao FROM velta_pec.propriedade_rural pr
         WHERE pr.id_propriedade_rural = d.id_propriedade_rural) AS propriedade_observacao
  FROM deduzidos d
 CROSS JOIN p
  JOIN lotes l ON l.id_lote_abate = d.id_lote_abate
  JOIN descricao ds ON ds.id_lote_abate = d.id_lote_abate
  JOIN faixas f ON f.id_lote_abate = d.id_lote_abate
  LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = d.id_propriedade_rural
  LEFT JOIN velta_fin.cep cp ON cp.cep = pr.cep
  LEFT JOIN velta_fin.cidade ci ON ci.id_cidade = cp.id_cidade
  -- The lot's identifying columns, on its middle row (round(n / 2), halves up) only.
  LEFT JOIN LATERAL (
      SELECT l.sequencia, l.numero_lote, l.id_ordem_compra_gado AS ordem_compra, ds.pecuarista,
             coalesce(ds.procedencia_lote, ci.descricao || ' - ' || ci.uf) AS procedencia,
             pr.descricao AS propriedade_rural, ds.assessor, ds.curral, ds.gta,
             coalesce(d.especie, ds.especie) AS especie, f.faixa_sequencia
       WHERE d.indice_sequencia = (d.grupos_lote + 1) / 2
  ) m ON true
 ORDER BY d.quebra, d.indice_sequencia
