-- Purchase orders scheduled for today's slaughter on the day line (the slaughter notice): the
-- reception day's orders 1 to 6, the owners' postal codes, and an order whose owner has none
-- (left out of the notice).

UPDATE velta_ven.entidade SET cep = v.cep
  FROM (VALUES (1, '79000-000'), (2, '79600-000'), (3, '79400-000'), (4, '79500-000'),
               (5, '79200-000'), (6, '79000-000')) AS v(id, cep)
 WHERE id_entidade = v.id;

UPDATE velta_pec.ordem_compra_gado SET data_abate = current_date WHERE id_ordem_compra_gado BETWEEN 1 AND 6;
UPDATE velta_pec.ordem_compra_gado o SET id_propriedade_rural = p.id_propriedade_rural
  FROM velta_pec.propriedade_rural p
 WHERE o.id_ordem_compra_gado BETWEEN 1 AND 6 AND o.id_propriedade_rural IS NULL
   AND p.id_entidade = coalesce(o.id_entidade_proprietario, o.id_entidade_acessor);

INSERT INTO velta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade)
VALUES (9001, 1, 1, 38), (9002, 1, 2, 35), (9003, 2, 1, 28), (9004, 3, 1, 10), (9005, 3, 2, 12),
       (9006, 4, 1, 10), (9007, 5, 2, 12), (9008, 6, 1, 20), (9009, 6, 2, 15);
