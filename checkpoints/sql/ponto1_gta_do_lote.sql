WITH gtas AS (
  SELECT DISTINCT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i
), por_gta AS (
  -- Only the DIAs that belong to the lot, by the rule the tag look-up follows: through the
  -- receptions into the lot's pens, or (:modo 1) through a GTA bound to the lot itself.
  SELECT g.*, (SELECT count(*) FROM velta_pec.dia d
                WHERE d.id_gta = g.id_gta
                  AND (CAST(:modo AS integer) <> 1 OR g.id_lote_abate = :lote)) AS quantidade_dia
    FROM gtas JOIN velta_pec.gta g ON g.id_gta = gtas.id_gta
)
SELECT coalesce(sum(faixa1_m), 0) AS faixa1_m, coalesce(sum(faixa2_m), 0) AS faixa2_m,
       coalesce(sum(faixa3_m), 0) AS faixa3_m, coalesce(sum(faixa4_m), 0) AS faixa4_m,
       coalesce(sum(faixa5_m), 0) AS faixa5_m,
       coalesce(sum(faixa1_f), 0) AS faixa1_f, coalesce(sum(faixa2_f), 0) AS faixa2_f,
       coalesce(sum(faixa3_f), 0) AS faixa3_f, coalesce(sum(faixa4_f), 0) AS faixa4_f,
       coalesce(sum(faixa5_f), 0) AS faixa5_f,
       coalesce(sum(quantidade_dia), 0) AS quantidade_dia
  FROM por_gta
