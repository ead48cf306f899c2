-- A correlation whose record was never committed, noted under the correlation's identifier.
SELECT velta_mat.pkg_integracao_log__inserir_log_ecotrace(
         rc.id_integracao_recurso, :datahora, :identificador,
         rc.id_integracao_recurso, 'Registro Removido', NULL, NULL, :mensagem)
  FROM velta_mat.integracao_api a
  LEFT JOIN velta_mat.integracao_recurso rc
         ON rc.id_integracao_api = a.id_integracao_api
        AND rc.nome_recurso = 'EnviaCorrelacionamentoAbate'
 WHERE a.id_integracao_api = (SELECT min(x.id_integracao_api)
                                FROM velta_mat.integracao_api x
                               WHERE x.nome = 'ECOTRACE')
