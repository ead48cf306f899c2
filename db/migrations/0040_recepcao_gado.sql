-- Production lines, plant parameters, and the cattle reception chain the corral reports read:
-- purchase orders, slaughter lots and their pens, receptions, GTAs, DIAs, destinations
-- (habilitations), disqualification reasons and their history, sanitary slaughter, and the
-- slaughter record's first columns. Later areas extend these tables.

CREATE TABLE velta_pcp.linha_producao (
    id_linha_producao  integer PRIMARY KEY,
    codigo_empresa     integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    descricao          varchar(60) NOT NULL,
    ativa              smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1)),
    tipo_processo      char(1) NOT NULL DEFAULT 'M',
    sif                varchar(10),
    local_producao     varchar(60)
);

-- Plant parameters, one row per company.
CREATE TABLE velta_pec.parametros (
    codigo_empresa          integer PRIMARY KEY REFERENCES velta_fis.empresa (codigo_empresa),
    data_emissao_relatorio  smallint NOT NULL DEFAULT 0 CHECK (data_emissao_relatorio IN (0, 1))
);

CREATE TABLE velta_fin.cidade (
    id_cidade  integer PRIMARY KEY,
    descricao  varchar(60) NOT NULL,
    uf         char(2) NOT NULL
);

CREATE TABLE velta_fin.cep (
    cep        varchar(9) PRIMARY KEY,
    id_cidade  integer NOT NULL REFERENCES velta_fin.cidade (id_cidade)
);

CREATE TABLE velta_ven.entidade (
    id_entidade  integer PRIMARY KEY,
    nome         varchar(100) NOT NULL
);

CREATE TABLE velta_pec.propriedade_rural (
    id_propriedade_rural  integer PRIMARY KEY,
    descricao             varchar(100) NOT NULL,
    cep                   varchar(9) REFERENCES velta_fin.cep (cep),
    id_entidade           integer REFERENCES velta_ven.entidade (id_entidade)
);

-- Received species: sex of the animals it names.
CREATE TABLE velta_pec.especie_gado (
    id_especie_gado  integer PRIMARY KEY,
    descricao        varchar(60) NOT NULL,
    sexo             char(1) NOT NULL CHECK (sexo IN ('M', 'F'))
);

-- Habilitations: the markets a slaughter lot or an animal may serve.
CREATE TABLE velta_pec.destino_abate (
    id_destino_abate               integer PRIMARY KEY,
    sigla                          varchar(10) NOT NULL UNIQUE,
    descricao                      varchar(60) NOT NULL,
    prioridade                     numeric(3, 0),
    classificacao_rastreabilidade  varchar(3)
);

CREATE TABLE velta_pec.motivo_desclassificacao (
    codigo        varchar(10) PRIMARY KEY,
    sigla         varchar(10),
    descricao     varchar(100) NOT NULL,
    visib_curral  smallint NOT NULL DEFAULT 0 CHECK (visib_curral IN (0, 1))
);

CREATE TABLE velta_pec.ordem_compra_gado (
    id_ordem_compra_gado      integer PRIMARY KEY,
    codigo_empresa            integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    id_linha_producao         integer NOT NULL REFERENCES velta_pcp.linha_producao (id_linha_producao),
    data                      timestamp(0) NOT NULL,
    id_entidade_proprietario  integer REFERENCES velta_ven.entidade (id_entidade),
    id_entidade_acessor       integer REFERENCES velta_ven.entidade (id_entidade)
);

CREATE TABLE velta_pec.lote_abate (
    id_lote_abate         integer PRIMARY KEY,
    codigo_empresa        integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    data                  timestamp(0) NOT NULL,
    sequencia             integer NOT NULL,
    id_ordem_compra_gado  integer NOT NULL REFERENCES velta_pec.ordem_compra_gado (id_ordem_compra_gado),
    id_destino_abate      integer REFERENCES velta_pec.destino_abate (id_destino_abate),
    UNIQUE (codigo_empresa, data, sequencia)
);
CREATE INDEX lote_abate_data ON velta_pec.lote_abate (data);

