-- One row per classified side of the date with the station's DIF flag, newest first: whole
-- carcasses not weighed (side "AB"); with separate sides, side A of records whose weighing has no
-- first weight and side B of records whose weighing has no second weight.
SELECT * FROM (
    SELECT r.id_registro_abate, r.sequencia_abate, 'AB' AS banda, r.data_classificacao AS quando,
           to_char(r.data_classificacao, 'HH24:MI:SS') AS hora, coalesce(d.sigla, '') AS habilitacao
      FROM velta_pec.registro_abate r
      LEFT JOIN velta_pec.destino_abate d ON d.sigla = r.procedencia_classfinal
     WHERE :separadas = 0 AND r.data_abate = :data_abate AND r.codigo_empresa = :empresa
       AND r.classificado = 1 AND r.id_carcaca_pesagem IS NULL
       AND coalesce(r.classificado_dif, 0) = :dif
    UNION ALL
    SELECT r.id_registro_abate, r.sequencia_abate, 'A', r.data_classificacao,
           to_char(r.data_classificacao, 'HH24:MI:SS'), coalesce(d.sigla, '')
      FROM velta_pec.registro_abate r
      LEFT JOIN velta_pec.carcaca_pesagem p ON p.id_carcaca_pesagem = r.id_carcaca_pesagem
      LEFT JOIN velta_pec.destino_abate d ON d.sigla = r.procedencia_classfinal
     WHERE :separadas = 1 AND r.data_abate = :data_abate AND r.codigo_empresa = :empresa
       AND r.classificado = 1 AND coalesce(p.peso1, 0) = 0
       AND coalesce(r.classificado_dif, 0) = :dif
    UNION ALL
    SELECT r.id_registro_abate, r.sequencia_abate, 'B', r.data_class_banda_b,
           to_char(r.data_class_banda_b, 'HH24:MI:SS'), coalesce(d.sigla, '')
      FROM velta_pec.registro_abate r
      LEFT JOIN velta_pec.carcaca_pesagem p ON p.id_carcaca_pesagem = r.id_carcaca_pesagem
      LEFT JOIN velta_pec.destino_abate d ON d.sigla = coalesce(r.procedencia_classfinal_b, r.procedencia_classfinal)
     WHERE :separadas = 1 AND r.data_abate = :data_abate AND r.codigo_empresa = :empresa
       AND r.classificado_banda_b = 1 AND coalesce(p.peso2, 0) = 0
       AND coalesce(r.classificado_dif_banda_b, r.classificado_dif, 0) = :dif
) t
 ORDER BY quando DESC NULLS LAST, sequencia_abate DESC
 LIMIT :limite
