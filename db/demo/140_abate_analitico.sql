-- The analytic slaughter report and the downgraded habilitation check on the demo day: two lots
-- of the night line (sequences 31 and 32) followed from the corral to the final classification,
-- with their labels and the log of each habilitation change.
-- Lot 31 (European destination, 20 heads): three carcasses downgraded to the home market (a
-- haematoma, a bruise with a fracture, an age the chronology check raised), one carcass whose age
-- anomaly did not downgrade it, a pH finding after the classification, a DIF bruise on side B
-- (side A kept its habilitation), a second copy of one label and an animal without DIA.
-- Lot 32 (China, 8 heads): a cysticercosis downgraded, a breed difference kept, and an animal
-- still without age band.

INSERT INTO velta_ven.entidade (id_entidade, nome, cpf_cnpj, rg_inscricao)
VALUES (14001, 'Rosa Maria Teixeira', '390.533.447-05', '28.140.001-1'),
       (14002, 'Pecuária Serra Verde S.A.', '04.252.011/0001-10', '28.140.002-2');
INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao, cep, id_entidade, inscricao_produtor)
VALUES (14001, 'Fazenda Santa Rosa', '79200-000', 14001, '28.714.001-3'),
       (14002, 'Fazenda Serra Verde', '79400-000', 14002, '28.714.002-4');
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
VALUES (14001, 1, 2, current_date - 2, 14001, 14001), (14002, 1, 2, current_date - 2, 14002, 14002);
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT l.id, 1, current_date, l.seq, l.id, d.id_destino_abate, 1
  FROM (VALUES (14001, 31, 'UE'), (14002, 32, 'CHI')) l(id, seq, sigla)
  JOIN velta_pec.destino_abate d ON d.sigla = l.sigla;
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa2_m, faixa2_f)
VALUES (14001, '714001', 'B', 'MS', 14, 6), (14002, '714002', 'B', 'MS', 6, 2);
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
VALUES (14001, 35, 20, 'C'), (14002, 36, 8, 'C');
INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
VALUES (14001, 14001, current_date - 1 + time '11:20:00', 'QAB1401', 'MS', 14001, 14001),
       (14002, 14002, current_date - 1 + time '12:10:00', 'QAB1402', 'MS', 14002, 14002);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (14001, 14001, 14001, 35, 7001, 14), (14002, 14001, 14001, 35, 7002, 6),
       (14003, 14002, 14002, 36, 7001, 6), (14004, 14002, 14002, 36, 7002, 2);

-- DIAs (tags 105514 + lot + animal); the 20th animal of lot 31 came without one.
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca)
SELECT l.lote * 1000 + n, '105514' || lpad(((l.lote - 14000) * 1000 + n)::text, 9, '0'), l.lote,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END, 10 + (n * 7) % 30, 1 + n % 3
  FROM (VALUES (14001, 19, 14), (14002, 8, 6)) l(lote, animais, machos), generate_series(1, l.animais) n;

-- Records 1401-1420 (lot 31) and 1451-1458 (lot 32), identified from 06:00, classified from 08:00
-- under the lot's habilitation, the corral's habilitation being the lot's.
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, id_dia, sexo, idade_meses, id_idade,
                                      id_idade_ponto1, id_raca, id_especie, resultado_classificacao,
                                      ultimo_ponto_atualizado, procedencia_curral, procedencia_classfinal,
                                      procedencia_impressao, classificado, data_classificacao,
                                      usuario_classificacao, data_identificacao)
