-- The first line checkpoint: its parameters, the animal attributes it records (age bands, breeds,
-- slaughter lines, genera, typification, quality), destination rules per motive, the no-tag codes
-- per destination, stamps of the delivering vehicles, the slaughter record's own columns, its
-- anomaly history, and the numbering lock and constraints that keep two stations recording at
-- the same moment from writing the same number, tag, badge or RFID identifier.
--
-- The motive code of the line (called "sigla" on the screens) is motivo_desclassificacao.codigo.

CREATE SCHEMA IF NOT EXISTS velta_fro;
GRANT USAGE ON SCHEMA velta_fro TO velta_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA velta_fro GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO velta_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA velta_fro GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO velta_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA velta_fro GRANT EXECUTE ON FUNCTIONS TO velta_user;

-- Checkpoint parameters of the company (null flags behave as "off").
ALTER TABLE velta_pec.parametros
    ADD COLUMN ponto_leitura_cracha_rastreab   numeric(1, 0) CHECK (ponto_leitura_cracha_rastreab IN (1, 2)),
    ADD COLUMN metodo_identifica_animal_abate  char(1) CHECK (metodo_identifica_animal_abate IN ('C', 'E')),
    ADD COLUMN id_layout_etq_identifica_abate  numeric(10, 0) REFERENCES velta_ven.layout_exp (id_layout_exp),
    ADD COLUMN modo_desclassificacao_rastreab  numeric(1, 0),
    ADD COLUMN motivo_desclassifica_canaleta   varchar(10),
    ADD COLUMN utiliza_seq_escala_abate        numeric(1, 0),
    ADD COLUMN permite_alterar_seq_abate       numeric(1, 0),
    ADD COLUMN limpa_brinco_primeiro_ponto     numeric(1, 0),
    ADD COLUMN obriga_raca_primeiro_ponto      numeric(1, 0),
    ADD COLUMN informa_genero_primeiro_ponto   numeric(1, 0),
    ADD COLUMN tolerancia_mes                  numeric(2, 0),
    ADD COLUMN utiliza_tolerancia_descl_idade  numeric(1, 0),
    ADD COLUMN exibir_quadro_ponto1            numeric(1, 0),
    ADD COLUMN informar_veiculo_ponto1         numeric(1, 0),
    ADD COLUMN ponto_desclass_cronologia       varchar(3),
    ADD COLUMN nao_altera_classif_ponto_ant    numeric(1, 0),
    ADD COLUMN porta_impressao_ponto1_couro    varchar(100),
    ADD COLUMN id_layout_etiqueta_couro        numeric(10, 0) REFERENCES velta_ven.layout_exp (id_layout_exp),
    ADD COLUMN imprimir_etiqueta_couro_p1      numeric(1, 0),
    ADD COLUMN cadastrar_gta_lote_abate        numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN abate_genero_nao_negociado      numeric(1, 0) NOT NULL DEFAULT 1;

-- Age bands by months of life.
CREATE TABLE velta_pec.idade (
    id_idade      integer PRIMARY KEY,
    codigo_idade  numeric(4, 0) NOT NULL UNIQUE,
    descricao     varchar(60) NOT NULL,
    meses_inicio  numeric(4, 0) NOT NULL,
    meses_fim     numeric(4, 0) NOT NULL,
    CHECK (meses_inicio <= meses_fim)
);

