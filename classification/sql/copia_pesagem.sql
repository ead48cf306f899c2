-- The weighing's classification copied onto the record, which is linked to it; the gender told at
-- the first checkpoint stays when the plant asks for it there. The label printing is recorded
-- only after it succeeded.
UPDATE velta_pec.registro_abate r
   SET ultimo_ponto_atualizado = 'FIN',
       id_especie = CASE WHEN CAST(:genero_primeiro_ponto AS integer) = 1 AND coalesce(r.id_especie, 0) > 0
                         THEN r.id_especie ELSE :especie END,
       id_tipificacao = :tipificacao,
       id_tipificacao_carcaca = :tipificacao_carcaca,
       id_qualidade = :qualidade,
       id_endereco_almoxarifado = :endereco,
       id_carcaca_pesagem = :pesagem,
       classificado = 1
 WHERE r.id_registro_abate = :id AND r.data_classificacao IS NULL
