-- Every carcass side slaughtered on a day of a line, conforming or not (the columns of the
-- analitico_linhas table, in its order): one row per carcass ("AB"),
-- or one per side ("A", "B") where the company disqualifies by side. The habilitation of a row is
-- the side's final-classification destination (side B falls back to side A's), else the lot's.
-- A row is conforming when that habilitation is still the one the corral gave (the lot's when the
-- corral recorded none). LISTADA says whether the row passes the chosen situation, which works on
-- the anomalies up to the final classification: 0 rows without, 1 rows with, 2 all.
WITH p AS MATERIALIZED (
    SELECT lp.id_linha_producao AS linha, CAST(:DATA_ABATE AS date) AS data,
           CAST(:SITUACAO AS integer) AS situacao, CAST(:SEQUENCIA AS integer) AS sequencia,
           CAST(:FILTRARPROCEDENCIA AS integer) AS filtrar,
           CASE WHEN coalesce(pa.utiliza_desclassificacao_banda, 0) = 1 THEN ARRAY['A', 'B'] ELSE ARRAY['AB'] END AS bandas,
           lp.descricao AS descricao_linha, velta_pcp.texto_inspecao_federal(lp.id_linha_producao) AS sif
      FROM velta_pcp.linha_producao lp
      LEFT JOIN velta_pec.parametros pa ON pa.codigo_empresa = lp.codigo_empresa
     WHERE lp.id_linha_producao = CAST(:ID_LINHA_PRODUCAO AS integer)
       AND velta.permissao_empresa(lp.codigo_empresa) = 1
), lotes_dia AS MATERIALIZED (
    -- The lots of the day's records (the day holds every line's records); each lot's index then
    -- gives its records.
    SELECT DISTINCT r.id_lote_abate
      FROM p JOIN velta_pec.registro_abate r ON r.data_abate >= p.data AND r.data_abate < p.data + 1
), lotes AS MATERIALIZED (
    SELECT la.id_lote_abate, la.sequencia, la.numero_lote, la.id_destino_abate, dl.sigla AS sigla_lote,
           left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200) AS pecuarista,
           left(velta_pec.pkg_lote_abate__propriedade_rural_lote_cidade(la.id_lote_abate), 200) AS propriedade_rural
      FROM p
      JOIN lotes_dia ld ON true
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = ld.id_lote_abate
      JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
      LEFT JOIN velta_pec.destino_abate dl ON dl.id_destino_abate = la.id_destino_abate
     WHERE oc.id_linha_producao = p.linha
       AND (p.sequencia = 0 OR la.sequencia = p.sequencia)
), dia AS MATERIALIZED (
    SELECT r.id_registro_abate, r.id_lote_abate, r.sequencia_abate, r.numero_brinco, r.id_dia, r.id_idade,
           r.procedencia_curral, r.procedencia_classfinal, r.procedencia_classfinal_b
      FROM p
      JOIN lotes l ON true
      JOIN velta_pec.registro_abate r ON r.id_lote_abate = l.id_lote_abate
     WHERE r.data_abate >= p.data AND r.data_abate < p.data + 1
), lados AS (
    SELECT l.*, r.id_registro_abate, r.sequencia_abate, r.numero_brinco, r.id_dia, r.id_idade,
           r.procedencia_curral, b.banda,
           CASE WHEN b.banda = 'B' THEN coalesce(r.procedencia_classfinal_b, r.procedencia_classfinal)
                ELSE r.procedencia_classfinal END AS procedencia_lado
      FROM p
      JOIN lotes l ON true
      JOIN dia r ON r.id_lote_abate = l.id_lote_abate
     CROSS JOIN LATERAL unnest(p.bandas) AS b(banda)
), anomalias AS MATERIALIZED (
    -- The anomaly codes of every side up to the final classification, in one call.
    SELECT a.*
      FROM p, velta_pec.pkg_historico_anomalia__anomalias_abate_ate_ponto_registros(
                  (SELECT array_agg(r.id_registro_abate) FROM dia r), 'FIN', p.bandas::varchar[]) a
), dia_idade_sexo AS MATERIALIZED (
    -- The sides whose history holds the DIA's age or sex reason.
    SELECT h.id_registro_abate, b.banda, h.motivo_desclassificacao AS motivo
      FROM p
     CROSS JOIN LATERAL unnest(p.bandas) AS b(banda)
      JOIN velta_pec.historico_anomalia h
        ON h.id_registro_abate IN (SELECT r.id_registro_abate FROM dia r)
       AND (b.banda = 'AB' OR h.banda IN (b.banda, 'AB'))
     WHERE h.motivo_desclassificacao IN ('I#D.I.A.', 'S#D.I.A.')
     GROUP BY h.id_registro_abate, b.banda, h.motivo_desclassificacao
), linhas AS (
    SELECT x.id_lote_abate, x.sequencia, x.numero_lote, x.pecuarista, x.propriedade_rural,
           x.id_registro_abate, x.sequencia_abate, x.banda, x.numero_brinco,
           CASE WHEN x.id_dia IS NULL THEN 'S/DIA' ELSE ltrim(di.numero_dia, '0') END AS dia,
           d.id_destino_abate, d.sigla, d.descricao AS descricao_destino, d.prioridade,
           coalesce(i.descricao, 'Não Informada') AS descricao_idade, i.meses_inicio,
           CASE WHEN coalesce(x.procedencia_curral, x.sigla_lote) = d.sigla THEN 'Conforme' ELSE 'Não Conforme' END
               AS situacao,
           an.anomalias
      FROM lados x
      LEFT JOIN anomalias an ON an.id_registro_abate = x.id_registro_abate AND an.banda = x.banda
      LEFT JOIN velta_pec.destino_abate dc ON dc.sigla = x.procedencia_lado
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = coalesce(dc.id_destino_abate, x.id_destino_abate)
      LEFT JOIN velta_pec.dia di ON di.id_dia = x.id_dia
      LEFT JOIN velta_pec.idade i ON i.id_idade = x.id_idade
     WHERE (SELECT p.filtrar FROM p) = 0
        OR d.sigla IN (SELECT c.caracter FROM velta.clausula_in c WHERE c.chave = 3)
)
SELECT l.*,
       -- An age or sex the DIA disagrees with, when that reason disqualifies the row's habilitation.
       CASE WHEN q.idade THEN 'Não Conforme' ELSE 'Conforme' END AS situacao_idade,
       CASE WHEN q.sexo THEN 'Não Conforme' ELSE 'Conforme' END AS situacao_sexo,
       p.situacao = 2 OR (p.situacao = 0) = (l.anomalias IS NULL) AS listada,
       p.situacao AS situacao_escolhida, p.sequencia AS sequencia_escolhida, p.descricao_linha, p.sif
  FROM linhas l
 CROSS JOIN p
  LEFT JOIN (SELECT q.id_registro_abate, q.banda, dm.id_destino_abate,
                    bool_or(q.motivo = 'I#D.I.A.') AS idade, bool_or(q.motivo = 'S#D.I.A.') AS sexo
               FROM dia_idade_sexo q
               JOIN velta_pec.destino_abate_motivo dm ON dm.codigo_motivo = q.motivo AND dm.desclassifica = 1
              GROUP BY q.id_registro_abate, q.banda, dm.id_destino_abate) q
         ON q.id_registro_abate = l.id_registro_abate AND q.banda = l.banda AND q.id_destino_abate = l.id_destino_abate
