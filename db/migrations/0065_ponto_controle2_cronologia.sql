-- The second line checkpoint and the chronology classification point: the columns they write on
-- the slaughter record, the destinations' active flag, where a disqualification moves an animal
-- from a destination, and the function that answers it.

ALTER TABLE velta_pec.registro_abate
    ADD COLUMN ultimo_ponto_atualizado  varchar(3),
    ADD COLUMN id_idade_ponto1          integer REFERENCES velta_pec.idade (id_idade),
    ADD COLUMN data_cronologia          timestamp(0),
    ADD COLUMN usuario_cronologia       varchar(63);
-- The second checkpoint walks the day's records still without badge in slaughter order.
CREATE INDEX registro_abate_sem_cracha ON velta_pec.registro_abate (data_abate, sequencia_abate)
    WHERE cracha IS NULL;

ALTER TABLE velta_pec.destino_abate
    ADD COLUMN ativo numeric(1, 0) NOT NULL DEFAULT 1;

-- The destination an animal moves to when a motive disqualifies it for a destination.
CREATE TABLE velta_pec.destino_abate_proximo (
    id_destino_abate    integer NOT NULL REFERENCES velta_pec.destino_abate (id_destino_abate) ON DELETE CASCADE,
    codigo_motivo       varchar(10) NOT NULL REFERENCES velta_pec.motivo_desclassificacao (codigo),
    id_destino_proximo  integer NOT NULL REFERENCES velta_pec.destino_abate (id_destino_abate),
    PRIMARY KEY (id_destino_abate, codigo_motivo)
);

-- The destination a record moves to from procedencia when the motive disqualifies it at the
-- control point: the configured next destination when it is active; none otherwise. The record,
-- point, band and kind are part of the call so that the rules may grow without changing callers.
CREATE FUNCTION velta_pec.pkg_historico_anomalia__retorna_proxima_procedencia(
    registro numeric, ponto_controle varchar, motivo varchar, banda numeric, tipo varchar,
    procedencia numeric) RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT p.id_destino_proximo
      FROM velta_pec.destino_abate_proximo p
      JOIN velta_pec.destino_abate d ON d.id_destino_abate = p.id_destino_proximo
     WHERE p.id_destino_abate = procedencia::integer
       AND p.codigo_motivo = motivo
       AND d.ativo = 1;
$$;
