-- The carcass's rows (same first four badge characters, date and company) marked as printed.
UPDATE velta_pec.registro_abate r
   SET imprimiu = 1,
       procedencia_impressao = r.procedencia_final,
       procedencia_impressao_b = r.procedencia_final_b
 WHERE substr(r.cracha, 1, 4) = substr(:cracha, 1, 4) AND r.data_abate = :data_abate
   AND r.codigo_empresa = :empresa
