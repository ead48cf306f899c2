/*
 * Builds the SQL script that prepares the final classification test day. It takes the first
 * checkpoint's script and appends this file's inserts and updates, so the checkpoint's rows exist
 * before these statements refer to them. The optional EcoTrace flag strips the checkpoint's two
 * EcoTrace DELETE statements by exact text, which keeps those integration rows. Every ":dia"
 * placeholder becomes the quoted ISO date of the given day.
 */
#include "tests/classification/fixture_classificacao.h"

#include "tests/checkpoints/fixture_ponto1.h"

// Returns plain SQL text and runs nothing; the caller executes it with administrator rights.
QString sqlDiaClassificacao(const QDate& dia, bool comEcoTrace) {
    // Chamber 9902 has capacity 1, so a single carcass fills it. Address 9904 is blocked through
    // the history row dated on the test day. The closing UPDATE turns off every optional station
    // behaviour for company 1, so a test switches on only the parameters it needs.
    QString sql = QStringLiteral(R"SQL(
INSERT INTO velta_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) VALUES
    (9901, 'Exportação', 'EXP'), (9902, 'Mercado Interno', 'MI');
INSERT INTO velta_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
    (9901, 'CB01', 'Carcaça Boi'), (9902, 'CV01', 'Carcaça Vaca');
UPDATE velta_pec.especie_gado SET sequencial_produto = 9901 WHERE id_especie_gado = 1;
UPDATE velta_pec.especie_gado SET sequencial_produto = 9902 WHERE id_especie_gado = 2;
UPDATE velta_pec.qualidade_carcaca SET id_classificacao = id_qualidade_carcaca;
INSERT INTO velta_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado,
    descricao, peso_inicial, peso_final, ativo) VALUES
    (9901, 1, 1, 'Leve', 0, 250, 1), (9902, 1, 1, 'Pesado', 250.01, 9999, 1);
INSERT INTO velta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (9901, 1, 'Câmaras');
INSERT INTO velta_mat.camara (id_camara, codigo_almoxarifado, numero, descricao, capacidade, sequencia_armazenagem)
    VALUES (9901, 9901, 1, 'Câmara 1', 100, 1), (9902, 9901, 2, 'Câmara 2', 1, 2);
INSERT INTO velta_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
    tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, situacao) VALUES
    (9901, 'C1-COLETIVO', 9901, 9901, 'C', 10, 'C', 1, 'L'),
    (9902, 'C1-UNICO', 9901, 9901, 'U', 1, 'C', 1, 'L'),
    (9903, 'C1-PALLET', 9901, 9901, 'C', 10, 'P', 1, 'L'),
    (9904, 'C1-BLOQUEADO', 9901, 9901, 'C', 10, 'C', 1, 'B'),
    (9905, 'C1-SEM-MISTURA', 9901, 9901, 'C', 10, 'C', 0, 'L'),
    (9906, 'C2-UNICA', 9902, 9901, 'C', 10, 'C', 1, 'L');
INSERT INTO velta_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES (9901, 'Manutenção');
INSERT INTO velta_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, tipo, data, id_motivo_bloqueio_endereco)
    VALUES (9904, 'B', :dia, 9901);
INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, terminal_dif, porta_impressora_1) VALUES
    ('CLASSIF-TESTE', 1, 0, 'TSPRN'), ('CLASSIF-DIF', 1, 1, 'TSPRN'),
    ('BALANCA-TESTE', 1, 0, NULL), ('BALANCA-DIF', 1, 1, NULL);
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate, sequencia_abate,
    numero_brinco, id_dia, sexo, id_idade, id_especie, cracha) VALUES
    (9811, :dia, 1, 9901, 1, '105500000000001', 9901, 'M', 9902, 1, '0501'),
    (9812, :dia, 1, 9901, 2, '105500000000002', 9902, 'F', 9903, 2, '0502'),
    (9813, :dia, 1, 9901, 3, '105500000000003', 9903, 'M', 9903, 1, '0503'),
    (9821, :dia, 1, 9902, 4, NULL, NULL, 'M', 9902, 1, '0504');
INSERT INTO velta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, nome_terminal, peso1, peso2) VALUES
    (99001, 9901, 'BALANCA-TESTE', 120, 121), (99002, 9901, 'BALANCA-TESTE', 130, 131),
    (99003, 9901, 'BALANCA-TESTE', 140, 141);
UPDATE velta_pec.parametros SET modo_classificacao_final = 0, utiliza_end_class_final = 0,
    informar_idade_classif_final = 0, utiliza_desclassificacao_banda = 0, valida_classif_final_banda = 0,
    valida_destino_camara = 0, confirmar_genero_clas_final = 0, utiliza_class_auto_carcaca = 0,
    metodo_identifica_animal_abate = 'E', utiliza_apontamento_ocorrencia = 0,
    layout_etiqueta_classificacao = NULL, utiliza_tolerancia_descl_idade = 0, tolerancia_mes = 0
 WHERE codigo_empresa = 1;
)SQL");
    // Computed first and prepended in the return, because the lots, DIAs and EcoTrace rows created
    // by the checkpoint must exist before these statements run.
    QString ponto1 = sqlDiaPonto1(dia);
    if (comEcoTrace) {
        // QString::remove matches the exact text, including the newline and the four-space indent.
        // If the checkpoint script is spelled in any other way, nothing is removed and the
        // EcoTrace accounts are deleted after all.
        ponto1.remove(QStringLiteral("DELETE FROM velta_mat.integracao_recurso WHERE id_integracao_api IN\n"
                                     "    (SELECT id_integracao_api FROM velta_mat.integracao_api WHERE nome = 'ECOTRACE');\n"));
        ponto1.remove(QStringLiteral("DELETE FROM velta_mat.integracao_api WHERE nome = 'ECOTRACE';\n"));
    }
    // replace also changes sql itself. For 2030-03-01, each :dia becomes '2030-03-01', and the
    // quotes are added here because the placeholder stands bare in the SQL.
    return ponto1 +
           sql.replace(QStringLiteral(":dia"), QLatin1Char('\'') + dia.toString(Qt::ISODate) + QLatin1Char('\''));
}
