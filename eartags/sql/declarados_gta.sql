-- Animals of each sex the lot's GTAs (bound to the lot, or received into its pens) declare, and the
-- lot's records of each sex.
SELECT (SELECT coalesce(sum(g.faixa1_m + g.faixa2_m + g.faixa3_m + g.faixa4_m + g.faixa5_m), 0)
          FROM velta_pec.gta g
         WHERE g.id_lote_abate = CAST(:lote AS integer)
            OR g.id_gta IN (SELECT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i)) AS declarados_m,
       (SELECT coalesce(sum(g.faixa1_f + g.faixa2_f + g.faixa3_f + g.faixa4_f + g.faixa5_f), 0)
          FROM velta_pec.gta g
         WHERE g.id_lote_abate = CAST(:lote AS integer)
            OR g.id_gta IN (SELECT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i)) AS declarados_f,
       (SELECT count(*) FROM velta_pec.registro_abate r
         WHERE r.id_lote_abate = CAST(:lote AS integer) AND r.sexo = 'M') AS abatidos_m,
       (SELECT count(*) FROM velta_pec.registro_abate r
         WHERE r.id_lote_abate = CAST(:lote AS integer) AND r.sexo = 'F') AS abatidos_f
