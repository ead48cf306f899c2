-- The slaughter-line checkpoint reports on the demo day: two more traced lots of the night line
-- (sequences 21 and 22) that went through the bleeding rail and the chronology point, with
-- anomalies at each, so that every report prints conforming and non-conforming rows, legends and
-- summaries. Lot 21 (European destination, 40 heads): three animals with rail findings (one with
-- two), one of them moved to the home market; one animal without DIA; two ages the chronology
-- check raised against the DIA and one it confirmed. Lot 22 (China, 12 heads): two findings and
-- one animal still without age band.

-- Spinal cord: fit up to 24 months, unfit above.
UPDATE velta_pec.idade SET classificacao_medula = CASE WHEN meses_fim <= 24 THEN 'A' ELSE 'I' END;

INSERT INTO velta_ven.entidade (id_entidade, nome, cpf_cnpj, rg_inscricao)
VALUES (18001, 'Olavo Pereira Lins', '529.982.247-25', '28.181.001-1'),
       (18002, 'Agropecuária Campo Alto Ltda.', '11.444.777/0001-61', '28.181.002-2');
INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao, cep, id_entidade, inscricao_produtor)
VALUES (18001, 'Fazenda Boa Esperança', '79200-000', 18001, '28.718.001-3'),
       (18002, 'Fazenda Campo Alto', '79400-000', 18002, '28.718.002-4');
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
VALUES (18001, 1, 2, current_date - 2, 18001, 18001), (18002, 1, 2, current_date - 2, 18002, 18002);
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT l.id, 1, current_date, l.seq, l.id, d.id_destino_abate, 1
  FROM (VALUES (18001, 21, 'UE'), (18002, 22, 'CHI')) l(id, seq, sigla)
  JOIN velta_pec.destino_abate d ON d.sigla = l.sigla;
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
VALUES (18001, 31, 40, 'C'), (18002, 32, 12, 'C');
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa2_m, faixa3_m, faixa2_f, faixa3_f)
VALUES (18001, '718001', 'B', 'MS', 14, 14, 6, 6), (18002, '718002', 'B', 'MS', 8, 0, 4, 0);
INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
VALUES (18001, 18001, current_date - 1 + time '09:15:00', 'QAB1801', 'MS', 18001, 18001),
       (18002, 18002, current_date - 1 + time '10:40:00', 'QAB1802', 'MS', 18002, 18002);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (18001, 18001, 18001, 31, 7001, 28), (18002, 18001, 18001, 31, 7002, 12),
       (18003, 18002, 18002, 32, 7001, 8), (18004, 18002, 18002, 32, 7002, 4);

-- DIAs (tags 105518 + lot + animal); the 40th animal of lot 21 came without one.
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca)
SELECT l.lote * 1000 + n, '105518' || lpad(((l.lote - 18000) * 1000 + n)::text, 9, '0'), l.lote,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END, 14 + (n * 7) % 22, 1 + n % 3
  FROM (VALUES (18001, 39, 28), (18002, 12, 8)) l(lote, animais, machos), generate_series(1, l.animais) n;

-- The slaughter records: sequences 1801 to 1840 (lot 21) and 1851 to 1862 (lot 22).
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, id_dia, sexo, idade_meses, id_idade,
                                      id_idade_ponto1, id_raca, id_especie, resultado_classificacao,
                                      ultimo_ponto_atualizado)
SELECT 18000000 + l.base + n, current_date, 1, l.lote, 1800 + l.base + n,
       coalesce(d.numero_dia, '105518099999999'), d.id_dia,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END, d.idade_meses,
       CASE WHEN l.lote = 18002 AND n = 12 THEN NULL
            ELSE (SELECT i.id_idade FROM velta_pec.idade i
                   WHERE coalesce(d.idade_meses, 30) BETWEEN i.meses_inicio AND i.meses_fim) END,
       NULL, 1 + n % 3, CASE WHEN n <= l.machos THEN 7001 ELSE 7002 END, 'EX', 'CRO'
  FROM (VALUES (18001, 0, 40, 28), (18002, 50, 12, 8)) l(lote, base, animais, machos)
 CROSS JOIN generate_series(1, l.animais) n
  LEFT JOIN velta_pec.dia d ON d.id_dia = l.lote * 1000 + n;

