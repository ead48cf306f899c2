-- Whether the lot has a record on the date with the same DIA (block POR_DIA) or, for a tag
-- without DIA, the same tag (block POR_BRINCO); each use switches the other block off. The
-- screen's own no-tag codes (the ones it accepted the tag as) never count, so they repeat.
SELECT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                WHERE r.data_abate = :data AND r.id_lote_abate = :lote
/*POR_DIA(I)*/ AND r.id_dia = :dia)/*POR_DIA(F)*/
/*POR_BRINCO(I)*/ AND r.numero_brinco = :brinco)
   AND CAST(:brinco AS varchar) NOT IN (:sigla_nr, :sigla_sb, :sigla_sb_ex)/*POR_BRINCO(F)*/