CREATE TABLE velta_pec.curral (
    id_curral       integer PRIMARY KEY,
    codigo_empresa  integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    descricao       varchar(20) NOT NULL,
    UNIQUE (codigo_empresa, descricao)
);

-- Pens of a lot; situation "C" once the lot's animals are confirmed in the pen.
CREATE TABLE velta_pec.lote_abate_curral (
    id_lote_abate          integer NOT NULL REFERENCES velta_pec.lote_abate (id_lote_abate) ON DELETE CASCADE,
    id_curral              integer NOT NULL REFERENCES velta_pec.curral (id_curral),
    quantidade             integer NOT NULL DEFAULT 0 CHECK (quantidade >= 0),
    quantidade_rejeitado   integer NOT NULL DEFAULT 0 CHECK (quantidade_rejeitado >= 0),
    quantidade_emergencia  integer NOT NULL DEFAULT 0 CHECK (quantidade_emergencia >= 0),
    quantidade_morto       integer NOT NULL DEFAULT 0 CHECK (quantidade_morto >= 0),
    situacao               char(1) NOT NULL DEFAULT 'A',
    PRIMARY KEY (id_lote_abate, id_curral)
);
CREATE INDEX lote_abate_curral_curral ON velta_pec.lote_abate_curral (id_curral);

-- Animal transit document; head counts by age band and sex.
CREATE TABLE velta_pec.gta (
    id_gta           integer PRIMARY KEY,
    numero_gta       varchar(20) NOT NULL,
    serie            varchar(5) NOT NULL DEFAULT '',
    uf               char(2),
    desclassificado  smallint NOT NULL DEFAULT 0 CHECK (desclassificado IN (0, 1)),
    faixa1_m integer NOT NULL DEFAULT 0, faixa2_m integer NOT NULL DEFAULT 0,
    faixa3_m integer NOT NULL DEFAULT 0, faixa4_m integer NOT NULL DEFAULT 0,
    faixa5_m integer NOT NULL DEFAULT 0,
    faixa1_f integer NOT NULL DEFAULT 0, faixa2_f integer NOT NULL DEFAULT 0,
    faixa3_f integer NOT NULL DEFAULT 0, faixa4_f integer NOT NULL DEFAULT 0,
    faixa5_f integer NOT NULL DEFAULT 0,
    UNIQUE (numero_gta, serie)
);

CREATE TABLE velta_pec.recebimento_gado (
    id_recebimento_gado     integer PRIMARY KEY,
    id_ordem_compra_gado    integer NOT NULL REFERENCES velta_pec.ordem_compra_gado (id_ordem_compra_gado),
    data_chegada            timestamp(0) NOT NULL,
    placa_caminhao          varchar(8),
    uf_placa                char(2),
    id_propriedade_rural    integer REFERENCES velta_pec.propriedade_rural (id_propriedade_rural),
    id_entidade_pecuarista  integer REFERENCES velta_ven.entidade (id_entidade)
);
CREATE INDEX recebimento_gado_ordem ON velta_pec.recebimento_gado (id_ordem_compra_gado);

CREATE TABLE velta_pec.item_recebimento_gado (
    id_item_recebimento_gado  integer PRIMARY KEY,
    id_recebimento_gado       integer NOT NULL REFERENCES velta_pec.recebimento_gado (id_recebimento_gado) ON DELETE CASCADE,
    id_gta                    integer NOT NULL REFERENCES velta_pec.gta (id_gta),
    id_curral                 integer NOT NULL REFERENCES velta_pec.curral (id_curral),
    id_especie_gado           integer NOT NULL REFERENCES velta_pec.especie_gado (id_especie_gado),
    quantidade                integer NOT NULL DEFAULT 0 CHECK (quantidade >= 0)
);
CREATE INDEX item_recebimento_gado_recebimento ON velta_pec.item_recebimento_gado (id_recebimento_gado);
CREATE INDEX item_recebimento_gado_curral ON velta_pec.item_recebimento_gado (id_curral);
CREATE INDEX item_recebimento_gado_gta ON velta_pec.item_recebimento_gado (id_gta);