-- Chronology: the band the first checkpoint gave is kept; the check raised two (the DIA said
-- younger) and confirmed one.
UPDATE velta_pec.registro_abate SET id_idade_ponto1 = id_idade WHERE id_registro_abate BETWEEN 18000001 AND 18000062;
UPDATE velta_pec.registro_abate SET id_idade = id_idade_ponto1 + 1, resultado_classificacao = 'NE',
                                    data_cronologia = current_date + time '07:30'
 WHERE id_registro_abate IN (18000008, 18000019);
UPDATE velta_pec.registro_abate SET data_cronologia = current_date + time '07:45' WHERE id_registro_abate = 18000030;
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle)
VALUES (18000008, 'NE', 'I#D.I.A.', 'CRO'), (18000019, 'NE', 'I#D.I.A.', 'CRO');

-- Bleeding rail findings: a bruise, a bruise with a haematoma, a fracture (moved to the home
-- market); in lot 22 a cysticercosis and a breed that differs from the DIA.
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle)
VALUES (18000005, 'NE', 'HEMAT', 'CAL'), (18000012, 'NE', 'HEMAT', 'CAL'), (18000012, 'NE', 'CONTUS', 'CAL'),
       (18000027, 'NE', 'FRATUR', 'CAL'), (18000053, 'NE', 'CISTIC', 'CAL'), (18000056, 'NE', 'R#D.I.A.', 'CAL');
UPDATE velta_pec.registro_abate SET resultado_classificacao = 'NE'
 WHERE id_registro_abate IN (18000005, 18000012, 18000027, 18000053);
UPDATE velta_pec.registro_abate SET procedencia_calha = 'MI' WHERE id_registro_abate = 18000027;

-- The corral checkpoint the day before: lot 23 (European destination, 12 DIAs) read in its pen
-- with one tag typed without DIA, two readings not conforming (one with two reasons, one whose DIA
-- was disqualified, its reason also in the corral history) and three DIAs never read; lot 24
-- (China) slaughtered that day without any reading.
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
VALUES (18003, 1, 2, current_date - 3, 18001, 18001), (18004, 1, 2, current_date - 3, 18002, 18002);
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT l.id, 1, current_date - 1, l.seq, l.id, d.id_destino_abate, 1
  FROM (VALUES (18003, 23, 'UE'), (18004, 24, 'CHI')) l(id, seq, sigla)
  JOIN velta_pec.destino_abate d ON d.sigla = l.sigla;
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
VALUES (18003, 33, 12, 'C'), (18004, 34, 4, 'C');
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa2_m, faixa2_f)
VALUES (18003, '718003', 'B', 'MS', 8, 4), (18004, '718004', 'B', 'MS', 4, 0);
INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
VALUES (18003, 18003, current_date - 2 + time '15:20:00', 'QAB1803', 'MS', 18001, 18001),
       (18004, 18004, current_date - 2 + time '16:05:00', 'QAB1804', 'MS', 18002, 18002);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (18005, 18003, 18003, 33, 7001, 8), (18006, 18003, 18003, 33, 7002, 4), (18007, 18004, 18004, 34, 7001, 4);
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca)
SELECT l.lote * 1000 + n, '105518' || lpad(((l.lote - 18000) * 1000 + n)::text, 9, '0'), l.lote,
       CASE WHEN n <= l.machos THEN 'M' ELSE 'F' END, 16 + n % 8, 1 + n % 3
  FROM (VALUES (18003, 12, 8), (18004, 4, 4)) l(lote, animais, machos), generate_series(1, l.animais) n;
UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'R#D.I.A.' WHERE id_dia = 18003007;

INSERT INTO velta_pec.registro_curral (id_lote_abate, id_dia, numero_brinco, sexo, id_idade, id_raca, data_leitura,
                                       usuario_leitura, idade_meses, resultado_classificacao, sequencia)
