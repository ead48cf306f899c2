-- The corral anomalies of one reading: the key compared as the integer it is, so that the
-- history's index on the reading serves the look-up instead of a scan of the whole history.
CREATE OR REPLACE FUNCTION velta_pec.pkg_historico_anomalia_curral__anomalias_curral(leitura numeric)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(DISTINCT h.motivo_desclassificacao, ',')
      FROM velta_pec.historico_anomalia_curral h
     WHERE h.id_registro_curral = leitura::integer;
$$;
