-- Side B: classified (the database stamps time and user), its destination type, quality, address
-- and final destination, and what every side writes; the DIF flag of side B at a DIF station.
UPDATE velta_pec.registro_abate
   SET classificado_banda_b = 1,
       id_tipificacao_b = :tipificacao, id_qualidade_b = :qualidade,
       id_endereco_almoxarifado_b = :endereco, procedencia_classfinal_b = :procedencia,
       classificado_dif = CASE WHEN :dif = 1 THEN classificado_dif ELSE 0 END,
       classificado_dif_banda_b = CASE WHEN :dif = 1 THEN 1 ELSE classificado_dif_banda_b END,
       id_especie = :especie, id_tipificacao_carcaca = :tipificacao_carcaca,
       id_carcaca_pesagem = coalesce(CAST(:pesagem AS numeric), id_carcaca_pesagem),
       ultimo_ponto_atualizado = 'FIN', ultima_banda_classificada = :banda,
       id_idade = coalesce(CAST(:idade AS integer), id_idade),
       motivo_desclassificacao = CASE WHEN :limpa_motivo = 1 THEN NULL ELSE motivo_desclassificacao END
 WHERE id_registro_abate = :id AND coalesce(classificado_banda_b, 0) = 0
