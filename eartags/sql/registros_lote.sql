-- The slaughter records of a lot in slaughter order, with the descriptions the grid shows. The
-- grid's columns come first, in its order.
SELECT 0 AS etiqueta,
       r.sequencia_abate,
       coalesce(d.numero_dia, 'Sem DIA') AS numero_dia,
       r.numero_brinco,
       r.id_tipificacao,
       r.id_tipificacao_b,
       CASE WHEN r.resultado_classificacao = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END AS situacao,
       r.sexo,
       r.id_idade,
       r.id_raca,
       r.id_registro_abate,
       r.id_lote_abate,
       r.codigo_empresa,
       r.data_abate,
       r.cracha,
       r.id_dia,
       r.numero_brinco AS brinco,
       i.codigo_idade,
       i.descricao AS descricao_idade,
       rc.descricao AS descricao_raca,
       t.descricao AS descricao_tipificacao,
       r.resultado_classificacao,
       r.motivo_desclassificacao,
       r.manual,
       r.ultimo_ponto_atualizado,
       r.procedencia_classfinal,
       r.procedencia_classfinal_b,
       coalesce(r.id_carcaca_pesagem, 0) AS id_carcaca_pesagem,
       r.id_especie,
       coalesce(r.imprimiu, 0) AS imprimiu,
       la.id_ordem_compra_gado,
       count(*) OVER () AS total_abatido
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  LEFT JOIN velta_pec.dia d ON d.id_dia = r.id_dia
  LEFT JOIN velta_pec.idade i ON i.id_idade = r.id_idade
  LEFT JOIN velta_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.id_tipificacao
  LEFT JOIN velta_pec.raca rc ON rc.id_raca = r.id_raca
 WHERE r.id_lote_abate = CAST(:id_lote_abate AS integer)
 ORDER BY r.sequencia_abate, r.id_registro_abate
