-- The routines that keep a slaughter record's classification in step after a correction: the
-- record's result and reason from its anomalies (reprocessa_anomalias, set-based over any number of
-- records), the chronology window of its destination against its age class (classifica_cronologia),
-- the pH habilitation of each half from its pH anomalies (classifica_ph), the DIA's age against the
-- chronology window for the older rule set (verifica_cronologia), and the no-tag code of a lot's
-- destination (sigla_rastreabilidade).

-- The habilitation each half carcass keeps after the pH point (reports read them).
ALTER TABLE velta_pec.registro_abate
    ADD COLUMN IF NOT EXISTS procedencia_ph    varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_ph_b  varchar(10);

-- The code that stands for "SB", "SB-EX" or "NR" at the lot's destination (the code itself when the
-- destination has none of its own).
CREATE FUNCTION velta_pec.pkg_registro_abate__sigla_rastreabilidade(lote numeric, codigo varchar)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(
        (SELECT s.identificacao_sigla
           FROM velta_pec.lote_abate la
           JOIN velta_pec.v_sigla_ident_rastreabilidade s ON s.id_destino_procedencia = la.id_destino_abate
          WHERE la.id_lote_abate = lote::integer AND s.sigla = codigo
          LIMIT 1),
        codigo);
$$;

-- Result and reason of the records from their anomalies. Result: "NR" for an animal recorded
-- under its destination's "SB" or "NR" code; otherwise "NE" when an anomaly makes it
-- non-conforming, "NR" when an anomaly makes it not traced, else "EX". Reason: the first of the
-- record's reasons in the order reasons of a destination typing, the tag reason "B#D.I.A.", the
-- others, each by code; empty when none is left.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__reprocessa_registros(registros numeric[])
RETURNS void
LANGUAGE sql
AS $$
    UPDATE velta_pec.registro_abate r
       SET resultado_classificacao = n.resultado,
           motivo_desclassificacao = n.motivo
      FROM (SELECT r2.id_registro_abate,
                   CASE WHEN r2.numero_brinco IN (
                             velta_pec.pkg_registro_abate__sigla_rastreabilidade(r2.id_lote_abate, 'SB'),
                             velta_pec.pkg_registro_abate__sigla_rastreabilidade(r2.id_lote_abate, 'NR'))
                        THEN 'NR'
                        WHEN bool_or(h.resultado_classificacao = 'NE') THEN 'NE'
                        WHEN bool_or(h.resultado_classificacao = 'NR') THEN 'NR'
                        ELSE 'EX' END AS resultado,
                   (array_agg(h.motivo_desclassificacao
                              ORDER BY CASE WHEN EXISTS (SELECT 1 FROM velta_pec.tipificacao_gado t
                                                          WHERE t.motivo_desclassificacao = h.motivo_desclassificacao)
                                            THEN 0
                                            WHEN h.motivo_desclassificacao = 'B#D.I.A.' THEN 1
                                            ELSE 2 END,
                                       h.motivo_desclassificacao)
                       FILTER (WHERE h.motivo_desclassificacao IS NOT NULL))[1] AS motivo
              FROM velta_pec.registro_abate r2
              LEFT JOIN velta_pec.historico_anomalia h ON h.id_registro_abate = r2.id_registro_abate
             WHERE r2.id_registro_abate = ANY (registros)
             GROUP BY r2.id_registro_abate, r2.numero_brinco, r2.id_lote_abate) n
     WHERE r.id_registro_abate = n.id_registro_abate
       AND (r.resultado_classificacao IS DISTINCT FROM n.resultado
            OR r.motivo_desclassificacao IS DISTINCT FROM n.motivo);
$$;

CREATE FUNCTION velta_pec.pkg_historico_anomalia__reprocessa_anomalias(registro numeric)
RETURNS void
LANGUAGE sql
AS $$ SELECT velta_pec.pkg_historico_anomalia__reprocessa_registros(ARRAY[registro]) $$;

-- The chronology motive an animal finally carries: the chain of destinations a chronology
-- disqualification moves it through, while the next destination's window fails too. The walk stops
-- at a motive already visited.
CREATE FUNCTION velta_pec.pkg_registro_abate__motivo_cronologia(registro numeric, motivo varchar,
                                                                destino integer, meses numeric)
RETURNS varchar
LANGUAGE plpgsql STABLE
AS $$
DECLARE
    atual varchar := motivo;
    origem integer := destino;
    visitados varchar[] := ARRAY[motivo];
    proximo record;
BEGIN
    LOOP
        SELECT d.motivo_desclass_cronologia AS motivo, d.id_destino_abate INTO proximo
          FROM velta_pec.destino_abate d
         WHERE d.id_destino_abate = velta_pec.pkg_historico_anomalia__retorna_proxima_procedencia(
                   registro, 'CRO', atual, 0, 'AB', origem)
           AND d.exigencia_cronologia = 1 AND d.ativo = 1
           AND NOT (meses BETWEEN d.mes_minimo_cronologia AND d.mes_maximo_cronologia);
        EXIT WHEN NOT FOUND OR proximo.motivo IS NULL OR proximo.motivo = ANY (visitados);
        visitados := visitados || proximo.motivo;
        atual := proximo.motivo;
        origem := proximo.id_destino_abate;
    END LOOP;
    RETURN atual;