CREATE TABLE velta_pec.linha_abate (
    id_linha_abate  integer PRIMARY KEY,
    descricao       varchar(60) NOT NULL,
    padrao          numeric(1, 0) NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX linha_abate_padrao ON velta_pec.linha_abate (padrao) WHERE padrao = 1;

CREATE TABLE velta_pec.raca (
    id_raca         integer PRIMARY KEY,
    codigo_raca     numeric(6, 0) NOT NULL UNIQUE,
    descricao       varchar(60) NOT NULL,
    id_linha_abate  integer REFERENCES velta_pec.linha_abate (id_linha_abate)
);

-- Genera group the received species records; a genus may be limited to some age bands.
CREATE TABLE velta_pec.genero (
    id_genero  integer PRIMARY KEY,
    descricao  varchar(60) NOT NULL
);
ALTER TABLE velta_pec.especie_gado
    ADD COLUMN id_genero integer REFERENCES velta_pec.genero (id_genero),
    ADD COLUMN ativo     numeric(1, 0) NOT NULL DEFAULT 1;
CREATE TABLE velta_pec.genero_idade (
    id_genero  integer NOT NULL REFERENCES velta_pec.genero (id_genero) ON DELETE CASCADE,
    id_idade   integer NOT NULL REFERENCES velta_pec.idade (id_idade) ON DELETE CASCADE,
    PRIMARY KEY (id_genero, id_idade)
);

-- Items negotiated in a purchase order.
CREATE TABLE velta_pec.item_ordem_compra_gado (
    id_item_ordem_compra_gado  integer PRIMARY KEY,
    id_ordem_compra_gado       integer NOT NULL REFERENCES velta_pec.ordem_compra_gado (id_ordem_compra_gado) ON DELETE CASCADE,
    id_especie_gado            integer NOT NULL REFERENCES velta_pec.especie_gado (id_especie_gado),
    quantidade                 integer NOT NULL DEFAULT 0 CHECK (quantidade >= 0)
);
CREATE INDEX item_ordem_compra_gado_ordem ON velta_pec.item_ordem_compra_gado (id_ordem_compra_gado);

-- Weighing classification per company and species record (a genus without one cannot be weighed).
CREATE TABLE velta_pec.classificacao_pesagem (
    id_classificacao_pesagem  integer PRIMARY KEY,
    codigo_empresa            integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    id_especie_gado           integer NOT NULL REFERENCES velta_pec.especie_gado (id_especie_gado),
    descricao                 varchar(60) NOT NULL
);

CREATE TABLE velta_pec.tipificacao_carcaca (
    id_tipificacao_carcaca  integer PRIMARY KEY,
    descricao               varchar(60) NOT NULL,
    ativo                   numeric(1, 0) NOT NULL DEFAULT 1
);

CREATE TABLE velta_pec.qualidade_carcaca (
    id_qualidade_carcaca  integer PRIMARY KEY,
    descricao             varchar(60) NOT NULL
);

-- Destinations: chronology requirement, kind ("P": habilitation of the slaughter line).
ALTER TABLE velta_pec.destino_abate
    ADD COLUMN tipo_destino                char(1) NOT NULL DEFAULT 'P',
    ADD COLUMN exigencia_cronologia        numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN mes_minimo_cronologia       numeric(3, 0),
    ADD COLUMN mes_maximo_cronologia       numeric(3, 0),
    ADD COLUMN motivo_desclass_cronologia  varchar(10) REFERENCES velta_pec.motivo_desclassificacao (codigo);

ALTER TABLE velta_pec.motivo_desclassificacao
    ADD COLUMN visib_calha              numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN ativo                    numeric(1, 0),
    ADD COLUMN resultado_classificacao  varchar(2) NOT NULL DEFAULT 'NE'
        CHECK (resultado_classificacao IN ('EX', 'NE', 'NR'));

-- Whether a motive disqualifies an animal for a destination.
CREATE TABLE velta_pec.destino_abate_motivo (
    id_destino_abate  integer NOT NULL REFERENCES velta_pec.destino_abate (id_destino_abate) ON DELETE CASCADE,
    codigo_motivo     varchar(10) NOT NULL REFERENCES velta_pec.motivo_desclassificacao (codigo),
    desclassifica     numeric(1, 0) NOT NULL DEFAULT 1 CHECK (desclassifica IN (0, 1)),
    PRIMARY KEY (id_destino_abate, codigo_motivo)
);

-- The codes operators enter instead of a tag number, per destination ("NR", "SB", "SB-EX").
CREATE TABLE velta_pec.sigla_ident_rastreabilidade (
    id_destino_abate     integer NOT NULL REFERENCES velta_pec.destino_abate (id_destino_abate) ON DELETE CASCADE,
    sigla                varchar(5) NOT NULL CHECK (sigla IN ('NR', 'SB', 'SB-EX')),
    identificacao_sigla  varchar(10) NOT NULL,
    PRIMARY KEY (id_destino_abate, sigla)
);
CREATE VIEW velta_pec.v_sigla_ident_rastreabilidade AS
SELECT s.id_destino_abate AS id_destino_procedencia, s.sigla, s.identificacao_sigla
  FROM velta_pec.sigla_ident_rastreabilidade s;

-- Purchase orders: leather labels, the rural property; owners' and properties' fiscal numbers.
ALTER TABLE velta_pec.ordem_compra_gado
    ADD COLUMN imprimir_etiqueta_couro  numeric(1, 0),
    ADD COLUMN id_propriedade_rural     integer REFERENCES velta_pec.propriedade_rural (id_propriedade_rural);
ALTER TABLE velta_pec.propriedade_rural
    ADD COLUMN cnpj_propriedade    varchar(18),
    ADD COLUMN inscricao_produtor  varchar(20);
ALTER TABLE velta_ven.entidade
    ADD COLUMN cpf_cnpj      varchar(18),
    ADD COLUMN rg_inscricao  varchar(20);
ALTER TABLE velta_pec.lote_abate
    ADD COLUMN rastreado numeric(1, 0) NOT NULL DEFAULT 0;

-- Producer invoices of a purchase order.
CREATE TABLE velta_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor  integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_ordem_compra_gado     integer NOT NULL REFERENCES velta_pec.ordem_compra_gado (id_ordem_compra_gado) ON DELETE CASCADE,
    numero                   varchar(15) NOT NULL,
    serie                    varchar(5) NOT NULL DEFAULT ''
);
CREATE INDEX nota_fiscal_produtor_ordem ON velta_pec.nota_fiscal_produtor (id_ordem_compra_gado);

