-- A day of cattle reception (the slaughter date is today): lines, habilitations, reasons, owners,
-- farms, purchase orders, lots in their pens, receptions with GTAs and DIAs, anomalies and
-- sanitary slaughter. With :escala above 1, (escala - 1) * 10 more lots arrive the same day on
-- line 1 (the large data set of the report benchmarks).

INSERT INTO velta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, sif, local_producao)
VALUES (1, 1, 'Abate Bovinos', 1, 'M', '1234', 'Campo Grande - MS'),
       (2, 1, 'Abate Bovinos Noturno', 1, 'M', NULL, NULL),
       (3, 2, 'Abate Bovinos Norte', 1, 'M', '2345', 'Araguaína - TO'),
       (4, 1, 'Desossa', 1, 'D', NULL, NULL),
       (5, 1, 'Abate Antigo', 0, 'M', NULL, NULL);

INSERT INTO velta_pec.parametros (codigo_empresa, data_emissao_relatorio)
VALUES (1, 1), (2, 0), (3, 0);

INSERT INTO velta_fin.cidade (id_cidade, descricao, uf)
VALUES (1, 'Campo Grande', 'MS'), (2, 'Aquidauana', 'MS'), (3, 'Três Lagoas', 'MS'),
       (4, 'Coxim', 'MS'), (5, 'Paranaíba', 'MS'), (6, 'Araguaína', 'TO');
INSERT INTO velta_fin.cep (cep, id_cidade)
VALUES ('79000-000', 1), ('79200-000', 2), ('79600-000', 3), ('79400-000', 4), ('79500-000', 5),
       ('77800-000', 6);

INSERT INTO velta_ven.entidade (id_entidade, nome)
VALUES (1, 'João Antônio Figueiredo'), (2, 'Agropecuária São Jerônimo Ltda.'),
       (3, 'Maria Conceição Araújo'), (4, 'Sebastião Brandão'), (5, 'Fazendas Reunidas Pantanal S.A.'),
       (6, 'Corretora Boi Gordo'), (7, 'José Lúcio Peçanha');

INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao, cep, id_entidade)
VALUES (1, 'Fazenda Santa Fé', '79200-000', 1), (2, 'Fazenda São Jerônimo', '79600-000', 2),
       (3, 'Sítio Boa Esperança', '79400-000', 3), (4, 'Fazenda Água Limpa', '79500-000', 4),
       (5, 'Fazenda Pantanal Sul', '79200-000', 5), (6, 'Fazenda Ribeirão', '77800-000', 7);

INSERT INTO velta_pec.especie_gado (id_especie_gado, descricao, sexo)
VALUES (1, 'Boi', 'M'), (2, 'Vaca', 'F'), (3, 'Novilha', 'F'), (4, 'Garrote', 'M');

INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade, classificacao_rastreabilidade)
VALUES (1, 'UE', 'União Europeia', 1, 'R'), (2, 'CHI', 'China', 2, 'R'),
       (3, 'LTE', 'Lista Trace', 3, 'R'), (4, 'MI', 'Mercado Interno', 4, 'NR'),
       (5, 'SAN', 'Abate Sanitário', NULL, NULL);

INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, visib_curral)
VALUES ('B#D.I.A.', 'B', 'Brinco divergente do D.I.A.', 1),
       ('S#D.I.A.', 'S', 'Sexo divergente do D.I.A.', 1),
       ('I#D.I.A.', 'I', 'Idade divergente do D.I.A.', 1),
       ('R#D.I.A.', 'R', 'Raça divergente do D.I.A.', 1),
       ('SB', 'SB', 'Animal sem brinco', 1),
       ('S#RECEB', 'SR', 'Sexo divergente no recebimento', 1),
       ('GTA-V', 'GV', 'GTA com validade vencida', 1),
       ('AB', 'AB', 'Abscesso', 0),
       ('PH', 'PH', 'pH fora do padrão', 0);

INSERT INTO velta_pec.motivo_abate_sanitario (id_motivo_abate_sanitario, codigo, descricao)
VALUES (1, 'SAN-CT', 'Abate sanitário - contusão'), (2, 'SAN-FR', 'Abate sanitário - fratura');

INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao)
SELECT n, 1, 'C' || lpad(n::text, 2, '0') FROM generate_series(1, 40) n;
INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao)
SELECT 100 + n, 2, 'N' || lpad(n::text, 2, '0') FROM generate_series(1, 10) n;

INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_entidade_acessor)
VALUES (1, 1, 1, current_date - 3, 1, NULL), (2, 1, 1, current_date - 3, 2, NULL),
       (3, 1, 1, current_date - 2, 3, NULL), (4, 1, 1, current_date - 2, NULL, 6),
       (5, 1, 1, current_date - 2, 5, NULL), (6, 1, 1, current_date - 2, 4, NULL),
       (7, 1, 2, current_date - 1, 7, NULL), (8, 2, 3, current_date - 1, 7, NULL);

