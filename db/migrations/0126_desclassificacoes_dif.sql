-- The disqualification reports of the slaughter day: the habilitation each side keeps after the
-- final inspection department (DIF) and the record's after the chronology point, and the control
-- points in the order the carcass passes them.

ALTER TABLE velta_pec.registro_abate
    ADD COLUMN IF NOT EXISTS procedencia_dif varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_dif_b varchar(10),
    ADD COLUMN IF NOT EXISTS procedencia_cronologia varchar(10);

-- The control points a slaughter record passes, with their description and order on the line.
CREATE OR REPLACE VIEW velta_pec.v_descricao_ponto_controle (ponto_controle, descricao, ordem) AS
VALUES (CAST('CUR' AS varchar), CAST('Curral' AS varchar), CAST(1 AS integer)),
       ('CAL', 'Calha de Sangria', 2),
       ('CRO', 'Cronologia', 3),
       ('DIF', 'DIF', 4),
       ('FIN', 'Classificação Final', 5),
       ('PH', 'pH', 6),
       ('CAM', 'Câmara', 7);
GRANT SELECT ON velta_pec.v_descricao_ponto_controle TO velta_user;