-- The animal's identification document, numbered by its ear tag.
CREATE TABLE velta_pec.dia (
    id_dia                   integer PRIMARY KEY,
    numero_dia               varchar(16) NOT NULL UNIQUE CHECK (length(numero_dia) BETWEEN 14 AND 16),
    id_gta                   integer REFERENCES velta_pec.gta (id_gta),
    sexo                     char(1) CHECK (sexo IN ('M', 'F')),
    desclassificado          smallint NOT NULL DEFAULT 0 CHECK (desclassificado IN (0, 1)),
    motivo_desclassificacao  varchar(10) REFERENCES velta_pec.motivo_desclassificacao (codigo)
);
CREATE INDEX dia_gta ON velta_pec.dia (id_gta);

-- Anomalies of a DIA or a GTA; id_destino_abate is the habilitation the anomaly leaves it.
CREATE TABLE velta_pec.historico_anomalia_dia (
    id_historico_anomalia_dia  integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_dia                     integer NOT NULL REFERENCES velta_pec.dia (id_dia) ON DELETE CASCADE,
    id_lote_abate              integer REFERENCES velta_pec.lote_abate (id_lote_abate),
    codigo_motivo              varchar(10) NOT NULL REFERENCES velta_pec.motivo_desclassificacao (codigo),
    id_destino_abate           integer REFERENCES velta_pec.destino_abate (id_destino_abate),
    data                       timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX historico_anomalia_dia_dia ON velta_pec.historico_anomalia_dia (id_dia);

CREATE TABLE velta_pec.historico_anomalia_gta (
    id_historico_anomalia_gta  integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_gta                     integer NOT NULL REFERENCES velta_pec.gta (id_gta) ON DELETE CASCADE,
    codigo_motivo              varchar(10) NOT NULL REFERENCES velta_pec.motivo_desclassificacao (codigo),
    id_destino_abate           integer REFERENCES velta_pec.destino_abate (id_destino_abate),
    data                       timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX historico_anomalia_gta_gta ON velta_pec.historico_anomalia_gta (id_gta);

CREATE TABLE velta_pec.motivo_abate_sanitario (
    id_motivo_abate_sanitario  integer PRIMARY KEY,
    codigo                     varchar(10) NOT NULL UNIQUE,
    descricao                  varchar(100) NOT NULL
);

CREATE TABLE velta_pec.abate_sanitario (
    id_abate_sanitario         integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    id_lote_abate              integer NOT NULL REFERENCES velta_pec.lote_abate (id_lote_abate) ON DELETE CASCADE,
    id_motivo_abate_sanitario  integer NOT NULL REFERENCES velta_pec.motivo_abate_sanitario (id_motivo_abate_sanitario),
    data                       timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- The slaughter record may already exist with the labels' columns; either way it gets the lot,
-- the DIA and the corral origin (a habilitation code, like the other origin columns).
CREATE SEQUENCE IF NOT EXISTS velta_pec.sq_registro_abate;
CREATE TABLE IF NOT EXISTS velta_pec.registro_abate (
    id_registro_abate  numeric(12, 0) PRIMARY KEY,
    data_abate         timestamp(0) NOT NULL,
    codigo_empresa     integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    sequencia_abate    numeric(6, 0)
);
ALTER TABLE velta_pec.registro_abate
    ADD COLUMN IF NOT EXISTS id_lote_abate integer REFERENCES velta_pec.lote_abate (id_lote_abate),
    ADD COLUMN IF NOT EXISTS id_dia integer REFERENCES velta_pec.dia (id_dia),
    ADD COLUMN IF NOT EXISTS procedencia_curral varchar(10);
CREATE INDEX IF NOT EXISTS registro_abate_lote ON velta_pec.registro_abate (id_lote_abate);
