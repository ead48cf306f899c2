-- The chamber of an address: number and name, capacity and the records of the date addressed to
-- any of its addresses (side A; with separate sides side B too, the sum halved).
SELECT c.numero || ' - ' || c.descricao AS camara, c.capacidade,
       CASE WHEN :separadas = 1
            THEN ((SELECT count(*) FROM velta_pec.registro_abate r
                     JOIN velta_mat.endereco_almoxarifado e2 ON e2.id_endereco_almoxarifado = r.id_endereco_almoxarifado
                    WHERE e2.id_camara = c.id_camara AND r.data_abate = :data_abate)
                + (SELECT count(*) FROM velta_pec.registro_abate r
                     JOIN velta_mat.endereco_almoxarifado e2 ON e2.id_endereco_almoxarifado = r.id_endereco_almoxarifado_b
                    WHERE e2.id_camara = c.id_camara AND r.data_abate = :data_abate)) / 2
            ELSE (SELECT count(*) FROM velta_pec.registro_abate r
                    JOIN velta_mat.endereco_almoxarifado e2 ON e2.id_endereco_almoxarifado = r.id_endereco_almoxarifado
                   WHERE e2.id_camara = c.id_camara AND r.data_abate = :data_abate)
       END AS enderecado
  FROM velta_mat.endereco_almoxarifado e
  JOIN velta_mat.camara c ON c.id_camara = e.id_camara
 WHERE e.id_endereco_almoxarifado = :endereco
