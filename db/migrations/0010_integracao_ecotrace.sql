-- Outside services (EcoTrace and the automatic classification service), their operations and the
-- log of every exchange with them.

CREATE TABLE velta_mat.integracao_api (
    id_integracao_api  integer PRIMARY KEY,
    nome               varchar(60) NOT NULL,
    usuario            varchar(120),
    -- The account password, encrypted by the deployment key (never in the clear).
    senha              text,
    url                varchar(250)
);

CREATE TABLE velta_mat.integracao_recurso (
    id_integracao_recurso  integer PRIMARY KEY,
    id_integracao_api      integer NOT NULL REFERENCES velta_mat.integracao_api (id_integracao_api),
    nome_recurso           varchar(100) NOT NULL,
    -- token-header services: the full request address; bearer services: the path below the URL
    stored_procedure       varchar(500),
    UNIQUE (id_integracao_api, nome_recurso)
);

CREATE TABLE velta_mat.integracao_log (
    id_integracao_log      bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    id_integracao_recurso  integer,
    datahora               timestamp(0) NOT NULL,
    identificador          text,
    chave                  integer,
    situacao               varchar(30) NOT NULL
                           CHECK (situacao IN ('Executada', 'Falha na Execução')),
    json_envio             text,
    json_retorno           text,
    mensagem_retorno       text,
    usuario                varchar(63) NOT NULL DEFAULT upper(session_user),
    gravado_em             timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX integracao_log_datahora ON velta_mat.integracao_log (datahora);
CREATE INDEX integracao_log_recurso ON velta_mat.integracao_log (id_integracao_recurso, datahora);

-- The log is written only through the routine below and never changed afterwards.
REVOKE INSERT, UPDATE, DELETE ON velta_mat.integracao_log FROM velta_user;

-- VELTA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE; datahora is the workstation's time as
-- "dd/mm/yyyy  hh:mm:ss".
CREATE FUNCTION velta_mat.pkg_integracao_log__inserir_log_ecotrace(
    id_integracao_recurso integer, datahora text, identificador text, chave integer,
    situacao text, json_envio text, json_retorno text, mensagem_retorno text) RETURNS void
LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog
AS $$
    INSERT INTO velta_mat.integracao_log (id_integracao_recurso, datahora, identificador, chave,
                                          situacao, json_envio, json_retorno, mensagem_retorno)
    VALUES ($1, to_timestamp($2, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0), $3, $4, $5, $6, $7, $8);
$$;

-- Encrypts an account password with the deployment key (text of the key file), in the format the
-- module decrypts: "v1:" + base64(iv | AES-256-CBC ciphertext | HMAC-SHA-256 of iv and ciphertext),
-- the cipher and MAC keys being SHA-256 of "cifra:" and "autentica:" + key. Run by the deployment
-- tool only.
CREATE FUNCTION velta_mat.cifra_senha_integracao(senha text, chave text) RETURNS text
LANGUAGE sql VOLATILE
SET search_path = pg_catalog, public
AS $$
    SELECT 'v1:' || translate(encode(v.iv || v.cifra
                                     || hmac(v.iv || v.cifra, digest('autentica:' || chave, 'sha256'),
                                             'sha256'), 'base64'), E'\n', '')
      FROM (SELECT a.iv, encrypt_iv(convert_to(senha, 'UTF8'), digest('cifra:' || chave, 'sha256'),
                                    a.iv, 'aes-cbc/pad:pkcs') AS cifra
              FROM (SELECT gen_random_bytes(16) AS iv) a) v;
$$;
REVOKE EXECUTE ON FUNCTION velta_mat.cifra_senha_integracao(text, text) FROM PUBLIC, velta_user;
