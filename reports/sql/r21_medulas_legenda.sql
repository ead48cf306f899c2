-- The reason legend of every lot of the report at once (the line's lots of the day, of the chosen
-- lot and destinations): per lot, for each rail-visible reason that disqualifies for the
-- lot's destination, the anomaly rows of the lot's records of the day with that reason, plus the
-- records whose DIA is disqualified by it and that have no anomaly row with a disqualifying reason
-- of visibility "P" or "A". Situation 0 keeps the records whose result is "EX", 1 the others, 2 all.
WITH p AS MATERIALIZED (
    SELECT CAST(:ID_LINHA_PRODUCAO AS integer) AS linha, CAST(:DATA_ABATE AS date) AS data,
           CAST(:SITUACAO AS integer) AS situacao, CAST(:SEQUENCIA AS integer) AS sequencia,
           CAST(:FILTRARPROCEDENCIA AS integer) AS filtrar
), registros AS MATERIALIZED (
    SELECT r.id_registro_abate, r.id_lote_abate, r.id_dia, la.id_destino_abate
      FROM p
      JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
     WHERE oc.id_linha_producao = p.linha
       AND (p.sequencia = 0 OR la.sequencia = p.sequencia)
       AND (p.filtrar = 0 OR d.sigla IN (SELECT c.caracter FROM velta.clausula_in c WHERE c.chave = 3))
       AND (p.situacao = 2 OR (p.situacao = 0) = (coalesce(r.resultado_classificacao, '') = 'EX'))
), motivos AS (
    SELECT m.codigo, m.descricao, dm.id_destino_abate
      FROM velta_pec.motivo_desclassificacao m
      JOIN velta_pec.destino_abate_motivo dm ON dm.codigo_motivo = m.codigo AND dm.desclassifica = 1
     WHERE m.visib_calha = 1
), anomalias AS MATERIALIZED (
    -- The records' anomaly rows, looked up once per record.
    SELECT g.id_lote_abate, g.id_destino_abate, h.motivo_desclassificacao
      FROM registros g
      JOIN velta_pec.historico_anomalia h ON h.id_registro_abate = g.id_registro_abate
), dias_desclassificados AS MATERIALIZED (
    -- The records whose DIA is disqualified and that have no anomaly row with a disqualifying
    -- reason of visibility "P" or "A".
    SELECT g.id_lote_abate, g.id_destino_abate, di.motivo_desclassificacao
      FROM registros g
      JOIN velta_pec.dia di ON di.id_dia = g.id_dia AND di.desclassificado = 1
     WHERE NOT EXISTS (SELECT 1
                         FROM velta_pec.historico_anomalia h
                         JOIN velta_pec.motivo_desclassificacao mh ON mh.codigo = h.motivo_desclassificacao
                         JOIN velta_pec.destino_abate_motivo dh ON dh.codigo_motivo = mh.codigo
                                                               AND dh.id_destino_abate = g.id_destino_abate
                                                               AND dh.desclassifica = 1
                        WHERE h.id_registro_abate = g.id_registro_abate AND mh.visibilidade IN ('P', 'A'))
), contagens AS (
    SELECT a.id_lote_abate, m.codigo, m.descricao
      FROM anomalias a
      JOIN motivos m ON m.codigo = a.motivo_desclassificacao AND m.id_destino_abate = a.id_destino_abate
    UNION ALL
    SELECT d.id_lote_abate, m.codigo, m.descricao
      FROM dias_desclassificados d
      JOIN motivos m ON m.codigo = d.motivo_desclassificacao AND m.id_destino_abate = d.id_destino_abate
)
SELECT id_lote_abate, codigo, descricao, count(*) AS quantidade
  FROM contagens
 GROUP BY id_lote_abate, codigo, descricao
 ORDER BY id_lote_abate, codigo
