-- The slaughter schedule of the demo day: farms' production systems and observations, lot
-- numbers, slaughter types, the company's formal schedule closing (today's schedule still open),
-- and a return of 2 oxen and 1 cow to the owner of order 1 (an issued return invoice; a
-- cancelled one that does not count).

UPDATE velta_pec.genero SET sexo = CASE WHEN id_genero IN (1, 4) THEN 'M' ELSE 'F' END;

UPDATE velta_pec.propriedade_rural p
   SET pecuaria_cria = v.cria, pecuaria_recria = v.recria, pecuaria_engorda = v.engorda, pecuaria_leite = v.leite,
       observacao = v.observacao
  FROM (VALUES (1, 1, 0, 1, 0, 'Acesso pela MS-080, km 32'),
               (2, 0, 1, 1, 0, NULL),
               (3, 0, 0, 0, 0, 'Animais de confinamento'),
               (4, 0, 0, 1, 1, NULL),
               (5, 1, 1, 1, 0, 'Propriedade certificada para exportação'),
               (6, 0, 0, 1, 0, NULL)) AS v(id, cria, recria, engorda, leite, observacao)
 WHERE p.id_propriedade_rural = v.id;

UPDATE velta_pec.parametros SET fechamento_escala_abate = 1 WHERE codigo_empresa = 1;

UPDATE velta_pec.lote_abate
   SET numero_lote = to_char(data, 'YYMMDD') || '-' || lpad(sequencia::text, 3, '0');

UPDATE velta_pec.ordem_compra_gado
   SET tipo_abate = CASE WHEN id_ordem_compra_gado % 4 = 0 THEN 'Prestação de Serviço' ELSE 'Compra' END;

-- Pens entered in the reverse of their names for lot 1, so that the two pen orders differ.
UPDATE velta_pec.lote_abate_curral
   SET data_lancamento = current_date - 1 + CASE WHEN id_curral = 2 THEN time '08:00' ELSE time '09:00' END
 WHERE id_lote_abate = 1;

INSERT INTO velta_mat.nota_saida (seq_nota_saida, codigo_empresa, numero, serie, data_emissao, situacao)
VALUES (1, 1, 51001, '1', current_date - 1, 'I'), (2, 1, 51002, '1', current_date - 1, 'C');
SELECT setval('velta_mat.sq_nota_saida', 2);
INSERT INTO velta_mat.item_nota_servico (seq_nota_saida, id_especie_gado, quantidade)
VALUES (1, 7001, 2), (1, 7002, 1), (2, 7001, 5);
INSERT INTO velta_pec.acerto (id_ordem_compra_gado, data, seq_nota_saida_devolucao)
VALUES (1, current_date - 1, 1), (1, current_date - 1, 2), (2, current_date - 1, NULL);

-- Documentation checks of the day's receptions (line 1, orders 1 to 6): one refused for an
-- expired GTA, one refused without its producer invoice, the others accepted; reception 2
-- brought two GTAs, each with its producer invoice.
INSERT INTO velta_pec.motivo_recusa_documentacao (id_motivo_recusa_documentacao, descricao)
VALUES (1, 'GTA com validade vencida'), (2, 'Nota fiscal do produtor ausente'),
       (3, 'Assinatura do responsável divergente');
INSERT INTO velta_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero, serie, especie, id_gta)
VALUES (1, '010231', '1', 'NFP', 1), (1, '010232', '1', 'NFP', 2), (1, '010233', '1', 'NFP', 3),
       (2, '220017', '2', 'NF-e', 4), (3, '000981', '1', 'NFP', 5), (4, '004512', '1', 'NFP', 6),
       (4, '004513', '1', 'NFP', 7), (6, '31877', '1', 'NF-e', 9);
INSERT INTO velta_pec.recebimento_gado_assinatura (id_recebimento_gado, data_conferencia, usuario_conferencia,
                                                   documentacao_aceita, id_motivo_recusa_documentacao,
                                                   responsavel_propriedade_nome, responsavel_propriedade_cpf)
