-- Classification master data: reasons numbered and the system's own marked internal, the
-- destinations' typification, slaughter destinations, products and a release in quartering.

UPDATE velta_pec.motivo_desclassificacao SET interno = 1
 WHERE codigo IN ('B#D.I.A.', 'S#D.I.A.', 'I#D.I.A.', 'R#D.I.A.', 'S#RECEB', 'AB', 'PH');
UPDATE velta_pec.motivo_desclassificacao m
   SET numero = n.numero
  FROM (SELECT codigo, (SELECT coalesce(max(numero), 0) FROM velta_pec.motivo_desclassificacao)
                       + row_number() OVER (ORDER BY codigo) AS numero
          FROM velta_pec.motivo_desclassificacao WHERE numero IS NULL) n
 WHERE m.codigo = n.codigo;
UPDATE velta_pec.motivo_desclassificacao
   SET visib_cronologia = 1, visib_dif = 1, visib_classfinal = 1, visib_ph = 1, visib_camara = 1,
       visib_quarteio = 1
 WHERE codigo = 'CONTUS';
UPDATE velta_pec.motivo_desclassificacao SET visib_curral = 1 WHERE codigo = 'CONTUS';

INSERT INTO velta_pec.tipificacao_gado (id_tipificacao_gado, descricao, ativo, condenacao)
VALUES (1, 'Exportação', 1, 0), (2, 'Mercado Interno', 1, 0), (3, 'Condenado', 1, 1)
ON CONFLICT DO NOTHING;

INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade, tipo_destino)
VALUES (1201, 'EXP', 'Exportação', NULL, 'D'), (1202, 'MIN', 'Mercado Interno', NULL, 'D'),
       (1203, 'CONS', 'Conserva', NULL, 'D')
ON CONFLICT DO NOTHING;

INSERT INTO velta_ven.produto (sequencial_produto, codigo_produto, descricao)
VALUES (1201, '10101', 'TRASEIRO ESPECIAL'), (1202, '10102', 'DIANTEIRO'), (1203, '10103', 'PONTA DE AGULHA'),
       (1204, '10201', 'TRASEIRO SERROTE')
ON CONFLICT DO NOTHING;

INSERT INTO velta_pec.motivo_desclass_quarteio (sigla_motivo_desclassificacao, sequencial_produto)
SELECT 'HEMAT', sequencial_produto FROM velta_ven.produto WHERE codigo_produto IN ('10102', '10103')
ON CONFLICT DO NOTHING;
