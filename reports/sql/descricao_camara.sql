-- The description beside a chamber's code: its description and number.
SELECT c.descricao || ' - ' || c.numero AS descricao
  FROM velta_mat.camara c
  JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
 WHERE c.id_camara = CAST(:CHAVE AS integer)
   AND velta.permissao_empresa(a.codigo_empresa) = 1
