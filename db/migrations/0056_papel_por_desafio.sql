-- The application role is proven by challenge and response: the module answers a random challenge
-- of its session with an HMAC-SHA256 keyed by a key derived from the role password, so that the
-- password itself never reaches the server (statement texts and their values may be logged).
--
-- Key: SHA-256 of the salt, ":" and the password (UTF-8). Response: HMAC-SHA256 of the challenge's
-- bytes under that key, in hexadecimal. The deployment tool derives the key and stores it with
-- its salt; the server keeps no other form of the password.

DROP FUNCTION velta.habilita_papel(text);
DROP FUNCTION velta.define_senha_papel(text);

ALTER TABLE velta.papel_aplicacao
    DROP COLUMN senha_hash,
    ADD COLUMN sal text,
    ADD COLUMN chave bytea;

-- One open challenge per session; a challenge is used once.
CREATE TABLE velta.desafio_sessao (
    sessao  text PRIMARY KEY,
    valor   bytea NOT NULL,
    criado  timestamptz NOT NULL DEFAULT clock_timestamp()
);
REVOKE ALL ON velta.desafio_sessao FROM velta_user;

-- A new challenge for this session, with the salt the key is derived with.
CREATE FUNCTION velta.desafio_papel(OUT sal text, OUT desafio text)
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public
AS $$
DECLARE
    novo bytea := gen_random_bytes(32);
BEGIN
    DELETE FROM velta.desafio_sessao d WHERE d.criado < clock_timestamp() - interval '10 minutes';
    INSERT INTO velta.desafio_sessao AS d (sessao, valor)
    VALUES (velta.identifica_sessao(), novo)
    ON CONFLICT (sessao) DO UPDATE SET valor = EXCLUDED.valor, criado = clock_timestamp();
    SELECT p.sal INTO sal FROM velta.papel_aplicacao p WHERE p.papel = 'velta_user';
    desafio := encode(novo, 'hex');
END
$$;
REVOKE EXECUTE ON FUNCTION velta.desafio_papel() FROM velta_user;
GRANT EXECUTE ON FUNCTION velta.desafio_papel() TO PUBLIC;

-- Checks the answer to this session's challenge; the module then takes the role (SET ROLE).
CREATE FUNCTION velta.prova_papel(resposta text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, public
AS $$
DECLARE
    aberto bytea;
    guardada bytea;
BEGIN
    DELETE FROM velta.desafio_sessao d WHERE d.sessao = velta.identifica_sessao()
    RETURNING d.valor INTO aberto;
    SELECT chave INTO guardada FROM velta.papel_aplicacao WHERE papel = 'velta_user';
    IF aberto IS NULL OR guardada IS NULL OR resposta IS NULL
       OR encode(hmac(aberto, guardada, 'sha256'), 'hex') <> lower(resposta) THEN
        RAISE EXCEPTION 'Senha do papel VELTA_USER inválida.' USING ERRCODE = '28P01';
    END IF;
END
$$;
REVOKE EXECUTE ON FUNCTION velta.prova_papel(text) FROM velta_user;
GRANT EXECUTE ON FUNCTION velta.prova_papel(text) TO PUBLIC;

-- Sets (or replaces) the role's key; run by the deployment tool, never by the module.
CREATE FUNCTION velta.define_chave_papel(sal text, chave bytea) RETURNS void
LANGUAGE sql
SET search_path = pg_catalog, public
AS $$
    INSERT INTO velta.papel_aplicacao (papel, sal, chave)
    VALUES ('velta_user', sal, chave)
    ON CONFLICT (papel) DO UPDATE SET sal = EXCLUDED.sal, chave = EXCLUDED.chave;
$$;
REVOKE EXECUTE ON FUNCTION velta.define_chave_papel(text, bytea) FROM PUBLIC, velta_user;
