-- Active reasons visible at addressing that disqualify for a destination of the priority and for
-- no destination of a higher priority.
SELECT DISTINCT m.codigo, left(m.descricao, 20) AS descricao, d.sigla AS destino
  FROM velta_pec.motivo_desclassificacao m
  JOIN velta_pec.destino_abate_motivo dm ON dm.codigo_motivo = m.codigo AND dm.desclassifica = 1
  JOIN velta_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate
 WHERE coalesce(m.ativo, 1) = 1 AND m.visib_enderecamento = 1 AND d.prioridade = :prioridade
   AND NOT EXISTS (SELECT 1 FROM velta_pec.destino_abate_motivo dm2
                     JOIN velta_pec.destino_abate d2 ON d2.id_destino_abate = dm2.id_destino_abate
                    WHERE dm2.codigo_motivo = m.codigo AND dm2.desclassifica = 1
                      AND d2.prioridade > :prioridade)
 ORDER BY m.codigo
