-- Whether the lot has a record on the date with the same DIA (block POR_DIA) or, for a tag
-- without DIA, the same tag (block POR_BRINCO); each use switches the other block off. Each kind
-- of no-tag code is the destination's replacement or, without one, the default, and no-tag codes
-- may repeat.
SELECT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                WHERE r.data_abate = :data AND r.id_lote_abate = :lote
/*POR_DIA(I)*/ AND r.id_dia = :dia)/*POR_DIA(F)*/
/*POR_BRINCO(I)*/ AND r.numero_brinco = :brinco)
   AND CAST(:brinco AS varchar) NOT IN (
       SELECT coalesce(v.identificacao_sigla, p.sigla)
         FROM (VALUES ('NR'), ('SB'), ('SB-EX')) AS p (sigla)
         LEFT JOIN (velta_pec.v_sigla_ident_rastreabilidade v
                    JOIN velta_pec.destino_abate da
                      ON da.id_destino_abate = v.id_destino_procedencia
                     AND da.sigla = :destino)
           ON v.sigla = p.sigla)/*POR_BRINCO(F)*/
