-- The company's record of the date whose badge part is the badge read, still open for the side:
-- "A" needs side A open, "B" side B, "AB" both. With its lot and destination (the record's final
-- destination, else the lot's) and the destination's chronology rule, taken from the lot's
-- destination and from the final destination where the lot's leaves it null.
SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.cracha, r.id_especie, r.id_idade,
       r.id_dia, r.id_raca, coalesce(r.sexo, 'M') AS sexo, r.id_carcaca_pesagem,
       r.id_classificacao_auto, r.id_classificacao_auto_b, r.id_qualidade, r.id_qualidade_b,
       r.classificado, r.classificado_banda_b,
       la.id_lote_abate AS numero_lote, la.sequencia AS sequencia_lote,
       coalesce(df.id_destino_abate, dl.id_destino_abate) AS id_destino_abate,
       coalesce(df.sigla, dl.sigla, '') AS sigla_destino,
       coalesce(dl.exigencia_cronologia, df.exigencia_cronologia, 0) AS exigencia_cronologia,
       coalesce(dl.mes_minimo_cronologia, df.mes_minimo_cronologia) AS mes_minimo_cronologia,
       coalesce(dl.mes_maximo_cronologia, df.mes_maximo_cronologia) AS mes_maximo_cronologia,
       coalesce(dl.motivo_desclass_cronologia, df.motivo_desclass_cronologia, '') AS motivo_desclass_cronologia,
       coalesce(r.procedencia_final, '') AS procedencia_final,
       coalesce(r.procedencia_final_b, '') AS procedencia_final_b
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  LEFT JOIN velta_pec.destino_abate dl ON dl.id_destino_abate = la.id_destino_abate
  LEFT JOIN velta_pec.destino_abate df ON df.sigla = r.procedencia_final
 WHERE r.data_abate = :data_abate AND r.codigo_empresa = :empresa
   AND velta_pec.parte_cracha(r.cracha) = :cracha
   AND (CAST(:banda AS varchar) = 'B' OR coalesce(r.classificado, 0) = 0)
   AND (CAST(:banda AS varchar) = 'A' OR coalesce(r.classificado_banda_b, 0) = 0)
 ORDER BY r.id_registro_abate
 LIMIT 1
