-- The slaughter-line checkpoint reports: the spinal-cord class of an age band, and the routines
-- that give a slaughter record's or a corral reading's anomaly codes as one text.

-- "A": the spinal cord of animals of the band is fit ("Apta"), "I": unfit ("Inapta").
ALTER TABLE velta_pec.idade
    ADD COLUMN IF NOT EXISTS classificacao_medula char(1);
ALTER TABLE velta_pec.idade
    ADD CONSTRAINT idade_classificacao_medula CHECK (classificacao_medula IN ('A', 'I'));

-- The anomaly codes a control point recorded on a slaughter record, comma separated in code order,
-- each once; null when none. A side ("A" or "B") also takes the rows of the whole carcass ("AB");
-- "AB" takes every row. The two middle arguments are kept for the callers' shape and unused.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(
    registro numeric, ponto varchar, manual numeric, visiveis numeric, lado varchar)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT h.motivo_desclassificacao, ',')
      FROM velta_pec.historico_anomalia h
     WHERE h.id_registro_abate = registro
       AND h.ponto_controle = ponto
       AND (lado = 'AB' OR h.banda IN (lado, 'AB'));
$$;

-- Every anomaly code of a slaughter record, at any control point, comma separated in code order,
-- each once; null when none.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__concatena_anomalias(registro numeric, manual numeric,
                                                                       visiveis numeric)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT h.motivo_desclassificacao, ',')
      FROM velta_pec.historico_anomalia h
     WHERE h.id_registro_abate = registro;
$$;

-- The anomaly codes of a corral reading, comma separated in code order; null when none.
CREATE FUNCTION velta_pec.pkg_historico_anomalia_curral__anomalias_curral(leitura numeric)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT h.motivo_desclassificacao, ',')
      FROM velta_pec.historico_anomalia_curral h
     WHERE h.id_registro_curral = leitura;
$$;

GRANT EXECUTE ON FUNCTION velta_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(numeric, varchar, numeric, numeric, varchar),
                          velta_pec.pkg_historico_anomalia__concatena_anomalias(numeric, numeric, numeric),
                          velta_pec.pkg_historico_anomalia_curral__anomalias_curral(numeric)
   TO velta_user;


-- The corral report looks for the readings of each DIA of the day's lots.
CREATE INDEX registro_curral_dia ON velta_pec.registro_curral (id_dia);
