-- The final classification after weighing for company 1 from the launcher
-- (Ex_F_ClassificacaoFinalPesagem at the station "CLASSIF-FINAL-01"): the line scale recorded the
-- classification with every weighing of today's lots (gender of the lot's first animal,
-- destination "Exportação", the first typing and quality, the first address of the export
-- chamber), so that each badge read (0007 to 0009 of lot 9, and every badge the first checkpoint
-- gives) takes its lot's next weighing and prints its labels.

UPDATE velta_pec.carcaca_pesagem p
   SET id_especie_gado = (SELECT r.id_especie FROM velta_pec.registro_abate r
                           WHERE r.id_lote_abate = p.id_lote_abate AND r.id_especie IS NOT NULL
                           ORDER BY r.sequencia_abate LIMIT 1),
       id_tipificacao_gado = 1,
       id_tipificacao_carcaca = (SELECT min(id_tipificacao_carcaca) FROM velta_pec.tipificacao_carcaca WHERE ativo = 1),
       id_qualidade_carcaca = (SELECT min(id_qualidade_carcaca) FROM velta_pec.qualidade_carcaca),
       id_endereco_almoxarifado = 7101,
       codigo_almoxarifado = 7101
 WHERE p.nome_terminal = 'PESAGEM-CLASSIF-01'
   AND p.id_lote_abate IN (SELECT id_lote_abate FROM velta_pec.lote_abate WHERE codigo_empresa = 1 AND data = current_date);
