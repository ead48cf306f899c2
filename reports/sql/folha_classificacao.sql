-- The four lists of the classification code sheet: genus (1), destination (2), quality (3) and
-- carcass typing (4), each code the kind's digit, a blank and the key in four digits. A key the
-- four digits cannot hold gets no code: the sheet warns instead of printing a wrong one.
SELECT 'G' AS lista, id_especie_gado AS chave, descricao,
       CASE WHEN id_especie_gado BETWEEN 0 AND 9999 THEN trim('1' || to_char(id_especie_gado, '0000')) END AS cod_barra
  FROM velta_pec.especie_gado
UNION ALL
SELECT 'D', id_tipificacao_gado, descricao,
       CASE WHEN id_tipificacao_gado BETWEEN 0 AND 9999 THEN trim('2' || to_char(id_tipificacao_gado, '0000')) END
  FROM velta_pec.tipificacao_gado
UNION ALL
SELECT 'T', id_tipificacao_carcaca, descricao,
       CASE WHEN id_tipificacao_carcaca BETWEEN 0 AND 9999 THEN trim('4' || to_char(id_tipificacao_carcaca, '0000')) END
  FROM velta_pec.tipificacao_carcaca
UNION ALL
SELECT 'Q', id_qualidade_carcaca, descricao,
       CASE WHEN id_qualidade_carcaca BETWEEN 0 AND 9999 THEN trim('3' || to_char(id_qualidade_carcaca, '0000')) END
  FROM velta_pec.qualidade_carcaca
 ORDER BY 1, 2