-- Lots of the day: 1 UE (three GTAs with DIAs, anomalies), 2 CHI (a GTA without DIAs),
-- 3 UE (a disqualified GTA), 4 LTE (two trucks), 5 MI (no DIAs), 6 sanitary (never listed),
-- 7 on the night line, 8 at the other company.
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado, id_destino_abate)
VALUES (1, 1, current_date, 1, 1, 1), (2, 1, current_date, 2, 2, 2), (3, 1, current_date, 3, 3, 1),
       (4, 1, current_date, 4, 4, 3), (5, 1, current_date, 5, 5, 4), (6, 1, current_date, 6, 6, 5),
       (7, 1, current_date, 7, 7, 1), (8, 2, current_date, 1, 8, 1);

INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, quantidade_rejeitado,
                                         quantidade_emergencia, quantidade_morto, situacao)
VALUES (1, 1, 40, 0, 0, 0, 'C'), (1, 2, 33, 0, 0, 0, 'C'), (2, 3, 25, 1, 1, 1, 'C'),
       (3, 4, 22, 0, 0, 0, 'C'), (4, 5, 30, 0, 0, 0, 'C'), (5, 7, 12, 0, 0, 0, 'C'),
       (6, 8, 5, 0, 0, 0, 'C'), (7, 9, 10, 0, 0, 0, 'C'), (8, 101, 8, 0, 0, 0, 'C');

INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, desclassificado,
                           faixa3_m, faixa4_m, faixa3_f, faixa4_f)
VALUES (1, '100101', '', 'MS', 0, 10, 8, 6, 6),   -- 30 heads, 30 DIAs
       (2, '100102', '', 'MS', 0, 12, 10, 4, 4),  -- 30 heads, 28 DIAs: 2 without tag
       (3, '100103', '', 'MS', 0, 0, 0, 8, 7),    -- 15 heads, 15 DIAs
       (4, '200501', '', 'MS', 0, 14, 14, 0, 0),  -- no DIAs
       (5, '300010', '', 'MS', 1, 5, 5, 6, 6),    -- disqualified, 22 heads
       (6, '400001', 'A', 'MS', 0, 7, 7, 3, 3),
       (7, '400003', 'A', 'MS', 0, 3, 2, 3, 2),
       (8, '500100', '', 'MS', 0, 0, 0, 6, 6),    -- no DIAs
       (9, '600001', '', 'MS', 0, 3, 2, 0, 0),
       (10, '700001', '', 'MS', 0, 5, 5, 0, 0),
       (11, '800001', '', 'TO', 0, 4, 4, 0, 0);

INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
VALUES (1, 1, current_date - 1 + time '06:12:40', 'HQM4E21', 'MS', 1, 1),
       (2, 1, current_date - 1 + time '07:45:10', 'NRT2A87', 'MS', 1, 1),
       (3, 2, current_date - 1 + time '08:30:00', 'OOF1J33', 'MS', 2, 2),
       (4, 3, current_date - 1 + time '09:05:00', 'HTB7C10', 'MS', 3, 3),
       (5, 4, current_date - 1 + time '10:20:00', 'QAZ5R44', 'MS', 4, 4),
       (6, 4, current_date - 1 + time '13:55:00', NULL, NULL, 4, 4),
       (7, 5, current_date - 1 + time '14:40:00', 'MSE9B02', 'MS', 5, 5),
       (8, 6, current_date - 1 + time '15:10:00', 'HRC3D56', 'MS', 4, 4),
       (9, 7, current_date - 1 + time '16:00:00', 'NAX8F71', 'MS', 6, 7),
       (10, 8, current_date - 1 + time '11:00:00', 'MWV2T90', 'TO', 6, 7);

INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (1, 1, 1, 1, 1, 30), (2, 2, 2, 2, 1, 22), (3, 2, 2, 2, 2, 8), (4, 2, 3, 2, 3, 15),
       (5, 3, 4, 3, 1, 28), (6, 4, 5, 4, 1, 22), (7, 5, 6, 5, 1, 20), (8, 6, 7, 5, 1, 10),
       (9, 7, 8, 7, 2, 12), (10, 8, 9, 8, 1, 5), (11, 9, 10, 9, 1, 10), (12, 10, 11, 101, 1, 8);

-- DIAs: per GTA, males first then females.
WITH gtas (id_gta, machos, femeas) AS (
    VALUES (1, 18, 12), (2, 20, 8), (3, 0, 15), (5, 10, 12), (6, 14, 6), (7, 5, 5), (9, 5, 0),
           (10, 10, 0), (11, 8, 0)
)
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)
SELECT g.id_gta * 1000 + n, '105500' || lpad((g.id_gta * 1000 + n)::text, 9, '0'), g.id_gta,
       CASE WHEN n <= g.machos THEN 'M' ELSE 'F' END
  FROM gtas g, generate_series(1, g.machos + g.femeas) n;

