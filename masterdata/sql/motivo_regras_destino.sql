-- One row per active destination of a kind ("P" origins by priority, "D" slaughter destinations by
-- code), with the reason's rule for it when there is one.
SELECT d.id_destino_abate,
       d.sigla || ' - ' || d.descricao AS descricao,
       d.prioridade,
       m.id_destino_abate_motivo,
       coalesce(m.desclassifica, 0) AS desclassifica,
       coalesce(m.desclassificacao_lote, 0) AS desclassificacao_lote,
       coalesce(m.resultado_classificacao, 'NE') AS resultado_classificacao
  FROM velta_pec.destino_abate d
  LEFT JOIN velta_pec.destino_abate_motivo m
    ON m.id_destino_abate = d.id_destino_abate AND m.codigo_motivo = :sigla
 WHERE d.tipo_destino = :tipo
   AND coalesce(d.ativo, 1) = 1
 ORDER BY CASE WHEN :tipo = 'P' THEN d.prioridade END, d.sigla
