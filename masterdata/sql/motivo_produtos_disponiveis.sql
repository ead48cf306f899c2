SELECT p.codigo_produto AS "Código", p.descricao AS "Descrição"
  FROM velta_ven.produto p
 WHERE NOT EXISTS (SELECT 1 FROM velta_pec.motivo_desclass_quarteio q
                    WHERE q.sequencial_produto = p.sequencial_produto
                      AND q.sigla_motivo_desclassificacao = :sigla)
 ORDER BY p.codigo_produto
