-- The habilitations (destinations of type 'P') for a habilitation code: the id first.
SELECT d.id_destino_abate AS "Código", d.sigla AS "Destino", d.descricao AS "Descrição"
  FROM velta_pec.destino_abate d
 WHERE d.tipo_destino = 'P' AND d.ativo = 1
 ORDER BY coalesce(d.prioridade, 99), d.sigla
