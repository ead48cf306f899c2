-- The record being saved, locked until the save ends, with its lot's destination (the record's
-- final destination, else the lot's) and the destination's chronology rule; the final
-- destinations of its sides as they stand (the classification's own, else the record's, else the
-- lot's).
SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.id_especie, r.id_idade, r.id_dia,
       r.id_raca, r.id_carcaca_pesagem, r.id_classificacao_auto, r.id_classificacao_auto_b,
       r.id_qualidade_b, coalesce(r.classificado, 0) AS classificado,
       coalesce(r.classificado_banda_b, 0) AS classificado_banda_b,
       coalesce(df.id_destino_abate, dl.id_destino_abate) AS id_destino_abate,
       coalesce(df.sigla, dl.sigla, '') AS sigla_destino,
       coalesce(dl.exigencia_cronologia, df.exigencia_cronologia, 0) AS exigencia_cronologia,
       coalesce(dl.mes_minimo_cronologia, df.mes_minimo_cronologia) AS mes_minimo_cronologia,
       coalesce(dl.mes_maximo_cronologia, df.mes_maximo_cronologia) AS mes_maximo_cronologia,
       coalesce(dl.motivo_desclass_cronologia, df.motivo_desclass_cronologia, '') AS motivo_desclass_cronologia,
       coalesce(r.procedencia_classfinal, r.procedencia_final, dl.sigla, '') AS procedencia,
       coalesce(r.procedencia_classfinal_b, r.procedencia_final_b, r.procedencia_final, dl.sigla, '')
         AS procedencia_b
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  LEFT JOIN velta_pec.destino_abate dl ON dl.id_destino_abate = la.id_destino_abate
  LEFT JOIN velta_pec.destino_abate df ON df.sigla = r.procedencia_final
 WHERE r.id_registro_abate = :id
   FOR UPDATE OF r
