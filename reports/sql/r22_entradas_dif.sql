-- The final inspection (DIF) entries of the carcasses of a line's lots of a day, with reason,
-- destination type, mutilation and bruise degree and quarter, and the weights of both sides on
-- entering and on leaving (an empty weight counting 0). Missing references leave their columns
-- empty.
WITH p AS NOT MATERIALIZED (
    SELECT CAST(:p_linha_producao AS integer) AS linha, CAST(:p_DataAbate AS date) AS data
)
SELECT la.data, la.id_lote_abate, la.numero_lote,
       r.sequencia_abate, coalesce(r.numero_brinco, ltrim(di.numero_dia, '0')) AS numero_brinco,
       m.codigo_motivo_entrada_dif || ' - ' || m.descricao_motivo_entrada_dif AS motivo,
       t.descricao AS destino,
       gm.codigo || ' - ' || gm.descricao AS grau_mutilacao,
       qm.codigo || ' - ' || qm.descricao AS quarto_mutilacao,
       gc.codigo || ' - ' || gc.descricao AS grau_contusao,
       qc.codigo || ' - ' || qc.descricao AS quarto_contusao,
       coalesce(d.peso_entrada_1, 0) + coalesce(d.peso_entrada_2, 0) AS peso_entrada,
       coalesce(d.peso_saida_1, 0) + coalesce(d.peso_saida_2, 0) AS peso_saida,
       lp.id_linha_producao || ' - ' || lp.descricao AS linha,
       'Inspeção DIF' AS processo,
       trim(upper(session_user)) AS usuario
  FROM p
  JOIN velta_pcp.linha_producao lp ON lp.id_linha_producao = p.linha
  JOIN velta_pec.lote_abate la ON la.data >= p.data AND la.data < p.data + 1
  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado AND o.id_linha_producao = p.linha
  JOIN velta_pec.registro_abate r ON r.id_lote_abate = la.id_lote_abate
  JOIN velta_pec.registro_abate_dif d ON d.id_registro_abate = r.id_registro_abate
  LEFT JOIN velta_pec.dia di ON di.id_dia = r.id_dia
  LEFT JOIN velta_pec.motivo_entrada_dif m ON m.id_motivo_entrada_dif = d.id_motivo_entrada_dif
  LEFT JOIN velta_pec.tipificacao_gado t ON t.id_tipificacao_gado = d.id_tipificacao_gado
  LEFT JOIN velta_pec.grau_multilacao_contusao gm ON gm.id_grau_multilacao_contusao = d.id_grau_mutilacao
  LEFT JOIN velta_pec.quarto_multilacao_contusao qm ON qm.id_quarto_multilacao_contusao = d.id_quarto_mutilacao
  LEFT JOIN velta_pec.grau_multilacao_contusao gc ON gc.id_grau_multilacao_contusao = d.id_grau_contusao
  LEFT JOIN velta_pec.quarto_multilacao_contusao qc ON qc.id_quarto_multilacao_contusao = d.id_quarto_contusao
 WHERE velta.permissao_empresa(lp.codigo_empresa) = 1
 ORDER BY la.data, la.numero_lote, r.sequencia_abate, d.id_registro_abate_dif
