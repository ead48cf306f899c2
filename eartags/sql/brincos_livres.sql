-- Tag choices of a record: the lot's DIA numbers that no record of the day carries as its tag, the
-- record's own tag unless it is a no-tag code, and the destination's three no-tag codes ("SB" id
-- 0, "SB-EX" -1, "NR" -2). Free DIA numbers first, then newest first.
WITH lote AS (
    SELECT la.id_lote_abate, la.data,
           velta_pec.pkg_registro_abate__sigla_rastreabilidade(la.id_lote_abate, 'SB') AS sb,
           velta_pec.pkg_registro_abate__sigla_rastreabilidade(la.id_lote_abate, 'SB-EX') AS sb_ex,
           velta_pec.pkg_registro_abate__sigla_rastreabilidade(la.id_lote_abate, 'NR') AS nr
      FROM velta_pec.lote_abate la WHERE la.id_lote_abate = CAST(:lote AS integer)
), dias AS (
    SELECT d.id_dia, d.numero_dia
      FROM velta_pec.dia d
     WHERE d.id_gta IN (SELECT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i)
        OR d.id_gta IN (SELECT g.id_gta FROM velta_pec.gta g WHERE g.id_lote_abate = CAST(:lote AS integer))
), proprio AS (
    SELECT r.numero_brinco FROM velta_pec.registro_abate r, lote l
     WHERE r.id_registro_abate = CAST(:registro AS numeric)
       AND r.numero_brinco IS NOT NULL AND r.numero_brinco NOT IN (l.sb, l.sb_ex, l.nr)
)
SELECT x.numero_dia, x.id_dia FROM (
    SELECT d.numero_dia, d.id_dia, 0 AS grupo
      FROM dias d, lote l
     WHERE NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                        WHERE r.data_abate = l.data AND r.numero_brinco = d.numero_dia)
    UNION
    SELECT p.numero_brinco, coalesce((SELECT d.id_dia FROM dias d WHERE d.numero_dia = p.numero_brinco), 1), 1
      FROM proprio p
    UNION ALL
    SELECT l.sb, 0, 2 FROM lote l
    UNION ALL
    SELECT l.sb_ex, -1, 2 FROM lote l
    UNION ALL
    SELECT l.nr, -2, 2 FROM lote l
) x
 ORDER BY x.grupo, x.id_dia DESC
