SELECT p.ponto_leitura_cracha_rastreab, p.metodo_identifica_animal_abate,
       p.id_layout_etq_identifica_abate, p.modo_desclassificacao_rastreab,
       p.motivo_desclassifica_canaleta, p.utiliza_seq_escala_abate, p.permite_alterar_seq_abate,
       p.limpa_brinco_primeiro_ponto, p.obriga_raca_primeiro_ponto,
       p.informa_genero_primeiro_ponto, coalesce(p.tolerancia_mes, 0) AS tolerancia_mes,
       p.utiliza_tolerancia_descl_idade, p.exibir_quadro_ponto1, p.informar_veiculo_ponto1,
       p.ponto_desclass_cronologia, coalesce(p.nao_altera_classif_ponto_ant, 0) AS nao_altera,
       p.porta_impressao_ponto1_couro, p.id_layout_etiqueta_couro, p.imprimir_etiqueta_couro_p1,
       p.cadastrar_gta_lote_abate, p.abate_genero_nao_negociado,
       l.ativo AS layout_ativo, l.novo_layout,
       lc.ativo AS layout_ativo_couro, lc.novo_layout AS novo_layout_couro
  FROM velta_pec.parametros p
  LEFT JOIN velta_ven.layout_exp l ON l.id_layout_exp = p.id_layout_etq_identifica_abate
  LEFT JOIN velta_ven.layout_exp lc ON lc.id_layout_exp = p.id_layout_etiqueta_couro
 WHERE p.codigo_empresa = :empresa
