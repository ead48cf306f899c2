-- For an address that does not mix products: the first other product already stored there, with
-- its count of classified records (unweighed in whole-carcass mode; with a weighing without the
-- side's weight in side mode).
SELECT pr.codigo_produto, pr.descricao, count(*) AS quantidade
  FROM velta_mat.endereco_almoxarifado e
  JOIN velta_pec.registro_abate r
    ON (r.id_endereco_almoxarifado = e.id_endereco_almoxarifado AND r.classificado = 1)
    OR (:separadas = 1 AND r.id_endereco_almoxarifado_b = e.id_endereco_almoxarifado
        AND r.classificado_banda_b = 1)
  LEFT JOIN velta_pec.carcaca_pesagem p ON p.id_carcaca_pesagem = r.id_carcaca_pesagem
  JOIN velta_pec.especie_gado g ON g.id_especie_gado = r.id_especie
  JOIN velta_ven.produto pr ON pr.sequencial_produto = g.sequencial_produto
 WHERE e.id_endereco_almoxarifado = :id AND e.ativo = 1
   AND coalesce(e.permite_misturar_produtos, 1) = 0
   AND pr.sequencial_produto <> :produto
   AND (r.id_carcaca_pesagem IS NULL OR coalesce(p.peso1, 0) = 0
        OR (:separadas = 1 AND coalesce(p.peso2, 0) = 0))
 GROUP BY pr.codigo_produto, pr.descricao
 ORDER BY count(*) DESC
 LIMIT 1
