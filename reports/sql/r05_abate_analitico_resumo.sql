-- The analytic slaughter report's summaries over the day's side rows (:LINHAS is replaced by them),
-- kept by the habilitation situation (0 conforming, 1 not, 2 all): "G" per habilitation, counting
-- rows (a side counts once); "I" per age band, counting each carcass once (not conforming when one
-- of its kept sides is not).
WITH linhas AS (
/*LINHAS*/
), mantidas AS (
    SELECT * FROM linhas l
     WHERE l.situacao_escolhida = 2 OR (l.situacao_escolhida = 0) = (l.situacao = 'Conforme')
), carcacas AS (
    SELECT m.id_registro_abate, m.descricao_idade, min(m.meses_inicio) AS meses_inicio,
           bool_and(m.situacao = 'Conforme') AS conforme
      FROM mantidas m
     GROUP BY m.id_registro_abate, m.descricao_idade
)
SELECT 'G' AS tipo, m.descricao_destino AS descricao, count(*) AS resumo_total,
       count(*) FILTER (WHERE m.situacao = 'Conforme') AS resumo_conforme,
       count(*) FILTER (WHERE m.situacao <> 'Conforme') AS resumo_nao_conforme,
       coalesce(min(m.prioridade), 999) AS ordem
  FROM mantidas m
 GROUP BY m.descricao_destino
UNION ALL
SELECT 'I', c.descricao_idade, count(*), count(*) FILTER (WHERE c.conforme), count(*) FILTER (WHERE NOT c.conforme),
       coalesce(min(c.meses_inicio), 9999)
  FROM carcacas c
 GROUP BY c.descricao_idade
 ORDER BY 1, 6, 2
