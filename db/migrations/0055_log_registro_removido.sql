-- The EcoTrace log also notes that a correlated slaughter record was removed from this system
-- (its identification label failed right after the confirmation): the service has no operation
-- to undo a correlation, so the office must see which correlations no longer have a record.
ALTER TABLE velta_mat.integracao_log DROP CONSTRAINT integracao_log_situacao_check;
ALTER TABLE velta_mat.integracao_log ADD CONSTRAINT integracao_log_situacao_check
    CHECK (situacao IN ('Executada', 'Falha na Execução', 'Registro Removido'));
