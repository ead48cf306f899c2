-- Schemas of the host database and the application role.

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velta_user') THEN
        CREATE ROLE velta_user NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS velta;
CREATE SCHEMA IF NOT EXISTS velta_pec;
CREATE SCHEMA IF NOT EXISTS velta_pcp;
CREATE SCHEMA IF NOT EXISTS velta_mat;
CREATE SCHEMA IF NOT EXISTS velta_ven;
CREATE SCHEMA IF NOT EXISTS velta_fis;
CREATE SCHEMA IF NOT EXISTS velta_fin;
CREATE SCHEMA IF NOT EXISTS velta_rh;
CREATE SCHEMA IF NOT EXISTS velta_cst;

-- Login users reach the data only through the application role (SET ROLE velta_user after the
-- role password was proven); the schema velta is visible so that the proof can be called.
GRANT USAGE ON SCHEMA velta TO PUBLIC;

DO $$
DECLARE
    esquema text;
BEGIN
    FOREACH esquema IN ARRAY ARRAY['velta', 'velta_pec', 'velta_pcp', 'velta_mat', 'velta_ven',
                                   'velta_fis', 'velta_fin', 'velta_rh', 'velta_cst'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO velta_user', esquema);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I
                        GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO velta_user', esquema);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I
                        GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO velta_user', esquema);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I
                        GRANT EXECUTE ON FUNCTIONS TO velta_user', esquema);
    END LOOP;
END
$$;

-- Functions run only under the application role unless granted otherwise.
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

-- The application role's password, kept as a salted hash.
CREATE TABLE velta.papel_aplicacao (
    papel       varchar(63) PRIMARY KEY,
    senha_hash  text NOT NULL
);
REVOKE ALL ON velta.papel_aplicacao FROM velta_user;

CREATE FUNCTION velta.habilita_papel(senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public
AS $$
DECLARE
    guardado text;
BEGIN
    SELECT senha_hash INTO guardado FROM velta.papel_aplicacao WHERE papel = 'velta_user';
    IF guardado IS NULL OR senha IS NULL OR crypt(senha, guardado) <> guardado THEN
        RAISE EXCEPTION 'Senha do papel VELTA_USER inválida.' USING ERRCODE = '28P01';
    END IF;
END
$$;
REVOKE EXECUTE ON FUNCTION velta.habilita_papel(text) FROM velta_user;
GRANT EXECUTE ON FUNCTION velta.habilita_papel(text) TO PUBLIC;

-- Sets (or replaces) the role password; run by the deployment tool, never by the module.
CREATE FUNCTION velta.define_senha_papel(senha text) RETURNS void
LANGUAGE sql
SET search_path = pg_catalog, public
AS $$
    INSERT INTO velta.papel_aplicacao (papel, senha_hash)
    VALUES ('velta_user', crypt(senha, gen_salt('bf')))
    ON CONFLICT (papel) DO UPDATE SET senha_hash = EXCLUDED.senha_hash;
$$;
REVOKE EXECUTE ON FUNCTION velta.define_senha_papel(text) FROM PUBLIC, velta_user;
