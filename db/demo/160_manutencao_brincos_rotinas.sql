-- Ear-tag maintenance after a correction: yesterday's lots of company 1 each hold two DIAs no
-- record uses yet (the DIA and tag lists offer them), the last animal of the second lot lost half A
-- at the pH point (UE to the home market; removing the anomaly gives UE back), and its results
-- follow its anomalies.

INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca)
SELECT (11000 + l) * 1000 + a, '105500' || lpad(((11000 + l) * 1000 + a)::text, 9, '0'), 11000 + l,
       CASE WHEN a = 5 THEN 'M' ELSE 'F' END, 28, 1
  FROM generate_series(1, 3) l, generate_series(5, 6) a
ON CONFLICT DO NOTHING;

INSERT INTO velta_pec.destino_abate_proximo (id_destino_abate, codigo_motivo, id_destino_proximo)
SELECT ue.id_destino_abate, 'PH', mi.id_destino_abate
  FROM velta_pec.destino_abate ue, velta_pec.destino_abate mi
 WHERE ue.sigla = 'UE' AND mi.sigla = 'MI'
ON CONFLICT DO NOTHING;

INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle, banda, manual)
VALUES (11100024, 'NE', 'PH', 'PH', 'A', 0)
ON CONFLICT DO NOTHING;
SELECT velta_pec.pkg_registro_abate__classifica_ph(11100024, 1);