END
$$;

-- The record's age class against the chronology window of its destination (the one its bleeding
-- rail origin names, else the lot's), at the control point where the plant evaluates chronology
-- (parametros.ponto_desclass_cronologia; none: not evaluated). The chronology anomalies the point
-- recorded before are replaced by the present answer; then the record's result follows.
CREATE FUNCTION velta_pec.pkg_registro_abate__classifica_cronologia(registro numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    r record;
    motivo varchar;
BEGIN
    SELECT ra.id_registro_abate, ra.id_idade, i.meses_fim, p.ponto_desclass_cronologia AS ponto,
           d.id_destino_abate, d.sigla, d.exigencia_cronologia, d.mes_minimo_cronologia,
           d.mes_maximo_cronologia, d.motivo_desclass_cronologia
      INTO r
      FROM velta_pec.registro_abate ra
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate
      LEFT JOIN velta_pec.parametros p ON p.codigo_empresa = ra.codigo_empresa
      LEFT JOIN velta_pec.idade i ON i.id_idade = ra.id_idade
      LEFT JOIN velta_pec.destino_abate d
        ON d.id_destino_abate = coalesce((SELECT dc.id_destino_abate FROM velta_pec.destino_abate dc
                                           WHERE dc.sigla = ra.procedencia_calha LIMIT 1),
                                          la.id_destino_abate)
     WHERE ra.id_registro_abate = registro;
    IF NOT FOUND OR r.ponto IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM velta_pec.historico_anomalia h
     WHERE h.id_registro_abate = registro
       AND h.ponto_controle = r.ponto
       AND h.motivo_desclassificacao IN (SELECT d.motivo_desclass_cronologia FROM velta_pec.destino_abate d
                                          WHERE d.exigencia_cronologia = 1 AND d.ativo = 1
                                            AND d.motivo_desclass_cronologia IS NOT NULL);
    IF r.exigencia_cronologia = 1 AND r.motivo_desclass_cronologia IS NOT NULL AND r.meses_fim IS NOT NULL
       AND (r.meses_fim < r.mes_minimo_cronologia OR r.meses_fim > r.mes_maximo_cronologia)
       AND EXISTS (SELECT 1 FROM velta_pec.destino_abate_motivo dm
                     JOIN velta_pec.motivo_desclassificacao m ON m.codigo = dm.codigo_motivo
                    WHERE dm.id_destino_abate = r.id_destino_abate
                      AND dm.codigo_motivo = r.motivo_desclass_cronologia
                      AND dm.desclassifica = 1 AND coalesce(m.ativo, 1) = 1) THEN
        motivo := velta_pec.pkg_registro_abate__motivo_cronologia(registro, r.motivo_desclass_cronologia,
                                                                  r.id_destino_abate, r.meses_fim);
        INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,
            resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual)
        VALUES (nextval('velta_pec.sq_historico_anomalia'), registro, 'NE', motivo, r.ponto, 'AB', 0)
        ON CONFLICT (id_registro_abate, motivo_desclassificacao, ponto_controle) DO NOTHING;
    END IF;
    PERFORM velta_pec.pkg_historico_anomalia__reprocessa_anomalias(registro);
END
$$;

