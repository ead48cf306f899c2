-- A multi-value filter row may carry a pair: a code with its quantity (the heads per
-- habilitation of the corral reports travel as CARACTER and NUMERO of one row).
ALTER TABLE velta.clausula_in_sessao DROP CONSTRAINT clausula_in_sessao_check;
ALTER TABLE velta.clausula_in_sessao ADD CONSTRAINT clausula_in_sessao_valor
    CHECK (num_nonnulls(numero, data, caracter) >= 1);
