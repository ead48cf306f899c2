-- The day's side rows of the analytic slaughter report, built once per run and read by the list,
-- the legends and the summaries; dropped with the run's transaction.
CREATE TEMP TABLE analitico_linhas (
    id_lote_abate integer, sequencia integer, numero_lote varchar, pecuarista varchar, propriedade_rural varchar,
    id_registro_abate numeric, sequencia_abate numeric, banda text, numero_brinco varchar, dia varchar,
    id_destino_abate integer, sigla varchar, descricao_destino varchar, prioridade numeric, descricao_idade varchar,
    meses_inicio numeric, situacao text, anomalias varchar, situacao_idade text, situacao_sexo text, listada boolean,
    situacao_escolhida integer, sequencia_escolhida integer, descricao_linha varchar, sif varchar
) ON COMMIT DROP
