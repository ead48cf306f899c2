-- The corral checkpoint and the identification station of company 1 ready from the launcher:
-- lot 1 of tomorrow's schedule (UE, 12 heads in pen C28) arrived today and waits in the pens to be
-- read at the corral; lots 12 (UE, 10 heads in pen C26, traced) and 13 (MI, 5 heads in pen C27,
-- not traced) of today wait for the identification station.

INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         id_entidade_proprietario, id_propriedade_rural)
VALUES (7701, 1, 2, current_date - 2, 7001, 7001), (7702, 1, 2, current_date - 1, 7003, 7003),
       (7703, 1, 2, current_date - 1, 7004, 7004);
INSERT INTO velta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
                                              quantidade)
VALUES (7701, 7701, 7001, 10), (7702, 7702, 7001, 5), (7703, 7703, 7001, 8), (7704, 7703, 7002, 4);

INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
SELECT l.id, 1, current_date + l.dia, l.seq, l.ordem, d.id_destino_abate, l.rastreado
  FROM (VALUES (7701, 0, 12, 7701, 'UE', 1), (7702, 0, 13, 7702, 'MI', 0), (7703, 1, 1, 7703, 'UE', 1))
       l(id, dia, seq, ordem, sigla, rastreado)
  JOIN velta_pec.destino_abate d ON d.sigla = l.sigla;
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)
VALUES (7701, 26, 10, 'C'), (7702, 27, 5, 'C'), (7703, 28, 12, 'C');

INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa2_m, faixa3_m, faixa2_f, faixa3_f)
VALUES (7701, '770001', 'B', 'MS', 4, 6, 0, 0), (7703, '770003', 'B', 'MS', 5, 3, 2, 2);

INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                        uf_placa, id_propriedade_rural, id_entidade_pecuarista)
VALUES (7701, 7701, current_date - 1 + time '09:15:00', 'HQX4521', 'MS', 7001, 7001),
       (7702, 7702, current_date - 1 + time '14:40:00', 'OOK1290', 'MS', 7003, 7003),
       (7703, 7703, current_date + time '06:30:00', 'NRB7730', 'MS', 7004, 7004);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                             id_especie_gado, quantidade)
VALUES (7701, 7701, 7701, 26, 7001, 10), (7703, 7703, 7703, 28, 7001, 8), (7704, 7703, 7703, 28, 7002, 4);

-- DIAs (tags 105504 + 8 + GTA + animal): oxen of lot 12; oxen and cows of tomorrow's lot 1 with
-- age and breed (Nelore, every fourth Angus).
WITH gtas (id_gta, quantidade, machos) AS (VALUES (7701, 10, 10), (7703, 12, 8))
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca)
SELECT g.id_gta * 1000 + n,
       '105504' || lpad((800000000 + g.id_gta * 1000 + n)::text, 9, '0'),
       g.id_gta,
       CASE WHEN n <= g.machos THEN 'M' ELSE 'F' END,
       18 + n,
       CASE WHEN n % 4 = 0 THEN 2 ELSE 1 END
  FROM gtas g, generate_series(1, g.quantidade) n;
