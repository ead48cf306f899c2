-- Workstations and their devices, label layouts, printer graphics and the printing columns of the
-- slaughter record.

-- One row per workstation and company: its readers, label printers and scale framing.
CREATE SEQUENCE velta_pcp.sq_parametro_balanca;
CREATE TABLE velta_pcp.parametro_balanca (
    id_parametro_balanca            numeric(10, 0) PRIMARY KEY
                                    DEFAULT nextval('velta_pcp.sq_parametro_balanca'),
    estacao                         varchar(30) NOT NULL,
    codigo_empresa                  integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    -- scale (carried only)
    armazena_buffer                 numeric(1, 0),
    balanca                         varchar(30),
    porta                           varchar(100),
    sleep                           numeric(6, 0),
    caracter_estab                  varchar(5),
    caracter_zerada                 varchar(5),
    mascara_string_peso             varchar(50),
    utiliza_estabilizacao_balanca   numeric(1, 0) DEFAULT 1,
    utiliza_estabilizacao_balancao  numeric(1, 0) DEFAULT 1,
    tamanho_string                  numeric(4, 0),
    numero_decimais                 numeric(2, 0),
    inicio_string                   numeric(4, 0),
    fim_string                      numeric(4, 0),
    posicoes_peso                   numeric(4, 0),
    posicoes_estab                  numeric(4, 0),
    quantidade_verificacao_peso     numeric(4, 0),
    variacao_verificacao_peso       numeric(8, 0),
    bits_segundos                   numeric(6, 0),
    bits_dados                      numeric(2, 0),
    bits_parada                     numeric(3, 1),
    paridade                        varchar(10),
    controle_fluxo                  varchar(10),
    -- reader 1 (badge or tag)
    porta_leitor                    varchar(100),
    tipo_leitor                     varchar(1),
    string_inicio_leitor            varchar(20),
    string_fim_leitor               varchar(20),
    bits_segundos_leitor            numeric(6, 0),
    bits_dados_leitor               numeric(2, 0),
    bits_parada_leitor              numeric(3, 1),
    paridade_leitor                 varchar(10),
    controle_fluxo_leitor           varchar(10),
    enviar_feedback_leitor_serial   numeric(1, 0),
    -- reader 2 (RFID)
    ativa_leitor_2                  numeric(1, 0) DEFAULT 0,
    porta_leitor_2                  varchar(100),
    tipo_leitor_2                   varchar(1),
    string_inicio_leitor_2          varchar(20),
    string_fim_leitor_2             varchar(20),
    bits_segundos_leitor_2          numeric(6, 0),
    bits_dados_leitor_2             numeric(2, 0),
    bits_parada_leitor_2            numeric(3, 1),
    paridade_leitor_2               varchar(10),
    controle_fluxo_leitor_2         varchar(10),
    env_feedback_leitor_serial_2    numeric(1, 0),
    -- pH probe (carried only)
    porta_leitor_ph                 varchar(100),
    tipo_leitor_ph                  varchar(1),
    bits_segundos_leitor_ph         numeric(6, 0),
    bits_dados_leitor_ph            numeric(2, 0),
    bits_parada_leitor_ph           numeric(3, 1),
    paridade_leitor_ph              varchar(10),
    controle_fluxo_leitor_ph        varchar(10),
    utiliza_leitor_ph               numeric(1, 0),
    string_inicio_leitor_ph         varchar(20),
    string_fim_leitor_ph            varchar(20),
    tamanho_medicao_ph              numeric(4, 0),
    posicao_inicio_medicao_ph       numeric(4, 0),
    numero_decimais_medicao_ph      numeric(2, 0),
    -- behaviour and label printers
    usa_spool_impressao_etiqueta    numeric(1, 0),
    terminal_sem_porta_serial       numeric(1, 0) DEFAULT 0,
    terminal_dif                    numeric(1, 0) DEFAULT 0,
    qtde_impressoras_estacao        numeric(1, 0) DEFAULT 1,
    porta_impressora_1              varchar(100),
    porta_impressora_2              varchar(100),
    resolucao_impressora_zebra      varchar(1) DEFAULT '1' CHECK (resolucao_impressora_zebra IN ('1', '2', '3')),
    UNIQUE (estacao, codigo_empresa)
);

-- Label layouts: a data query and either ZPL templates per resolution or fixed-width registers.
CREATE SEQUENCE velta_ven.sq_layout_exp;
CREATE TABLE velta_ven.layout_exp (
    id_layout_exp           numeric(10, 0) PRIMARY KEY DEFAULT nextval('velta_ven.sq_layout_exp'),
    descricao               varchar(100) NOT NULL,
    sql                     text,
    novo_layout             numeric(1, 0) NOT NULL DEFAULT 0,
    ativo                   numeric(1, 0) NOT NULL DEFAULT 1,
    layout_etiqueta         text,
    layout_etiqueta_300dpi  text,
    layout_etiqueta_600dpi  text,
    data_utilizacao         timestamp(0)
);