VALUES (1, current_date - 1 + time '06:30', 'CONFERENTE', 1, NULL, 'JOÃO ANTÔNIO FIGUEIREDO', '123.456.789-09'),
       (2, current_date - 1 + time '08:02', 'CONFERENTE', 1, NULL, 'JOÃO ANTÔNIO FIGUEIREDO', '123.456.789-09'),
       (3, current_date - 1 + time '08:41', 'CONFERENTE', 1, NULL, 'pedro henrique lemos', '987.654.321-00'),
       (4, current_date - 1 + time '09:20', 'SUPERVISOR', 0, 1, 'MARIA CONCEIÇÃO ARAÚJO', '321.654.987-91'),
       (5, current_date - 1 + time '10:35', 'CONFERENTE', 1, NULL, 'SEBASTIÃO BRANDÃO', '456.789.123-64'),
       (6, current_date - 1 + time '14:05', 'CONFERENTE', 1, NULL, 'SEBASTIÃO BRANDÃO', '456.789.123-64'),
       (7, current_date - 1 + time '14:52', 'SUPERVISOR', 0, 2, 'ANA LÚCIA PANTANAL', '741.852.963-55'),
       (8, current_date - 1 + time '15:25', 'CONFERENTE', 1, NULL, 'SEBASTIÃO BRANDÃO', '456.789.123-64');

-- Exportables of the day: export destinations and the habilitations that permit them (the home
-- market is no export destination), and one carcass of lot 1 whose side B went to the home
-- market's chamber.
INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade, tipo_destino, mercado_interno)
VALUES (9121, 'EX-DE', 'Alemanha', NULL, 'D', 0), (9122, 'EX-NL', 'Holanda', NULL, 'D', 0),
       (9123, 'EX-CN', 'China Continental', NULL, 'D', 0), (9124, 'EX-CL', 'Chile', NULL, 'D', 0),
       (9125, 'EX-BR', 'Brasil', NULL, 'D', 1)
ON CONFLICT DO NOTHING;
INSERT INTO velta_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia, permitir)
SELECT e.id_destino_abate, h.id_destino_abate, v.permitir
  FROM (VALUES ('EX-DE', 'UE', 1), ('EX-NL', 'UE', 1), ('EX-CN', 'UE', 1), ('EX-CN', 'CHI', 1), ('EX-CL', 'UE', 1),
               ('EX-CL', 'CHI', 1), ('EX-CL', 'LTE', 1), ('EX-CL', 'MI', 0), ('EX-BR', 'MI', 1)) AS v(exportacao, habilitacao, permitir)
  JOIN velta_pec.destino_abate e ON e.sigla = v.exportacao
  JOIN velta_pec.destino_abate h ON h.sigla = v.habilitacao;
UPDATE velta_pec.registro_abate SET procedencia_camara = 'UE', procedencia_camara_b = 'MI'
 WHERE data_abate = current_date AND sequencia_abate = 9002;

-- The large data set (:escala above 1): the extra lots of line 1 are scheduled for today, their
-- receptions' documents checked (every ninth refused), and their 30 animals slaughtered, every
-- eleventh side B sent to the home market's chamber.
UPDATE velta_pec.ordem_compra_gado SET data_abate = current_date, id_propriedade_rural = 1 + id_ordem_compra_gado % 6
 WHERE id_ordem_compra_gado > 20000;
INSERT INTO velta_pec.recebimento_gado_assinatura (id_recebimento_gado, data_conferencia, usuario_conferencia,
                                                   documentacao_aceita, id_motivo_recusa_documentacao,
                                                   responsavel_propriedade_nome, responsavel_propriedade_cpf)
