-- Final carcass classification: destination types, the classification columns of the slaughter
-- record, weight classes and nomenclatures, cold chambers and their addresses with block and
-- opening history, products, the audit log of badge reads, the trigger that stamps the
-- classification, and the reversal of a classification.

-- Destination types of the classification ("Destino").
CREATE TABLE IF NOT EXISTS velta_pec.tipificacao_gado (
    id_tipificacao_gado      integer PRIMARY KEY,
    descricao                varchar(60) NOT NULL,
    ativo                    numeric(1, 0) DEFAULT 1,
    condenacao               numeric(1, 0) DEFAULT 0,
    motivo_desclassificacao  varchar(10)
);
ALTER TABLE velta_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS sigla varchar(10),
    ADD COLUMN IF NOT EXISTS desconto numeric(8, 2) NOT NULL DEFAULT 0;
-- ID_TIPIFICACAO of the slaughter record holds the first checkpoint's carcass typing until the
-- final classification writes the destination type there; it references neither table (side B's
-- destination type, ID_TIPIFICACAO_B, written only here, references the destination types).
ALTER TABLE velta_pec.registro_abate DROP CONSTRAINT IF EXISTS registro_abate_id_tipificacao_fkey;

-- Products (what a species is sold as) and chambers with their addresses.
CREATE TABLE IF NOT EXISTS velta_ven.produto (
    sequencial_produto  integer PRIMARY KEY,
    codigo_produto      varchar(20) NOT NULL UNIQUE,
    descricao           varchar(100) NOT NULL
);
ALTER TABLE velta_pec.especie_gado
    ADD COLUMN IF NOT EXISTS sequencial_produto integer REFERENCES velta_ven.produto (sequencial_produto),
    ADD COLUMN IF NOT EXISTS pesagem char(1);

CREATE TABLE velta_mat.almoxarifado (
    codigo_almoxarifado  integer PRIMARY KEY,
    codigo_empresa       integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    descricao            varchar(60) NOT NULL
);
CREATE TABLE velta_mat.camara (
    id_camara              integer PRIMARY KEY,
    codigo_almoxarifado    integer NOT NULL REFERENCES velta_mat.almoxarifado (codigo_almoxarifado),
    numero                 integer NOT NULL,
    descricao              varchar(60) NOT NULL,
    capacidade             integer NOT NULL DEFAULT 0 CHECK (capacidade >= 0),
    sequencia_armazenagem  integer NOT NULL DEFAULT 0,
    ativo                  numeric(1, 0) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE TABLE velta_mat.endereco_almoxarifado (
    id_endereco_almoxarifado   integer PRIMARY KEY,
    descricao                  varchar(60) NOT NULL,
    id_camara                  integer NOT NULL REFERENCES velta_mat.camara (id_camara),
    codigo_almoxarifado        integer NOT NULL REFERENCES velta_mat.almoxarifado (codigo_almoxarifado),
    busca                      varchar(60),
    alocado                    numeric(1, 0) NOT NULL DEFAULT 0 CHECK (alocado IN (0, 1)),
    tipo_endereco              char(1) NOT NULL DEFAULT 'C' CHECK (tipo_endereco IN ('U', 'C')),
    numero_posicoes            integer NOT NULL DEFAULT 0 CHECK (numero_posicoes >= 0),
    modo_armazenagem           char(1),
    permite_misturar_produtos  numeric(1, 0),
    ativo                      numeric(1, 0) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    situacao                   char(1) NOT NULL DEFAULT 'L' CHECK (situacao IN ('L', 'B'))
);
CREATE INDEX endereco_almoxarifado_camara ON velta_mat.endereco_almoxarifado (id_camara);

CREATE TABLE velta_mat.motivo_bloqueio_endereco (
    id_motivo_bloqueio_endereco  integer PRIMARY KEY,
    descricao                    varchar(60) NOT NULL
);
CREATE SEQUENCE velta_mat.sq_historico_bloqueio_endereco;
CREATE TABLE velta_mat.historico_bloqueio_endereco (
    id_historico_bloqueio_endereco  integer PRIMARY KEY
        DEFAULT nextval('velta_mat.sq_historico_bloqueio_endereco'),
    id_endereco_almoxarifado        integer NOT NULL
        REFERENCES velta_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    tipo                            char(1) NOT NULL CHECK (tipo IN ('B', 'L')),
    data                            timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    usuario                         varchar(63) NOT NULL DEFAULT upper(session_user),
    observacao                      varchar(200),
    id_motivo_bloqueio_endereco     integer
        REFERENCES velta_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco)
);
CREATE INDEX historico_bloqueio_endereco_endereco
    ON velta_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);

