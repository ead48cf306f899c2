SELECT r.id_registro_abate, r.sequencia_abate, la.sequencia AS sequencia_lote, r.numero_brinco,
       coalesce(nullif(btrim(r.procedencia_calha), ''), d.sigla, '') AS habilitacao,
       i.descricao AS idade, r.sexo
  FROM velta_pec.registro_abate r
  LEFT JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
  LEFT JOIN velta_pec.idade i ON i.id_idade = r.id_idade
 WHERE r.codigo_empresa = :empresa
   AND r.data_abate >= CAST(:data AS date) AND r.data_abate < CAST(:data AS date) + 1
 ORDER BY r.id_registro_abate DESC
