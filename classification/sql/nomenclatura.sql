-- The nomenclature of the company, species, age, quality and weight class, for a breed that
-- steers the classification.
UPDATE velta_pec.registro_abate r
   SET id_nomenclatura_abate = n.id_nomenclatura_abate
  FROM velta_pec.nomenclatura_abate n, velta_pec.raca ra
 WHERE r.id_registro_abate = :id AND ra.id_raca = :raca AND ra.controla_classificacao_raca = 1
   AND n.codigo_empresa = :empresa AND n.id_especie_gado = :especie AND n.id_idade = :idade
   AND n.id_qualidade_carcaca = :qualidade AND n.id_classificacao_pesagem = :classe
