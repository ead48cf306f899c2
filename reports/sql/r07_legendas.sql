-- The legends of the traced disqualified report at once, over the report's rows (their lot,
-- habilitation, whole anomaly text and quantity as arrays): per lot, "H" the quantity of each
-- habilitation and "M" the quantity with each reason (a row with two codes counts its quantity
-- once under each, read from the whole anomaly text); for the day, "G" the quantity of each
-- habilitation (lot 0).
WITH linhas AS (
    SELECT l.id_lote_abate, l.sigla, l.anomalias_completas, l.qtde, d.descricao AS descricao_destino, d.prioridade
      FROM unnest(CAST(:LOTES AS numeric[]), CAST(:SIGLAS AS text[]), CAST(:ANOMALIAS AS text[]),
                  CAST(:QTDES AS numeric[])) AS l(id_lote_abate, sigla, anomalias_completas, qtde)
      LEFT JOIN velta_pec.destino_abate d ON d.sigla = l.sigla
)
SELECT 'H' AS tipo, l.id_lote_abate, l.sigla AS codigo, l.descricao_destino AS descricao,
       sum(l.qtde) AS quantidade, coalesce(l.prioridade, 999) AS ordem
  FROM linhas l
 GROUP BY l.id_lote_abate, l.sigla, l.descricao_destino, l.prioridade
UNION ALL
SELECT 'M', l.id_lote_abate, m.codigo, m.descricao, sum(l.qtde), 0
  FROM linhas l
 CROSS JOIN LATERAL (SELECT DISTINCT btrim(c) AS codigo
                       FROM regexp_split_to_table(l.anomalias_completas, '[,[:space:]]+') c
                      WHERE btrim(c) <> '') a
  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = a.codigo
 GROUP BY l.id_lote_abate, m.codigo, m.descricao
UNION ALL
SELECT 'G', 0, l.sigla, l.descricao_destino, sum(l.qtde), coalesce(l.prioridade, 999)
  FROM linhas l
 GROUP BY l.sigla, l.descricao_destino, l.prioridade
 ORDER BY 1, 2, 6, 3