SELECT 20000 + n, current_date - 1 + make_interval(mins => (n * 7) % 1200 + 20), 'CONFERENTE',
       CASE WHEN n % 9 = 0 THEN 0 ELSE 1 END, CASE WHEN n % 9 = 0 THEN 1 + n % 3 END,
       'RESPONSÁVEL ' || n, '123.456.789-09'
  FROM generate_series(1, (:escala - 1) * 10) n;
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, sequencia_abate, id_lote_abate,
                                      procedencia_camara_b)
SELECT nextval('velta_pec.sq_registro_abate'), current_date, 1, 100000 + n * 30 + a, 20000 + n,
       CASE WHEN (n * 30 + a) % 11 = 0 THEN 'MI' END
  FROM generate_series(1, (:escala - 1) * 10) n, generate_series(0, 29) a;
UPDATE velta_pec.lote_abate SET rastreado = 1 WHERE id_lote_abate > 20000;
ANALYZE velta_pec.recebimento_gado_assinatura, velta_pec.registro_abate, velta_pec.ordem_compra_gado,
        velta_pec.lote_abate;

-- Final inspection (DIF) entries of the day's carcasses on line 1: one still without its exit
-- weights, one without a destination type decided.
INSERT INTO velta_pec.motivo_entrada_dif (id_motivo_entrada_dif, codigo_motivo_entrada_dif, descricao_motivo_entrada_dif)
VALUES (1, 'CT', 'Contusão'), (2, 'AB', 'Abscesso'), (3, 'TB', 'Suspeita de tuberculose');
-- The destination types, unless the classification data already brought some.
INSERT INTO velta_pec.tipificacao_gado (id_tipificacao_gado, descricao)
SELECT v.id, v.descricao
  FROM (VALUES (9101, 'Exportação'), (9102, 'Mercado Interno'), (9103, 'Condenado')) AS v(id, descricao)
 WHERE NOT EXISTS (SELECT 1 FROM velta_pec.tipificacao_gado);
INSERT INTO velta_pec.grau_multilacao_contusao (id_grau_multilacao_contusao, codigo, descricao)
VALUES (1, '1', 'Leve'), (2, '2', 'Moderada'), (3, '3', 'Grave');
INSERT INTO velta_pec.quarto_multilacao_contusao (id_quarto_multilacao_contusao, codigo, descricao)
VALUES (1, 'TR', 'Traseiro'), (2, 'DI', 'Dianteiro'), (3, 'PA', 'Ponta de agulha');
INSERT INTO velta_pec.registro_abate_dif (id_registro_abate, data_entrada, id_motivo_entrada_dif, id_tipificacao_gado,
                                          id_grau_mutilacao, id_quarto_mutilacao, id_grau_contusao, id_quarto_contusao,
                                          peso_entrada_1, peso_entrada_2, peso_saida_1, peso_saida_2)
SELECT r.id_registro_abate, current_date + time '08:10' + make_interval(mins => r.sequencia_abate::integer % 60),
       v.motivo, CASE WHEN v.tipo IS NOT NULL
                      THEN (SELECT t.id_tipificacao_gado FROM velta_pec.tipificacao_gado t
                             ORDER BY t.id_tipificacao_gado OFFSET v.tipo LIMIT 1) END, v.grau_m, v.quarto_m, v.grau_c, v.quarto_c, v.e1, v.e2, v.s1, v.s2
  FROM velta_pec.registro_abate r
  JOIN (VALUES (9001, 1, 0, NULL, NULL, 2, 1, 142.350, 140.800, 139.900, 140.800),
               (9002, 2, NULL, 1, 2, NULL, NULL, 151.200, 150.450, NULL, NULL),
               (9003, 1, 1, NULL, NULL, 3, 2, 138.000, 137.250, 131.600, 137.250)) AS v(seq, motivo, tipo, grau_m, quarto_m,
                                                                                           grau_c, quarto_c, e1, e2, s1, s2)
    ON v.seq = r.sequencia_abate
 WHERE r.data_abate = current_date AND r.codigo_empresa = 1;
