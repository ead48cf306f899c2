-- Active addresses of the company's active chambers whose chamber still has room on the date,
-- in storage order; only chambers with no opening history but the date's, or released by their
-- newest opening record before the date.
SELECT e.id_endereco_almoxarifado AS id, e.descricao, c.id_camara AS codigo
  FROM velta_mat.endereco_almoxarifado e
  JOIN velta_mat.camara c ON c.id_camara = e.id_camara AND c.ativo = 1
  JOIN velta_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
 WHERE a.codigo_empresa = :empresa AND e.ativo = 1
   AND c.capacidade > (SELECT count(*) FROM velta_pec.registro_abate r
                         JOIN velta_mat.endereco_almoxarifado e2
                           ON e2.id_endereco_almoxarifado = r.id_endereco_almoxarifado
                        WHERE e2.id_camara = c.id_camara AND r.data_abate = :data_abate)
   AND coalesce((SELECT h.liberada FROM velta_pec.historico_abertura_camara h
                  WHERE h.id_camara = c.id_camara AND h.data_abate < :data_abate
                  ORDER BY h.data_abate DESC, h.id_historico_abertura_camara DESC LIMIT 1), 1) = 1
 ORDER BY c.sequencia_armazenagem, e.descricao
