-- Sequence changes of the records of one company and day: day-wide reorganisations
-- (reorganizar = 1) or record by record (0).
SELECT la.sequencia,
       ent.nome AS pecuarista,
       p.descricao AS propriedade_rural,
       h.sequencia_abate_atual,
       h.sequencia_abate_anterior,
       r.id_dia,
       r.numero_brinco,
       h.usuario_alteracao,
       h.data_alteracao,
       la.data AS data_abate
  FROM velta_pec.historico_seq_registro_abate h
  JOIN velta_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
  LEFT JOIN velta_ven.entidade ent ON ent.id_entidade = o.id_entidade_proprietario
 WHERE la.data = CAST(:data AS timestamp)
   AND r.codigo_empresa = CAST(:empresa AS integer)
   AND h.reorganizar_sequencia = CAST(:reorganizar AS integer)
 ORDER BY la.sequencia, h.sequencia_abate_atual, h.data_alteracao DESC
