-- One side (1 or 2) of the classified record as EcoTrace takes it.
SELECT CASE WHEN :banda = 2 THEN coalesce(r.id_qualidade_b, r.id_qualidade) ELSE r.id_qualidade END AS id_acabamento,
       r.id_tipificacao_carcaca AS id_conformacao,
       CASE WHEN EXISTS (SELECT 1 FROM velta_pec.registro_abate_ocorrencia o
                          WHERE o.id_registro_abate = r.id_registro_abate
                            AND ((:banda = 1 AND o.banda IN ('A', 'AB')) OR (:banda = 2 AND o.banda = 'B')))
            THEN 1 ELSE 0 END AS id_contusao,
       CAST(r.data_abate AS date) AS data_abate,
       CASE WHEN :banda = 2 THEN coalesce(r.id_tipificacao_b, r.id_tipificacao) ELSE r.id_tipificacao END
         AS id_destino_abate,
       (SELECT d.id_destino_abate FROM velta_pec.destino_abate d
         WHERE d.sigla = CASE WHEN :banda = 2 THEN coalesce(r.procedencia_classfinal_b, r.procedencia_classfinal)
                              ELSE r.procedencia_classfinal END) AS id_destino_mercado,
       CASE WHEN r.sexo = 'F' THEN 'F' WHEN upper(e.descricao) LIKE '%INT%' THEN 'MI' ELSE 'MC' END
         AS st_genero_animal,
       coalesce(nullif(btrim(pr.cnpj_propriedade), ''), en.cpf_cnpj) AS st_forn_cpf_cnpj,
       la.sequencia AS id_escala_abate, r.codigo_empresa AS id_empresa_abate,
       coalesce(nullif(btrim(pr.inscricao_produtor), ''), en.rg_inscricao) AS st_forn_ie,
       0 AS id_status_integracao, :banda AS nr_banda, r.id_idade AS id_maturidade,
       oc.id_ordem_compra_gado || '-' || la.sequencia AS nr_lote_abate, r.id_raca,
       r.sequencia_abate AS nr_sequencial,
       (SELECT min(r2.sequencia_abate) FROM velta_pec.registro_abate r2 WHERE r2.id_lote_abate = :lote)
         + (SELECT coalesce(sum(lc.quantidade), 0) FROM velta_pec.lote_abate_curral lc
             WHERE lc.id_lote_abate = la.id_lote_abate) - 1 AS nr_sequencial_final,
       r.numero_brinco AS st_sisbov, r.tag_rfid AS st_chip, r.id_registro_abate, r.id_lote_abate,
       CASE WHEN :dif = 1 THEN 'S' ELSE 'N' END AS in_dif,
       CASE WHEN :dif = 1 THEN -1
            ELSE coalesce(CASE WHEN :banda = 2 THEN p.peso2 ELSE p.peso1 END, 0) END AS peso,
       'R' || lpad(r.id_registro_abate::text, 13, '0') AS cod_barra_ind
  FROM velta_pec.registro_abate r
  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  LEFT JOIN velta_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural
  LEFT JOIN velta_ven.entidade en ON en.id_entidade = oc.id_entidade_proprietario
  LEFT JOIN velta_pec.especie_gado e ON e.id_especie_gado = r.id_especie
  LEFT JOIN velta_pec.carcaca_pesagem p ON p.id_carcaca_pesagem = r.id_carcaca_pesagem
 WHERE r.id_registro_abate = :id AND r.id_lote_abate = :lote