-- The pH habilitation of the record's halves (banda 1: A, 2: B, 0: both) from its anomalies at the
-- pH point: a half with a pH anomaly moves from the habilitation it had before the pH point (its
-- final classification origin, else the lot's destination) to where the anomaly sends it; a half
-- whose pH anomalies are gone goes back to that habilitation (only a half already classified at the
-- pH point has one). Then the record's result follows.
CREATE FUNCTION velta_pec.pkg_registro_abate__classifica_ph(registro numeric, banda numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    r record;
    lado integer;
    origem varchar;
    id_origem integer;
    motivo varchar;
    nova varchar;
BEGIN
    SELECT ra.id_registro_abate, ra.procedencia_classfinal, ra.procedencia_classfinal_b,
           ra.procedencia_ph, ra.procedencia_ph_b, la.id_destino_abate, dl.sigla AS sigla_lote
      INTO r
      FROM velta_pec.registro_abate ra
      JOIN velta_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate
      LEFT JOIN velta_pec.destino_abate dl ON dl.id_destino_abate = la.id_destino_abate
     WHERE ra.id_registro_abate = registro
       FOR UPDATE OF ra;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    FOREACH lado IN ARRAY ARRAY[1, 2] LOOP
        CONTINUE WHEN coalesce(banda, 0) NOT IN (0, lado);
        origem := CASE WHEN lado = 1 THEN coalesce(r.procedencia_classfinal, r.sigla_lote)
                       ELSE coalesce(r.procedencia_classfinal_b, r.procedencia_classfinal, r.sigla_lote) END;
        SELECT d.id_destino_abate INTO id_origem FROM velta_pec.destino_abate d WHERE d.sigla = origem LIMIT 1;
        id_origem := coalesce(id_origem, r.id_destino_abate);
        SELECT h.motivo_desclassificacao INTO motivo
          FROM velta_pec.historico_anomalia h
         WHERE h.id_registro_abate = registro AND h.ponto_controle = 'PH'
           AND h.banda IN ('AB', CASE WHEN lado = 1 THEN 'A' ELSE 'B' END)
         ORDER BY h.id_historico_anomalia
         LIMIT 1;
        IF FOUND THEN
            SELECT d.sigla INTO nova FROM velta_pec.destino_abate d
             WHERE d.id_destino_abate = velta_pec.pkg_historico_anomalia__retorna_proxima_procedencia(
                       registro, 'PH', motivo, lado, CASE WHEN lado = 1 THEN 'A' ELSE 'B' END, id_origem);
            nova := coalesce(nova, origem);
        ELSIF (CASE WHEN lado = 1 THEN r.procedencia_ph ELSE r.procedencia_ph_b END) IS NOT NULL THEN
            nova := origem;
        ELSE
            CONTINUE;
        END IF;
        IF lado = 1 THEN
            UPDATE velta_pec.registro_abate SET procedencia_ph = nova
             WHERE id_registro_abate = registro AND procedencia_ph IS DISTINCT FROM nova;
        ELSE
            UPDATE velta_pec.registro_abate SET procedencia_ph_b = nova
             WHERE id_registro_abate = registro AND procedencia_ph_b IS DISTINCT FROM nova;
        END IF;
    END LOOP;
    PERFORM velta_pec.pkg_historico_anomalia__reprocessa_anomalias(registro);
END
$$;

-- Older rule set: the DIA's age in months (its own, else from its birth date) against the chronology
-- window of the lot's destination, for the lot's records of that DIA (or, without DIA, of that
-- tag). Out of the window, the destination's chronology motive is recorded at the bleeding rail when
-- it disqualifies there; inside it, that anomaly is withdrawn. Then the records' results follow.
CREATE FUNCTION velta_pec.pkg_registro_abate__verifica_cronologia(dia numeric, brinco varchar,
                                                                  lote numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    d record;
    meses numeric;
    registros numeric[];
    fora boolean;
BEGIN
    SELECT de.id_destino_abate, de.exigencia_cronologia, de.mes_minimo_cronologia, de.mes_maximo_cronologia,
           de.motivo_desclass_cronologia,
           EXISTS (SELECT 1 FROM velta_pec.destino_abate_motivo dm
                    WHERE dm.id_destino_abate = de.id_destino_abate
                      AND dm.codigo_motivo = de.motivo_desclass_cronologia AND dm.desclassifica = 1) AS desclassifica
      INTO d
      FROM velta_pec.lote_abate la
      JOIN velta_pec.destino_abate de ON de.id_destino_abate = la.id_destino_abate
     WHERE la.id_lote_abate = lote::integer;
    IF NOT FOUND OR d.exigencia_cronologia <> 1 OR d.motivo_desclass_cronologia IS NULL THEN
        RETURN;
    END IF;
    SELECT array_agg(r.id_registro_abate) INTO registros
      FROM velta_pec.registro_abate r
     WHERE r.id_lote_abate = lote::integer
       AND ((dia IS NOT NULL AND dia > 0 AND r.id_dia = dia)
            OR ((dia IS NULL OR dia <= 0) AND r.numero_brinco = brinco));
    IF registros IS NULL THEN
        RETURN;
    END IF;
    SELECT coalesce(x.idade_meses,
                    extract(year FROM age(current_date, x.data_nascimento)) * 12
                    + extract(month FROM age(current_date, x.data_nascimento)))
      INTO meses
      FROM velta_pec.dia x WHERE x.id_dia = dia;
    fora := meses IS NOT NULL AND (meses < d.mes_minimo_cronologia OR meses > d.mes_maximo_cronologia);
    DELETE FROM velta_pec.historico_anomalia h
     WHERE h.id_registro_abate = ANY (registros) AND h.ponto_controle = 'CAL'
       AND h.motivo_desclassificacao = d.motivo_desclass_cronologia;
    IF fora AND d.desclassifica THEN
        INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,
            resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual)
        SELECT nextval('velta_pec.sq_historico_anomalia'), x, 'NE', d.motivo_desclass_cronologia, 'CAL', 'AB', 0
          FROM unnest(registros) AS x;
    END IF;
    PERFORM velta_pec.pkg_historico_anomalia__reprocessa_registros(registros);
END
$$;

GRANT EXECUTE ON FUNCTION
    velta_pec.pkg_registro_abate__sigla_rastreabilidade(numeric, varchar),
    velta_pec.pkg_historico_anomalia__reprocessa_registros(numeric[]),
    velta_pec.pkg_historico_anomalia__reprocessa_anomalias(numeric),
    velta_pec.pkg_registro_abate__motivo_cronologia(numeric, varchar, integer, numeric),
    velta_pec.pkg_registro_abate__classifica_cronologia(numeric),
    velta_pec.pkg_registro_abate__classifica_ph(numeric, numeric),
    velta_pec.pkg_registro_abate__verifica_cronologia(numeric, varchar, numeric)
    TO velta_user;
