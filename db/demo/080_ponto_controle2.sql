-- The second line checkpoint and the chronology point on today's traced schedule: the first six
-- oxen of lot 8 (European destination) went through the first checkpoint, which left badge or
-- label to the second one; three heifers and young bulls of lot 9 (China) already carry their
-- labels and wait for the dentition. A European animal out of the chronology window moves to the
-- home market.

INSERT INTO velta_pec.destino_abate_proximo (id_destino_abate, codigo_motivo, id_destino_proximo)
SELECT ue.id_destino_abate, 'CRONO', mi.id_destino_abate
  FROM velta_pec.destino_abate ue, velta_pec.destino_abate mi
 WHERE ue.sigla = 'UE' AND mi.sigla = 'MI';

-- Lot 8: sequences 1 to 6 without badge. No age band yet (the operators type it), so that the
-- bands stay free to be edited.
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, id_dia, sexo, idade_meses,
                                      id_raca, id_especie, resultado_classificacao)
SELECT 7080000 + n, current_date, 1, 7001, n, d.numero_dia, d.id_dia, d.sexo,
       d.idade_meses, d.id_raca, 7001, 'EX'
  FROM generate_series(1, 6) n
  JOIN velta_pec.dia d ON d.id_dia = 7001000 + n;

-- Lot 9: sequences 7 to 9 labelled (the badge is the sequence), waiting for the chronology point.
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, cracha, numero_brinco, id_dia, sexo, idade_meses,
                                      id_raca, id_especie, resultado_classificacao,
                                      ultimo_ponto_atualizado)
SELECT 7080000 + n, current_date, 1, 7002, n, lpad(n::text, 4, '0'), d.numero_dia, d.id_dia, d.sexo,
       d.idade_meses, d.id_raca, CASE WHEN d.sexo = 'M' THEN 7004 ELSE 7003 END, 'EX', 'CRO'
  FROM generate_series(7, 9) n
  JOIN velta_pec.dia d ON d.id_dia = 7003000 + n;
