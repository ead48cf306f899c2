-- Non-conformities found at reception for the slaughter date and line, per reason code.
WITH p AS (
    SELECT CAST(:ID_LINHA_PRODUCAO AS integer) AS id_linha, CAST(:DATA_ABATE AS date) AS data_abate
), lotes AS (
    SELECT la.id_lote_abate, la.id_ordem_compra_gado, la.id_destino_abate
      FROM p
      JOIN velta_pec.lote_abate la ON la.data >= p.data_abate AND la.data < p.data_abate + 1
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
     WHERE oc.id_linha_producao = p.id_linha
), gtas AS (
    SELECT DISTINCT i.id_gta
      FROM lotes l
      JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
      JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                       AND r.id_ordem_compra_gado = l.id_ordem_compra_gado
), cabecas AS (
    SELECT g.id_gta, g.desclassificado,
           g.faixa1_m + g.faixa2_m + g.faixa3_m + g.faixa4_m + g.faixa5_m +
           g.faixa1_f + g.faixa2_f + g.faixa3_f + g.faixa4_f + g.faixa5_f AS cabecas,
           (SELECT count(*) FROM velta_pec.dia d WHERE d.id_gta = g.id_gta) AS documentos
      FROM gtas JOIN velta_pec.gta g ON g.id_gta = gtas.id_gta
), quantidades (codigo, descricao, quantidade) AS (
    -- Disqualified DIAs, unless their own GTA is disqualified by the same reason.
    SELECT m.codigo, m.descricao, count(DISTINCT d.id_dia)
      FROM gtas
      JOIN velta_pec.dia d ON d.id_gta = gtas.id_gta AND d.desclassificado = 1
      JOIN velta_pec.historico_anomalia_dia h ON h.id_dia = d.id_dia
      JOIN velta_pec.motivo_desclassificacao m ON m.codigo = h.codigo_motivo AND m.visib_curral = 1
     WHERE NOT EXISTS (SELECT 1 FROM velta_pec.historico_anomalia_gta hg
                         JOIN velta_pec.gta g ON g.id_gta = hg.id_gta AND g.desclassificado = 1
                        WHERE hg.id_gta = d.id_gta AND hg.codigo_motivo = h.codigo_motivo)
     GROUP BY m.codigo, m.descricao
    UNION ALL
    -- Animals without a tag: heads beyond the documents of a GTA that has documents.
    SELECT m.codigo, m.descricao, sum(c.cabecas - c.documentos)
      FROM cabecas c
      JOIN velta_pec.motivo_desclassificacao m ON m.codigo = 'SB'
     WHERE c.desclassificado = 0 AND c.documentos >= 1 AND c.cabecas > c.documentos
     GROUP BY m.codigo, m.descricao
    UNION ALL
    -- Disqualified GTAs: their heads under each reason of their history.
    SELECT m.codigo, m.descricao, sum(c.cabecas)
      FROM cabecas c
      JOIN (SELECT DISTINCT id_gta, codigo_motivo FROM velta_pec.historico_anomalia_gta) hg ON hg.id_gta = c.id_gta
      JOIN velta_pec.motivo_desclassificacao m ON m.codigo = hg.codigo_motivo
     WHERE c.desclassificado = 1
     GROUP BY m.codigo, m.descricao
    UNION ALL
    -- Sanitary slaughter: one per row of a lot with a slaughter record of traced origin.
    SELECT ms.codigo, ms.descricao, count(*)
      FROM lotes l
      JOIN velta_pec.abate_sanitario s ON s.id_lote_abate = l.id_lote_abate
      JOIN velta_pec.motivo_abate_sanitario ms ON ms.id_motivo_abate_sanitario = s.id_motivo_abate_sanitario
     WHERE EXISTS (SELECT 1 FROM velta_pec.registro_abate ra
                     LEFT JOIN velta_pec.destino_abate dr ON dr.sigla = ra.procedencia_curral
                     JOIN velta_pec.destino_abate da
                       ON da.id_destino_abate = coalesce(dr.id_destino_abate, l.id_destino_abate)
                    WHERE ra.id_lote_abate = l.id_lote_abate AND da.classificacao_rastreabilidade IS NOT NULL)
     GROUP BY ms.codigo, ms.descricao
    UNION ALL
    SELECT m.codigo, m.descricao, 0 FROM velta_pec.motivo_desclassificacao m WHERE m.visib_curral = 1
)
SELECT codigo, descricao, sum(quantidade)::integer AS quantidade
  FROM quantidades
 GROUP BY codigo, descricao
HAVING sum(quantidade) > 0
 ORDER BY codigo
