-- The DIA of the lot with the record's number (whole, or its characters 10 to 15), with the age
-- class of its age in months.
SELECT d.id_dia, d.numero_dia, d.sexo, d.id_raca,
       coalesce(d.idade_meses,
                (extract(year FROM age(current_date, d.data_nascimento)) * 12
                 + extract(month FROM age(current_date, d.data_nascimento)))) AS idade_meses,
       (SELECT max(i.id_idade) FROM velta_pec.idade i
         WHERE coalesce(d.idade_meses,
                        (extract(year FROM age(current_date, d.data_nascimento)) * 12
                         + extract(month FROM age(current_date, d.data_nascimento))))
               BETWEEN i.meses_inicio AND i.meses_fim) AS id_idade
  FROM velta_pec.dia d
  JOIN velta_pec.gta g ON g.id_gta = d.id_gta
 WHERE (d.numero_dia = :numero OR substr(d.numero_dia, 10, 6) = :numero)
   AND (g.id_lote_abate = CAST(:lote AS integer)
        OR g.id_gta IN (SELECT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i))
 LIMIT 1
