-- Classification master data: the disqualification reasons' sequential number, internal mark,
-- deactivation and visibility flags; the reason's rule per origin and slaughter destination; the
-- products a reason still lets through the quartering.
--
-- The reason code the screens call "Sigla" is the key column `codigo` (what the stations match);
-- the code printed on labels ("Sigla Etiqueta") is the column `sigla`.

ALTER TABLE velta_pec.motivo_desclassificacao
    ADD COLUMN IF NOT EXISTS numero               numeric(6, 0),
    ADD COLUMN IF NOT EXISTS interno              numeric(1, 0) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS usuario_desativacao  varchar(63),
    ADD COLUMN IF NOT EXISTS data_desativacao     timestamp(0),
    ADD COLUMN IF NOT EXISTS visib_cronologia     numeric(1, 0) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visib_dif            numeric(1, 0) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visib_classfinal     numeric(1, 0) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visib_ph             numeric(1, 0) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visib_camara         numeric(1, 0) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visib_quarteio       numeric(1, 0) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visib_enderecamento  numeric(1, 0) DEFAULT 0;

-- Reasons without a number get one in code order; two reasons never share a number.
UPDATE velta_pec.motivo_desclassificacao m
   SET numero = n.numero
  FROM (SELECT codigo, (SELECT coalesce(max(numero), 0) FROM velta_pec.motivo_desclassificacao)
                       + row_number() OVER (ORDER BY codigo) AS numero
          FROM velta_pec.motivo_desclassificacao WHERE numero IS NULL) n
 WHERE m.codigo = n.codigo;
CREATE UNIQUE INDEX IF NOT EXISTS motivo_desclassificacao_numero ON velta_pec.motivo_desclassificacao (numero);

-- The codes the system raises by itself are internal: they cannot be deactivated.
UPDATE velta_pec.motivo_desclassificacao SET interno = 1
 WHERE codigo IN ('B#D.I.A.', 'S#D.I.A.', 'I#D.I.A.', 'R#D.I.A.', 'S#RECEB', 'AB', 'PH');

-- One row per destination and reason (the key stays the pair), with a key of its own.
CREATE SEQUENCE IF NOT EXISTS velta_pec.sq_destino_abate_motivo;
ALTER TABLE velta_pec.destino_abate_motivo
    ADD COLUMN IF NOT EXISTS id_destino_abate_motivo  integer NOT NULL
        DEFAULT nextval('velta_pec.sq_destino_abate_motivo'),
    ADD COLUMN IF NOT EXISTS desclassificacao_lote    numeric(1, 0) NOT NULL DEFAULT 0
        CHECK (desclassificacao_lote IN (0, 1)),
    ADD COLUMN IF NOT EXISTS resultado_classificacao  varchar(2) NOT NULL DEFAULT 'NE'
        CHECK (resultado_classificacao IN ('EX', 'NE', 'NR'));
CREATE UNIQUE INDEX IF NOT EXISTS destino_abate_motivo_id ON velta_pec.destino_abate_motivo (id_destino_abate_motivo);
-- The maintenance migration may have added the result first, without its rule: every row has one.
UPDATE velta_pec.destino_abate_motivo SET resultado_classificacao = 'NE' WHERE resultado_classificacao IS NULL;
ALTER TABLE velta_pec.destino_abate_motivo
    ALTER COLUMN resultado_classificacao SET DEFAULT 'NE',
    ALTER COLUMN resultado_classificacao SET NOT NULL;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint
                    WHERE conrelid = 'velta_pec.destino_abate_motivo'::regclass
                      AND pg_get_constraintdef(oid) LIKE '%resultado_classificacao%') THEN
        ALTER TABLE velta_pec.destino_abate_motivo
            ADD CHECK (resultado_classificacao IN ('EX', 'NE', 'NR'));
    END IF;
END
$$;

-- Typification of the animal's destination (the classification code sheet lists it).
CREATE TABLE IF NOT EXISTS velta_pec.tipificacao_gado (
    id_tipificacao_gado      integer PRIMARY KEY,
    descricao                varchar(60),
    ativo                    numeric(1, 0) DEFAULT 1,
    condenacao               numeric(1, 0) DEFAULT 0,
    motivo_desclassificacao  varchar(10)
);

CREATE TABLE IF NOT EXISTS velta_ven.produto (
    sequencial_produto  integer PRIMARY KEY,
    codigo_produto      varchar(20) NOT NULL UNIQUE,
    descricao           varchar(100) NOT NULL
);

-- Products a reason still releases in the quartering; they go with the reason.
CREATE SEQUENCE velta_pec.sq_motivo_desclass_quarteio;
CREATE TABLE velta_pec.motivo_desclass_quarteio (
    id_motivo_desclass_quarteio    integer PRIMARY KEY DEFAULT nextval('velta_pec.sq_motivo_desclass_quarteio'),
    sigla_motivo_desclassificacao  varchar(10) NOT NULL
        REFERENCES velta_pec.motivo_desclassificacao (codigo) ON DELETE CASCADE,
    sequencial_produto             integer NOT NULL REFERENCES velta_ven.produto (sequencial_produto),
    UNIQUE (sigla_motivo_desclassificacao, sequencial_produto)
);