-- The invoice numbers of a purchase order, comma separated, in number order.
CREATE FUNCTION velta_pec.pkg_nota_fiscal_produtor__concatena_nota_produtor(ordem numeric)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(n.numero, ',' ORDER BY n.numero)
      FROM velta_pec.nota_fiscal_produtor n WHERE n.id_ordem_compra_gado = ordem::integer;
$$;

-- Vehicles and the stamp a reception's vehicle carries.
CREATE TABLE velta_fro.equipamento (
    codigo_equipamento  integer PRIMARY KEY,
    descricao           varchar(60) NOT NULL,
    carimbo_recepcao    varchar(20)
);
ALTER TABLE velta_pec.recebimento_gado
    ADD COLUMN equipamento_codigo integer REFERENCES velta_fro.equipamento (codigo_equipamento);

-- DIA attributes the line compares with the animal.
ALTER TABLE velta_pec.dia
    ADD COLUMN idade_meses      numeric(4, 0),
    ADD COLUMN data_nascimento  timestamp(0),
    ADD COLUMN id_raca          integer REFERENCES velta_pec.raca (id_raca);

-- What the corral checkpoint found for an animal of a lot.
CREATE TABLE velta_pec.registro_curral (
    id_registro_curral  integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_lote_abate       integer NOT NULL REFERENCES velta_pec.lote_abate (id_lote_abate) ON DELETE CASCADE,
    id_dia              integer NOT NULL REFERENCES velta_pec.dia (id_dia),
    sexo                char(1) CHECK (sexo IN ('M', 'F')),
    id_idade            integer REFERENCES velta_pec.idade (id_idade),
    id_raca             integer REFERENCES velta_pec.raca (id_raca),
    UNIQUE (id_lote_abate, id_dia)
);

-- The slaughter record's columns written at the first line checkpoint.
ALTER TABLE velta_pec.registro_abate
    ADD COLUMN sexo                     char(1) CHECK (sexo IN ('M', 'F')),
    ADD COLUMN id_idade                 integer REFERENCES velta_pec.idade (id_idade),
    ADD COLUMN idade_meses              numeric(4, 0),
    ADD COLUMN id_raca                  integer REFERENCES velta_pec.raca (id_raca),
    ADD COLUMN resultado_classificacao  varchar(2) CHECK (resultado_classificacao IN ('EX', 'NE', 'NR')),
    ADD COLUMN manual                   numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN id_linha_abate           integer REFERENCES velta_pec.linha_abate (id_linha_abate),
    ADD COLUMN id_especie               integer REFERENCES velta_pec.especie_gado (id_especie_gado),
    ADD COLUMN id_recebimento_gado      integer REFERENCES velta_pec.recebimento_gado (id_recebimento_gado),
    ADD COLUMN tag_rfid                 varchar(15),
    ADD COLUMN id_tipificacao           integer REFERENCES velta_pec.tipificacao_carcaca (id_tipificacao_carcaca),
    ADD COLUMN id_qualidade             integer REFERENCES velta_pec.qualidade_carcaca (id_qualidade_carcaca),
    ADD COLUMN procedencia_calha        varchar(10);

