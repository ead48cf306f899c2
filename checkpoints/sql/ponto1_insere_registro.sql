-- The slaughter record and its anomaly history in one statement. The history rows travel as one
-- JSON array of {resultado, motivo, ponto}; the first of two equal rows is kept.
WITH registro AS (
  INSERT INTO velta_pec.registro_abate
    (id_registro_abate, data_abate, codigo_empresa, cracha, numero_brinco, id_dia,
     id_lote_abate, sequencia_abate, sexo, id_idade, idade_meses, id_raca,
     resultado_classificacao, manual, id_linha_abate, id_especie, id_recebimento_gado,
     tag_rfid, id_tipificacao, id_qualidade)
  VALUES (:id, :data, :empresa, :cracha, :brinco, :dia, :lote, :sequencia, :sexo,
          :idade, :meses, :raca, :resultado, :manual, :linha, :especie, :recebimento,
          :rfid, :tipificacao, :qualidade)
  RETURNING id_registro_abate)
INSERT INTO velta_pec.historico_anomalia
  (id_registro_abate, resultado_classificacao, motivo_desclassificacao, ponto_controle)
SELECT registro.id_registro_abate, v.resultado, v.motivo, coalesce(v.ponto, 'CAL')
  FROM registro,
       json_to_recordset(CAST(:linhas AS json)) AS v (resultado varchar, motivo varchar, ponto varchar)
ON CONFLICT (id_registro_abate, motivo_desclassificacao, ponto_controle) DO NOTHING
