-- The rows travel as one JSON array of {resultado, motivo, ponto}; a row already present for the
-- record, motive and point stays as it is (and so does the first of two equal rows).
INSERT INTO velta_pec.historico_anomalia
  (id_registro_abate, resultado_classificacao, motivo_desclassificacao, ponto_controle)
SELECT :id, v.resultado, v.motivo, coalesce(v.ponto, 'CAL')
  FROM json_to_recordset(CAST(:linhas AS json)) AS v (resultado varchar, motivo varchar, ponto varchar)
ON CONFLICT (id_registro_abate, motivo_desclassificacao, ponto_controle) DO NOTHING