-- The badge part of the badge column: stations that classify append "/" and the slaughter
-- sequence to the badge read; every comparison of badges uses this part, exactly.
CREATE FUNCTION velta_pec.parte_cracha(cracha varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$ SELECT nullif(split_part(btrim(cracha), '/', 1), '') $$;
GRANT EXECUTE ON FUNCTION velta_pec.parte_cracha(varchar) TO PUBLIC;

-- One number, DIA, badge and RFID identifier per slaughter day. Deferrable, so that a
-- reorganisation of the day's sequence can swap numbers inside one transaction.
ALTER TABLE velta_pec.registro_abate
    ADD CONSTRAINT registro_abate_sequencia_unica
        UNIQUE (codigo_empresa, data_abate, sequencia_abate) DEFERRABLE INITIALLY IMMEDIATE,
    ADD CONSTRAINT registro_abate_dia_unico
        UNIQUE (data_abate, id_dia) DEFERRABLE INITIALLY IMMEDIATE,
    ADD CONSTRAINT registro_abate_cracha_unico
        EXCLUDE USING btree (codigo_empresa WITH =, data_abate WITH =,
                             velta_pec.parte_cracha(cracha) WITH =)
        WHERE (velta_pec.parte_cracha(cracha) IS NOT NULL) DEFERRABLE INITIALLY IMMEDIATE,
    ADD CONSTRAINT registro_abate_rfid_unico
        EXCLUDE USING btree (id_lote_abate WITH =, tag_rfid WITH =)
        WHERE (tag_rfid IS NOT NULL) DEFERRABLE INITIALLY IMMEDIATE,
    -- A tag number read without DIA (digits only: the no-tag codes repeat) once per lot and day.
    ADD CONSTRAINT registro_abate_brinco_unico
        EXCLUDE USING btree (data_abate WITH =, id_lote_abate WITH =, numero_brinco WITH =)
        WHERE (id_dia IS NULL AND numero_brinco ~ '^[0-9]+$') DEFERRABLE INITIALLY IMMEDIATE;
CREATE INDEX registro_abate_data_empresa ON velta_pec.registro_abate (data_abate, codigo_empresa);

-- Anomalies of a slaughter record, one row per motive and control point ("CAL": line, "CUR":
-- corral findings taken over); they go with the record.
CREATE SEQUENCE velta_pec.sq_historico_anomalia;
CREATE TABLE velta_pec.historico_anomalia (
    id_historico_anomalia    numeric(12, 0) PRIMARY KEY DEFAULT nextval('velta_pec.sq_historico_anomalia'),
    id_registro_abate        numeric(12, 0) NOT NULL
        REFERENCES velta_pec.registro_abate (id_registro_abate) ON DELETE CASCADE,
    resultado_classificacao  varchar(2) CHECK (resultado_classificacao IN ('EX', 'NE', 'NR')),
    motivo_desclassificacao  varchar(10) NOT NULL,
    ponto_controle           varchar(3) NOT NULL DEFAULT 'CAL',
    data                     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    UNIQUE (id_registro_abate, motivo_desclassificacao, ponto_controle)
);

-- Serialises the numbering of one slaughter day until the end of the transaction: per company,
-- or for all companies (empresa 0) when the day is numbered across companies.
CREATE FUNCTION velta_pec.pkg_registro_abate__bloqueia_numeracao(data_abate timestamp, empresa numeric)
RETURNS void
LANGUAGE sql
AS $$
    SELECT pg_advisory_xact_lock(hashtextextended(
        'velta_pec.registro_abate/' || to_char(data_abate, 'YYYY-MM-DD') || '/' || empresa::bigint, 0));
$$;
