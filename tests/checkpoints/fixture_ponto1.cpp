/*
 * Builds the SQL that seeds a test day for the first checkpoint, with every ":dia" replaced by the
 * given day.
 */
#include "tests/checkpoints/fixture_ponto1.h"

// Removes the integration named in the script along with its resources, then adds test rows with
// ids from 9901: a slaughter line, two breeds (one without a line), a destination whose listed
// reasons disqualify, two pens, a purchase order on the lowest production line, two traced lots in
// those pens (3 and 2 head), two GTAs with the second one disqualified, and the receipts matching
// those heads. The demo age bands move up by 1000 months, so ages match the four test bands: the
// animal aged 20 falls in band 92 (13 to 24 months) and the one aged 30 in band 93. Four animal
// ids sit on the first GTA, one with no age; the fourth is disqualified with a history row for one
// of the listed reasons. Company 1's parameters row is added if it is missing and then set.
QString sqlDiaPonto1(const QDate& dia) {
    QString sql = QStringLiteral(R"SQL(
DELETE FROM velta_mat.integracao_recurso WHERE id_integracao_api IN
    (SELECT id_integracao_api FROM velta_mat.integracao_api WHERE nome = 'ECOTRACE');
DELETE FROM velta_mat.integracao_api WHERE nome = 'ECOTRACE';
-- The demo's bands move out of the way, so that months find the bands below.
UPDATE velta_pec.idade SET meses_inicio = meses_inicio + 1000, meses_fim = meses_fim + 1000;
INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim) VALUES
    (9901, 91, 'Até 12 meses', 0, 12), (9902, 92, '13 a 24 meses', 13, 24),
    (9903, 93, '25 a 36 meses', 25, 36), (9904, 94, 'Acima de 36 meses', 37, 200);
INSERT INTO velta_pec.linha_abate (id_linha_abate, descricao, padrao)
    SELECT 9901, 'Linha teste', 0;
INSERT INTO velta_pec.raca (id_raca, codigo_raca, descricao, id_linha_abate) VALUES
    (9901, 91, 'Nelore teste', 9901), (9902, 92, 'Angus teste', NULL);
INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade)
    VALUES (9901, 'TST', 'Destino de teste', 1);
INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)
    SELECT 9901, codigo, 1 FROM velta_pec.motivo_desclassificacao
     WHERE codigo IN ('B#D.I.A.', 'S#D.I.A.', 'I#D.I.A.', 'R#D.I.A.', 'S#RECEB', 'GTA-V');
INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao) VALUES
    (9901, 1, 'T-01'), (9902, 1, 'T-02');
INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data,
                                         imprimir_etiqueta_couro)
    VALUES (9901, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), :dia, 0);
INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,
                                  id_destino_abate, rastreado)
    VALUES (9901, 1, :dia, 1, 9901, 9901, 1), (9902, 1, :dia, 2, 9901, 9901, 1);
INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) VALUES
    (9901, 9901, 3), (9902, 9902, 2);
INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, faixa2_m, faixa3_f) VALUES
    (9901, '990001', 'T', 2, 1), (9902, '990002', 'T', 2, 0);
UPDATE velta_pec.gta SET desclassificado = 1 WHERE id_gta = 9902;
INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada)
    VALUES (9901, 9901, :dia), (9902, 9901, :dia);
INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta,
                                             id_curral, id_especie_gado, quantidade) VALUES
    (9901, 9901, 9901, 9901, 1, 2), (9902, 9901, 9901, 9901, 2, 1), (9903, 9902, 9902, 9902, 1, 2);
INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, id_raca) VALUES
    (9901, '105500000000001', 9901, 'M', 20, 9901),
    (9902, '105500000000002', 9901, 'F', 30, NULL),
    (9903, '105500000000003', 9901, 'M', NULL, NULL),
    (9904, '105500000000004', 9901, 'M', 20, NULL);
UPDATE velta_pec.dia SET desclassificado = 1 WHERE id_dia = 9904;
INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo, id_destino_abate)
    VALUES (9904, 9901, 'GTA-V', 9901);
INSERT INTO velta_pec.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE velta_pec.parametros SET
    ponto_leitura_cracha_rastreab = 1, metodo_identifica_animal_abate = 'C',
    modo_desclassificacao_rastreab = 2, utiliza_seq_escala_abate = 0, exibir_quadro_ponto1 = 1,
    limpa_brinco_primeiro_ponto = 0, obriga_raca_primeiro_ponto = 0, informa_genero_primeiro_ponto = 0,
    informar_veiculo_ponto1 = 0, nao_altera_classif_ponto_ant = 0, imprimir_etiqueta_couro_p1 = 0,
    id_layout_etq_identifica_abate = NULL, id_layout_etiqueta_couro = NULL
 WHERE codigo_empresa = 1;
)SQL");
    // Each placeholder becomes the day quoted in ISO form (yyyy-MM-dd), so the script can run
    // without binding values.
    return sql.replace(QStringLiteral(":dia"), QLatin1Char('\'') + dia.toString(Qt::ISODate) + QLatin1Char('\''));
}
