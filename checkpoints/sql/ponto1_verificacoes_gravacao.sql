-- What the write reads behind the day's numbering lock, in one round trip: whether the lot
-- already holds as many records (any date) as heads; the sequence of a record of the date that
-- already carries the DIA; the highest sequence of the date, of the company or, with company 0,
-- of every company; and the new record's id.
SELECT (SELECT c.cabecas > 0 AND (SELECT count(*) FROM velta_pec.registro_abate r
                                   WHERE r.id_lote_abate = :lote) >= c.cabecas
          FROM (SELECT coalesce(sum(lc.quantidade), 0) AS cabecas
                  FROM velta_pec.lote_abate_curral lc WHERE lc.id_lote_abate = :lote) c)
         AS lote_completo,
       (SELECT r.sequencia_abate FROM velta_pec.registro_abate r
         WHERE r.data_abate = :data AND r.id_dia = :dia
         ORDER BY r.sequencia_abate LIMIT 1) AS sequencia_do_dia,
       (SELECT max(r.sequencia_abate) FROM velta_pec.registro_abate r
         WHERE CAST(r.data_abate AS date) = :data
           AND (CAST(:empresa AS integer) = 0 OR r.codigo_empresa = CAST(:empresa AS integer)))
         AS maior_sequencia,
       nextval('velta_pec.sq_registro_abate') AS id
