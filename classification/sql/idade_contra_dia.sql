-- The age class chosen against the animal's identification document: whether "I#D.I.A."
-- disqualifies for the record's destination, whether the record has other anomalies, the
-- document's age in months (from the birth date, else as recorded) against the class widened by
-- the tolerance, and whether the document's own class differs.
WITH doc AS (
    SELECT coalesce((extract(year FROM age(localtimestamp, d.data_nascimento)) * 12
                     + extract(month FROM age(localtimestamp, d.data_nascimento)))::numeric,
                    d.idade_meses) AS meses
      FROM velta_pec.registro_abate r JOIN velta_pec.dia d ON d.id_dia = r.id_dia
     WHERE r.id_registro_abate = :id
)
SELECT coalesce((SELECT dm.desclassifica FROM velta_pec.destino_abate_motivo dm
                  WHERE dm.codigo_motivo = 'I#D.I.A.' AND dm.id_destino_abate = :destino), 0) AS desclassifica,
       (SELECT count(*) FROM velta_pec.historico_anomalia h
         WHERE h.id_registro_abate = :id AND h.motivo_desclassificacao <> 'I#D.I.A.') AS outras_anomalias,
       CASE WHEN doc.meses IS NULL THEN 0
            WHEN doc.meses BETWEEN i.meses_inicio - :tolerancia AND i.meses_fim + :tolerancia THEN 0
            ELSE 1 END AS fora_da_tolerancia,
       CASE WHEN doc.meses IS NULL THEN 0
            WHEN doc.meses BETWEEN i.meses_inicio AND i.meses_fim THEN 0
            ELSE 1 END AS idade_difere
  FROM doc, velta_pec.idade i
 WHERE i.id_idade = :idade