CREATE SEQUENCE velta_ven.sq_layout_exp_registro;
CREATE TABLE velta_ven.layout_exp_registro (
    id_layout_exp_registro  numeric(10, 0) PRIMARY KEY
                            DEFAULT nextval('velta_ven.sq_layout_exp_registro'),
    id_layout_exp           numeric(10, 0) NOT NULL
                            REFERENCES velta_ven.layout_exp (id_layout_exp) ON DELETE CASCADE,
    ordem                   numeric(4, 0) NOT NULL,
    UNIQUE (id_layout_exp, ordem)
);

CREATE SEQUENCE velta_ven.sq_layout_exp_campo;
CREATE TABLE velta_ven.layout_exp_campo (
    id_layout_exp_campo     numeric(10, 0) PRIMARY KEY
                            DEFAULT nextval('velta_ven.sq_layout_exp_campo'),
    id_layout_exp_registro  numeric(10, 0) NOT NULL
                            REFERENCES velta_ven.layout_exp_registro (id_layout_exp_registro)
                            ON DELETE CASCADE,
    ordem                   numeric(4, 0) NOT NULL,
    tipo                    varchar(1) NOT NULL,
    formato                 varchar(60),
    tamanho                 numeric(4, 0) NOT NULL CHECK (tamanho > 0),
    conteudo                varchar(4000),
    nome                    varchar(60),
    UNIQUE (id_layout_exp_registro, ordem)
);

-- Records when a layout was last printed.
CREATE FUNCTION velta_ven.pkg_layout_exp__setar_data_utilizacao(id_layout_exp numeric) RETURNS void
LANGUAGE sql
AS $$
    UPDATE velta_ven.layout_exp l
       SET data_utilizacao = localtimestamp(0)
     WHERE l.id_layout_exp = pkg_layout_exp__setar_data_utilizacao.id_layout_exp;
$$;

-- Printer graphics (ZPL .GRF files) grouped in packages, the packages a layout recalls, and the
-- log of uploads to printers.
CREATE SEQUENCE velta_pcp.sq_pacote_grf;
CREATE TABLE velta_pcp.pacote_grf (
    id_pacote_grf   numeric(10, 0) PRIMARY KEY DEFAULT nextval('velta_pcp.sq_pacote_grf'),
    descricao       varchar(100) NOT NULL
);

CREATE SEQUENCE velta_pcp.sq_arquivos_grf;
CREATE TABLE velta_pcp.arquivos_grf (
    id_arquivos_grf numeric(10, 0) PRIMARY KEY DEFAULT nextval('velta_pcp.sq_arquivos_grf'),
    id_pacote_grf   numeric(10, 0) NOT NULL
                    REFERENCES velta_pcp.pacote_grf (id_pacote_grf) ON DELETE CASCADE,
    nome_arquivo    varchar(100) NOT NULL,
    arquivo         text NOT NULL
);

CREATE TABLE velta_ven.layout_exp_grf (
    id_layout_exp   numeric(10, 0) NOT NULL
                    REFERENCES velta_ven.layout_exp (id_layout_exp) ON DELETE CASCADE,
    id_pacote_grf   numeric(10, 0) NOT NULL
                    REFERENCES velta_pcp.pacote_grf (id_pacote_grf) ON DELETE CASCADE,
    PRIMARY KEY (id_layout_exp, id_pacote_grf)
);

CREATE SEQUENCE velta_pcp.sq_arquivos_grf_impressao;
CREATE TABLE velta_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao   numeric(12, 0) PRIMARY KEY,
    id_arquivos_grf             numeric(10, 0)
                                REFERENCES velta_pcp.arquivos_grf (id_arquivos_grf) ON DELETE SET NULL,
    descricao_pacote            varchar(100),
    nome_arquivo                varchar(100),
    data_impressao              timestamp(0) NOT NULL,
    usuario_impressao           varchar(63) NOT NULL,
    estacao_trabalho            varchar(30),
    porta_impressao             varchar(100)
);

-- The slaughter record, with the columns its labels read and the printing marks. Later areas
-- add the columns of their own stations.
CREATE SEQUENCE velta_pec.sq_registro_abate;
CREATE TABLE velta_pec.registro_abate (
    id_registro_abate               numeric(12, 0) PRIMARY KEY,
    data_abate                      timestamp(0) NOT NULL,
    codigo_empresa                  integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    cracha                          varchar(20),
    numero_brinco                   varchar(20),
    sequencia_abate                 numeric(6, 0),
    procedencia_final               varchar(10),
    procedencia_final_b             varchar(10),
    imprimiu                        numeric(1, 0) DEFAULT 0,
    procedencia_impressao           varchar(10),
    procedencia_impressao_b         varchar(10),
    segunda_via                     numeric(1, 0) DEFAULT 0,
    usuario_segunda_via             varchar(63),
    procedencia_imp_segunda_via     varchar(10),
    procedencia_imp_segunda_via_b   varchar(10),
    data_imp_segunda_via            timestamp(0)
);
CREATE INDEX registro_abate_cracha ON velta_pec.registro_abate
    (codigo_empresa, data_abate, substr(cracha, 1, 4));
