-- The withdrawal, under the correlation's identifier so that the office finds both rows.
SELECT velta_mat.pkg_integracao_log__inserir_log_ecotrace(
         rc.id_integracao_recurso, :datahora,
         'Lote ' || la.id_ordem_compra_gado || '-' || la.sequencia
           || ' - Sequencial ' || r.sequencia_abate,
         rc.id_integracao_recurso, 'Registro Removido', NULL, NULL, :mensagem)
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  JOIN velta_mat.integracao_api a
    ON a.id_integracao_api = (SELECT min(x.id_integracao_api)
                                FROM velta_mat.integracao_api x
                               WHERE x.nome = 'ECOTRACE')
  LEFT JOIN velta_mat.integracao_recurso rc
         ON rc.id_integracao_api = a.id_integracao_api
        AND rc.nome_recurso = 'EnviaCorrelacionamentoAbate'
 WHERE r.id_registro_abate = :id
