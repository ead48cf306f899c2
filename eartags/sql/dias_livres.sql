-- DIA choices of a record: the lot's DIAs (its GTAs, or received into its pens) that no record of
-- the day already carries, the record's own DIA unless it was recorded under a no-tag code, and
-- "Sem DIA" (id 0). Newest DIA first.
WITH lote AS (
    SELECT la.id_lote_abate, la.data
      FROM velta_pec.lote_abate la WHERE la.id_lote_abate = CAST(:lote AS integer)
), dias AS (
    SELECT d.id_dia, d.numero_dia
      FROM velta_pec.dia d
     WHERE d.id_gta IN (SELECT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i)
        OR d.id_gta IN (SELECT g.id_gta FROM velta_pec.gta g WHERE g.id_lote_abate = CAST(:lote AS integer))
)
SELECT x.numero_dia, x.id_dia FROM (
    SELECT d.numero_dia, d.id_dia
      FROM dias d, lote l
     WHERE NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                        WHERE r.data_abate = l.data AND r.id_dia = d.id_dia)
        OR EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                    WHERE r.id_registro_abate = CAST(:registro AS numeric) AND r.id_dia = d.id_dia
                      AND coalesce(r.numero_brinco, '') NOT IN (
                          velta_pec.pkg_registro_abate__sigla_rastreabilidade(l.id_lote_abate, 'SB'),
                          velta_pec.pkg_registro_abate__sigla_rastreabilidade(l.id_lote_abate, 'SB-EX'),
                          velta_pec.pkg_registro_abate__sigla_rastreabilidade(l.id_lote_abate, 'NR')))
    UNION ALL
    SELECT 'Sem DIA', 0
) x
 ORDER BY x.id_dia DESC
