-- Companies, employees and the configuration row.

INSERT INTO velta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_sif,
                               cidade, uf, logotipo)
VALUES (1, 'Frigosul Alimentos S.A.', 'Frigosul Matriz', '12.345.678/0001-95', '1234',
        'Campo Grande', 'MS', decode(:'logotipo', 'base64')),
       (2, 'Frigosul Alimentos S.A. - Filial Norte', 'Frigosul Norte', '12.345.678/0002-76', '2345',
        'Araguaína', 'TO', NULL),
       (3, 'Carnes do Vale Ltda.', 'Carnes do Vale', '98.765.432/0001-98', '3456',
        'Rio Verde', 'GO', NULL);

INSERT INTO velta_rh.funcionario (usuario, nome, no_insert, no_update, no_delete)
VALUES ('operador', 'Operador da Linha', NULL, NULL, NULL),
       ('consulta', 'Usuário de Consulta', 1, 1, 1),
       ('supervisor', 'Supervisor da Rastreabilidade', NULL, NULL, 1);

INSERT INTO velta_rh.funcionario_empresa (usuario, codigo_empresa)
VALUES ('consulta', 1), ('consulta', 2);

INSERT INTO velta.config_velta DEFAULT VALUES;
