-- The DIA of the tag among the lot's: its number ends with the tag or carries it at characters
-- 10 to 15; the lot's DIAs through its GTAs (:modo 1) or through the receptions into its pens.
SELECT d.id_dia, d.sexo, d.id_raca, ra.descricao AS raca,
       coalesce(d.idade_meses,
                extract(year FROM age(localtimestamp(0), d.data_nascimento)) * 12
                + extract(month FROM age(localtimestamp(0), d.data_nascimento)))::integer
         AS meses
  FROM velta_pec.dia d
  LEFT JOIN velta_pec.raca ra ON ra.id_raca = d.id_raca
 WHERE (right(d.numero_dia, length(CAST(:brinco AS varchar))) = :brinco
        OR substr(d.numero_dia, 10, 6) = :brinco)
   AND CASE WHEN CAST(:modo AS integer) = 1 THEN EXISTS (
         SELECT 1 FROM velta_pec.gta g
          WHERE g.id_gta = d.id_gta AND g.id_lote_abate = :lote)
       ELSE EXISTS (
         SELECT 1 FROM velta_pec.item_recebimento_gado ig
           JOIN velta_pec.item_recebimento_gado il
             ON il.id_recebimento_gado = ig.id_recebimento_gado
           JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = il.id_curral
          WHERE ig.id_gta = d.id_gta AND lc.id_lote_abate = :lote) END
 ORDER BY d.numero_dia = :brinco DESC, d.id_dia
 LIMIT 1
