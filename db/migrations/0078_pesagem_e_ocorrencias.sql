-- Carcass weighings and quality occurrences: the final classification, the weighing station,
-- the ear-tag maintenance and the reports all read and write them.

CREATE SEQUENCE velta_pec.sq_carcaca_pesagem START 1000000;
CREATE TABLE velta_pec.carcaca_pesagem (
    id_carcaca_pesagem          numeric(12, 0) PRIMARY KEY DEFAULT nextval('velta_pec.sq_carcaca_pesagem'),
    id_lote_abate               integer NOT NULL REFERENCES velta_pec.lote_abate (id_lote_abate),
    data_pesagem                timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    nome_terminal               varchar(60),
    peso1                       numeric(8, 2),
    peso2                       numeric(8, 2),
    local_pesagem_dif           numeric(1, 0) NOT NULL DEFAULT 0,
    id_classificacao_pesagem    integer REFERENCES velta_pec.classificacao_pesagem (id_classificacao_pesagem),
    id_endereco_almoxarifado    integer,
    id_endereco_almoxarifado_b  integer,
    id_especie_gado             integer REFERENCES velta_pec.especie_gado (id_especie_gado),
    id_tipificacao_gado         integer,
    id_tipificacao_gado_b       integer,
    id_tipificacao_carcaca      integer REFERENCES velta_pec.tipificacao_carcaca (id_tipificacao_carcaca),
    id_qualidade_carcaca        integer REFERENCES velta_pec.qualidade_carcaca (id_qualidade_carcaca),
    codigo_almoxarifado         integer,
    id_idade                    integer REFERENCES velta_pec.idade (id_idade)
);
CREATE INDEX carcaca_pesagem_lote ON velta_pec.carcaca_pesagem (id_lote_abate, id_carcaca_pesagem);

-- A weighing belongs to one carcass at most: two stations never link the same one.
ALTER TABLE velta_pec.registro_abate
    ADD COLUMN id_carcaca_pesagem numeric(12, 0)
        REFERENCES velta_pec.carcaca_pesagem (id_carcaca_pesagem),
    ADD CONSTRAINT registro_abate_pesagem_unica UNIQUE (id_carcaca_pesagem);

CREATE TABLE velta_pec.ocorrencia_qualidade (
    id_ocorrencia_qualidade  integer PRIMARY KEY,
    codigo                   varchar(30) NOT NULL UNIQUE,
    descricao                varchar(60)
);

CREATE SEQUENCE velta_pec.sq_registro_abate_ocorrencia START 1000000;
CREATE TABLE velta_pec.registro_abate_ocorrencia (
    id_registro_abate_ocorrencia  numeric(12, 0) PRIMARY KEY
        DEFAULT nextval('velta_pec.sq_registro_abate_ocorrencia'),
    id_registro_abate             numeric(12, 0) NOT NULL
        REFERENCES velta_pec.registro_abate (id_registro_abate) ON DELETE CASCADE,
    id_ocorrencia_qualidade       integer NOT NULL
        REFERENCES velta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade),
    banda                         varchar(2) NOT NULL CHECK (banda IN ('A', 'B', 'AB'))
);
CREATE INDEX registro_abate_ocorrencia_registro
    ON velta_pec.registro_abate_ocorrencia (id_registro_abate);
