-- The legends of every lot of the report at once: per lot, the records of each rail anomaly
-- reason (a record with two codes counts once under each) and the records of each habilitation.
-- Reads the report's own rows, as the report gathered them (:LINHAS, a JSON array with one element
-- per lot, codes and habilitation, carrying its number of rows), so that the day is not read again.
WITH linhas AS (
    SELECT *
      FROM json_to_recordset(CAST(:LINHAS AS json))
           AS l(id_lote_abate integer, anomalias_completas varchar, sigla varchar, descricao_destino varchar,
                prioridade numeric(3, 0), linhas bigint)
)
SELECT 'M' AS tipo, l.id_lote_abate, m.codigo, m.descricao, CAST(sum(l.linhas) AS bigint) AS quantidade, 0 AS ordem
  FROM linhas l
 CROSS JOIN LATERAL (SELECT DISTINCT btrim(c) AS codigo
                       FROM regexp_split_to_table(l.anomalias_completas, '[,[:space:]]+') c
                      WHERE btrim(c) <> '') a
  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = a.codigo
 GROUP BY l.id_lote_abate, m.codigo, m.descricao
UNION ALL
SELECT 'H', l.id_lote_abate, l.sigla, l.descricao_destino, CAST(sum(l.linhas) AS bigint), coalesce(l.prioridade, 999)
  FROM linhas l
 GROUP BY l.id_lote_abate, l.sigla, l.descricao_destino, l.prioridade
 ORDER BY 1, 2, 6, 3
