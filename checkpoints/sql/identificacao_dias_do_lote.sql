-- "DIA's do Lote": the DIA documents received into the lot's pens that have no record in the lot
-- yet, by number.
SELECT d.numero_dia
  FROM velta_pec.dia d
 WHERE EXISTS (SELECT 1 FROM velta_pec.item_recebimento_gado i
                 JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i.id_curral
                WHERE i.id_gta = d.id_gta AND lc.id_lote_abate = :lote)
   AND NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                    WHERE r.id_dia = d.id_dia AND r.id_lote_abate = :lote)
 ORDER BY d.numero_dia
