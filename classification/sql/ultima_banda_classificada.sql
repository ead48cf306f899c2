-- The newest classified side of the date with the station's DIF flag: side B when side B was
-- classified after side A, else side A.
SELECT r.sequencia_abate,
       CASE WHEN r.data_class_banda_b IS NOT NULL
                 AND (r.data_classificacao IS NULL OR r.data_class_banda_b >= r.data_classificacao)
                 AND r.ultima_banda_classificada = 'B'
            THEN 'B' ELSE 'A' END AS banda
  FROM velta_pec.registro_abate r
 WHERE r.data_abate = :data_abate AND r.codigo_empresa = :empresa
   AND (r.classificado = 1 OR r.classificado_banda_b = 1)
   AND coalesce(r.classificado_dif, r.classificado_dif_banda_b, 0) = :dif
 ORDER BY greatest(r.data_classificacao, r.data_class_banda_b) DESC NULLS LAST,
          r.sequencia_classificacao DESC NULLS LAST, r.id_registro_abate DESC
 LIMIT 1
