/*
 * Checks how CarregaParametros builds the first checkpoint's parameters from the station name in
 * an INI file, the company's configuration and parameters rows, the label layouts and the
 * station's reader row, and how DefineMotivosAnomalias and LegendaIdades fill their values. Each
 * test edits the test database as administrator and then loads through the ordinary user. The ini
 * path reaches the loader only through the VELTA_DISPOSITIVOS variable, so SetUp must run before
 * any load. One test traces a fully filled company row field by field, one shows a missing or
 * unreadable row leaving every default, and one checks the age legend.
 */
#include "checkpoints/ponto1_avaliacao.h"
#include "checkpoints/ponto1_listas.h"
#include "checkpoints/ponto1_parametros.h"
#include "tests/support/banco_teste.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The workstation is "PONTO-TESTE", with a tag reader of kind "S".
class Ponto1ParametrosTeste : public TesteComBanco {
protected:
    void SetUp() override {
        // The base SetUp runs first so that banco exists before the station's rows are inserted.
        TesteComBanco::SetUp();
        const QString ini = pasta.filePath(QStringLiteral("dispositivos.ini"));
        // The name is stored lower-case while the rows say 'PONTO-TESTE'; estacao is expected
        // upper-case, so the name is upper-cased before the row is looked up.
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("Estacao/Nome"), QStringLiteral("ponto-teste"));
        // Company 2's row has reader kind 'L', and the expected 'S' shows the reader is picked by
        // the company code as well as by the station.
        qputenv("VELTA_DISPOSITIVOS", ini.toUtf8());
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, tipo_leitor)"
            "  VALUES ('PONTO-TESTE', 1, 'S'), ('PONTO-TESTE', 2, 'L')"));
    }
    void TearDown() override {
        // Unset so a later test does not read an ini whose folder has already been removed.
        qunsetenv("VELTA_DISPOSITIVOS");
        TesteComBanco::TearDown();
    }

    // Nothing of the company's row: the defaults.
    static void esperaPadroes(const TParametros& p) {
        EXPECT_TRUE(p.pontoLeituraCracha.isNull());
        EXPECT_EQ(p.metodoIdentificaAnimalAbate, QString());
        EXPECT_TRUE(p.idLayoutEtqIdentificaAbate.isNull());
        EXPECT_TRUE(p.modoDesclassificacaoRastreab.isNull());
        EXPECT_FALSE(p.modoComparacao());
        EXPECT_TRUE(p.utilizaSeqLoteAutomatica.isNull());
        EXPECT_EQ(p.portaImpressora, QStringLiteral("TSPRN"));
        EXPECT_EQ(p.portaImpressoraCouro, QStringLiteral("TSPRN"));
        EXPECT_EQ(p.tolerancia_mes, 0);
        EXPECT_EQ(p.NaoAlteraClassifPontoAnt, 0);
        EXPECT_TRUE(p.layout_etiqueta_ativo.isNull());
        EXPECT_TRUE(p.novo_layout.isNull());
    }

    // The temporary folder lives as long as the fixture, so the ini stays readable for the whole
    // test.
    QTemporaryDir pasta;
};
}  // namespace

