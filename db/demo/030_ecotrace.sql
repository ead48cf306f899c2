-- EcoTrace accounts pointed at the loopback simulator (tools/ecotrace-sim). The psql variables
-- come from velta-db: chave_integracao (the deployment key), senha_ecotrace (the simulator
-- account's password) and ecotrace_url (the simulator's address).

INSERT INTO velta_mat.integracao_api (id_integracao_api, nome, usuario, senha, url)
VALUES (1, 'ECOTRACE', 'rastreabilidade@frigosul.com.br',
        velta_mat.cifra_senha_integracao(:'senha_ecotrace', :'chave_integracao'), :'ecotrace_url'),
       (2, 'CLASSIFICACAO_AUTOMATICA', 'rastreabilidade@frigosul.com.br',
        velta_mat.cifra_senha_integracao(:'senha_ecotrace', :'chave_integracao'), :'ecotrace_url');

INSERT INTO velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,
                                          stored_procedure)
SELECT row_number() OVER (ORDER BY r.ordem), 1, r.nome, :'ecotrace_url' || '/Ecotrace/' || r.nome
  FROM (VALUES (1, 'EnviaCorrelacionamentoAbate'), (2, 'EnviaClassificacaoAbate'),
               (3, 'AtualizaPesoResgate'), (4, 'SolicitaCodigoBarras'), (5, 'EscalaAbate'),
               (6, 'CancelaPeso'), (7, 'CancelaPesoMorto'), (8, 'AtualizaPeso')) r (ordem, nome);

INSERT INTO velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,
                                          stored_procedure)
VALUES (9, 2, 'ConsultaSequencial', '/api/carcacas/consulta-sequencial');
