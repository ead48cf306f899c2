-- The analytic slaughter report and the downgraded habilitation check: the control points in line
-- order with their descriptions, the anomaly codes of a carcass side up to a control point, the
-- time a record was identified on the line, and the log of the habilitation changes each anomaly
-- made.

-- The control points of the line, in the order a carcass passes them.
CREATE OR REPLACE VIEW velta_pec.v_descricao_ponto_controle (ponto_controle, descricao, ordem) AS
VALUES ('CUR'::varchar, 'Curral'::varchar, 1), ('CAL', 'Calha de Sangria', 2), ('CRO', 'Cronologia', 3),
       ('DIF', 'DIF', 4), ('FIN', 'Classificação Final', 5), ('PH', 'pH', 6), ('CAM', 'Câmara', 7);

-- The anomaly codes recorded on carcass sides at the control points up to `ponto` (line order),
-- comma separated in code order, each once, for many records and sides at once: one row per
-- record and side that has any. Side "A" or "B" also takes the rows of the whole carcass ("AB");
-- "AB" takes every row.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__anomalias_abate_ate_ponto_registros(
    registros numeric[], ponto varchar, lados varchar[])
RETURNS TABLE (id_registro_abate numeric, banda varchar, anomalias varchar)
LANGUAGE sql STABLE
AS $$
    SELECT h.id_registro_abate, l.lado, string_agg(DISTINCT h.motivo_desclassificacao, ',')
      FROM unnest(lados) AS l(lado)
      JOIN velta_pec.historico_anomalia h
        ON h.id_registro_abate = ANY (registros) AND (l.lado = 'AB' OR h.banda IN (l.lado, 'AB'))
      JOIN velta_pec.v_descricao_ponto_controle p ON p.ponto_controle = h.ponto_controle
     WHERE p.ordem <= (SELECT f.ordem FROM velta_pec.v_descricao_ponto_controle f WHERE f.ponto_controle = ponto)
     GROUP BY h.id_registro_abate, l.lado;
$$;

-- The same for one record and side; null when none. `manual` is kept for the callers' shape.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__anomalias_abate_ate_ponto(
    registro numeric, ponto varchar, manual numeric, lado varchar)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT a.anomalias
      FROM velta_pec.pkg_historico_anomalia__anomalias_abate_ate_ponto_registros(ARRAY[registro], ponto, ARRAY[lado]) a;
$$;

-- When the record was created at the identification control point (first line checkpoint or
-- animal identification); rows recorded before this column existed keep none.
ALTER TABLE velta_pec.registro_abate ADD COLUMN IF NOT EXISTS data_identificacao timestamp(0);
ALTER TABLE velta_pec.registro_abate ALTER COLUMN data_identificacao SET DEFAULT localtimestamp(0);

-- Each change an anomaly made to a carcass side's habilitation: the operation on the anomaly
-- ('I' inclusion, 'U' change, 'D' removal), its reason, control point and side, who and when,
-- whether typed by hand, and the habilitation codes before and after.
CREATE SEQUENCE velta_pec.sq_historico_anomalia_log;
CREATE TABLE velta_pec.historico_anomalia_log (
    id_historico_anomalia_log  numeric(12, 0) PRIMARY KEY DEFAULT nextval('velta_pec.sq_historico_anomalia_log'),
    id_registro_abate          numeric(12, 0) NOT NULL
        REFERENCES velta_pec.registro_abate (id_registro_abate) ON DELETE CASCADE,
    operacao                   char(1) NOT NULL CHECK (operacao IN ('I', 'U', 'D')),
    motivo_desclassificacao    varchar(10),
    ponto_controle             varchar(3),
    banda                      varchar(2) NOT NULL DEFAULT 'AB',
    data_log                   timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    usuario_log                varchar(63) NOT NULL DEFAULT upper(session_user),
    insercao_manual            numeric(1, 0) NOT NULL DEFAULT 0 CHECK (insercao_manual IN (0, 1)),
    procedencia_anterior       varchar(10),
    procedencia_atual          varchar(10)
);
CREATE INDEX historico_anomalia_log_registro ON velta_pec.historico_anomalia_log (id_registro_abate);
