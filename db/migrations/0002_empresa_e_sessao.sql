-- Companies, employees' permissions, the configuration row and the session routines.

CREATE TABLE velta_fis.empresa (
    codigo_empresa  integer PRIMARY KEY,
    razao_social    varchar(100) NOT NULL,
    nome_fantasia   varchar(60),
    cgc             varchar(18),
    inscricao_sif   varchar(10),
    cidade          varchar(60),
    uf              char(2),
    logotipo        bytea
);

CREATE TABLE velta_rh.funcionario (
    usuario     varchar(63) PRIMARY KEY,
    nome        varchar(100) NOT NULL,
    no_insert   smallint CHECK (no_insert IN (0, 1)),
    no_update   smallint CHECK (no_update IN (0, 1)),
    no_delete   smallint CHECK (no_delete IN (0, 1))
);

-- Companies a user may see; a user without rows here sees every company.
CREATE TABLE velta_rh.funcionario_empresa (
    usuario         varchar(63) NOT NULL REFERENCES velta_rh.funcionario (usuario) ON DELETE CASCADE,
    codigo_empresa  integer NOT NULL REFERENCES velta_fis.empresa (codigo_empresa),
    PRIMARY KEY (usuario, codigo_empresa)
);

-- The module's configuration: one row, one column per item.
CREATE TABLE velta.config_velta (
    linha_unica                 boolean PRIMARY KEY DEFAULT true CHECK (linha_unica),
    tipo_sequencia_abate        char(1) NOT NULL DEFAULT 'E',
    buscar_seq_rastreabilidade  char(1) NOT NULL DEFAULT 'N',
    versao_rastreabilidade      numeric(2, 0) NOT NULL DEFAULT 2,
    visualizar_grid_rastr       char(1) NOT NULL DEFAULT 'S',
    codigo_pais_empresa         numeric(4, 0) NOT NULL DEFAULT 105,
    ativa_log_auditoria         char(1) NOT NULL DEFAULT 'N'
);

-- Session language settings: dates and numbers as the module reads and writes them.
CREATE FUNCTION velta.set_nls_parameters() RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('IntervalStyle', 'postgres', false);
    PERFORM set_config('extra_float_digits', '1', false);
    PERFORM set_config('velta.sessao_clausula', velta.identifica_sessao(), false);
    PERFORM velta.limpa_clausula_in_orfa();
END
$$;

-- An identity of this session that is not reused by a later one (process id and start time).
CREATE FUNCTION velta.identifica_sessao() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
    SELECT pg_backend_pid()::text || '@' || extract(epoch FROM backend_start)::text
      FROM pg_stat_activity WHERE pid = pg_backend_pid();
$$;

CREATE FUNCTION velta.pkg_velta__set_empresa(empresa numeric) RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF empresa IS NULL THEN
        empresa := 0;
    END IF;
    IF empresa <> 0 AND NOT EXISTS (SELECT 1 FROM velta_fis.empresa e
                                     WHERE e.codigo_empresa = pkg_velta__set_empresa.empresa) THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', empresa USING ERRCODE = '22023';
    END IF;
    PERFORM set_config('velta.empresa', trunc(empresa)::bigint::text, false);
END
$$;

CREATE FUNCTION velta.pkg_velta__get_empresa() RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(nullif(current_setting('velta.empresa', true), ''), '0')::integer;
$$;

CREATE FUNCTION velta.pkg_velta__permissao_funcionario(coluna text) RETURNS smallint
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
DECLARE
    valor smallint;
BEGIN
    SELECT CASE coluna WHEN 'no_insert' THEN f.no_insert
                       WHEN 'no_update' THEN f.no_update
                       WHEN 'no_delete' THEN f.no_delete END
      INTO valor
      FROM velta_rh.funcionario f
     WHERE upper(f.usuario) = upper(session_user);
    RETURN nullif(valor, 0);
END
$$;
GRANT EXECUTE ON FUNCTION velta.pkg_velta__permissao_funcionario(text) TO velta_user;

-- 1 when the session's user may not insert, change or delete; null when allowed.
CREATE FUNCTION velta.pkg_velta__get_no_insert() RETURNS smallint
LANGUAGE sql STABLE AS $$ SELECT velta.pkg_velta__permissao_funcionario('no_insert') $$;
CREATE FUNCTION velta.pkg_velta__get_no_update() RETURNS smallint
LANGUAGE sql STABLE AS $$ SELECT velta.pkg_velta__permissao_funcionario('no_update') $$;
CREATE FUNCTION velta.pkg_velta__get_no_delete() RETURNS smallint
LANGUAGE sql STABLE AS $$ SELECT velta.pkg_velta__permissao_funcionario('no_delete') $$;

-- 1 when the session's user may see the company.
CREATE FUNCTION velta.permissao_empresa(codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
    SELECT CASE
             WHEN NOT EXISTS (SELECT 1 FROM velta_rh.funcionario_empresa fe
                               WHERE upper(fe.usuario) = upper(session_user)) THEN 1
             WHEN EXISTS (SELECT 1 FROM velta_rh.funcionario_empresa fe
                           WHERE upper(fe.usuario) = upper(session_user)
                             AND fe.codigo_empresa = permissao_empresa.codigo_empresa) THEN 1
             ELSE 0
           END;
$$;
GRANT EXECUTE ON FUNCTION velta.permissao_empresa(numeric) TO velta_user;

-- Multi-value filters: each session sees and changes only its own rows.
CREATE UNLOGGED TABLE velta.clausula_in_sessao (
    sessao      text NOT NULL,
    chave       integer NOT NULL,
    numero      numeric,
    data        timestamp(0),
    caracter    varchar(4000),
    CHECK (num_nonnulls(numero, data, caracter) = 1)
);
CREATE INDEX clausula_in_sessao_chave ON velta.clausula_in_sessao (sessao, chave);
REVOKE ALL ON velta.clausula_in_sessao FROM velta_user;

CREATE FUNCTION velta.sessao_clausula() RETURNS text
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(nullif(current_setting('velta.sessao_clausula', true), ''),
                    velta.identifica_sessao());
$$;

ALTER TABLE velta.clausula_in_sessao ALTER COLUMN sessao SET DEFAULT velta.sessao_clausula();

CREATE VIEW velta.clausula_in AS
    SELECT chave, numero, data, caracter
      FROM velta.clausula_in_sessao
     WHERE sessao = velta.sessao_clausula();

-- Rows left by sessions that ended.
CREATE FUNCTION velta.limpa_clausula_in_orfa() RETURNS void
LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog
AS $$
    DELETE FROM velta.clausula_in_sessao c
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE c.sessao = a.pid::text || '@' || extract(epoch FROM a.backend_start)::text);
$$;
