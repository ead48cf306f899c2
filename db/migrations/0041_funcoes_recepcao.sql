-- Routines of the lot, DIA and slaughter-record packages used by the corral reports. Numeric
-- arguments are cast to the key type before comparing, so that the keys' indexes serve.

-- The habilitation a GTA, or one of its DIAs (dia <> 0), still qualifies for in a lot: the lot's
-- destination or, when anomalies downgraded it, the lowest of the destinations they left
-- (greatest priority number; a destination without priority counts as 99).
CREATE FUNCTION velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(
    gta numeric, dia numeric, lote numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT d.sigla
      FROM (SELECT la.id_destino_abate AS id_destino_abate
              FROM velta_pec.lote_abate la WHERE la.id_lote_abate = lote::integer
            UNION ALL
            SELECT h.id_destino_abate FROM velta_pec.historico_anomalia_dia h
             WHERE dia <> 0 AND h.id_dia = dia::integer AND h.id_destino_abate IS NOT NULL
            UNION ALL
            SELECT h.id_destino_abate FROM velta_pec.historico_anomalia_gta h
             WHERE h.id_gta = gta::integer AND h.id_destino_abate IS NOT NULL) c
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = c.id_destino_abate
     ORDER BY coalesce(d.prioridade, 99) DESC, d.sigla
     LIMIT 1;
$$;

-- The lot's pens, in name order.
CREATE FUNCTION velta_pec.pkg_lote_abate__currais(lote numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(c.descricao, ', ' ORDER BY c.descricao)
      FROM velta_pec.lote_abate_curral lc
      JOIN velta_pec.curral c ON c.id_curral = lc.id_curral
     WHERE lc.id_lote_abate = lote::integer;
$$;

-- The owners of the animals received for the lot (receptions of the lot's order into its pens).
CREATE FUNCTION velta_pec.pkg_lote_abate__nome_pecuarista_lote(lote numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT e.nome, ' / ')
      FROM velta_pec.lote_abate la
      JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate
      JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
      JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                       AND r.id_ordem_compra_gado = la.id_ordem_compra_gado
      JOIN velta_ven.entidade e ON e.id_entidade = r.id_entidade_pecuarista
     WHERE la.id_lote_abate = lote::integer;
$$;

-- The owner of a purchase order.
CREATE FUNCTION velta_pec.pkg_lote_abate__nome_pecuarista(ordem numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT e.nome
      FROM velta_pec.ordem_compra_gado o
      JOIN velta_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
     WHERE o.id_ordem_compra_gado = ordem::integer;
$$;

-- The GTAs received for a lot as one text. Mode 0: consecutive numbers of a series joined into
-- ranges ("1001 a 1003, 1007"), series apart ("Série B: ..."); mode 1: every number.
CREATE FUNCTION velta_pec.pkg_registro_abate__gta_lote_abate(ordem numeric, lote numeric, modo numeric)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    WITH gtas AS (
        SELECT DISTINCT g.numero_gta, g.serie,
               CASE WHEN g.numero_gta ~ '^[0-9]{1,18}$' THEN g.numero_gta::bigint END AS numero
          FROM velta_pec.lote_abate la
          JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate
          JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
          JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                           AND r.id_ordem_compra_gado = ordem::integer
          JOIN velta_pec.gta g ON g.id_gta = i.id_gta
         WHERE la.id_lote_abate = lote::integer
    ), ilhas AS (
        SELECT serie, numero_gta, numero,
               CASE WHEN modo = 1 OR numero IS NULL THEN numero_gta
                    ELSE (numero - row_number() OVER (PARTITION BY serie, numero IS NULL ORDER BY numero))::text
               END AS ilha
          FROM gtas
    ), faixas AS (
        SELECT serie, min(numero) AS menor, max(numero) AS maior, count(*) AS n, min(numero_gta) AS texto
          FROM ilhas
         GROUP BY serie, ilha
    ), por_serie AS (
        SELECT serie,
               string_agg(CASE WHEN n = 1 OR menor IS NULL THEN texto
                               ELSE menor::text || ' a ' || maior::text END,
                          ', ' ORDER BY coalesce(menor, 0), texto) AS lista
          FROM faixas
         GROUP BY serie
    )
    SELECT string_agg(CASE WHEN serie = '' THEN lista ELSE 'Série ' || serie || ': ' || lista END,
                      ' / ' ORDER BY serie)
      FROM por_serie;
$$;

-- The pre-slaughter non-conformities of a lot's DIAs as text: each reason with its count
-- ("S#D.I.A.: 2, B#D.I.A.: 1"), only reasons visible at the corral; destination 0 or null: any.
CREATE FUNCTION velta_pec.pkg_dia__motivo_nc_pre_abate(ordem numeric, lote numeric, modo numeric,
                                                       destino numeric DEFAULT 0)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    WITH dias AS (
        SELECT DISTINCT d.id_dia
          FROM velta_pec.lote_abate la
          JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate
          JOIN velta_pec.item_recebimento_gado i ON i.id_curral = lc.id_curral
          JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                                           AND r.id_ordem_compra_gado = ordem::integer
          JOIN velta_pec.dia d ON d.id_gta = i.id_gta AND d.desclassificado = 1
         WHERE la.id_lote_abate = lote::integer
    ), motivos AS (
        SELECT h.codigo_motivo, count(DISTINCT h.id_dia) AS n
          FROM dias
          JOIN velta_pec.historico_anomalia_dia h ON h.id_dia = dias.id_dia
          JOIN velta_pec.motivo_desclassificacao m ON m.codigo = h.codigo_motivo AND m.visib_curral = 1
         WHERE coalesce(destino, 0) = 0 OR h.id_destino_abate = destino::integer OR h.id_destino_abate IS NULL
         GROUP BY h.codigo_motivo
    )
    SELECT string_agg(codigo_motivo || ': ' || n, ', ' ORDER BY codigo_motivo) FROM motivos;
$$;
