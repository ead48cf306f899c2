-- The legends of the final inspection report for the whole day at once, over the report's rows
-- (their lot, habilitation and whole anomaly text as arrays): "H" the rows of each habilitation, in
-- priority order; "M" the rows with each reason (a row with two codes counts once under each),
-- read from the whole anomaly text, not the printed 40 characters.
WITH linhas AS (
    SELECT l.id_lote_abate, l.sigla, l.anomalias_completas, l.qtde, d.descricao AS descricao_destino, d.prioridade
      FROM unnest(CAST(:LOTES AS numeric[]), CAST(:SIGLAS AS text[]), CAST(:ANOMALIAS AS text[]),
                  CAST(:QTDES AS numeric[])) AS l(id_lote_abate, sigla, anomalias_completas, qtde)
      LEFT JOIN velta_pec.destino_abate d ON d.sigla = l.sigla
)
SELECT 'H' AS tipo, 0 AS id_lote_abate, l.sigla AS codigo, l.descricao_destino AS descricao, count(*) AS quantidade,
       coalesce(l.prioridade, 999) AS ordem
  FROM linhas l
 GROUP BY l.sigla, l.descricao_destino, l.prioridade
UNION ALL
SELECT 'M', 0, m.codigo, m.descricao, count(*), 0
  FROM linhas l
 CROSS JOIN LATERAL (SELECT DISTINCT btrim(c) AS codigo
                       FROM regexp_split_to_table(l.anomalias_completas, '[,[:space:]]+') c
                      WHERE btrim(c) <> '') a
  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = a.codigo
 GROUP BY m.codigo, m.descricao
 ORDER BY 1, 6, 3
