-- An active address with its pieces: weighed pieces in stock there (records whose weighing is a
-- stock position of the last 30 days not released; only when classifying after the weighing),
-- and classified unweighed records addressed there (side A, plus side B with separate sides, then
-- halved; only when classifying before the weighing).
SELECT e.descricao, e.tipo_endereco, e.numero_posicoes, e.alocado,
       coalesce(e.modo_armazenagem, 'C') AS modo_armazenagem,
       CASE WHEN :modo <> 0 THEN
           (SELECT count(*) FROM velta_pec.registro_abate r
              JOIN velta.v_posicao_etiqueta v ON v.id = r.id_carcaca_pesagem
             WHERE r.id_endereco_almoxarifado = e.id_endereco_almoxarifado
               AND coalesce(v.tipo, 'G') = 'G' AND v.data_abate >= CAST(:data_abate AS timestamp) - interval '30 days'
               AND coalesce(v.liberado_saida, 0) = 0)
       ELSE 0 END AS quantidade_enderecada,
       CASE WHEN :modo = 0 THEN
           ((SELECT count(*) FROM velta_pec.registro_abate r
              WHERE r.id_endereco_almoxarifado = e.id_endereco_almoxarifado
                AND r.classificado = 1 AND r.id_carcaca_pesagem IS NULL)
          + CASE WHEN :separadas = 1 THEN
                (SELECT count(*) FROM velta_pec.registro_abate r
                  WHERE r.id_endereco_almoxarifado_b = e.id_endereco_almoxarifado
                    AND r.classificado_banda_b = 1 AND r.id_carcaca_pesagem IS NULL)
            ELSE 0 END) / CASE WHEN :separadas = 1 THEN 2 ELSE 1 END
       ELSE 0 END AS qtde_enderecada
  FROM velta_mat.endereco_almoxarifado e
 WHERE e.id_endereco_almoxarifado = :id AND e.ativo = 1
