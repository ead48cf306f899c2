-- A station waits for the day's numbering only so long (the session setting
-- velta.espera_numeracao, 5 s by default); then it is told that another station holds it, and
-- can confirm again, instead of hanging behind a frozen or stalled station.
CREATE OR REPLACE FUNCTION velta.aguarda_bloqueio(chave text)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    anterior text := current_setting('lock_timeout');
BEGIN
    PERFORM set_config('lock_timeout',
                       coalesce(nullif(current_setting('velta.espera_numeracao', true), ''), '5s'),
                       true);
    PERFORM pg_advisory_xact_lock(hashtextextended(chave, 0));
    PERFORM set_config('lock_timeout', anterior, true);
EXCEPTION WHEN lock_not_available THEN
    RAISE EXCEPTION 'Aguardando outra estação: a numeração do dia está em uso. Confirme novamente!'
        USING ERRCODE = 'lock_not_available';
END;
$$;

CREATE OR REPLACE FUNCTION velta_pec.pkg_registro_abate__bloqueia_numeracao(data_abate timestamp, empresa numeric)
RETURNS void
LANGUAGE sql
AS $$
    SELECT velta.aguarda_bloqueio(
        'velta_pec.registro_abate/' || to_char(data_abate, 'YYYY-MM-DD') || '/' || empresa::bigint);
$$;

CREATE OR REPLACE FUNCTION velta_pec.pkg_registro_curral__bloqueia_numeracao(data_leitura timestamp)
RETURNS void
LANGUAGE sql
AS $$
    SELECT velta.aguarda_bloqueio('velta_pec.registro_curral/' || to_char(data_leitura, 'YYYY-MM-DD'));
$$;

-- Correlations EcoTrace accepted that no record of this system backs: a record removed after its
-- label failed, a confirmation whose commit failed after sending, a station stopped between
-- sending and committing. The office reconciles these with the service.
CREATE VIEW velta_mat.correlacao_sem_registro AS
SELECT l.id_integracao_log, l.datahora, l.identificador, l.usuario, l.gravado_em
  FROM velta_mat.integracao_log l
  JOIN velta_mat.integracao_recurso rc
    ON rc.id_integracao_recurso = l.id_integracao_recurso
   AND rc.nome_recurso = 'EnviaCorrelacionamentoAbate'
  LEFT JOIN LATERAL regexp_match(l.identificador, '^Lote (\d+)-(\d+) - Sequencial (\d+)$') AS p(partes)
    ON true
 WHERE l.situacao = 'Executada'
   AND NOT EXISTS (
         SELECT 1
           FROM velta_pec.lote_abate la
           JOIN velta_pec.registro_abate r ON r.id_lote_abate = la.id_lote_abate
          WHERE la.id_ordem_compra_gado::text = p.partes[1]
            AND la.sequencia::text = p.partes[2]
            AND r.sequencia_abate::text = p.partes[3]);
REVOKE INSERT, UPDATE, DELETE ON velta_mat.correlacao_sem_registro FROM velta_user;
