-- The lists of the sex, age and breed code sheet: the two fixed sexes, the age bands by their
-- code ("I") and the breeds by theirs ("R"); a code the four digits cannot hold gets none.
SELECT 'S' AS lista, 1 AS ordem, 'MACHO' AS descricao, 'S 0001' AS cod_barra
UNION ALL
SELECT 'S', 2, 'FÊMEA', 'S 0002'
UNION ALL
SELECT 'I', codigo_idade, descricao,
       CASE WHEN codigo_idade BETWEEN 0 AND 9999 THEN trim('I' || to_char(codigo_idade, '0000')) END
  FROM velta_pec.idade
UNION ALL
SELECT 'R', r.codigo_raca, r.descricao,
       CASE WHEN r.codigo_raca BETWEEN 0 AND 9999 THEN trim('R' || to_char(r.codigo_raca, '0000')) END
  FROM velta_pec.raca r
 ORDER BY 1, 2
