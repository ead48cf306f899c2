-- The three destinations of the destination check: the lowest priority stored at the address on
-- the date by other records (with the count of records stored there, this one included), the
-- destination the chamber was demoted to, and the record's own classification destination; and
-- whether the chamber's newest opening before the date left it closed.
WITH reg AS (
    SELECT r.*, e.id_camara,
           CASE WHEN CAST(:banda AS varchar) = 'B' THEN r.procedencia_classfinal_b
                ELSE r.procedencia_classfinal END AS origem
      FROM velta_pec.registro_abate r
      JOIN velta_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = :endereco
     WHERE r.id_registro_abate = :id
), guardados AS (
    SELECT r.id_registro_abate, r.procedencia_classfinal AS sigla FROM velta_pec.registro_abate r
     WHERE r.id_endereco_almoxarifado = :endereco AND r.data_abate = :data_abate
    UNION ALL
    SELECT r.id_registro_abate, r.procedencia_classfinal_b FROM velta_pec.registro_abate r
     WHERE r.id_endereco_almoxarifado_b = :endereco AND r.data_abate = :data_abate
), minimo AS (
    SELECT min(d.prioridade) AS prioridade FROM guardados g
      JOIN velta_pec.destino_abate d ON d.sigla = g.sigla
     WHERE g.id_registro_abate <> :id
)
SELECT coalesce(de.prioridade, 0) AS prioridade_endereco, coalesce(de.sigla, '') AS sigla_endereco,
       coalesce(de.descricao, '') AS descricao_endereco,
       (SELECT count(DISTINCT id_registro_abate) FROM guardados) AS qtde_registro_camara,
       coalesce(dr.prioridade, 0) AS prioridade_rebaixada, coalesce(dr.sigla, '') AS sigla_rebaixada,
       coalesce(dr.descricao, '') AS descricao_rebaixada,
       coalesce(dorig.prioridade, 0) AS prioridade_origem, coalesce(dorig.sigla, '') AS sigla_origem,
       coalesce(dorig.descricao, '') AS descricao_origem,
       CASE WHEN (SELECT h.liberada FROM velta_pec.historico_abertura_camara h
                   WHERE h.id_camara = reg.id_camara AND h.data_abate < :data_abate
                   ORDER BY h.data_abate DESC, h.id_historico_abertura_camara DESC LIMIT 1) = 0
            THEN 1 ELSE 0 END AS camara_nao_liberada
  FROM reg
  LEFT JOIN velta_pec.destino_abate de
    ON de.id_destino_abate = (SELECT d.id_destino_abate FROM velta_pec.destino_abate d, minimo
                               WHERE d.prioridade = minimo.prioridade AND d.tipo_destino = 'P'
                                 AND d.ativo = 1 ORDER BY d.id_destino_abate LIMIT 1)
  LEFT JOIN velta_pec.destino_abate dr
    ON dr.id_destino_abate = velta_pec.pkg_historico_anomalia__procedencia_rebaixada_camara(
           reg.id_camara, CAST(:data_abate AS timestamp), CAST(:banda AS varchar))
  LEFT JOIN velta_pec.destino_abate dorig ON dorig.sigla = reg.origem
