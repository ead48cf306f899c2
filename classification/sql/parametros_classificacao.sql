-- The plant parameters of the final classification, with the label layout, the automatic
-- classification service and its default quality; the storage-plan flag of the production line of
-- any record of the company slaughtered in the last ten days.
SELECT p.layout_etiqueta_classificacao, coalesce(p.quantidade_etiquetas, 1) AS quantidade_etiquetas,
       p.utiliza_end_class_final, coalesce(p.informa_genero_primeiro_ponto, 0) AS informa_genero_primeiro_ponto,
       p.modo_classificacao_final, coalesce(l.ativo, 0) AS layout_ativo,
       coalesce(p.solicita_senha_class_final, 1) AS solicita_senha_class_final,
       coalesce(p.manter_foco_class_final, 1) AS manter_foco_class_final,
       p.informar_idade_classif_final, coalesce(p.tolerancia_mes, 0) AS tolerancia_mes,
       coalesce(p.utiliza_tolerancia_descl_idade, 0) AS utiliza_tolerancia_descl_idade,
       p.local_imp_etq_rastreabilidade, p.utiliza_etiquetas_simultaneas,
       p.imprimir_p1_traseiro, p.imprimir_p1_ponta_agulha, p.imprimir_p1_dianteiro,
       p.imprimir_p2_traseiro, p.imprimir_p2_ponta_agulha, p.imprimir_p2_dianteiro,
       p.utiliza_apontamento_ocorrencia, coalesce(p.ponto_desclass_cronologia, '') AS ponto_desclass_cronologia,
       p.utiliza_desclassificacao_banda, p.valida_destino_camara, p.valida_classif_final_banda,
       p.confirmar_genero_clas_final, p.utiliza_class_auto_carcaca, p.id_api_class_auto_carcaca,
       coalesce(a.nome, '') AS desc_api_class_auto_carcaca,
       coalesce(p.metodo_identifica_animal_abate, '') AS metodo_identifica_animal_abate,
       p.id_qualidade_carcaca_ia, coalesce(q.descricao, '') AS descr_qual_padrao_carcaca,
       coalesce((SELECT lp.utiliza_plano_armazenagem
                   FROM velta_pec.registro_abate r
                   JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
                   JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
                   JOIN velta_pcp.linha_producao lp ON lp.id_linha_producao = oc.id_linha_producao
                  WHERE r.codigo_empresa = p.codigo_empresa AND r.data_abate >= CAST(:data_abate AS timestamp) - interval '10 days'
                  LIMIT 1), 0) AS utiliza_plano_armazenagem
  FROM velta_pec.parametros p
  LEFT JOIN velta_ven.layout_exp l ON l.id_layout_exp = p.layout_etiqueta_classificacao
  LEFT JOIN velta_mat.integracao_api a ON a.id_integracao_api = p.id_api_class_auto_carcaca
  LEFT JOIN velta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = p.id_qualidade_carcaca_ia
 WHERE p.codigo_empresa = :empresa
