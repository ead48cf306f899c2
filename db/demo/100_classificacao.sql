-- The final classification of company 1 ready for today's carcasses from the launcher: a
-- keyboard-wedge station ("CLASSIF-FINAL-01") printing the carcass label (layout 1) to a file,
-- whole carcasses classified before the weighing with the age class and the chamber address
-- asked here and the destination of the chamber checked; destination types, products, weight
-- classes, quality occurrences, two chambers with their addresses (one blocked), and a weighing
-- at the line scale for every head of today's lots, so that the animals the first checkpoint
-- records (and the labelled ones of lot 9, badges 0007 to 0009) can be classified.

INSERT INTO velta_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, ativo)
VALUES (1, 'Exportação', 'EXP', 1), (2, 'Mercado Interno', 'MI', 1), (3, 'Industrialização', 'IND', 1)
ON CONFLICT (id_tipificacao_gado) DO NOTHING;

INSERT INTO velta_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (7101, 'CARC-BOI', 'Carcaça de Boi'), (7102, 'CARC-VACA', 'Carcaça de Vaca'),
       (7103, 'CARC-NOV', 'Carcaça de Novilha'), (7104, 'CARC-NOVP', 'Carcaça de Novilho Precoce')
ON CONFLICT (sequencial_produto) DO NOTHING;
UPDATE velta_pec.especie_gado SET sequencial_produto = CASE id_especie_gado
    WHEN 7001 THEN 7101 WHEN 7002 THEN 7102 WHEN 7003 THEN 7103 WHEN 7004 THEN 7104
    WHEN 1 THEN 7101 WHEN 2 THEN 7102 WHEN 3 THEN 7103 WHEN 4 THEN 7104 END;

UPDATE velta_pec.qualidade_carcaca SET id_classificacao = id_qualidade_carcaca;
UPDATE velta_pec.classificacao_pesagem SET peso_inicial = 0, peso_final = 9999, ativo = 1
 WHERE id_classificacao_pesagem BETWEEN 7001 AND 7004;

INSERT INTO velta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao)
VALUES (7101, 'HEMATOMA', 'Hematoma'), (7102, 'CONTUSAO', 'Contusão'), (7103, 'FRATURA', 'Fratura')
ON CONFLICT DO NOTHING;

INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, visib_curral, visib_calha, ativo,
                                               resultado_classificacao, visib_enderecamento)
VALUES ('CAMARA', 'CM', 'Câmara de destino mais exigente', 0, 0, 1, 'NE', 1)
ON CONFLICT (codigo) DO NOTHING;
INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)
SELECT d.id_destino_abate, 'CAMARA', 1 FROM velta_pec.destino_abate d WHERE d.sigla IN ('UE', 'CHI', 'LTE')
ON CONFLICT DO NOTHING;

-- Chambers and addresses.
INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao)
VALUES (7101, 1, 'Câmaras de Resfriamento');
INSERT INTO velta_mat.camara (id_camara, codigo_almoxarifado, numero, descricao, capacidade, sequencia_armazenagem)
VALUES (7101, 7101, 1, 'Resfriamento Exportação', 200, 1), (7102, 7101, 2, 'Resfriamento Mercado Interno', 200, 2);
INSERT INTO velta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
    busca, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, situacao)
SELECT 7100 + n, 'C01-TRILHO-' || lpad(n::text, 2, '0'), 7101, 7101, 'C01T' || n, 'C', 40, 'C', 1, 'L'
  FROM generate_series(1, 5) n
UNION ALL
SELECT 7110 + n, 'C02-TRILHO-' || lpad(n::text, 2, '0'), 7102, 7101, 'C02T' || n, 'C', 40, 'C', 1, 'L'
  FROM generate_series(1, 4) n
UNION ALL
SELECT 7120, 'C02-PALETES', 7102, 7101, 'C02P', 'C', 20, 'P', 1, 'L'
UNION ALL
SELECT 7121, 'C02-TRILHO-MANUT', 7102, 7101, 'C02M', 'C', 40, 'C', 1, 'B';
INSERT INTO velta_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao)
VALUES (7101, 'Manutenção do trilho'), (7102, 'Higienização');
INSERT INTO velta_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, tipo, data, usuario, observacao,
                                                   id_motivo_bloqueio_endereco)
VALUES (7121, 'B', current_date - 1 + time '18:00', 'OPERADOR', 'Roldanas trocadas', 7101);
INSERT INTO velta_pec.historico_abertura_camara (id_camara, data_abate, liberada)
VALUES (7101, current_date - 1, 1), (7102, current_date - 1, 1);

-- One weighing per head of today's lots at the line scale.
INSERT INTO velta_pec.carcaca_pesagem (id_lote_abate, nome_terminal, peso1, peso2, data_pesagem)
SELECT lc.id_lote_abate, 'PESAGEM-CLASSIF-01',
       round((110 + 40 * random())::numeric, 1), round((110 + 40 * random())::numeric, 1),
       current_date + time '07:00' + n * interval '40 seconds'
  FROM (SELECT id_lote_abate, sum(quantidade) AS cabecas FROM velta_pec.lote_abate_curral
         WHERE id_lote_abate IN (SELECT id_lote_abate FROM velta_pec.lote_abate
                                  WHERE codigo_empresa = 1 AND data = current_date)
         GROUP BY id_lote_abate) lc
 CROSS JOIN LATERAL generate_series(1, lc.cabecas::integer) n
 ORDER BY lc.id_lote_abate, n;

-- The station: keyboard-wedge reader, one printer writing to a file.
UPDATE velta_pcp.parametro_balanca
   SET tipo_leitor = 'L', terminal_sem_porta_serial = 0, qtde_impressoras_estacao = 1,
       porta_impressora_1 = '/tmp/velta-etiquetas-classificacao.prn', porta_impressora_2 = NULL
 WHERE estacao = 'CLASSIF-FINAL-01' AND codigo_empresa = 1;

UPDATE velta_rh.funcionario SET permite_digit_manual_cracha = 1 WHERE usuario = 'operador';

UPDATE velta_pec.parametros SET
    layout_etiqueta_classificacao = 1, quantidade_etiquetas = 1, utiliza_end_class_final = 1,
    modo_classificacao_final = 0, solicita_senha_class_final = 1, manter_foco_class_final = 0,
    informar_idade_classif_final = 1, local_imp_etq_rastreabilidade = 0, utiliza_etiquetas_simultaneas = 0,
    utiliza_apontamento_ocorrencia = 1, utiliza_desclassificacao_banda = 0, valida_destino_camara = 1,
    valida_classif_final_banda = 0, confirmar_genero_clas_final = 0, utiliza_class_auto_carcaca = 0,
    id_api_class_auto_carcaca = 2, utiliza_tolerancia_descl_idade = 1, tolerancia_mes = 2
 WHERE codigo_empresa = 1;
