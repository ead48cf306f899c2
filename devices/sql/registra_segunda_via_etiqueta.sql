-- One statement: the carcass's rows already printed get the second-copy marks; when there is
-- none, every row of the carcass gets the first-printing and the second-copy marks.
WITH impressas AS (
  UPDATE velta_pec.registro_abate r
     SET segunda_via = 1, usuario_segunda_via = :usuario,
         procedencia_imp_segunda_via = r.procedencia_final,
         procedencia_imp_segunda_via_b = r.procedencia_final_b,
         data_imp_segunda_via = localtimestamp(0)
   WHERE substr(r.cracha, 1, 4) = substr(:cracha, 1, 4) AND r.data_abate = :data_abate
     AND r.codigo_empresa = :empresa
     AND r.imprimiu = 1
  RETURNING 1)
UPDATE velta_pec.registro_abate r
   SET imprimiu = 1,
       procedencia_impressao = r.procedencia_final,
       procedencia_impressao_b = r.procedencia_final_b,
       segunda_via = 1, usuario_segunda_via = :usuario,
       procedencia_imp_segunda_via = r.procedencia_final,
       procedencia_imp_segunda_via_b = r.procedencia_final_b,
       data_imp_segunda_via = localtimestamp(0)
 WHERE substr(r.cracha, 1, 4) = substr(:cracha, 1, 4) AND r.data_abate = :data_abate
   AND r.codigo_empresa = :empresa
   AND NOT EXISTS (SELECT 1 FROM impressas)
