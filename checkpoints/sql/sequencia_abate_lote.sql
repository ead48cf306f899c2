WITH lotes AS (
  SELECT la.id_lote_abate,
         sum(sum(coalesce(lc.quantidade, 0))) OVER (ORDER BY la.sequencia, la.id_lote_abate)
           - sum(coalesce(lc.quantidade, 0)) + 1 AS minima_seq
    FROM velta_pec.lote_abate la
    LEFT JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate
   WHERE la.codigo_empresa = :empresa AND CAST(la.data AS date) = :data
   GROUP BY la.id_lote_abate, la.sequencia)
SELECT l.minima_seq,
       coalesce((SELECT max(r.sequencia_abate) FROM velta_pec.registro_abate r
                  WHERE r.id_lote_abate = l.id_lote_abate), 0) AS seq_lida_lote
  FROM lotes l WHERE l.id_lote_abate = :lote
