-- The description beside a habilitation's id: "code - description".
SELECT d.sigla || ' - ' || d.descricao AS descricao
  FROM velta_pec.destino_abate d
 WHERE d.id_destino_abate = CAST(:CHAVE AS integer) AND d.tipo_destino = 'P'
