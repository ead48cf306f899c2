-- The weighing of the carcass: the one the record already has, else the lot's first weighing
-- taken at a station of the company with this station's DIF flag, not at a DIF place, and linked
-- to no record; locked, skipping those another station holds right now.
SELECT p.id_carcaca_pesagem, coalesce(p.peso1, 0) AS peso1, coalesce(p.peso2, 0) AS peso2,
       p.id_classificacao_pesagem, coalesce(p.id_endereco_almoxarifado, 0) AS id_endereco_almoxarifado,
       coalesce(p.id_endereco_almoxarifado_b, 0) AS id_endereco_almoxarifado_b,
       p.nome_terminal, coalesce(b.terminal_dif, 0) AS terminal_dif
  FROM velta_pec.carcaca_pesagem p
  JOIN velta_pcp.parametro_balanca b
    ON upper(b.estacao) = upper(p.nome_terminal) AND b.codigo_empresa = :empresa
 WHERE p.id_lote_abate = :lote
   AND (p.id_carcaca_pesagem = :propria
        OR (CAST(:propria AS numeric) = 0
            AND coalesce(b.terminal_dif, 0) = :dif
            AND coalesce(p.local_pesagem_dif, 'A') NOT IN ('D', 'B')
            AND NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                             WHERE r.id_carcaca_pesagem = p.id_carcaca_pesagem)))
 ORDER BY p.id_carcaca_pesagem
 LIMIT 1
   FOR UPDATE OF p SKIP LOCKED
