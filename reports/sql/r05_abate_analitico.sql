-- The analytic slaughter report: the listed rows (:LINHAS is replaced by the day's side rows),
-- each lot's conforming and non-conforming counts carried on its rows, in lot and slaughter order.
WITH linhas AS (
/*LINHAS*/
)
SELECT e.id_lote_abate, e.sequencia, e.numero_lote, e.pecuarista, e.propriedade_rural,
       e.id_registro_abate, e.sequencia_abate AS sequencia_coluna, e.banda, e.situacao, e.numero_brinco AS brinco,
       e.dia, e.situacao_idade, e.situacao_sexo, e.sigla, e.descricao_destino AS habilitacao, e.id_destino_abate,
       e.descricao_destino, e.prioridade, e.descricao_idade,
       left(e.anomalias, 40) AS anomalias, e.anomalias AS anomalias_completas,
       count(*) FILTER (WHERE e.situacao = 'Conforme') OVER (PARTITION BY e.id_lote_abate) AS total_conforme,
       count(*) FILTER (WHERE e.situacao <> 'Conforme') OVER (PARTITION BY e.id_lote_abate) AS total_nao_conforme,
       CASE WHEN e.sequencia_escolhida = 0 THEN '<Todos>' ELSE e.sequencia_escolhida::text END AS p_lote,
       CASE e.situacao_escolhida WHEN 0 THEN 'Conforme' WHEN 1 THEN 'Não Conforme' ELSE '<Todas>' END AS situacao_filtro,
       e.descricao_linha AS descricao_linha_producao, e.sif, trim(upper(session_user)) AS usuario
  FROM linhas e
 WHERE e.listada
 ORDER BY e.sequencia, e.id_lote_abate, e.sequencia_abate, e.banda