SELECT 14000000 + l.base + n, current_date, 1, l.lote, 1400 + l.base + n,
       coalesce(d.numero_dia, '105514099999999'), d.id_dia,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END, d.idade_meses,
       CASE WHEN l.lote = 14002 AND n = 8 THEN NULL
            ELSE (SELECT i.id_idade FROM velta_pec.idade i
                   WHERE coalesce(d.idade_meses, 30) BETWEEN i.meses_inicio AND i.meses_fim) END,
       NULL, 1 + n % 3, CASE WHEN n <= l.machos THEN 7001 ELSE 7002 END, 'EX', 'FIN', l.sigla, l.sigla, l.sigla,
       1, current_date + time '08:00' + make_interval(mins => l.base + n), 'CLASSIF',
       current_date + time '06:00' + make_interval(mins => l.base + n)
  FROM (VALUES (14001, 0, 20, 14, 'UE'), (14002, 50, 8, 6, 'CHI')) l(lote, base, animais, machos, sigla)
 CROSS JOIN generate_series(1, l.animais) n
  LEFT JOIN velta_pec.dia d ON d.id_dia = l.lote * 1000 + n AND n <= l.animais - CASE WHEN l.lote = 14001 THEN 1 ELSE 0 END;
UPDATE velta_pec.registro_abate SET id_idade_ponto1 = id_idade WHERE id_registro_abate BETWEEN 14000001 AND 14000058;
UPDATE velta_pec.registro_abate SET data_cronologia = data_identificacao + interval '40 minutes'
 WHERE id_registro_abate BETWEEN 14000001 AND 14000058;

-- The anomalies: rail (CAL), chronology (CRO), DIF on side B, and pH after the classification.
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle, banda)
VALUES (14000003, 'NE', 'HEMAT', 'CAL', 'AB'), (14000007, 'NE', 'CONTUS', 'CAL', 'AB'),
       (14000007, 'NE', 'FRATUR', 'CAL', 'AB'), (14000012, 'NE', 'I#D.I.A.', 'CRO', 'AB'),
       (14000014, 'NE', 'I#D.I.A.', 'CRO', 'AB'), (14000009, 'NE', 'CONTUS', 'DIF', 'B'),
       (14000005, 'NE', 'PH', 'PH', 'AB'), (14000052, 'NE', 'CISTIC', 'CAL', 'AB'),
       (14000056, 'NE', 'R#D.I.A.', 'CAL', 'AB');
UPDATE velta_pec.registro_abate SET resultado_classificacao = 'NE'
 WHERE id_registro_abate IN (14000003, 14000007, 14000012, 14000014, 14000009, 14000005, 14000052);
UPDATE velta_pec.registro_abate SET procedencia_classfinal = 'MI', procedencia_impressao = 'MI'
 WHERE id_registro_abate IN (14000003, 14000007, 14000012, 14000052);
UPDATE velta_pec.registro_abate SET procedencia_calha = 'MI' WHERE id_registro_abate IN (14000003, 14000007, 14000052);
UPDATE velta_pec.registro_abate SET procedencia_classfinal_b = 'MI' WHERE id_registro_abate = 14000009;
-- The first label of 1407 was printed under the European destination; its second copy under the
-- home market.
UPDATE velta_pec.registro_abate SET procedencia_impressao = 'UE', segunda_via = 1, usuario_segunda_via = 'SUPERVISOR',
                                    procedencia_imp_segunda_via = 'MI',
                                    data_imp_segunda_via = current_date + time '09:10'
 WHERE id_registro_abate = 14000007;

-- The log of the habilitation changes: 1407 three entries (two rail findings, then a manual
-- removal and inclusion again at the DIF), the others one each; an entry without previous
-- habilitation is not a change and is left out of the check.
INSERT INTO velta_pec.historico_anomalia_log (id_historico_anomalia_log, id_registro_abate, operacao,
                                              motivo_desclassificacao, ponto_controle, banda, data_log, usuario_log,
                                              insercao_manual, procedencia_anterior, procedencia_atual)