TEST_F(Ponto1ParametrosTeste, ValoresDaEmpresaDasEtiquetasEDaEstacao) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta.config_velta SET buscar_seq_rastreabilidade = 'S', tipo_sequencia_abate = 'E',"
        "  codigo_pais_empresa = 5860;"
        "UPDATE velta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 3;"
        "UPDATE velta_pec.parametros SET ponto_leitura_cracha_rastreab = 1, metodo_identifica_animal_abate = 'E',"
        "  id_layout_etq_identifica_abate = 2, modo_desclassificacao_rastreab = 2,"
        "  motivo_desclassifica_canaleta = 'AB', utiliza_seq_escala_abate = 1, permite_alterar_seq_abate = 0,"
        "  limpa_brinco_primeiro_ponto = 1, obriga_raca_primeiro_ponto = 1, informa_genero_primeiro_ponto = 1,"
        "  tolerancia_mes = 2, utiliza_tolerancia_descl_idade = 1, exibir_quadro_ponto1 = 1,"
        "  informar_veiculo_ponto1 = 1, ponto_desclass_cronologia = 'CAL', nao_altera_classif_ponto_ant = 1,"
        "  porta_impressao_ponto1_couro = 'LPT2', id_layout_etiqueta_couro = 3, imprimir_etiqueta_couro_p1 = 1,"
        "  cadastrar_gta_lote_abate = 1, abate_genero_nao_negociado = 0"
        " WHERE codigo_empresa = 1"));
    // Worked trace: the integer 5860 comes back as the text "5860"; badge point 1 makes
    // crachaNestePonto true, method 'E' makes metodoEtiqueta true and mode 2 makes modoComparacao
    // true.
    const TParametros p = CarregaParametros();
    EXPECT_EQ(p.defaultCompany, 1);
    EXPECT_EQ(p.estacao, QStringLiteral("PONTO-TESTE"));
    EXPECT_EQ(p.tipo_leitor, QStringLiteral("S"));
    EXPECT_TRUE(p.buscaSequenciaRastreabilidade);
    EXPECT_EQ(p.tipo_sequencia_abate, QStringLiteral("E"));
    EXPECT_EQ(p.codigoPaisEmpresa, QStringLiteral("5860"));
    EXPECT_TRUE(p.crachaNestePonto());
    EXPECT_TRUE(p.metodoEtiqueta());
    EXPECT_EQ(p.idLayoutEtqIdentificaAbate.toInt(), 2);
    EXPECT_TRUE(p.modoComparacao());
    EXPECT_EQ(p.motivoDesclassificacaoCanaleta.toString(), QStringLiteral("AB"));
    EXPECT_TRUE(valeNumero(p.utilizaSeqLoteAutomatica, 1));
    EXPECT_TRUE(valeNumero(p.permiteAlterarSeq, 0));
    EXPECT_TRUE(valeNumero(p.limpa_brinco_primeiro_ponto, 1));
    EXPECT_TRUE(valeNumero(p.obriga_raca_primeiro_ponto, 1));
    EXPECT_TRUE(valeNumero(p.informa_genero_primeiro_ponto, 1));
    EXPECT_EQ(p.tolerancia_mes, 2);
    EXPECT_TRUE(valeNumero(p.utiliza_tolerancia_descl_idade, 1));
    // The column exibir_quadro_ponto1 is read into exibi_quadro_sequencia_gerada.
    EXPECT_TRUE(valeNumero(p.exibi_quadro_sequencia_gerada, 1));
    EXPECT_TRUE(valeNumero(p.informar_veiculo_ponto1, 1));
    EXPECT_EQ(p.ponto_desclass_cronologia, QStringLiteral("CAL"));
    EXPECT_EQ(p.NaoAlteraClassifPontoAnt, 1);
    // Only the leather port comes from the row ('LPT2'); the main port keeps "TSPRN".
    EXPECT_EQ(p.portaImpressora, QStringLiteral("TSPRN"));
    EXPECT_EQ(p.portaImpressoraCouro, QStringLiteral("LPT2"));
    EXPECT_EQ(p.layout_etiqueta_couro.toInt(), 3);
    EXPECT_TRUE(valeNumero(p.imprimir_etiqueta_couro_p1, 1));
    EXPECT_EQ(p.cadastrar_gta_lote_abate, 1);
    EXPECT_EQ(p.abate_genero_nao_negociado, 0);
    // The two layouts: identification active with the template engine, leather inactive, fixed-width.
    EXPECT_TRUE(valeNumero(p.layout_etiqueta_ativo, 1));
    EXPECT_TRUE(valeNumero(p.novo_layout, 1));
    EXPECT_TRUE(valeNumero(p.layout_etiqueta_couro_ativo, 0));
    EXPECT_TRUE(valeNumero(p.novo_layout_etiqueta_couro, 0));

    TAnomalia anomalias;
    DefineMotivosAnomalias(anomalias);
    // Each sigla is a field letter, '#' and the source: D.I.A. for the declared data, with B for
    // the DIA itself, and RECEB for sex at reception.
    EXPECT_EQ(anomalias.DIA.siglaMotivo, QStringLiteral("B#D.I.A."));
    EXPECT_EQ(anomalias.sexo.siglaMotivo, QStringLiteral("S#D.I.A."));
    EXPECT_EQ(anomalias.idade.siglaMotivo, QStringLiteral("I#D.I.A."));
    EXPECT_EQ(anomalias.raca.siglaMotivo, QStringLiteral("R#D.I.A."));
    EXPECT_EQ(anomalias.sexoRecebimento.siglaMotivo, QStringLiteral("S#RECEB"));
}

TEST_F(Ponto1ParametrosTeste, SemLinhaDaEmpresaOuComErroFicamOsPadroes) {
    banco->executaComoAdministrador(QStringLiteral("DELETE FROM velta_pec.parametros WHERE codigo_empresa = 1"));
    TParametros p = CarregaParametros();
    esperaPadroes(p);
    EXPECT_EQ(p.tipo_leitor, QStringLiteral("S"));
    // The tag reader is still 'S' because it comes from the station's row, not from the deleted
    // company row.
    EXPECT_FALSE(p.buscaSequenciaRastreabilidade);  // the configuration's default "N"
    EXPECT_EQ(p.codigoPaisEmpresa, QStringLiteral("105"));

    // A row that cannot be read and a station that cannot be read leave the screen on its defaults.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.parametros (codigo_empresa, ponto_leitura_cracha_rastreab) VALUES (1, 1);"
        "REVOKE SELECT ON velta_pec.parametros, velta_pcp.parametro_balanca FROM velta_user"));
    p = CarregaParametros();
    esperaPadroes(p);
    // With the station's row unreadable the reader kind is empty, while the station name still
    // comes from the ini.
    EXPECT_EQ(p.tipo_leitor, QString());
    EXPECT_EQ(p.estacao, QStringLiteral("PONTO-TESTE"));
    EXPECT_EQ(p.defaultCompany, 1);
}

TEST_F(Ponto1ParametrosTeste, LegendaDasIdadesPorMesInicial) {
    banco->executaComoAdministrador(QStringLiteral(
        "TRUNCATE velta_pec.idade CASCADE;"  // this test's own database: only its three ages
        "INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim) VALUES"
        "  (1, 3, '25 a 36 meses', 25, 36), (2, 1, 'Até 12 meses', 0, 12), (3, 2, '13 a 24 meses', 13, 24)"));
    EXPECT_EQ(LegendaIdades(),
              (QStringList{QStringLiteral("1 - Até 12 meses"), QStringLiteral("2 - 13 a 24 meses"),
                           QStringLiteral("3 - 25 a 36 meses")}));
    banco->executaComoAdministrador(QStringLiteral("REVOKE SELECT ON velta_pec.idade FROM velta_user"));
    // An unreadable age table gives an empty legend rather than an error.
    EXPECT_TRUE(LegendaIdades().isEmpty());
}
