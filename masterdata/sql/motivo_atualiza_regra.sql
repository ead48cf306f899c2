-- A rule read when the reason was opened; an origin row also sets its result, a slaughter
-- destination row keeps the one stored.
UPDATE velta_pec.destino_abate_motivo
   SET id_destino_abate = :destino,
       codigo_motivo = :sigla,
       desclassifica = :desclassifica,
       desclassificacao_lote = :lote,
       resultado_classificacao = coalesce(:resultado, resultado_classificacao)
 WHERE id_destino_abate_motivo = :id