CREATE SEQUENCE velta_pec.sq_historico_abertura_camara;
CREATE TABLE velta_pec.historico_abertura_camara (
    id_historico_abertura_camara  integer PRIMARY KEY
        DEFAULT nextval('velta_pec.sq_historico_abertura_camara'),
    id_camara                     integer NOT NULL REFERENCES velta_mat.camara (id_camara),
    data_abate                    timestamp(0) NOT NULL,
    liberada                      numeric(1, 0) NOT NULL DEFAULT 0 CHECK (liberada IN (0, 1))
);
CREATE INDEX historico_abertura_camara_camara ON velta_pec.historico_abertura_camara (id_camara, data_abate);

ALTER TABLE velta_pcp.linha_producao
    ADD COLUMN IF NOT EXISTS utiliza_plano_armazenagem numeric(1, 0) NOT NULL DEFAULT 0;

-- Weight classes by range, nomenclatures, breeds that steer the nomenclature, automatic grading.
ALTER TABLE velta_pec.classificacao_pesagem
    ADD COLUMN IF NOT EXISTS peso_inicial numeric(8, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS peso_final numeric(8, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ativo numeric(1, 0) NOT NULL DEFAULT 1;
ALTER TABLE velta_pec.qualidade_carcaca ADD COLUMN IF NOT EXISTS id_classificacao integer;
ALTER TABLE velta_pec.raca ADD COLUMN IF NOT EXISTS controla_classificacao_raca numeric(1, 0) NOT NULL DEFAULT 0;

CREATE TABLE velta_pec.nomenclatura_abate (
    id_nomenclatura_abate     integer PRIMARY KEY,
    codigo_empresa            integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    id_especie_gado           integer NOT NULL REFERENCES velta_pec.especie_gado (id_especie_gado),
    id_idade                  integer NOT NULL REFERENCES velta_pec.idade (id_idade),
    id_qualidade_carcaca      integer NOT NULL REFERENCES velta_pec.qualidade_carcaca (id_qualidade_carcaca),
    id_classificacao_pesagem  integer NOT NULL
        REFERENCES velta_pec.classificacao_pesagem (id_classificacao_pesagem),
    descricao                 varchar(60) NOT NULL,
    UNIQUE (codigo_empresa, id_especie_gado, id_idade, id_qualidade_carcaca, id_classificacao_pesagem)
);

-- The weighing's place is a letter: "A" the line (the default), "D" and "B" the final inspection.
ALTER TABLE velta_pec.carcaca_pesagem ALTER COLUMN local_pesagem_dif DROP DEFAULT;
ALTER TABLE velta_pec.carcaca_pesagem ALTER COLUMN local_pesagem_dif DROP NOT NULL;
ALTER TABLE velta_pec.carcaca_pesagem ALTER COLUMN local_pesagem_dif TYPE varchar(1)
    USING CASE WHEN local_pesagem_dif = 1 THEN 'D' ELSE 'A' END;
ALTER TABLE velta_pec.carcaca_pesagem ALTER COLUMN local_pesagem_dif SET DEFAULT 'A';
ALTER TABLE velta_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS liberado_saida numeric(1, 0) NOT NULL DEFAULT 0,
    ADD CONSTRAINT carcaca_pesagem_endereco_fkey FOREIGN KEY (id_endereco_almoxarifado)
        REFERENCES velta_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    ADD CONSTRAINT carcaca_pesagem_endereco_b_fkey FOREIGN KEY (id_endereco_almoxarifado_b)
        REFERENCES velta_mat.endereco_almoxarifado (id_endereco_almoxarifado);

-- Weighed pieces still in stock.
CREATE VIEW velta.v_posicao_etiqueta AS
SELECT p.id_carcaca_pesagem AS id, 'G'::varchar(1) AS tipo, l.data AS data_abate,
       p.liberado_saida
  FROM velta_pec.carcaca_pesagem p
  JOIN velta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate;

-- Classification of the slaughter record, by side.
ALTER TABLE velta_pec.registro_abate
    ADD COLUMN IF NOT EXISTS classificado numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_classificacao timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_classificacao varchar(63),
    ADD COLUMN IF NOT EXISTS sequencia_classificacao numeric(12, 0),
    ADD COLUMN IF NOT EXISTS id_tipificacao_carcaca integer
        REFERENCES velta_pec.tipificacao_carcaca (id_tipificacao_carcaca),
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado integer
        REFERENCES velta_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    ADD COLUMN IF NOT EXISTS id_nomenclatura_abate integer
        REFERENCES velta_pec.nomenclatura_abate (id_nomenclatura_abate),
    ADD COLUMN IF NOT EXISTS classificado_dif numeric(1, 0),
    ADD COLUMN IF NOT EXISTS classificado_dif_banda_b numeric(1, 0),
    ADD COLUMN IF NOT EXISTS classificado_banda_b numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS usuario_class_banda_b varchar(63),
    ADD COLUMN IF NOT EXISTS data_class_banda_b timestamp(0),
    ADD COLUMN IF NOT EXISTS ultima_banda_classificada varchar(2),
    ADD COLUMN IF NOT EXISTS id_tipificacao_b integer
        REFERENCES velta_pec.tipificacao_gado (id_tipificacao_gado),
    ADD COLUMN IF NOT EXISTS id_qualidade_b integer
        REFERENCES velta_pec.qualidade_carcaca (id_qualidade_carcaca),
    ADD COLUMN IF NOT EXISTS id_classificacao_auto integer,
    ADD COLUMN IF NOT EXISTS id_classificacao_auto_b integer,
    ADD COLUMN IF NOT EXISTS procedencia_classfinal varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_classfinal_b varchar(10),
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado_b integer
        REFERENCES velta_mat.endereco_almoxarifado (id_endereco_almoxarifado);
ALTER TABLE velta_pec.registro_abate
    ADD CONSTRAINT registro_abate_classificado_check CHECK (classificado IN (0, 1)),
    ADD CONSTRAINT registro_abate_classificado_banda_b_check CHECK (classificado_banda_b IN (0, 1)),
    ADD CONSTRAINT registro_abate_ultima_banda_check
        CHECK (ultima_banda_classificada IN ('A', 'B', 'AB'));
CREATE INDEX registro_abate_endereco ON velta_pec.registro_abate (id_endereco_almoxarifado, data_abate);
CREATE INDEX registro_abate_endereco_b ON velta_pec.registro_abate (id_endereco_almoxarifado_b, data_abate);
CREATE INDEX registro_abate_classificacao ON velta_pec.registro_abate (data_abate, codigo_empresa, data_classificacao);

-- Anomalies carry the side they were found on. A reason stands once per record and point (the
-- checkpoints insert with that conflict target), whichever side raised it first.
ALTER TABLE velta_pec.historico_anomalia
    ADD COLUMN IF NOT EXISTS banda varchar(2) DEFAULT 'AB';
UPDATE velta_pec.historico_anomalia SET banda = 'AB' WHERE banda IS NULL;
ALTER TABLE velta_pec.historico_anomalia ALTER COLUMN banda SET NOT NULL;
ALTER TABLE velta_pec.motivo_desclassificacao
    ADD COLUMN IF NOT EXISTS visib_enderecamento numeric(1, 0) DEFAULT 0;

ALTER TABLE velta_rh.funcionario
    ADD COLUMN IF NOT EXISTS permite_digit_manual_cracha numeric(1, 0) NOT NULL DEFAULT 0;

-- Plant parameters of the final classification.
ALTER TABLE velta_pec.parametros
    ADD COLUMN IF NOT EXISTS layout_etiqueta_classificacao numeric(10, 0)
        REFERENCES velta_ven.layout_exp (id_layout_exp),
    ADD COLUMN IF NOT EXISTS quantidade_etiquetas numeric(3, 0),
    ADD COLUMN IF NOT EXISTS utiliza_end_class_final numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS modo_classificacao_final numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS solicita_senha_class_final numeric(1, 0),
    ADD COLUMN IF NOT EXISTS manter_foco_class_final numeric(1, 0),
    ADD COLUMN IF NOT EXISTS informar_idade_classif_final numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS local_imp_etq_rastreabilidade numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_etiquetas_simultaneas numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_p1_traseiro numeric(1, 0) NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS imprimir_p1_dianteiro numeric(1, 0) NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS imprimir_p1_ponta_agulha numeric(1, 0) NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS imprimir_p2_traseiro numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_p2_dianteiro numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_p2_ponta_agulha numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_apontamento_ocorrencia numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_desclassificacao_banda numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valida_destino_camara numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valida_classif_final_banda numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS confirmar_genero_clas_final numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_class_auto_carcaca numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_api_class_auto_carcaca integer
        REFERENCES velta_mat.integracao_api (id_integracao_api) ON DELETE SET NULL,
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca_ia integer
        REFERENCES velta_pec.qualidade_carcaca (id_qualidade_carcaca);

-- Audit log of badge reads, written in a session of its own.
CREATE SEQUENCE velta.sq_log_velta;
CREATE TABLE velta.log_velta (
    id_log_velta  numeric(12, 0) PRIMARY KEY DEFAULT nextval('velta.sq_log_velta'),
    usuario       varchar(63) NOT NULL,
    data          timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    form          varchar(60) NOT NULL,
    action        varchar(20) NOT NULL,
    observacao    varchar(400)
);

-- The classification of side A (or of the whole carcass) is stamped by the database when it is
-- set, whoever sets it: time, login user and an ascending number (the classified lists' order).
CREATE SEQUENCE velta_pec.sq_sequencia_classificacao;
CREATE FUNCTION velta_pec.registro_abate_carimba_classificacao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.classificado = 1 AND OLD.classificado IS DISTINCT FROM 1 THEN
        NEW.data_classificacao := localtimestamp(0);
        NEW.usuario_classificacao := upper(session_user);
        NEW.sequencia_classificacao := nextval('velta_pec.sq_sequencia_classificacao');
    ELSIF NEW.classificado = 1 THEN
        -- A classification already stamped keeps its stamp.
        NEW.data_classificacao := OLD.data_classificacao;
        NEW.usuario_classificacao := OLD.usuario_classificacao;
        NEW.sequencia_classificacao := OLD.sequencia_classificacao;
    END IF;
    IF NEW.classificado_banda_b = 1 AND OLD.classificado_banda_b IS DISTINCT FROM 1 THEN
        NEW.data_class_banda_b := localtimestamp(0);
        NEW.usuario_class_banda_b := upper(session_user);
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER registro_abate_carimba_classificacao
    BEFORE UPDATE OF classificado, classificado_banda_b ON velta_pec.registro_abate
    FOR EACH ROW EXECUTE FUNCTION velta_pec.registro_abate_carimba_classificacao();

-- Undoes the classification of one side ("A", "B") or of the whole carcass ("AB"). It clears what
-- the classification wrote for that side: the classified flag with its time and user, the DIF
-- flag, destination type, quality, chamber address and final destination of the side; the
-- anomalies the classification raised for the side ("FIN"); the side's quality occurrences. When
-- no side stays classified, the carcass typing, nomenclature, last side and the weighing link go
-- too (the weighing becomes free for the next carcass). The species, age class, breed and what
-- earlier points wrote stay. Returns false (and changes nothing) when the side is not classified.
CREATE FUNCTION velta_pec.pkg_registro_abate__estornar_classificacao_final(
    p_id_registro_abate numeric, p_banda varchar) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    r velta_pec.registro_abate%ROWTYPE;
    lado_a boolean := p_banda IN ('A', 'AB');
    lado_b boolean := p_banda IN ('B', 'AB');
BEGIN
    IF p_banda NOT IN ('A', 'B', 'AB') THEN
        RAISE EXCEPTION 'Banda inválida: %', p_banda;
    END IF;
    SELECT * INTO r FROM velta_pec.registro_abate
     WHERE id_registro_abate = p_id_registro_abate FOR UPDATE;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    IF (p_banda = 'A' AND r.classificado <> 1) OR (p_banda = 'B' AND r.classificado_banda_b <> 1)
       OR (p_banda = 'AB' AND r.classificado <> 1) THEN
        RETURN false;
    END IF;
    UPDATE velta_pec.registro_abate SET
        classificado = CASE WHEN lado_a THEN 0 ELSE classificado END,
        data_classificacao = CASE WHEN lado_a THEN NULL ELSE data_classificacao END,
        usuario_classificacao = CASE WHEN lado_a THEN NULL ELSE usuario_classificacao END,
        sequencia_classificacao = CASE WHEN lado_a THEN NULL ELSE sequencia_classificacao END,
        classificado_dif = CASE WHEN lado_a THEN NULL ELSE classificado_dif END,
        id_tipificacao = CASE WHEN lado_a THEN NULL ELSE id_tipificacao END,
        id_qualidade = CASE WHEN lado_a THEN NULL ELSE id_qualidade END,
        id_endereco_almoxarifado = CASE WHEN lado_a THEN NULL ELSE id_endereco_almoxarifado END,
        procedencia_classfinal = CASE WHEN lado_a THEN NULL ELSE procedencia_classfinal END,
        classificado_banda_b = CASE WHEN lado_b THEN 0 ELSE classificado_banda_b END,
        data_class_banda_b = CASE WHEN lado_b THEN NULL ELSE data_class_banda_b END,
        usuario_class_banda_b = CASE WHEN lado_b THEN NULL ELSE usuario_class_banda_b END,
        classificado_dif_banda_b = CASE WHEN lado_b THEN NULL ELSE classificado_dif_banda_b END,
        id_tipificacao_b = CASE WHEN lado_b THEN NULL ELSE id_tipificacao_b END,
        id_qualidade_b = CASE WHEN lado_b THEN NULL ELSE id_qualidade_b END,
        id_endereco_almoxarifado_b = CASE WHEN lado_b THEN NULL ELSE id_endereco_almoxarifado_b END,
        procedencia_classfinal_b = CASE WHEN lado_b THEN NULL ELSE procedencia_classfinal_b END
     WHERE id_registro_abate = p_id_registro_abate;
    DELETE FROM velta_pec.historico_anomalia
     WHERE id_registro_abate = p_id_registro_abate AND ponto_controle = 'FIN'
       AND (banda = p_banda OR p_banda = 'AB');
    DELETE FROM velta_pec.registro_abate_ocorrencia
     WHERE id_registro_abate = p_id_registro_abate AND (banda = p_banda OR p_banda = 'AB');
    UPDATE velta_pec.registro_abate SET
        ultima_banda_classificada = CASE WHEN classificado = 1 THEN 'A'
                                         WHEN classificado_banda_b = 1 THEN 'B' END,
        id_tipificacao_carcaca = CASE WHEN classificado = 1 OR classificado_banda_b = 1
                                      THEN id_tipificacao_carcaca END,
        id_nomenclatura_abate = CASE WHEN classificado = 1 OR classificado_banda_b = 1
                                     THEN id_nomenclatura_abate END,
        id_carcaca_pesagem = CASE WHEN classificado = 1 OR classificado_banda_b = 1
                                  THEN id_carcaca_pesagem END
     WHERE id_registro_abate = p_id_registro_abate;
    RETURN true;
END $$;

-- The destination a chamber was demoted to on a slaughter date: the strictest (lowest priority
-- number) final destination among the chamber's sides of that date that carry a "FIN" anomaly;
-- none when no side there was disqualified.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__procedencia_rebaixada_camara(
    p_camara integer, p_data_abate timestamp, p_banda varchar) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT d.id_destino_abate
      FROM velta_pec.registro_abate r
      JOIN velta_mat.endereco_almoxarifado e
        ON e.id_endereco_almoxarifado = CASE WHEN p_banda = 'B' THEN r.id_endereco_almoxarifado_b
                                             ELSE r.id_endereco_almoxarifado END
      JOIN velta_pec.destino_abate d
        ON d.sigla = CASE WHEN p_banda = 'B' THEN r.procedencia_classfinal_b
                          ELSE r.procedencia_classfinal END
     WHERE e.id_camara = p_camara AND r.data_abate = p_data_abate
       AND EXISTS (SELECT 1 FROM velta_pec.historico_anomalia h
                    WHERE h.id_registro_abate = r.id_registro_abate AND h.ponto_controle = 'FIN')
     ORDER BY d.prioridade DESC NULLS LAST
     LIMIT 1
$$;