SELECT 18003, d.id_dia, coalesce(d.numero_dia, '105518003000099'), CASE WHEN n <= 8 THEN 'M' ELSE 'F' END,
       CASE WHEN n = 6 THEN NULL ELSE 2 END, 1 + n % 3, current_date - 1 + make_interval(mins => 400 + n),
       'CURRAL', d.idade_meses, CASE WHEN n IN (4, 7) THEN 'NC' ELSE 'OK' END, n
  FROM generate_series(1, 10) n
  LEFT JOIN velta_pec.dia d ON d.id_dia = 18003000 + n AND n <= 9;
INSERT INTO velta_pec.historico_anomalia_curral (id_registro_curral, resultado_classificacao, motivo_desclassificacao)
SELECT rc.id_registro_curral, 'NC', m.motivo
  FROM velta_pec.registro_curral rc
  JOIN (VALUES (4, 'S#D.I.A.'), (4, 'I#D.I.A.'), (7, 'R#D.I.A.')) m(seq, motivo) ON m.seq = rc.sequencia
 WHERE rc.id_lote_abate = 18003;

-- The large demo day (--scale N above 1): (N - 1) more lots of 40 heads on the night line, every
-- thirteenth animal with a rail finding, every seventeenth raised by the chronology check, and
-- their corral readings of the day (tags typed, no DIA), every eleventh not conforming.
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
SELECT 180000 + n, 1, 2, current_date - 2, 18001 + n % 2, 18001 + n % 2 FROM generate_series(1, :escala - 1) n;
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT 180000 + n, 1, current_date, 60000 + n, 180000 + n, 1 + n % 2, 1 FROM generate_series(1, :escala - 1) n;
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, sexo, idade_meses, id_idade,
                                      id_idade_ponto1, id_raca, id_especie, resultado_classificacao)
SELECT nextval('velta_pec.sq_registro_abate'), current_date, 1, 180000 + n, 800000 + n * 40 + a,
       '9' || lpad((n * 40 + a)::text, 14, '0'), CASE WHEN a < 28 THEN 'M' ELSE 'F' END, 14 + a % 22,
       CASE WHEN a % 17 = 0 THEN 3 ELSE 1 + a % 3 END, 1 + a % 3, 1 + a % 3,
       CASE WHEN a < 28 THEN 7001 ELSE 7002 END, CASE WHEN a % 13 = 0 OR a % 17 = 0 THEN 'NE' ELSE 'EX' END
  FROM generate_series(1, :escala - 1) n, generate_series(0, 39) a;
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle)
SELECT r.id_registro_abate, 'NE', CASE WHEN (r.sequencia_abate - 800000) % 40 % 17 = 0 THEN 'I#D.I.A.' ELSE 'HEMAT' END,
       CASE WHEN (r.sequencia_abate - 800000) % 40 % 17 = 0 THEN 'CRO' ELSE 'CAL' END
  FROM velta_pec.registro_abate r
 WHERE r.id_lote_abate > 180000 AND r.data_abate = current_date AND r.resultado_classificacao = 'NE';
INSERT INTO velta_pec.registro_curral (id_lote_abate, numero_brinco, sexo, id_idade, id_raca, data_leitura,
                                       usuario_leitura, resultado_classificacao, sequencia)
SELECT 180000 + n, '9' || lpad((n * 40 + a)::text, 14, '0'), CASE WHEN a < 28 THEN 'M' ELSE 'F' END, 1 + a % 3,
       1 + a % 3, current_date + make_interval(secs => n * 40 + a), 'CURRAL',
       CASE WHEN a % 11 = 0 THEN 'NC' ELSE 'OK' END, 100000 + n * 40 + a
  FROM generate_series(1, :escala - 1) n, generate_series(0, 39) a;
INSERT INTO velta_pec.historico_anomalia_curral (id_registro_curral, resultado_classificacao, motivo_desclassificacao)
SELECT rc.id_registro_curral, 'NC', 'S#D.I.A.'
  FROM velta_pec.registro_curral rc WHERE rc.id_lote_abate > 180000 AND rc.resultado_classificacao = 'NC';
ANALYZE velta_pec.registro_abate, velta_pec.historico_anomalia, velta_pec.registro_curral,
        velta_pec.historico_anomalia_curral, velta_pec.lote_abate;
