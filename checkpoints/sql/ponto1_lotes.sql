-- The lots chosen, with everything the list and the screen show of them. The company (:empresa)
-- decides whether leather labels are printed at this checkpoint. Each use switches off one
-- block of each pair: the records counted on the slaughter date (:data) or on any date; one lot
-- (:lote) or the company's lots of the date.
SELECT la.id_lote_abate, la.id_ordem_compra_gado, la.id_lote_abate AS numero_lote,
       la.sequencia AS sequencia_lote,
       coalesce((SELECT sum(lc.quantidade) FROM velta_pec.lote_abate_curral lc
                  WHERE lc.id_lote_abate = la.id_lote_abate), 0) AS quantidade_cabecas,
       /*ABATIDOS_NA_DATA(I)*/(SELECT count(*) FROM velta_pec.registro_abate r
         WHERE r.id_lote_abate = la.id_lote_abate
           AND r.data_abate >= CAST(:data AS date) AND r.data_abate < CAST(:data AS date) + 1)/*ABATIDOS_NA_DATA(F)*/
       /*ABATIDOS_SEMPRE(I)*/(SELECT count(*) FROM velta_pec.registro_abate r
         WHERE r.id_lote_abate = la.id_lote_abate)/*ABATIDOS_SEMPRE(F)*/
         AS quantidade_abatida,
       velta_pec.pkg_lote_abate__quantidade_sexo(la.id_lote_abate, 'M') AS quantidade_macho,
       velta_pec.pkg_lote_abate__quantidade_sexo(la.id_lote_abate, 'F') AS quantidade_femea,
       d.sigla AS sigla_destino, efetivo.sigla AS sigla_destino_rebaixada,
       coalesce(de.exigencia_cronologia, 0) AS exigencia_cronologia,
       de.mes_minimo_cronologia, de.mes_maximo_cronologia, de.motivo_desclass_cronologia,
       CASE WHEN coalesce(par.imprimir_etiqueta_couro_p1, 0) = 0 THEN 0
            ELSE coalesce(o.imprimir_etiqueta_couro, 0) END AS imprimir_etiqueta_couro,
       left(velta_pec.pkg_lote_abate__currais(la.id_lote_abate), 40) AS curral,
       left(coalesce(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate),
                     velta_pec.pkg_lote_abate__nome_pecuarista(la.id_ordem_compra_gado),
                     corretor.nome), 200) AS pecuarista,
       left(velta_pec.pkg_lote_abate__procedencia(la.id_lote_abate), 200) AS procedencia,
       CASE WHEN la.rastreado = 1 THEN 'RASTR.' ELSE '' END AS descricao_rastreado,
       velta_pec.pkg_especie_gado__especie_gado(la.id_lote_abate) AS especie
  FROM velta_pec.lote_abate la
  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.parametros par ON par.codigo_empresa = CAST(:empresa AS integer)
  LEFT JOIN velta_ven.entidade corretor ON corretor.id_entidade = o.id_entidade_acessor
  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate
  LEFT JOIN LATERAL (SELECT coalesce(velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(
                                       0, 0, la.id_lote_abate), d.sigla) AS sigla) efetivo ON true
  LEFT JOIN velta_pec.destino_abate de ON de.sigla = efetivo.sigla
 WHERE /*UM_LOTE(I)*/la.id_lote_abate = :lote/*UM_LOTE(F)*/
       /*LOTES_DA_DATA(I)*/o.codigo_empresa = CAST(:empresa AS integer)
   AND la.data >= CAST(:data AS date) AND la.data < CAST(:data AS date) + 1/*LOTES_DA_DATA(F)*/
 ORDER BY la.sequencia, la.id_lote_abate
