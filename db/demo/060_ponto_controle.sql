-- The first line checkpoint of company 1 ready to record today's animals from the launcher: its
-- parameters (label printed at confirmation, anomalies by comparison with the DIA, genus and
-- vehicle stamp asked, typification and quality shown, generated-sequences grid), the animal
-- attributes (age bands, breeds and their slaughter lines, genera, typification, quality), the
-- destination rules per motive, the no-tag codes per destination, and more of today's
-- schedule: four lots (sequences 8 to 11, after the reception day's seven) with
-- their pens, receptions by stamped vehicles, GTAs and DIAs with 15-digit tags.

-- Attributes of the animal.
INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim)
VALUES (1, 1, '0 a 12 meses', 0, 12), (2, 2, '13 a 24 meses', 13, 24), (3, 3, '25 a 36 meses', 25, 36),
       (4, 4, 'Acima de 36 meses', 37, 999);

INSERT INTO velta_pec.linha_abate (id_linha_abate, descricao, padrao)
VALUES (1, 'Linha Zebuínos', 1), (2, 'Linha Taurinos e Cruzados', 0);

INSERT INTO velta_pec.raca (id_raca, codigo_raca, descricao, id_linha_abate)
VALUES (1, 1, 'Nelore', NULL), (2, 2, 'Angus', 2), (3, 3, 'Cruzado Industrial', 2), (4, 4, 'Brahman', NULL),
       (5, 5, 'Brangus', 2), (6, 6, 'Tabapuã', NULL);

-- Genera; the young ones only for the young age bands.
INSERT INTO velta_pec.genero (id_genero, descricao)
VALUES (1, 'Boi'), (2, 'Vaca'), (3, 'Novilha'), (4, 'Novilho Precoce');
INSERT INTO velta_pec.genero_idade (id_genero, id_idade)
VALUES (3, 1), (3, 2), (3, 3), (4, 1), (4, 2);
INSERT INTO velta_pec.especie_gado (id_especie_gado, descricao, sexo, id_genero, ativo)
VALUES (7001, 'Boi Gordo', 'M', 1, 1), (7002, 'Vaca Gorda', 'F', 2, 1), (7003, 'Novilha Precoce', 'F', 3, 1),
       (7004, 'Novilho Precoce', 'M', 4, 1);
INSERT INTO velta_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao)
VALUES (7001, 1, 7001, 'Boi'), (7002, 1, 7002, 'Vaca'), (7003, 1, 7003, 'Novilha'),
       (7004, 1, 7004, 'Novilho Precoce');

INSERT INTO velta_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao, ativo)
VALUES (1, 'Macho Castrado', 1), (2, 'Macho Inteiro', 1), (3, 'Fêmea', 1), (4, 'Macho Jovem', 1),
       (5, 'Touro Reprodutor', 0);
INSERT INTO velta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)
VALUES (1, '1 - Ausente'), (2, '2 - Escassa'), (3, '3 - Mediana'), (4, '4 - Uniforme'), (5, '5 - Excessiva');

-- Motives: the chronology of the European destination, and findings the line ticks by hand.
INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, visib_curral, visib_calha, ativo,
                                               resultado_classificacao)
VALUES ('CRONO', 'CR', 'Cronologia acima do limite do destino', 0, 0, 1, 'NE'),
       ('HEMAT', 'HE', 'Hematoma extenso', 0, 1, 1, 'NE'),
       ('CONTUS', 'CT', 'Contusão', 0, 1, 1, 'NE'),
       ('FRATUR', 'FR', 'Fratura', 0, 1, 1, 'NE'),
       ('CISTIC', 'CI', 'Cisticercose', 0, 1, 1, 'NE'),
       ('MIIASE', 'MI', 'Miíase', 0, 1, 0, 'NE');
UPDATE velta_pec.motivo_desclassificacao SET visib_calha = 1, ativo = 1 WHERE codigo = 'AB';

UPDATE velta_pec.destino_abate
   SET exigencia_cronologia = 1, mes_minimo_cronologia = 0, mes_maximo_cronologia = 30,
       motivo_desclass_cronologia = 'CRONO'
 WHERE sigla = 'UE';

-- The traced destinations lose an animal for each motive; the home market for none.
INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)
SELECT d.id_destino_abate, m.codigo, CASE WHEN d.sigla = 'MI' THEN 0 ELSE 1 END
  FROM velta_pec.destino_abate d
 CROSS JOIN (VALUES ('B#D.I.A.'), ('S#D.I.A.'), ('I#D.I.A.'), ('R#D.I.A.'), ('S#RECEB'), ('SB'), ('GTA-V'),
                    ('AB'), ('HEMAT'), ('CONTUS'), ('FRATUR'), ('CISTIC')) m(codigo)
 WHERE d.sigla IN ('UE', 'CHI', 'LTE', 'MI');
INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)
SELECT id_destino_abate, 'CRONO', 1 FROM velta_pec.destino_abate WHERE sigla = 'UE';

