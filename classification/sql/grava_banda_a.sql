-- Side A or the whole carcass: classified (the database stamps time and user), destination type,
-- quality, address, final destination of the side, and what every side writes.
UPDATE velta_pec.registro_abate
   SET classificado = 1, usuario_classificacao = NULL,
       id_tipificacao = :tipificacao, id_qualidade = :qualidade,
       id_endereco_almoxarifado = :endereco, procedencia_classfinal = :procedencia,
       classificado_dif = :dif,
       id_especie = :especie, id_tipificacao_carcaca = :tipificacao_carcaca,
       id_carcaca_pesagem = coalesce(CAST(:pesagem AS numeric), id_carcaca_pesagem),
       ultimo_ponto_atualizado = 'FIN', ultima_banda_classificada = :banda,
       id_idade = coalesce(CAST(:idade AS integer), id_idade),
       motivo_desclassificacao = CASE WHEN :limpa_motivo = 1 THEN NULL ELSE motivo_desclassificacao END
 WHERE id_registro_abate = :id AND coalesce(classificado, 0) = 0
   AND (CAST(:banda AS varchar) = 'A' OR coalesce(classificado_banda_b, 0) = 0)
