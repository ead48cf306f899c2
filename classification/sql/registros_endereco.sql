-- The sides stored at the address on the date, and the record being classified with its side,
-- in record order.
SELECT id_registro_abate, banda FROM (
    SELECT r.id_registro_abate, 'A' AS banda FROM velta_pec.registro_abate r
     WHERE r.id_endereco_almoxarifado = :endereco AND r.data_abate = :data_abate
       AND r.id_registro_abate <> :id
    UNION
    SELECT r.id_registro_abate, 'B' FROM velta_pec.registro_abate r
     WHERE r.id_endereco_almoxarifado_b = :endereco AND r.data_abate = :data_abate
       AND r.id_registro_abate <> :id
    UNION
    SELECT CAST(:id AS numeric), CAST(:banda AS varchar)
) t ORDER BY id_registro_abate, banda
