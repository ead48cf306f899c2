-- Traced lots of the day whose slaughter is not closed yet: traced lots of the company's purchase
-- orders with animals received on a GTA.
SELECT count(DISTINCT la.id_lote_abate) AS quantidade
  FROM velta_pec.lote_abate la
  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
 WHERE la.rastreado = 1
   AND la.data = CAST(:data AS timestamp)
   AND o.codigo_empresa = CAST(:empresa AS integer)
   AND la.data_encerramento IS NULL
   AND EXISTS (SELECT 1 FROM velta_pec.pkg_lote_abate__itens_recebidos(la.id_lote_abate) i
                JOIN velta_pec.gta g ON g.id_gta = i.id_gta)
