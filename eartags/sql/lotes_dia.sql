-- The slaughter lots of one company and day, in slaughter order. The four columns the grid shows
-- come first.
SELECT la.sequencia,
       left(velta_pec.pkg_lote_abate__nome_pecuarista(o.id_ordem_compra_gado), 200) AS pecuarista,
       left(velta_pec.pkg_lote_abate__propriedade_rural(o.id_ordem_compra_gado), 200) AS propriedade_rural,
       o.id_ordem_compra_gado,
       o.codigo_empresa,
       la.data,
       la.id_lote_abate,
       la.numero_lote,
       d.sigla AS sigla_procedencia,
       coalesce(d.exigencia_cronologia, 0) AS utiliza_cronologia,
       (SELECT sum(i.quantidade)
          FROM velta_pec.pkg_lote_abate__itens_recebidos(la.id_lote_abate) i
         WHERE la.rastreado = 1) AS total_recebido,
       la.id_destino_abate,
       CASE WHEN la.data_encerramento IS NOT NULL AND la.usuario_encerramento IS NOT NULL
            THEN 1 ELSE 0 END AS abate_encerrado
  FROM velta_pec.lote_abate la
  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
 WHERE o.codigo_empresa = CAST(:empresa AS integer)
   AND la.data = CAST(:data AS timestamp)
 ORDER BY la.sequencia
