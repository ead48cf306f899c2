-- The disqualification reports on the demo day: two traced lots of the northern line (line 3,
-- company 2, a plant that classifies each side of the carcass) finished by the final
-- classification, with anomalies at the corral, the bleeding rail, the chronology point, the final
-- inspection department (DIF) and the final classification, so that the DIF report and the traced
-- disqualified report print whole carcasses and single sides, downgraded habilitations, chambers
-- and a record without DIA, among conforming carcasses they leave out. Lot 31 (European
-- destination, 24 heads) and lot 32 (China, 18 heads).

UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 2;

INSERT INTO velta_ven.entidade (id_entidade, nome)
VALUES (17001, 'Joaquim Tavares Neto'), (17002, 'Agropecuária Vale do Tocantins Ltda.');
INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao, cep, id_entidade)
VALUES (17001, 'Fazenda Santa Luzia', '77800-000', 17001), (17002, 'Fazenda Vale Verde', '77800-000', 17002);
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
VALUES (17001, 2, 3, current_date - 2, 17001, 17001), (17002, 2, 3, current_date - 2, 17002, 17002);
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT l.id, 2, current_date, l.seq, l.id, d.id_destino_abate, 1
  FROM (VALUES (17001, 31, 'UE'), (17002, 32, 'CHI')) l(id, seq, sigla)
  JOIN velta_pec.destino_abate d ON d.sigla = l.sigla;
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf)
VALUES (17001, '717001', 'C', 'TO'), (17002, '717002', 'C', 'TO');
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
VALUES (17001, 107, 24, 'C'), (17002, 108, 18, 'C');
INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
VALUES (17001, 17001, current_date - 1 + time '08:10:00', 'QTO1701', 'TO', 17001, 17001),
       (17002, 17002, current_date - 1 + time '11:25:00', 'QTO1702', 'TO', 17002, 17002);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (17001, 17001, 17001, 107, 7001, 16), (17002, 17001, 17001, 107, 7002, 8),
       (17003, 17002, 17002, 108, 7001, 12), (17004, 17002, 17002, 108, 7002, 6);

-- DIAs (tags 105517 + lot + animal); the 24th animal of lot 31 came without one.
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)
SELECT l.lote * 1000 + n, '105517' || lpad(((l.lote - 17000) * 1000 + n)::text, 9, '0'), l.lote,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END
  FROM (VALUES (17001, 23, 16), (17002, 18, 12)) l(lote, animais, machos), generate_series(1, l.animais) n;

-- The records, classified: sequences 1701 to 1724 (lot 31) and 1731 to 1748 (lot 32), each side in
-- chamber 1 (the export chamber) under the lot's habilitation at every point.
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, id_dia, sexo, idade_meses, id_idade,
                                      id_idade_ponto1, id_raca, id_especie, resultado_classificacao,
                                      ultimo_ponto_atualizado, classificado, classificado_banda_b,
                                      id_tipificacao,
                                      id_endereco_almoxarifado, id_endereco_almoxarifado_b,
                                      procedencia_curral, procedencia_calha, procedencia_cronologia,
                                      procedencia_dif, procedencia_dif_b,
                                      procedencia_classfinal, procedencia_classfinal_b)
SELECT 17000000 + l.base + n, current_date, 2, l.lote, 1700 + l.base + n,
       coalesce(d.numero_dia, '105517099999999'), d.id_dia,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END, 20 + n % 10,
       (SELECT i.id_idade FROM velta_pec.idade i WHERE 20 + n % 10 BETWEEN i.meses_inicio AND i.meses_fim),
       (SELECT i.id_idade FROM velta_pec.idade i WHERE 20 + n % 10 BETWEEN i.meses_inicio AND i.meses_fim),
       1 + n % 3, CASE WHEN n <= l.machos THEN 7001 ELSE 7002 END, 'EX', 'FIN', 1, 1, 1,
       7101 + n % 5, 7101 + (n + 1) % 5, l.sigla, l.sigla, l.sigla, l.sigla, l.sigla, l.sigla, l.sigla
  FROM (VALUES (17001, 0, 24, 16, 'UE'), (17002, 30, 18, 12, 'CHI')) l(lote, base, animais, machos, sigla)
 CROSS JOIN generate_series(1, l.animais) n
  LEFT JOIN velta_pec.dia d ON d.id_dia = l.lote * 1000 + n;

-- Lot 31. DIF: a haematoma on side B of 1703 (that side moved to the home market, chamber 2); a
-- bruise on the whole of 1707; a fracture and a haematoma on side A of 1711; a bruise on side B of
-- 1715, whose rail had found a haematoma; cysticercosis on 1724, which has no DIA. 1722 has a DIF
-- finding but no destination type yet (it waits for classification). Chronology raised 1705 (moved
-- to the home market); the corral raised 1709 without leaving it a habilitation; the final
-- classification found an age against the DIA on side A of 1720.
-- Lot 32. DIF: a fracture on 1732; the rail found cysticercosis on 1740; the final classification
-- moved side B of 1736 to a stricter chamber's reason.
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle, banda)
VALUES (17000003, 'NE', 'HEMAT', 'DIF', 'B'), (17000007, 'NE', 'CONTUS', 'DIF', 'AB'),
       (17000011, 'NE', 'FRATUR', 'DIF', 'A'), (17000011, 'NE', 'HEMAT', 'DIF', 'A'),
       (17000015, 'NE', 'HEMAT', 'CAL', 'AB'), (17000015, 'NE', 'CONTUS', 'DIF', 'B'),
       (17000024, 'NE', 'CISTIC', 'DIF', 'AB'), (17000022, 'NE', 'HEMAT', 'DIF', 'AB'),
       (17000005, 'NE', 'I#D.I.A.', 'CRO', 'AB'), (17000009, 'NE', 'S#D.I.A.', 'CUR', 'AB'),
       (17000020, 'NE', 'I#D.I.A.', 'FIN', 'A'),
       (17000032, 'NE', 'FRATUR', 'DIF', 'AB'), (17000040, 'NE', 'CISTIC', 'CAL', 'AB'),
       (17000036, 'NE', 'CAMARA', 'FIN', 'B');
