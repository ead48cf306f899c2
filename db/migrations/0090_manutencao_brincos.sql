-- Ear-tag maintenance: the supervisors' permissions, the lot's closing, the history of slaughter
-- sequence changes and the routines that reorganise the day's sequence, undo it, and move one
-- record forward or back. Every routine that renumbers takes the same numbering lock the stations
-- take, so that it waits for a station's confirmation instead of racing it, and checks the
-- deferrable sequence constraint before it returns.

ALTER TABLE velta_rh.funcionario
    ADD COLUMN IF NOT EXISTS visualiza_rastreabilidade      numeric(1, 0),
    ADD COLUMN IF NOT EXISTS permite_reorganizar_seq_abate  numeric(1, 0),
    ADD COLUMN IF NOT EXISTS permite_imp_etq_man_brinco     numeric(1, 0);

-- The session user's maintenance permissions (the table itself is not readable by the role).
CREATE FUNCTION velta.pkg_velta__permissoes_manutencao_brincos()
RETURNS TABLE (visualiza_rastreabilidade numeric, permite_reorganizar_seq_abate numeric,
               permite_imp_etq_man_brinco numeric)
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
    SELECT f.visualiza_rastreabilidade, f.permite_reorganizar_seq_abate, f.permite_imp_etq_man_brinco
      FROM velta_rh.funcionario f
     WHERE upper(f.usuario) = upper(session_user);
$$;
GRANT EXECUTE ON FUNCTION velta.pkg_velta__permissoes_manutencao_brincos() TO velta_user;

-- A lot's slaughter is closed when both are filled.
ALTER TABLE velta_pec.lote_abate
    ADD COLUMN IF NOT EXISTS data_encerramento     timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_encerramento  varchar(63);

-- The farm of a purchase order: the order's own, else the farms its receptions came from.
CREATE FUNCTION velta_pec.pkg_lote_abate__propriedade_rural(ordem numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(
        (SELECT p.descricao FROM velta_pec.ordem_compra_gado o
           JOIN velta_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
          WHERE o.id_ordem_compra_gado = ordem::integer),
        (SELECT string_agg(DISTINCT p.descricao, ', ' ORDER BY p.descricao)
           FROM velta_pec.recebimento_gado r
           JOIN velta_pec.propriedade_rural p ON p.id_propriedade_rural = r.id_propriedade_rural
          WHERE r.id_ordem_compra_gado = ordem::integer));
$$;

-- Every change of a record's slaughter sequence. A day-wide reorganisation (reorganizar_sequencia
-- = 1) writes one row per record it moved, all under one id_reorganizacao; undoing it marks that
-- batch desfeito and writes the way back as a batch of its own (also desfeito: it is not undone).
CREATE SEQUENCE velta_pec.sq_historico_seq_registro_abate;
CREATE SEQUENCE velta_pec.sq_reorganizacao_seq;
CREATE TABLE velta_pec.historico_seq_registro_abate (
    id_historico_seq_registro_abate  numeric(12, 0) PRIMARY KEY
        DEFAULT nextval('velta_pec.sq_historico_seq_registro_abate'),
    id_registro_abate         numeric(12, 0) NOT NULL
        REFERENCES velta_pec.registro_abate (id_registro_abate) ON DELETE CASCADE,
    sequencia_abate_atual     numeric(6, 0),
    sequencia_abate_anterior  numeric(6, 0),
    usuario_alteracao         varchar(63) NOT NULL DEFAULT upper(session_user),
    data_alteracao            timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    reorganizar_sequencia     numeric(1, 0) NOT NULL DEFAULT 0 CHECK (reorganizar_sequencia IN (0, 1)),
    id_reorganizacao          numeric(12, 0),
    desfeito                  numeric(1, 0) NOT NULL DEFAULT 0 CHECK (desfeito IN (0, 1))
);
CREATE INDEX historico_seq_registro_abate_registro
    ON velta_pec.historico_seq_registro_abate (id_registro_abate);
