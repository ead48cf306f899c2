-- The weighing takes the carcass's classification: destination type and address only from side A
-- (or the whole carcass), side B's own destination type and address in their columns; the weight
-- class when one fits; the warehouse of the address.
UPDATE velta_pec.carcaca_pesagem p
   SET id_especie_gado = :especie,
       id_tipificacao_gado = CASE WHEN :banda = 'B' THEN p.id_tipificacao_gado ELSE :tipificacao END,
       id_tipificacao_gado_b = CASE WHEN :banda = 'B' THEN :tipificacao ELSE p.id_tipificacao_gado END,
       id_tipificacao_carcaca = :tipificacao_carcaca,
       id_qualidade_carcaca = :qualidade,
       id_endereco_almoxarifado = CASE WHEN :banda = 'B' THEN p.id_endereco_almoxarifado ELSE :endereco END,
       id_endereco_almoxarifado_b = CASE WHEN :banda = 'B' THEN :endereco ELSE p.id_endereco_almoxarifado END,
       id_classificacao_pesagem = coalesce(CAST(:classe AS integer), p.id_classificacao_pesagem),
       codigo_almoxarifado = coalesce((SELECT e.codigo_almoxarifado FROM velta_mat.endereco_almoxarifado e
                                        WHERE e.id_endereco_almoxarifado = :endereco), p.codigo_almoxarifado),
       id_idade = :idade
 WHERE p.id_carcaca_pesagem = :id
   AND EXISTS (SELECT 1 FROM velta_pec.registro_abate r
                WHERE r.id_registro_abate = :registro AND r.id_carcaca_pesagem = p.id_carcaca_pesagem)
