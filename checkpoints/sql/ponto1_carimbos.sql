SELECT min(r.id_recebimento_gado) AS id, e.carimbo_recepcao AS descricao,
       NULL::integer AS codigo
  FROM velta_pec.recebimento_gado r
  JOIN velta_fro.equipamento e ON e.codigo_equipamento = r.equipamento_codigo
 WHERE e.carimbo_recepcao IS NOT NULL
   AND EXISTS (SELECT 1 FROM velta_pec.item_recebimento_gado i
                 JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i.id_curral
                WHERE i.id_recebimento_gado = r.id_recebimento_gado
                  AND lc.id_lote_abate = :lote)
 GROUP BY e.carimbo_recepcao ORDER BY e.carimbo_recepcao
