SELECT codigo, descricao, numero, sigla, coalesce(interno, 0) AS interno, coalesce(ativo, 1) AS ativo,
       usuario_desativacao, data_desativacao,
       coalesce(visib_curral, 0) AS visib_curral, coalesce(visib_calha, 0) AS visib_calha,
       coalesce(visib_cronologia, 0) AS visib_cronologia, coalesce(visib_dif, 0) AS visib_dif,
       coalesce(visib_classfinal, 0) AS visib_classfinal, coalesce(visib_ph, 0) AS visib_ph,
       coalesce(visib_camara, 0) AS visib_camara, coalesce(visib_quarteio, 0) AS visib_quarteio,
       coalesce(visib_enderecamento, 0) AS visib_enderecamento
  FROM velta_pec.motivo_desclassificacao
 WHERE codigo = :sigla
