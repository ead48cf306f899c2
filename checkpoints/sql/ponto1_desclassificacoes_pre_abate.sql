WITH motivos AS (
  SELECT h.codigo_motivo
    FROM velta_pec.dia d
    JOIN velta_pec.gta g ON g.id_gta = d.id_gta AND g.desclassificado = 1
    JOIN velta_pec.historico_anomalia_gta h ON h.id_gta = g.id_gta
   WHERE d.id_dia = :dia
  UNION
  SELECT h.codigo_motivo
    FROM velta_pec.dia d
    JOIN velta_pec.historico_anomalia_dia h ON h.id_dia = d.id_dia
   WHERE d.id_dia = :dia AND d.desclassificado = 1
     AND (h.id_lote_abate IS NULL OR h.id_lote_abate = :lote))
SELECT m.codigo, m.resultado_classificacao, m.descricao
  FROM motivos x
  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = x.codigo_motivo
  JOIN velta_pec.destino_abate_motivo dm
    ON dm.codigo_motivo = m.codigo AND dm.desclassifica = 1
  JOIN velta_pec.destino_abate da
    ON da.id_destino_abate = dm.id_destino_abate AND da.sigla = :destino
 ORDER BY m.codigo