UPDATE velta_pec.registro_abate SET resultado_classificacao = 'NE'
 WHERE id_registro_abate IN (17000003, 17000005, 17000007, 17000009, 17000011, 17000015, 17000020, 17000022,
                             17000024, 17000032, 17000036, 17000040);
UPDATE velta_pec.registro_abate SET procedencia_dif_b = 'MI', procedencia_classfinal_b = 'MI',
                                    id_endereco_almoxarifado_b = 7111
 WHERE id_registro_abate = 17000003;
UPDATE velta_pec.registro_abate SET procedencia_cronologia = 'MI', procedencia_dif = 'MI', procedencia_dif_b = 'MI',
                                    procedencia_classfinal = 'MI', procedencia_classfinal_b = 'MI',
                                    id_endereco_almoxarifado = 7112, id_endereco_almoxarifado_b = 7112
 WHERE id_registro_abate = 17000005;
UPDATE velta_pec.registro_abate SET procedencia_curral = NULL WHERE id_registro_abate = 17000009;
UPDATE velta_pec.registro_abate SET id_tipificacao = NULL, classificado = 0,
                                    classificado_banda_b = 0, id_endereco_almoxarifado = NULL,
                                    id_endereco_almoxarifado_b = NULL
 WHERE id_registro_abate = 17000022;
UPDATE velta_pec.registro_abate SET id_endereco_almoxarifado_b = NULL WHERE id_registro_abate = 17000024;
UPDATE velta_pec.registro_abate SET procedencia_classfinal_b = 'MI', id_endereco_almoxarifado_b = 7113
 WHERE id_registro_abate = 17000036;

-- The large demo day (--scale N above 1): (N - 1) more lots of 40 heads on the northern line,
-- every seventh carcass with a DIF finding on side B (moved to the home market), every thirteenth
-- with a rail finding and every nineteenth with a final classification finding on side A.
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
SELECT 170000 + n, 2, 3, current_date - 2, 17001 + n % 2, 17001 + n % 2 FROM generate_series(1, :escala - 1) n;
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT 170000 + n, 2, current_date, 70000 + n, 170000 + n, 1 + n % 2, 1 FROM generate_series(1, :escala - 1) n;
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, sexo, idade_meses, id_idade,
                                      id_idade_ponto1, id_raca, id_especie, resultado_classificacao,
                                      classificado, classificado_banda_b, id_tipificacao,
                                      id_endereco_almoxarifado, id_endereco_almoxarifado_b,
                                      procedencia_calha, procedencia_dif, procedencia_dif_b,
                                      procedencia_classfinal, procedencia_classfinal_b)
SELECT nextval('velta_pec.sq_registro_abate'), current_date, 2, 170000 + n, 100000 + n * 40 + a,
       '8' || lpad((n * 40 + a)::text, 14, '0'), CASE WHEN a < 28 THEN 'M' ELSE 'F' END, 14 + a % 22,
       1 + a % 3, 1 + a % 3, 1 + a % 3, CASE WHEN a < 28 THEN 7001 ELSE 7002 END,
       CASE WHEN a % 7 = 0 OR a % 13 = 0 OR a % 19 = 0 THEN 'NE' ELSE 'EX' END, 1, 1, 1,
       7101 + a % 5, CASE WHEN a % 7 = 0 THEN 7111 ELSE 7101 + a % 5 END,
       s.sigla, s.sigla, CASE WHEN a % 7 = 0 THEN 'MI' ELSE s.sigla END, s.sigla,
       CASE WHEN a % 7 = 0 THEN 'MI' ELSE s.sigla END
  FROM generate_series(1, :escala - 1) n
  JOIN velta_pec.destino_abate s ON s.id_destino_abate = 1 + n % 2
 CROSS JOIN generate_series(0, 39) a;
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle, banda)
SELECT r.id_registro_abate, 'NE', x.motivo, x.ponto, x.banda
  FROM velta_pec.registro_abate r
 CROSS JOIN LATERAL (VALUES ((r.sequencia_abate - 100000) % 40 % 7 = 0, 'HEMAT', 'DIF', 'B'),
                            ((r.sequencia_abate - 100000) % 40 % 13 = 0, 'CONTUS', 'CAL', 'AB'),
                            ((r.sequencia_abate - 100000) % 40 % 19 = 0, 'I#D.I.A.', 'FIN', 'A')) x(tem, motivo, ponto, banda)
 WHERE r.id_lote_abate > 170000 AND r.id_lote_abate < 180000 AND r.data_abate = current_date AND x.tem;
ANALYZE velta_pec.registro_abate, velta_pec.historico_anomalia, velta_pec.lote_abate;
