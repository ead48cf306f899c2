-- One row: the property's fiscal numbers, else the owner's; the last number of the lot's range
-- counted from the lowest sequence the lot has recorded.
SELECT CAST(r.data_abate AS date) AS data_abate,
       coalesce(nullif(btrim(pr.cnpj_propriedade), ''), en.cpf_cnpj)
         AS st_forn_cpf_cnpj,
       coalesce(nullif(btrim(pr.inscricao_produtor), ''), en.rg_inscricao)
         AS st_forn_ie,
       velta_pec.pkg_nota_fiscal_produtor__concatena_nota_produtor(
         oc.id_ordem_compra_gado) AS forn_nfs,
       oc.id_ordem_compra_gado || '-' || la.sequencia AS nr_lote_abate,
       r.sequencia_abate AS nr_sequencial,
       (SELECT min(r2.sequencia_abate) FROM velta_pec.registro_abate r2
         WHERE r2.id_lote_abate = :id_lote_abate_2)
         + (SELECT coalesce(sum(lc.quantidade), 0)
              FROM velta_pec.lote_abate_curral lc
             WHERE lc.id_lote_abate = la.id_lote_abate) - 1 AS nr_sequencial_final,
       la.sequencia AS id_escala_abate,
       r.id_registro_abate
  FROM velta_pec.lote_abate la
  JOIN velta_pec.ordem_compra_gado oc
    ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.propriedade_rural pr
         ON pr.id_propriedade_rural = oc.id_propriedade_rural
  LEFT JOIN velta_ven.entidade en ON en.id_entidade = oc.id_entidade_proprietario
  JOIN velta_pec.registro_abate r ON r.id_registro_abate = :id_registro_abate
 WHERE la.id_lote_abate = :id_lote_abate_1
