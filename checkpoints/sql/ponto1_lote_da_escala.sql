WITH lotes AS (
  SELECT la.id_lote_abate, la.sequencia,
         coalesce((SELECT sum(lc.quantidade) FROM velta_pec.lote_abate_curral lc
                    WHERE lc.id_lote_abate = la.id_lote_abate), 0) AS cabecas
    FROM velta_pec.lote_abate la
    JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
   WHERE o.codigo_empresa = CAST(:empresa AS integer)
     AND la.data >= CAST(:data AS date) AND la.data < CAST(:data AS date) + 1
), faixas AS (
  SELECT l.id_lote_abate, l.sequencia, l.cabecas,
         sum(l.cabecas) OVER (ORDER BY l.sequencia, l.id_lote_abate) AS maxima_seq_lote
    FROM lotes l
), proxima AS (
  SELECT coalesce(max(r.sequencia_abate), 0) + 1 AS sequencia_lida
    FROM velta_pec.registro_abate r
   WHERE r.data_abate >= CAST(:data AS date) AND r.data_abate < CAST(:data AS date) + 1
     AND (CAST(:empresa_sequencia AS integer) = 0
          OR r.codigo_empresa = CAST(:empresa_sequencia AS integer))
)
SELECT f.id_lote_abate, f.maxima_seq_lote - f.cabecas + 1 AS minima_seq, f.maxima_seq_lote,
       p.sequencia_lida
  FROM faixas f CROSS JOIN proxima p
 WHERE p.sequencia_lida BETWEEN f.maxima_seq_lote - f.cabecas + 1 AND f.maxima_seq_lote
 ORDER BY f.sequencia, f.id_lote_abate
 LIMIT 1
