SELECT e.id_especie_gado, e.descricao, e.sexo
  FROM velta_pec.especie_gado e
 WHERE e.ativo = 1
   AND (CAST(:sexo AS varchar) = 'X' OR e.sexo = :sexo)
   AND e.id_genero IN (SELECT c.numero FROM velta.clausula_in c WHERE c.chave = :chave)
   AND (CAST(:todos AS integer) = 1
        OR e.id_especie_gado IN (
             SELECT it.id_especie_gado
               FROM velta_pec.lote_abate la
               JOIN velta_pec.item_ordem_compra_gado it
                 ON it.id_ordem_compra_gado = la.id_ordem_compra_gado
              WHERE la.id_lote_abate = :lote AND la.codigo_empresa = :empresa))
 ORDER BY e.descricao, e.id_especie_gado