-- No-tag codes: China has its own code for an exportable animal without tag; the home market
-- names only the untraced code.
INSERT INTO velta_pec.sigla_ident_rastreabilidade (id_destino_abate, sigla, identificacao_sigla)
SELECT d.id_destino_abate, s.sigla, s.codigo
  FROM velta_pec.destino_abate d
  JOIN (VALUES ('UE', 'NR', 'NR'), ('UE', 'SB', 'SB'), ('UE', 'SB-EX', 'SB-EX'),
               ('CHI', 'NR', 'NR'), ('CHI', 'SB', 'SB'), ('CHI', 'SB-EX', 'SB-CH'),
               ('LTE', 'NR', 'NR'), ('LTE', 'SB', 'SB'), ('LTE', 'SB-EX', 'SB-EX'),
               ('MI', 'NR', 'NR')) s(destino, sigla, codigo) ON s.destino = d.sigla;

-- Identification label of the checkpoint: slaughter sequence, tag, lot, destination, date and the
-- barcode of the label number that later stations read.
INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)
VALUES (7001, 'Etiqueta Identificação - Ponto de Controle #1', 1, 1,
$sql$SELECT lpad(r.sequencia_abate::text, 4, '0') AS sequencia,
       to_char(r.data_abate, 'DD/MM/YYYY') AS data_abate,
       coalesce(r.numero_brinco, 'SEM BRINCO') AS brinco,
       coalesce(la.sequencia::text || ' - Lote ' || la.id_lote_abate::text, '') AS lote,
       coalesce(r.procedencia_calha, d.sigla, '') AS destino,
       coalesce(r.cracha, lpad(r.sequencia_abate::text, 4, '0')) AS codigo_barras,
       e.nome_fantasia AS empresa
  FROM velta_pec.registro_abate r
  JOIN velta_fis.empresa e ON e.codigo_empresa = r.codigo_empresa
  LEFT JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
 WHERE r.id_registro_abate = :ID_REGISTRO_ABATE
   AND r.data_abate = :DATA_ABATE
   AND r.codigo_empresa = :EMPRESA$sql$,
$zpl$^XA^CI28^PW609^LL406
^FO20,15^A0N,26,26^FD<<empresa>>^FS
^FO20,50^A0N,80,80^FD<<sequencia>>^FS
^FO330,55^A0N,28,28^FDABATE <<data_abate>>^FS
^FO330,95^A0N,28,28^FDDESTINO <<destino>>^FS
^FO20,140^A0N,28,28^FDBRINCO <<brinco>>^FS
^FO20,175^A0N,28,28^FDSEQ. LOTE <<lote>>^FS
^FO60,220^BY3^BCN,120,Y,N,N^FD<<codigo_barras>>^FS
^XZ$zpl$);
INSERT INTO velta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (7001, 1);

UPDATE velta_pec.parametros
   SET ponto_leitura_cracha_rastreab = 1, metodo_identifica_animal_abate = 'E',
       id_layout_etq_identifica_abate = 7001, modo_desclassificacao_rastreab = 2,
       utiliza_seq_escala_abate = 0, permite_alterar_seq_abate = 0, limpa_brinco_primeiro_ponto = 0,
       obriga_raca_primeiro_ponto = 0, informa_genero_primeiro_ponto = 1, tolerancia_mes = 2,
       utiliza_tolerancia_descl_idade = 1, exibir_quadro_ponto1 = 1, informar_veiculo_ponto1 = 1,
       ponto_desclass_cronologia = 'CAL', nao_altera_classif_ponto_ant = 1,
       porta_impressao_ponto1_couro = 'TSPRN', imprimir_etiqueta_couro_p1 = 0
 WHERE codigo_empresa = 1;

-- Today's traced schedule, on the night line (the reception day's reports read the day line).
INSERT INTO velta_ven.entidade (id_entidade, nome, cpf_cnpj, rg_inscricao)
VALUES (7001, 'Antônio Carlos Medeiros', '123.456.789-09', '28.123.456-7'),
       (7002, 'Agropecuária Rio Negro Ltda.', '45.678.901/0001-75', '28.345.678-9'),
       (7003, 'Luzia Helena Fagundes', '987.654.321-00', '28.987.654-3'),
       (7004, 'Pecuária Três Irmãos S.A.', '12.987.345/0001-60', '28.555.111-2');

INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao, cep, id_entidade, cnpj_propriedade,
                                         inscricao_produtor)
VALUES (7001, 'Fazenda Bela Vista', '79200-000', 7001, NULL, '28.700.101-5'),
       (7002, 'Fazenda Rio Negro', '79400-000', 7002, '45.678.901/0002-56', '28.700.202-1'),
       (7003, 'Estância Santa Luzia', '79500-000', 7003, NULL, '28.700.303-8'),
       (7004, 'Fazenda Três Irmãos', '79200-000', 7004, '12.987.345/0002-40', '28.700.404-6');

INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural, imprimir_etiqueta_couro)
VALUES (7001, 1, 2, current_date - 2, 7001, 7001, 0), (7002, 1, 2, current_date - 2, 7002, 7002, 1),
       (7003, 1, 2, current_date - 2, 7003, 7003, 0), (7004, 1, 2, current_date - 1, 7004, 7004, 0);
