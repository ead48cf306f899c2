-- A record of the date whose lot belongs to a purchase order of the company, with its lot's heads,
-- the first checkpoint's findings, the limits of its age band and the chronology rule of its
-- destination. Each use switches the other block off:
-- PROXIMO: the second checkpoint's first record without badge, in slaughter order; destination
--   the line's final one, else the lot's.
-- CRONOLOGIA: the chronology point's record by its badge (tipo 'C', the badge part compared
--   exactly) or by the slaughter sequence of its label (tipo 'E'); destination the bleeding
--   rail's one, else the lot's.
SELECT r.id_registro_abate, r.id_lote_abate, la.sequencia AS sequencia_lote,
       la.id_lote_abate AS numero_lote, la.id_ordem_compra_gado, r.id_dia, r.cracha,
       r.numero_brinco, r.sequencia_abate, r.sexo, r.id_idade, i.codigo_idade,
       i.meses_inicio, i.meses_fim, r.id_raca, ra.codigo_raca, ra.descricao AS descricao_raca,
       r.id_especie,
       (SELECT count(*) FROM velta_pec.historico_anomalia h
         WHERE h.id_registro_abate = r.id_registro_abate
           AND h.motivo_desclassificacao = 'S#D.I.A.') AS existe_desclassificacao_sexo,
       (SELECT count(*) FROM velta_pec.historico_anomalia h
         WHERE h.id_registro_abate = r.id_registro_abate
           AND h.motivo_desclassificacao = 'I#D.I.A.') AS existe_desclassificacao_idade,
       (SELECT count(*) FROM velta_pec.historico_anomalia h
         WHERE h.id_registro_abate = r.id_registro_abate
           AND h.motivo_desclassificacao = 'R#D.I.A.') AS existe_desclassificacao_raca,
       (SELECT coalesce(sum(lc.quantidade), 0) FROM velta_pec.lote_abate_curral lc
         WHERE lc.id_lote_abate = r.id_lote_abate) AS quantidade_cabecas,
/*PROXIMO(I)*/
       (SELECT (extract(year FROM age(localtimestamp, d.data_nascimento)) * 12
                + extract(month FROM age(localtimestamp, d.data_nascimento)))::integer
          FROM velta_pec.dia d WHERE d.id_dia = r.id_dia) AS idade_meses,
       (SELECT count(*) FROM velta_pec.registro_abate s
         WHERE s.id_lote_abate = r.id_lote_abate AND s.data_abate = r.data_abate
           AND s.cracha IS NULL) AS quantidade_cabecas_cracha,
/*PROXIMO(F)*/
/*CRONOLOGIA(I)*/
       (SELECT count(*) FROM velta_pec.registro_abate s
         WHERE s.id_lote_abate = r.id_lote_abate
           AND s.id_registro_abate <= r.id_registro_abate) AS ordem_no_lote,
/*CRONOLOGIA(F)*/
       d.exigencia_cronologia, d.mes_minimo_cronologia, d.mes_maximo_cronologia,
       d.motivo_desclass_cronologia, d.sigla, d.id_destino_abate
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.idade i ON i.id_idade = r.id_idade
  LEFT JOIN velta_pec.raca ra ON ra.id_raca = r.id_raca
  LEFT JOIN velta_pec.destino_abate d
    ON d.id_destino_abate = coalesce((SELECT f.id_destino_abate FROM velta_pec.destino_abate f
                                       WHERE f.sigla = /*PROXIMO(I)*/r.procedencia_final/*PROXIMO(F)*/
                                                       /*CRONOLOGIA(I)*/r.procedencia_calha/*CRONOLOGIA(F)*/),
                                     la.id_destino_abate)
 WHERE r.data_abate = :data_abate
   AND o.codigo_empresa = :codigo_empresa
/*PROXIMO(I)*/
   AND r.cracha IS NULL
 ORDER BY r.sequencia_abate
/*PROXIMO(F)*/
/*CRONOLOGIA(I)*/
   AND ((:tipo = 'E' AND r.sequencia_abate = :sequencia_abate)
        OR (:tipo = 'C' AND velta_pec.parte_cracha(r.cracha) = :cracha))
 ORDER BY r.id_registro_abate
/*CRONOLOGIA(F)*/
 LIMIT 1
