-- A rule that was not there when the reason was opened: inserted with a key of its own, or, when
-- another session wrote the same destination meanwhile, that row updated.
INSERT INTO velta_pec.destino_abate_motivo
       (id_destino_abate, codigo_motivo, desclassifica, desclassificacao_lote, resultado_classificacao)
VALUES (:destino, :sigla, :desclassifica, :lote, coalesce(:resultado, 'NE'))
ON CONFLICT (id_destino_abate, codigo_motivo) DO UPDATE
   SET desclassifica = excluded.desclassifica,
       desclassificacao_lote = excluded.desclassificacao_lote,
       resultado_classificacao = coalesce(:resultado, velta_pec.destino_abate_motivo.resultado_classificacao)
