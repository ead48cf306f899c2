/*
 * Checks how the EcoTrace code turns values and data-set rows into JSON text and splits service
 * addresses. ObjetoJson and numeroJson build the text member by member. DataSetParaJSON and
 * DataSetParaJSONArray walk a ConjuntoDados through a field map (MapaPesoResgate,
 * MapaAtualizaPeso, MapaCorrelacionamento) that gives each member a name and a type. The expected
 * strings pin the exact bytes produced: member order, escaping, date formats and the default used
 * for each missing or empty value.
 */
#include "module/conjunto_dados.h"
#include "ecotrace/json_ordenado.h"
#include "ecotrace/mapas_json.h"
#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <clocale>

namespace {

TEST(JsonOrdenadoTeste, EscreveMembrosNaOrdemDadaComTextoEscapado) {
    ObjetoJson o;
    o.texto(QStringLiteral("z"), QStringLiteral("a\"b\\c\nd\u0001é"))
        .inteiro(QStringLiteral("a"), -42)
        .nulo(QStringLiteral("m"))
        .logico(QStringLiteral("b"), false);
    EXPECT_EQ(
        o.escreve(),
        QStringLiteral("{\"z\":\"a\\\"b\\\\c\\nd\\u0001é\",\"a\":-42,\"m\":null,\"b\":false}"));
    EXPECT_EQ(ObjetoJson()
                  .texto(QStringLiteral("msg"), QStringLiteral("x"))
                  .logico(QStringLiteral("success"), false)
                  .escreve(true),
              QStringLiteral("{\"msg\": \"x\", \"success\": false}"));
}

// The Brazilian locale uses a comma as its decimal separator, so these checks show that numeroJson
// always writes a point. NaN is written as null. Both locales are reset at the end so later tests
// see the usual "C" numeric format.
TEST(JsonOrdenadoTeste, NumerosIgnoramALocalidade) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    EXPECT_EQ(numeroJson(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(numeroJson(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(numeroJson(-3), QStringLiteral("-3"));
    EXPECT_EQ(numeroJson(std::nan("")), QStringLiteral("null"));
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(antes);
}

// The message holds a quote followed by text shaped like extra members. Parsing the result back
// must give exactly two members, with msg equal to the whole text and success still false.
TEST(JsonOrdenadoTeste, TextoDeFalhaNaoForjaMembros) {
    const QString malicioso = QStringLiteral("x\",\"success\":true,\"y\":\"");
    const QJsonObject lido =
        QJsonDocument::fromJson(TFMXEcoTrace::MontaJSONErro(malicioso).toUtf8()).object();
    EXPECT_EQ(lido.value(QStringLiteral("msg")).toString(), malicioso);
    EXPECT_EQ(lido.value(QStringLiteral("success")).toBool(true), false);
    EXPECT_EQ(lido.size(), 2);
    // With the second argument true, success is written as the string "false" rather than the
    // boolean.
    EXPECT_EQ(TFMXEcoTrace::MontaJSONErro(QStringLiteral("f"), true),
              QStringLiteral("{\"msg\":\"f\",\"success\":\"false\"}"));
}

// Builds one row with four typed columns. carcaca is a Decimal column that holds the text "2",
// which the map turns into the number 2.
ConjuntoDados linhaDeTipos() {
    ConjuntoDados d;
    d.adicionaColuna(QStringLiteral("DATA_ABATE"), TipoCampo::DataHora);
    d.adicionaColuna(QStringLiteral("sequencia"), TipoCampo::Inteiro32);
    d.adicionaColuna(QStringLiteral("carcaca"), TipoCampo::Decimal);
    d.adicionaColuna(QStringLiteral("peso"), TipoCampo::Flutuante);
    d.adicionaLinha(
        {QDateTime(QDate(2024, 3, 5), QTime(14, 2, 3)), 123, QStringLiteral("2"), 251.75});
    return d;
}

// The DataHora value keeps only its date part ("2024-03-05"), and the Decimal text "2" becomes the
// bare number 2.
TEST(DataSetParaJSONTeste, SegueOMapaComOsTiposDeCadaColuna) {
    ConjuntoDados d = linhaDeTipos();
    // ID_LOTE_ECOTRACE is missing: the member takes the empty text.
    EXPECT_EQ(DataSetParaJSON(&d, MapaPesoResgate()),
              QStringLiteral("{\"in_dt_abate\":\"2024-03-05\",\"in_nr_sequencial\":123,"
                             "\"in_nr_banda\":2,\"in_peso\":251.75,\"in_nr_lote_abate\":\"\"}"));
}

// Each case builds a one-column set named "col", mapped under the key "COL", so the lookup is
// shown to ignore case.
TEST(DataSetParaJSONTeste, ValoresVaziosEColunasAusentes) {
    struct Caso {
        TJSONTipoCampo tipo;
        TipoCampo coluna;
        QVariant valor;
        // "-" marks the one case where the type writes no member, giving "{}".
        QString esperado;  // member value; "-" when the member is absent
    };
    const QVariant nulo;
    // Worked examples: blank text as a date gives null, "05/03/2024" is read day first, and a time
    // keeps its milliseconds (".011"). Float 2.6 as an integer is rounded to 3, and "12.50" as
    // numeric drops its trailing zero. tpMoney writes nothing.
    const QVector<Caso> casos = {
        {TJSONTipoCampo::tpDate, TipoCampo::DataHora, nulo, QStringLiteral("null")},
        {TJSONTipoCampo::tpDate, TipoCampo::Texto, QStringLiteral("  "), QStringLiteral("null")},
        {TJSONTipoCampo::tpDate, TipoCampo::Texto, QStringLiteral("05/03/2024"),
         QStringLiteral("\"2024-03-05\"")},
        {TJSONTipoCampo::tpDateTime, TipoCampo::DataHora,
         QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10, 11)),
         QStringLiteral("\"2024-03-05T08:09:10.011\"")},
        {TJSONTipoCampo::tpString, TipoCampo::Texto, nulo, QStringLiteral("\"\"")},
        {TJSONTipoCampo::tpInteger, TipoCampo::Inteiro32, nulo, QStringLiteral("0")},
        {TJSONTipoCampo::tpInteger, TipoCampo::Flutuante, 2.6, QStringLiteral("3")},
        {TJSONTipoCampo::tpNumeric, TipoCampo::Inteiro16, 7, QStringLiteral("7")},
        {TJSONTipoCampo::tpNumeric, TipoCampo::Flutuante, 7.0, QStringLiteral("7")},
        {TJSONTipoCampo::tpNumeric, TipoCampo::Decimal, QStringLiteral("12.50"),
         QStringLiteral("12.5")},
        {TJSONTipoCampo::tpNumeric, TipoCampo::Flutuante, nulo, QStringLiteral("0")},
        {TJSONTipoCampo::tpBoolean, TipoCampo::Logico, true, QStringLiteral("true")},
        {TJSONTipoCampo::tpMoney, TipoCampo::Flutuante, 1.5, QStringLiteral("-")},
    };
    for (const Caso& c : casos) {
        ConjuntoDados d;
        d.adicionaColuna(QStringLiteral("col"), c.coluna);
        d.adicionaLinha({c.valor});
        const MapaCampos mapa = {
            {QStringLiteral("COL"),
             TDeDadosParaJSON(QStringLiteral("COL"), c.tipo, QStringLiteral("m"))}};
        const QString esperado = c.esperado == QLatin1String("-")
                                     ? QStringLiteral("{}")
                                     : QStringLiteral("{\"m\":%1}").arg(c.esperado);
        // The type number and value are printed so a failing case can be identified.
        EXPECT_EQ(DataSetParaJSON(&d, mapa), esperado)
            << int(c.tipo) << " " << c.valor.toString().toStdString();
    }
    // Missing columns: defaults per type.
    ConjuntoDados vazio;
    vazio.adicionaColuna(QStringLiteral("outra"), TipoCampo::Texto);
    vazio.adicionaLinha({QStringLiteral("x")});
    EXPECT_EQ(DataSetParaJSON(&vazio, MapaCorrelacionamento()),
              QStringLiteral("{\"v_dt_abate\":null,\"v_forn_cpf_cnpj\":\"\",\"v_forn_ie\":\"\","
                             "\"v_forn_nfes\":\"\",\"v_nr_lote_abate\":\"\",\"v_nr_sequencial\":0,"
                             "\"v_nr_sequencial_final\":0,\"v_nr_escala_abate\":0}"));
}

// No data set, or a data set with no rows, gives an empty QString instead of "{}".
TEST(DataSetParaJSONTeste, SemLinhaNaoHaObjeto) {
    EXPECT_EQ(DataSetParaJSON(nullptr, MapaPesoResgate()), QString());
    ConjuntoDados semLinhas;
    semLinhas.adicionaColuna(QStringLiteral("PESO"), TipoCampo::Flutuante);
    EXPECT_EQ(DataSetParaJSON(&semLinhas, MapaPesoResgate()), QString());
    ConjuntoDados duas = linhaDeTipos();
    // The second row has a null date, which comes out as null, and 240.0 is written as 240.
    duas.adicionaLinha({QVariant(), 124, QStringLiteral("1"), 240.0});
    // The array form writes one object per row, in row order. MapaAtualizaPeso has no lot member,
    // unlike MapaPesoResgate.
    EXPECT_EQ(DataSetParaJSONArray(&duas, MapaAtualizaPeso()),
              QStringLiteral(
                  "[{\"in_dt_abate\":\"2024-03-05\",\"in_nr_sequencial\":123,\"in_nr_banda\":2,"
                  "\"in_peso\":251.75},{\"in_dt_abate\":null,\"in_nr_sequencial\":124,"
                  "\"in_nr_banda\":1,\"in_peso\":240}]"));
}

// Without a port, porta stays empty. A 15-digit port is cut to its first 10 digits, so
// "123456789012345" becomes "1234567890".
TEST(ContaDoServicoTeste, EnderecoECnpj) {
    struct Caso {
        QString url, host, porta;
    };
    for (const Caso& c : QVector<Caso>{
             {QStringLiteral("https://eco.exemplo.com.br:8080"),
              QStringLiteral("eco.exemplo.com.br"), QStringLiteral("8080")},
             {QStringLiteral("https://eco.exemplo.com.br"), QStringLiteral("eco.exemplo.com.br"),
              QString()},
             {QStringLiteral("https://h:123456789012345"), QStringLiteral("h"),
              QStringLiteral("1234567890")},
         }) {
        QString host, porta;
        TFMXAutenticacao::separaEndereco(c.url, host, porta);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(porta, c.porta);
    }
    // limpaCnpj removes the dots, slash and dash, leaving only the 14 digits.
    EXPECT_EQ(TFMXAutenticacao::limpaCnpj(QStringLiteral("12.345.678/0001-95")),
              QStringLiteral("12345678000195"));
}

}  // namespace