INSERT INTO velta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade)
VALUES (7001, 7001, 7001, 18), (7002, 7001, 7002, 12), (7003, 7002, 7004, 12), (7004, 7002, 7003, 8),
       (7005, 7003, 7001, 12), (7006, 7004, 7001, 10), (7007, 7004, 7002, 6);
INSERT INTO velta_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero, serie)
VALUES (7001, '000154', '1'), (7001, '000155', '1'), (7002, '004410', '2'), (7003, '000078', '1'),
       (7004, '001203', '1');

-- Lots 8 (UE, 30 heads), 9 (CHI, 20), 10 (MI, 12, animals without DIA) and 11 (UE, 16).
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT l.id, 1, current_date, l.seq, l.id, d.id_destino_abate, l.rastreado
  FROM (VALUES (7001, 8, 'UE', 1), (7002, 9, 'CHI', 1), (7003, 10, 'MI', 0), (7004, 11, 'UE', 1))
       l(id, seq, sigla, rastreado)
  JOIN velta_pec.destino_abate d ON d.sigla = l.sigla;
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
VALUES (7001, 21, 18, 'C'), (7001, 22, 12, 'C'), (7002, 23, 20, 'C'), (7003, 24, 12, 'C'), (7004, 25, 16, 'C');

INSERT INTO velta_fro.equipamento (codigo_equipamento, descricao, carimbo_recepcao)
VALUES (7001, 'Carreta Boiadeira HQX4521', 'CB-0451'), (7002, 'Truck Boiadeiro NRB7730', 'CB-0773'),
       (7003, 'Carreta Boiadeira OOK1290', 'CB-0129');

INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa2_m, faixa3_m, faixa4_m, faixa2_f, faixa3_f, faixa4_f)
VALUES (7001, '710001', 'B', 'MS', 6, 10, 2, 0, 0, 0),
       (7002, '710002', 'B', 'MS', 0, 0, 0, 0, 4, 8),
       (7003, '710003', 'B', 'MS', 12, 0, 0, 8, 0, 0),
       (7004, '710004', 'B', 'MS', 0, 12, 0, 0, 0, 0),
       (7005, '710005', 'B', 'MS', 4, 6, 0, 3, 3, 0);

INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista, equipamento_codigo)
VALUES (7001, 7001, current_date - 1 + time '05:40:00', 'HQX4521', 'MS', 7001, 7001, 7001),
       (7002, 7001, current_date - 1 + time '06:25:00', 'NRB7730', 'MS', 7001, 7001, 7002),
       (7003, 7002, current_date - 1 + time '08:10:00', 'OOK1290', 'MS', 7002, 7002, 7003),
       (7004, 7003, current_date - 1 + time '11:30:00', 'HQX4521', 'MS', 7003, 7003, 7001),
       (7005, 7004, current_date - 1 + time '17:05:00', 'NRB7730', 'MS', 7004, 7004, 7002);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (7001, 7001, 7001, 21, 7001, 18), (7002, 7002, 7002, 22, 7002, 12),
       (7003, 7003, 7003, 23, 7004, 12), (7004, 7003, 7003, 23, 7003, 8),
       (7005, 7004, 7004, 24, 7001, 12),
       (7006, 7005, 7005, 25, 7001, 10), (7007, 7005, 7005, 25, 7002, 6);

-- DIAs (tags 105504000 + 85 + GTA + animal): the oxen of lot 8 with age and breed (two older
-- than the European chronology allows), the cows of lot 8 partly by birth date and one without
-- tag, the young animals of lot 9 with age and breed, those of lot 11 with sex only; lot 10 has
-- no DIA.
WITH gtas (id_gta, quantidade, machos) AS (VALUES (7001, 18, 18), (7002, 11, 0), (7003, 20, 12), (7005, 16, 10))
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, data_nascimento, id_raca)
SELECT g.id_gta * 1000 + n,
       '105504' || lpad((850000 + (g.id_gta - 7000) * 1000 + n)::text, 9, '0'),
       g.id_gta,
       CASE WHEN n <= g.machos THEN 'M' ELSE 'F' END,
       CASE g.id_gta WHEN 7001 THEN CASE WHEN n <= 6 THEN 17 + n WHEN n <= 16 THEN 18 + n ELSE 23 + 2 * n END
                     WHEN 7002 THEN CASE WHEN n <= 4 THEN 28 + n END
                     WHEN 7003 THEN 14 + n % 9 END,
       CASE WHEN g.id_gta = 7002 AND n > 4 THEN date_trunc('day', localtimestamp) - make_interval(months => 36 + 3 * n) END,
       CASE g.id_gta WHEN 7001 THEN CASE WHEN n % 5 = 0 THEN 4 ELSE 1 END
                     WHEN 7002 THEN 1
                     WHEN 7003 THEN 2 + n % 2 END
  FROM gtas g, generate_series(1, g.quantidade) n;

-- One ox of lot 8 was found older than its DIA at the corral: it goes to the home market.
UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'I#D.I.A.' WHERE id_dia = 7001009;
INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo, id_destino_abate)
SELECT 7001009, 7001, 'I#D.I.A.', id_destino_abate FROM velta_pec.destino_abate WHERE sigla = 'MI';
