-- Corral checkpoint: what was read in the pens, by whom and when, the reading's own sequence and
-- result; tags without DIA are recorded too. The DIA is read once per reading date.
ALTER TABLE velta_pec.registro_curral
    ALTER COLUMN id_dia DROP NOT NULL,
    DROP CONSTRAINT registro_curral_id_lote_abate_id_dia_key,
    ADD COLUMN numero_brinco            varchar(16),
    ADD COLUMN data_leitura             timestamp(0),
    ADD COLUMN usuario_leitura          varchar(63),
    ADD COLUMN idade_meses              numeric(4, 0),
    ADD COLUMN resultado_classificacao  varchar(2) CHECK (resultado_classificacao IN ('OK', 'NC')),
    ADD COLUMN sequencia                numeric(6, 0),
    ADD CONSTRAINT registro_curral_dia_unico UNIQUE (data_leitura, id_dia),
    ADD CONSTRAINT registro_curral_sequencia_unica UNIQUE (data_leitura, sequencia);
CREATE INDEX registro_curral_lote ON velta_pec.registro_curral (id_lote_abate, data_leitura);
CREATE SEQUENCE velta_pec.sq_registro_curral START 1000000;
ALTER TABLE velta_pec.registro_curral
    ALTER COLUMN id_registro_curral DROP IDENTITY,
    ALTER COLUMN id_registro_curral SET DEFAULT nextval('velta_pec.sq_registro_curral');

CREATE SEQUENCE velta_pec.sq_historico_anomalia_curral;
CREATE TABLE velta_pec.historico_anomalia_curral (
    id_historico_anomalia_curral  numeric(12, 0) PRIMARY KEY
        DEFAULT nextval('velta_pec.sq_historico_anomalia_curral'),
    id_registro_curral            integer NOT NULL
        REFERENCES velta_pec.registro_curral (id_registro_curral) ON DELETE CASCADE,
    resultado_classificacao       varchar(2) CHECK (resultado_classificacao IN ('OK', 'NC')),
    motivo_desclassificacao       varchar(10) NOT NULL,
    UNIQUE (id_registro_curral, motivo_desclassificacao)
);

-- Serialises the corral's reading sequence of one date until the end of the transaction.
CREATE FUNCTION velta_pec.pkg_registro_curral__bloqueia_numeracao(data_leitura timestamp)
RETURNS void
LANGUAGE sql
AS $$
    SELECT pg_advisory_xact_lock(hashtextextended(
        'velta_pec.registro_curral/' || to_char(data_leitura, 'YYYY-MM-DD'), 0));
$$;

-- Identification station: the canal answer given for the animal just read.
ALTER TABLE velta_pec.registro_abate
    ADD COLUMN motivo_desclassificacao  varchar(10),
    ADD COLUMN classificou_canaleta     numeric(1, 0) NOT NULL DEFAULT 0;
ALTER TABLE velta_pec.parametros
    ADD COLUMN utiliza_classificacao_canaleta  numeric(1, 0);