-- Anomalies: lot 1 has 3 tag and 2 sex divergences, lot 4 one age divergence, GTA 300010 expired.
UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'B#D.I.A.'
 WHERE id_dia IN (1001, 1002, 1003);
UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'S#D.I.A.'
 WHERE id_dia IN (1020, 2004);
UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'I#D.I.A.' WHERE id_dia = 6003;
INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo, id_destino_abate)
VALUES (1001, 1, 'B#D.I.A.', 2), (1002, 1, 'B#D.I.A.', 2), (1003, 1, 'B#D.I.A.', 2),
       (1020, 1, 'S#D.I.A.', 4), (2004, 1, 'S#D.I.A.', 4), (6003, 4, 'I#D.I.A.', 4);
INSERT INTO velta_pec.historico_anomalia_gta (id_gta, codigo_motivo, id_destino_abate)
VALUES (5, 'GTA-V', 4);

INSERT INTO velta_pec.abate_sanitario (id_lote_abate, id_motivo_abate_sanitario)
VALUES (1, 1), (1, 1), (3, 2);
INSERT INTO velta_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, data_abate,
                                      sequencia_abate, id_dia, procedencia_curral)
VALUES (nextval('velta_pec.sq_registro_abate'), 1, 1, current_date, 9001, 1004, NULL),
       (nextval('velta_pec.sq_registro_abate'), 1, 1, current_date, 9002, 1005, 'UE'),
       (nextval('velta_pec.sq_registro_abate'), 1, 3, current_date, 9003, 5001, 'MI');

-- The large data set: more lots of the same day on line 1, each with two GTAs of 15 DIAs; every
-- seventh animal downgraded to the home market.
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_entidade_acessor)
SELECT 20000 + n, 1, 1, current_date - 2, 1 + n % 5, NULL FROM generate_series(1, (:escala - 1) * 10) n;
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado, id_destino_abate)
SELECT 20000 + n, 1, current_date, 100 + n, 20000 + n, 1 + n % 3 FROM generate_series(1, (:escala - 1) * 10) n;
INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao)
SELECT 20000 + n, 1, 'L' || lpad(n::text, 5, '0') FROM generate_series(1, (:escala - 1) * 10) n;
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
SELECT 20000 + n, 20000 + n, 30, 'C' FROM generate_series(1, (:escala - 1) * 10) n;
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa3_m, faixa3_f)
SELECT 100000 + n * 2 + g, (900000 + n * 2 + g)::text, '', 'MS', 8, 7
  FROM generate_series(1, (:escala - 1) * 10) n, generate_series(0, 1) g;
INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
SELECT 20000 + n, 20000 + n, current_date - 1 + make_interval(mins => (n * 7) % 1200),
       'ABC' || lpad((n % 10000)::text, 4, '0'), 'MS', 1 + n % 6, 1 + n % 5
  FROM generate_series(1, (:escala - 1) * 10) n;
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
SELECT 100000 + n * 2 + g, 20000 + n, 100000 + n * 2 + g, 20000 + n, 1, 15
  FROM generate_series(1, (:escala - 1) * 10) n, generate_series(0, 1) g;
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, desclassificado, motivo_desclassificacao)
SELECT 10000000 + (n * 2 + g) * 20 + a, '2055' || lpad((10000000 + (n * 2 + g) * 20 + a)::text, 11, '0'),
       100000 + n * 2 + g, CASE WHEN a <= 8 THEN 'M' ELSE 'F' END,
       CASE WHEN a % 7 = 0 THEN 1 ELSE 0 END, CASE WHEN a % 7 = 0 THEN 'B#D.I.A.' END
  FROM generate_series(1, (:escala - 1) * 10) n, generate_series(0, 1) g, generate_series(1, 15) a;
INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo, id_destino_abate)
SELECT d.id_dia, i.id_curral, 'B#D.I.A.', 4
  FROM velta_pec.dia d JOIN velta_pec.item_recebimento_gado i ON i.id_gta = d.id_gta
 WHERE d.id_dia >= 10000000 AND d.desclassificado = 1;

-- Fresh statistics, so that the report queries are planned for the rows just loaded.
ANALYZE velta_pec.lote_abate, velta_pec.lote_abate_curral, velta_pec.ordem_compra_gado, velta_pec.gta,
        velta_pec.recebimento_gado, velta_pec.item_recebimento_gado, velta_pec.dia,
        velta_pec.historico_anomalia_dia, velta_pec.curral;
