-- Ear-tag maintenance: the supervisors may correct, reorganise and relabel; the destinations a
-- half carcass can be given (one of them a condemnation for abscess, one inactive). Yesterday's
-- slaughter of company 1 is closed: three traced lots whose records the line numbered out of lot
-- order (the third lot came first), with DIAs on their own GTAs, one weighed carcass, and a tag
-- that differs from its DIA, ready to be reorganised and corrected (no age class: the
-- age bands stay free to be replaced). Today's lots are still being
-- slaughtered, so the screen opens on today with its warning.

UPDATE velta_rh.funcionario SET visualiza_rastreabilidade = 1, permite_reorganizar_seq_abate = 1,
                                permite_imp_etq_man_brinco = 1
 WHERE usuario IN ('operador', 'supervisor');
UPDATE velta_rh.funcionario SET visualiza_rastreabilidade = 0, permite_reorganizar_seq_abate = 0,
                                permite_imp_etq_man_brinco = 0
 WHERE usuario = 'consulta';

INSERT INTO velta_pec.parametro_ordem_compra_gado (codigo_empresa, acerto_por_idade_animal)
VALUES (1, 1), (2, 0) ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO velta_pec.tipificacao_gado (id_tipificacao_gado, descricao, ativo, condenacao, motivo_desclassificacao)
VALUES (1, 'Exportação', 1, 0, NULL), (2, 'Mercado Interno', 1, 0, NULL),
       (3, 'Condenado - Abscesso', 1, 1, 'AB'), (4, 'Conserva (inativo)', 0, 0, NULL)
ON CONFLICT (id_tipificacao_gado) DO NOTHING;

INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
VALUES (11001, 1, 1, current_date - 3, 1, 1), (11002, 1, 1, current_date - 3, 3, 3),
       (11003, 1, 1, current_date - 3, 5, 5);
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado, data_encerramento, usuario_encerramento)
SELECT 11000 + n, 1, current_date - 1, n, 11000 + n, d.id_destino_abate, 1,
       current_date - 1 + time '18:30', 'SUPERVISOR'
  FROM generate_series(1, 3) n, velta_pec.destino_abate d
 WHERE d.sigla = 'UE';
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa3_m, faixa3_f, id_lote_abate)
SELECT 11000 + n, '1100' || n, '', 'MS', 3, 1, 11000 + n FROM generate_series(1, 3) n;
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca)
SELECT (11000 + l) * 1000 + a, '105500' || lpad(((11000 + l) * 1000 + a)::text, 9, '0'), 11000 + l,
       CASE WHEN a <= 3 THEN 'M' ELSE 'F' END, 30, 1
  FROM generate_series(1, 3) l, generate_series(1, 4) a;

-- The third lot went first (1 to 4), then the first (5 to 8), then the second (9 to 12).
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, cracha, numero_brinco, id_dia, sexo, id_idade,
                                      id_raca, id_especie, resultado_classificacao, id_tipificacao,
                                      procedencia_classfinal, ultimo_ponto_atualizado)
SELECT 11100000 + l * 10 + a, current_date - 1, 1, 11000 + l,
       (CASE l WHEN 3 THEN 0 WHEN 1 THEN 4 ELSE 8 END) + a,
       lpad(((CASE l WHEN 3 THEN 0 WHEN 1 THEN 4 ELSE 8 END) + a)::text, 4, '0'),
       d.numero_dia, d.id_dia, d.sexo, NULL, 1, CASE WHEN d.sexo = 'M' THEN 7001 ELSE 7002 END, 'EX', 1, 'UE', 'CAL'
  FROM generate_series(1, 3) l, generate_series(1, 4) a
  JOIN velta_pec.dia d ON true
 WHERE d.id_dia = (11000 + l) * 1000 + a;

-- A tag typed wrong at the line (the DIA is right): the supervisor corrects it.
UPDATE velta_pec.registro_abate SET numero_brinco = '105500011001099', resultado_classificacao = 'NE',
                                    motivo_desclassificacao = 'B#D.I.A.'
 WHERE id_registro_abate = 11100012;
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao, motivo_desclassificacao,
                                          ponto_controle, banda, manual)
VALUES (11100012, 'NE', 'B#D.I.A.', 'CAL', 'AB', 0);

-- The first carcass of the first lot is weighed: it cannot be deleted here.
INSERT INTO velta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2, id_tipificacao_gado)
VALUES (11100011, 11001, 131.4, 129.8, 1);
UPDATE velta_pec.registro_abate SET id_carcaca_pesagem = 11100011 WHERE id_registro_abate = 11100011;