VALUES (14000001, 14000003, 'I', 'HEMAT', 'CAL', 'AB', current_date + time '06:05', 'CALHA', 0, 'UE', 'MI'),
       (14000002, 14000007, 'I', 'CONTUS', 'CAL', 'AB', current_date + time '06:09', 'CALHA', 0, 'UE', 'MI'),
       (14000003, 14000007, 'I', 'FRATUR', 'CAL', 'AB', current_date + time '06:09', 'CALHA', 0, 'MI', 'MI'),
       (14000004, 14000007, 'U', 'FRATUR', 'DIF', 'AB', current_date + time '07:30', 'INSPETOR', 1, 'MI', 'MI'),
       (14000005, 14000012, 'I', 'I#D.I.A.', 'CRO', 'AB', current_date + time '06:55', 'CRONOLOGIA', 0, 'UE', 'MI'),
       (14000006, 14000009, 'I', 'CONTUS', 'DIF', 'B', current_date + time '07:20', 'INSPETOR', 1, 'UE', 'MI'),
       (14000007, 14000014, 'I', 'I#D.I.A.', 'CRO', 'AB', current_date + time '06:57', 'CRONOLOGIA', 0, NULL, 'UE'),
       (14000008, 14000052, 'I', 'CISTIC', 'CAL', 'AB', current_date + time '06:52', 'CALHA', 0, 'CHI', 'MI'),
       (14000009, 14000056, 'D', 'R#D.I.A.', 'CAL', 'AB', current_date + time '06:58', 'CALHA', 1, 'CHI', 'CHI');

-- The large demo day (--scale N above 1): (N - 1) more lots of 4 heads on the night line, each
-- with one carcass downgraded at the rail, its log and its labels.
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
SELECT 140000 + n, 1, 2, current_date - 2, 14001 + n % 2, 14001 + n % 2 FROM generate_series(1, :escala - 1) n;
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT 140000 + n, 1, current_date, 70000 + n, 140000 + n, 1, 1 FROM generate_series(1, :escala - 1) n;
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, sexo, idade_meses, id_idade, id_idade_ponto1,
                                      id_raca, id_especie, resultado_classificacao, procedencia_curral,
                                      procedencia_classfinal, procedencia_impressao, classificado,
                                      data_classificacao, usuario_classificacao, data_identificacao)
SELECT nextval('velta_pec.sq_registro_abate'), current_date, 1, 140000 + n, 900000 + n * 4 + a,
       '8' || lpad((n * 4 + a)::text, 14, '0'), CASE WHEN a < 3 THEN 'M' ELSE 'F' END, 14 + a, 1 + a % 3, 1 + a % 3,
       1 + a % 3, CASE WHEN a < 3 THEN 7001 ELSE 7002 END, CASE WHEN a = 0 THEN 'NE' ELSE 'EX' END, 'UE',
       CASE WHEN a = 0 THEN 'MI' ELSE 'UE' END, CASE WHEN a = 0 THEN 'MI' ELSE 'UE' END, 1,
       current_date + time '08:00', 'CLASSIF', current_date + time '06:00'
  FROM generate_series(1, :escala - 1) n, generate_series(0, 3) a;
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle)
SELECT r.id_registro_abate, 'NE', 'HEMAT', 'CAL'
  FROM velta_pec.registro_abate r
 WHERE r.id_lote_abate > 140000 AND r.id_lote_abate < 150000 AND r.data_abate = current_date
   AND r.resultado_classificacao = 'NE';
INSERT INTO velta_pec.historico_anomalia_log (id_registro_abate, operacao, motivo_desclassificacao, ponto_controle,
                                              data_log, usuario_log, procedencia_anterior, procedencia_atual)
SELECT r.id_registro_abate, 'I', 'HEMAT', 'CAL', current_date + time '06:05', 'CALHA', 'UE', 'MI'
  FROM velta_pec.registro_abate r
 WHERE r.id_lote_abate > 140000 AND r.id_lote_abate < 150000 AND r.data_abate = current_date
   AND r.resultado_classificacao = 'NE';
SELECT setval('velta_pec.sq_historico_anomalia_log', greatest(14000009, (SELECT max(id_historico_anomalia_log) FROM velta_pec.historico_anomalia_log))::bigint);
