-- Genera admitted by the band (0: any band) among those of the genus record (0: any).
SELECT DISTINCT g.id_genero
  FROM velta_pec.genero g
 WHERE (CAST(:especie AS bigint) = 0
        OR g.id_genero IN (SELECT e.id_genero FROM velta_pec.especie_gado e
                            WHERE e.id_especie_gado = :especie))
   AND (EXISTS (SELECT 1 FROM velta_pec.genero_idade gi
                 WHERE gi.id_genero = g.id_genero
                   AND (CAST(:idade AS bigint) = 0 OR gi.id_idade = :idade))
        OR NOT EXISTS (SELECT 1 FROM velta_pec.genero_idade gi
                        WHERE gi.id_genero = g.id_genero))