CREATE INDEX historico_seq_registro_abate_reorganizacao
    ON velta_pec.historico_seq_registro_abate (id_reorganizacao) WHERE id_reorganizacao IS NOT NULL;

-- The numbering lock of a day as the stations take it: per company, or for every company (0)
-- when the day is numbered across companies.
CREATE FUNCTION velta_pec.pkg_registro_abate__bloqueia_numeracao_empresa(dia timestamp, empresa numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM velta_pec.pkg_registro_abate__bloqueia_numeracao(
        dia, CASE WHEN coalesce((SELECT c.tipo_sequencia_abate FROM velta.config_velta c), 'E') = 'E'
                  THEN empresa ELSE 0 END);
END
$$;

-- The day's sequence constraint checked now, with a message for the supervisor.
CREATE FUNCTION velta_pec.pkg_registro_abate__verifica_sequencia_unica() RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    SET CONSTRAINTS velta_pec.registro_abate_sequencia_unica IMMEDIATE;
EXCEPTION WHEN unique_violation THEN
    RAISE EXCEPTION 'A sequência de abate ficaria repetida nesta data; nada foi alterado.'
        USING ERRCODE = '23505';
END
$$;

-- Renumbers the company's records of the day in slaughter order: lots in their sequence, within
-- a lot the records in their present order. Numbered per company, the day becomes 1..N; numbered
-- across companies, the company's records share out the numbers they already hold.
CREATE FUNCTION velta_pec.pkg_registro_abate__reorganiza_sequencia(data timestamp, codigo_empresa numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    dia timestamp := date_trunc('day', data);
    empresa integer := codigo_empresa::integer;
    por_empresa boolean := coalesce((SELECT c.tipo_sequencia_abate FROM velta.config_velta c), 'E') = 'E';
    lote numeric;
BEGIN
    PERFORM velta_pec.pkg_registro_abate__bloqueia_numeracao_empresa(dia, empresa);
    SET CONSTRAINTS velta_pec.registro_abate_sequencia_unica DEFERRED;
    lote := nextval('velta_pec.sq_reorganizacao_seq');
    WITH ordem AS (
        SELECT r.id_registro_abate, r.sequencia_abate,
               row_number() OVER (ORDER BY la.sequencia NULLS LAST, r.sequencia_abate NULLS LAST,
                                           r.id_registro_abate) AS posicao
          FROM velta_pec.registro_abate r
          LEFT JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate
         WHERE r.data_abate = dia AND r.codigo_empresa = empresa
    ), numeros AS (
        SELECT s.sequencia_abate, row_number() OVER (ORDER BY s.sequencia_abate) AS posicao
          FROM ordem s WHERE s.sequencia_abate IS NOT NULL
    ), nova AS (
        SELECT o.id_registro_abate, o.sequencia_abate AS anterior,
               CASE WHEN por_empresa THEN o.posicao ELSE n.sequencia_abate END AS atual
          FROM ordem o
          LEFT JOIN numeros n ON n.posicao = o.posicao
    ), mudou AS (
        SELECT * FROM nova WHERE atual IS NOT NULL AND atual IS DISTINCT FROM anterior
    ), historico AS (
        INSERT INTO velta_pec.historico_seq_registro_abate
            (id_registro_abate, sequencia_abate_atual, sequencia_abate_anterior, reorganizar_sequencia,
             id_reorganizacao)
        SELECT m.id_registro_abate, m.atual, m.anterior, 1, lote FROM mudou m
    )
    UPDATE velta_pec.registro_abate r SET sequencia_abate = m.atual
      FROM mudou m WHERE r.id_registro_abate = m.id_registro_abate;
    PERFORM velta_pec.pkg_registro_abate__verifica_sequencia_unica();
END
$$;

-- Puts back the numbers the last reorganisation of the day (not yet undone) changed.
CREATE FUNCTION velta_pec.pkg_registro_abate__desfazer_reorganizacao_seq(data timestamp, codigo_empresa numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    dia timestamp := date_trunc('day', data);
    empresa integer := codigo_empresa::integer;
    ultima numeric;
    volta numeric;
BEGIN
    PERFORM velta_pec.pkg_registro_abate__bloqueia_numeracao_empresa(dia, empresa);
    SET CONSTRAINTS velta_pec.registro_abate_sequencia_unica DEFERRED;
    SELECT max(h.id_reorganizacao) INTO ultima
      FROM velta_pec.historico_seq_registro_abate h
      JOIN velta_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate
     WHERE r.data_abate = dia AND r.codigo_empresa = empresa
       AND h.reorganizar_sequencia = 1 AND h.desfeito = 0;
    IF ultima IS NULL THEN
        RAISE EXCEPTION 'Não há reorganização da sequência de abate a desfazer nesta data.'
            USING ERRCODE = 'P0002';
    END IF;
    volta := nextval('velta_pec.sq_reorganizacao_seq');
    INSERT INTO velta_pec.historico_seq_registro_abate
        (id_registro_abate, sequencia_abate_atual, sequencia_abate_anterior, reorganizar_sequencia,
         id_reorganizacao, desfeito)
    SELECT h.id_registro_abate, h.sequencia_abate_anterior, r.sequencia_abate, 1, volta, 1
      FROM velta_pec.historico_seq_registro_abate h
      JOIN velta_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate
     WHERE h.id_reorganizacao = ultima;
    UPDATE velta_pec.registro_abate r SET sequencia_abate = h.sequencia_abate_anterior
      FROM velta_pec.historico_seq_registro_abate h
     WHERE h.id_reorganizacao = ultima AND r.id_registro_abate = h.id_registro_abate;
    UPDATE velta_pec.historico_seq_registro_abate SET desfeito = 1 WHERE id_reorganizacao = ultima;
    PERFORM velta_pec.pkg_registro_abate__verifica_sequencia_unica();
END
$$;

-- Swaps a record's number with the nearest record of its lot before it (direcao -1) or after it
-- (+1); history rows record both changes as individual ones.
CREATE FUNCTION velta_pec.pkg_registro_abate__move_sequencia(registro numeric, data timestamp,
                                                             codigo_empresa numeric, lote numeric,
                                                             direcao integer)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    dia timestamp := date_trunc('day', data);
    empresa integer := codigo_empresa::integer;
    atual numeric;
    vizinho numeric;
    seq_vizinho numeric;
BEGIN
    PERFORM velta_pec.pkg_registro_abate__bloqueia_numeracao_empresa(dia, empresa);
    SET CONSTRAINTS velta_pec.registro_abate_sequencia_unica DEFERRED;
    SELECT r.sequencia_abate INTO atual FROM velta_pec.registro_abate r
     WHERE r.id_registro_abate = registro AND r.data_abate = dia
       AND r.codigo_empresa = empresa AND r.id_lote_abate = lote::integer
       FOR UPDATE;
    IF atual IS NULL THEN
        RETURN;
    END IF;
    SELECT r.id_registro_abate, r.sequencia_abate INTO vizinho, seq_vizinho
      FROM velta_pec.registro_abate r
     WHERE r.data_abate = dia AND r.codigo_empresa = empresa
       AND r.id_lote_abate = lote::integer
       AND ((direcao < 0 AND r.sequencia_abate < atual) OR (direcao > 0 AND r.sequencia_abate > atual))
     ORDER BY CASE WHEN direcao < 0 THEN -r.sequencia_abate ELSE r.sequencia_abate END
     LIMIT 1
       FOR UPDATE;
    IF vizinho IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO velta_pec.historico_seq_registro_abate
        (id_registro_abate, sequencia_abate_atual, sequencia_abate_anterior, reorganizar_sequencia)
    VALUES (registro, seq_vizinho, atual, 0), (vizinho, atual, seq_vizinho, 0);
    UPDATE velta_pec.registro_abate SET sequencia_abate = seq_vizinho WHERE id_registro_abate = registro;
    UPDATE velta_pec.registro_abate SET sequencia_abate = atual WHERE id_registro_abate = vizinho;
    PERFORM velta_pec.pkg_registro_abate__verifica_sequencia_unica();
END
$$;

CREATE FUNCTION velta_pec.pkg_registro_abate__adianta_sequencia(registro numeric, data timestamp,
                                                                codigo_empresa numeric, lote numeric)
RETURNS void
LANGUAGE sql
AS $$ SELECT velta_pec.pkg_registro_abate__move_sequencia(registro, data, codigo_empresa, lote, -1) $$;

CREATE FUNCTION velta_pec.pkg_registro_abate__retarda_sequencia(registro numeric, data timestamp,
                                                                codigo_empresa numeric, lote numeric)
RETURNS void
LANGUAGE sql
AS $$ SELECT velta_pec.pkg_registro_abate__move_sequencia(registro, data, codigo_empresa, lote, 1) $$;

-- What the records of a lot are corrected against: the destinations of each carcass half (typing
-- of the animal's destination, with its condemnation and its reason), the reason's visibility per
-- control point, the anomaly's side and manual mark, the plant's maintenance parameters, and the
-- record's destinations and reason.
CREATE TABLE IF NOT EXISTS velta_pec.tipificacao_gado (
    id_tipificacao_gado      integer PRIMARY KEY,
    descricao                varchar(60) NOT NULL,
    ativo                    numeric(1, 0) NOT NULL DEFAULT 1,
    condenacao               numeric(1, 0) NOT NULL DEFAULT 0,
    motivo_desclassificacao  varchar(10) REFERENCES velta_pec.motivo_desclassificacao (codigo)
);
ALTER TABLE velta_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS ativo                    numeric(1, 0) NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS condenacao               numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS motivo_desclassificacao  varchar(10);

ALTER TABLE velta_pec.motivo_desclassificacao
    ADD COLUMN IF NOT EXISTS visibilidade       char(1),
    ADD COLUMN IF NOT EXISTS desclassifica_dif  numeric(1, 0),
    ADD COLUMN IF NOT EXISTS visib_cronologia   numeric(1, 0),
    ADD COLUMN IF NOT EXISTS visib_dif          numeric(1, 0),
    ADD COLUMN IF NOT EXISTS visib_classfinal   numeric(1, 0),
    ADD COLUMN IF NOT EXISTS visib_ph           numeric(1, 0),
    ADD COLUMN IF NOT EXISTS visib_camara       numeric(1, 0);

ALTER TABLE velta_pec.destino_abate_motivo
    ADD COLUMN IF NOT EXISTS resultado_classificacao varchar(2);

ALTER TABLE velta_pec.historico_anomalia
    ADD COLUMN IF NOT EXISTS banda   varchar(2) NOT NULL DEFAULT 'AB',
    ADD COLUMN IF NOT EXISTS manual  numeric(1, 0) NOT NULL DEFAULT 0;

ALTER TABLE velta_pec.parametros
    ADD COLUMN IF NOT EXISTS utiliza_apontamento_ocorrencia  numeric(1, 0),
    ADD COLUMN IF NOT EXISTS rebaixamento_procedencia        numeric(1, 0),
    ADD COLUMN IF NOT EXISTS utiliza_desclassificacao_banda  numeric(1, 0),
    ADD COLUMN IF NOT EXISTS layout_etiqueta_classificacao   numeric(10, 0),
    ADD COLUMN IF NOT EXISTS quantidade_etiquetas            numeric(3, 0);

CREATE TABLE IF NOT EXISTS velta_pec.parametro_ordem_compra_gado (
    codigo_empresa           integer PRIMARY KEY REFERENCES velta_fis.empresa (codigo_empresa),
    acerto_por_idade_animal  numeric(1, 0)
);

ALTER TABLE velta_pec.registro_abate
    ADD COLUMN IF NOT EXISTS id_tipificacao_b          integer,
    ADD COLUMN IF NOT EXISTS motivo_desclassificacao   varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_classfinal    varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_classfinal_b  varchar(10);
