-- The lot's first complete weighing linked to no record, taken at a station of the company whose
-- DIF flag is this workstation's: a single-weighing species ("U") needs the first weight, any
-- other both. Locked, skipping those another station holds right now, so that two stations never
-- take the same one.
SELECT p.id_carcaca_pesagem, p.id_qualidade_carcaca, p.id_tipificacao_gado, p.id_endereco_almoxarifado,
       p.id_especie_gado, p.id_tipificacao_carcaca
  FROM velta_pec.carcaca_pesagem p
  JOIN velta_pcp.parametro_balanca b
    ON upper(b.estacao) = upper(p.nome_terminal) AND b.codigo_empresa = :empresa
  LEFT JOIN velta_pec.especie_gado g ON g.id_especie_gado = p.id_especie_gado
 WHERE p.id_lote_abate = :lote
   AND coalesce(b.terminal_dif, 0) =
       coalesce((SELECT e.terminal_dif FROM velta_pcp.parametro_balanca e
                  WHERE upper(e.estacao) = upper(:estacao) AND e.codigo_empresa = :empresa
                  ORDER BY e.id_parametro_balanca LIMIT 1), 0)
   AND coalesce(p.peso1, 0) > 0
   AND (g.pesagem = 'U' OR coalesce(p.peso2, 0) > 0)
   AND NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                    WHERE r.id_carcaca_pesagem = p.id_carcaca_pesagem)
 ORDER BY p.id_carcaca_pesagem
 LIMIT 1
   FOR UPDATE OF p SKIP LOCKED
