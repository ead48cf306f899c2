-- The highest slaughter sequence of the date whose labels were printed (0: none), of the company
-- when the sequences are numbered per company.
SELECT coalesce(max(sequencia_abate), 0)
  FROM velta_pec.registro_abate
 WHERE data_abate = :data_abate AND imprimiu = 1
   AND (CAST(:tipo AS varchar) <> 'E' OR codigo_empresa = :empresa)
