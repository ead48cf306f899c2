// The declared filters of a report: headless reading with typed values and errors that name the
// filter, the checks and their warnings, the header echo, the help text and family members that
// hide filters.

#include "module/erro_banco.h"
#include "reports/parametros_relatorio.h"
#include "tests/support/dialogos_roteirizados.h"

#include <gtest/gtest.h>

namespace {
// Builds the nine-filter declaration shared by the tests in this file. It holds the line, a date
// with the extra alias "data", a period with its own on/off switch, a number, a memo of numbers
// and a memo turned to text by texto(), a three-way radio whose default is index 2, a check option
// and the observation.
DeclaracaoFiltros declaracao() {
    return DeclaracaoFiltros({
        Filtro::linha(),
        Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate")).aceita({QStringLiteral("data")}),
        Filtro::periodo(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_FINAL"), QStringLiteral("FILTRAR_DATA_PRODUCAO"),
                        QStringLiteral("Produção")),
        Filtro::numero(QStringLiteral("SEQUENCIA"), QStringLiteral("Lote")),
        Filtro::memo(QStringLiteral("LOTES"), QStringLiteral("Lotes"), 4, QStringLiteral("FILTRARLOTE"), {}),
        Filtro::memo(QStringLiteral("HABILITACOES"), QStringLiteral("Habilitação"), 3, QStringLiteral("FILTRARPROCEDENCIA"), {})
            .texto(),
        Filtro::radio(QStringLiteral("SITUACAO"), QStringLiteral("Situação"),
                      {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"), QStringLiteral("Todas")}, 2),
        Filtro::opcao(QStringLiteral("EXIBIR_ASSINATURAS"), QStringLiteral("Exibir Assinaturas")),
        Filtro::observacao(),
    });
}

// Looks the filter up by name or alias, then converts the text by that filter's type. An unknown
// name throws an ErroVelta that carries the name. A mistyped case therefore reports which filter
// it meant instead of dereferencing a null pointer.
QVariant le(const DeclaracaoFiltros& d, const QString& nome, const QString& texto) {
    const Parametro* p = d.procura(nome);
    if (!p)
        throw ErroVelta(QStringLiteral("sem ") + nome);
    return d.le(*p, texto);
}
}  // namespace

// Names and aliases are accepted in any case, as "LINHA" and "data" show. Blanks around a number
// are dropped. A period reads as {switch, start, end}, and "0" switches it off with null dates. An
// empty number reads as 0. A memo keeps the typed order, so "3, 1,2" gives {3, 1, 2}. A radio
// takes its index or its label in any case. The observation comes back verbatim, quote included.
TEST(ParametrosRelatorioTeste, LeituraTipadaPorNomeOuApelido) {
    const DeclaracaoFiltros d = declaracao();
    struct Caso {
        const char* nome;
        const char* texto;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"id_linha_producao", "1", 1LL},
        {"LINHA", " 2 ", 2LL},
        {"data", "09/03/2026", QDate(2026, 3, 9)},
        {"DATA_ABATE", "2026-03-09", QDate(2026, 3, 9)},
        {"data_inicial", "01/03/2026,09/03/2026", QVariantList{true, QDate(2026, 3, 1), QDate(2026, 3, 9)}},
        {"data_inicial", "0", QVariantList{false, QDate(), QDate()}},
        {"sequencia", "", 0LL},
        {"sequencia", "12", 12LL},
        {"lotes", "3, 1,2", QVariantList{3LL, 1LL, 2LL}},
        {"lotes", "", QVariantList{}},
        {"habilitacoes", "UE,CHI", QVariantList{QStringLiteral("UE"), QStringLiteral("CHI")}},
        {"situacao", "1", 1},
        {"situacao", "não conforme", 1},
        {"exibir_assinaturas", "sim", true},
        {"exibir_assinaturas", "0", false},
        {"observacao", "Lote 3 ' OR 1=1", QStringLiteral("Lote 3 ' OR 1=1")},
    };
    // The streamed name=text pair identifies which case failed.
    for (const Caso& c : casos)
        EXPECT_EQ(le(d, QString::fromUtf8(c.nome), QString::fromUtf8(c.texto)), c.esperado) << c.nome << "=" << c.texto;
}

// Each unreadable value must throw, and the message must contain the expected fragment. The check
// uses contains rather than equality, so a message may carry more text around it.
TEST(ParametrosRelatorioTeste, ValoresIlegiveisDizemOFiltroEOQueEleAceita) {
    const DeclaracaoFiltros d = declaracao();
    struct Caso {
        const char* nome;
        const char* texto;
        const char* erro;
    };
    const Caso casos[] = {
        {"linha", "1 OR 1=1", "Linha de produção inválida: 1 OR 1=1"},
        {"data", "31/02/2026", "Data inválida no parâmetro data_abate: 31/02/2026 (use dd/mm/aaaa ou aaaa-mm-dd)."},
        {"data_inicial", "01/03/2026", "Período inválido no parâmetro data_inicial"},
        {"sequencia", "dez", "Lote inválido no parâmetro sequencia: dez (informe um número inteiro)."},
        // A list item that is not a whole number is named instead of failing on conversion.
        {"lotes", "1,2a,3", "O valor \"2a\" da lista Lotes (lotes) não é um número inteiro."},
        {"situacao", "5", "situacao aceita 0 (Conforme) ou 1 (Não Conforme) ou 2 (Todas)."},
        {"exibir_assinaturas", "talvez", "exibir_assinaturas aceita 0 (não) ou 1 (sim)."},
    };
    for (const Caso& c : casos) {
        try {
            le(d, QString::fromUtf8(c.nome), QString::fromUtf8(c.texto));
            // Reached only when the read did not throw, which means the bad value was accepted.
            ADD_FAILURE() << c.nome << "=" << c.texto << " foi aceito";
        } catch (const ErroVelta& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.erro))) << e.mensagem().toStdString();
        }
    }
}

// Each case starts from the defaults, applies its changes and validates. Validation must fail
// exactly when a warning is expected, and at most one warning may be raised.
TEST(ParametrosRelatorioTeste, ValidacaoAvisaOPrimeiroFiltroQueFalta) {
    const DeclaracaoFiltros d = declaracao();
    struct Caso {
        std::function<void(ValoresFiltros&)> muda;
        QString aviso;  // empty: valid
    };
    const Caso casos[] = {
        {[](ValoresFiltros&) {}, "Por favor informe a Linha Produção!"},
        {[](ValoresFiltros& v) { v.define("ID_LINHA_PRODUCAO", 1); }, ""},
        {[](ValoresFiltros& v) { v.define("ID_LINHA_PRODUCAO", 1); v.define("DATA_ABATE", QDate()); },
         "Por favor, informe uma data válida!"},
        {[](ValoresFiltros& v) {
             v.define("ID_LINHA_PRODUCAO", 1);
             // A start later than its end triggers the ordering warning.
             v.define("DATA_INICIAL", QVariantList{true, QDate(2026, 3, 9), QDate(2026, 3, 1)});
         },
         "ATENÇÃO! A Data Inicial deverá ser menor ou igual à Data Final. Por favor verifique."},
        {[](ValoresFiltros& v) {
             v.define("ID_LINHA_PRODUCAO", 1);
             // A switched-on period with a null start triggers the missing-start warning before
             // any ordering check.
             v.define("DATA_INICIAL", QVariantList{true, QDate(), QDate(2026, 3, 1)});
         },
         "ATENÇÃO! É necessário informar a Data inicial. Por favor verifique."},
        // A period switched off is not checked.
        {[](ValoresFiltros& v) {
             v.define("ID_LINHA_PRODUCAO", 1);
             v.define("DATA_INICIAL", QVariantList{false, QDate(), QDate()});
         },
         ""},
    };
    for (const Caso& c : casos) {
        // Collects the warnings that validation raises, so the test can compare them instead of a
        // dialog appearing.
        DialogosRoteirizados dialogos;
        // Fresh defaults per case keep one case's changes from leaking into the next. The defaults
        // leave the line unset, which is why the untouched first case warns about it.
        ValoresFiltros v = d.padroes();
        c.muda(v);
        EXPECT_EQ(d.valida(v), c.aviso.isEmpty()) << c.aviso.toStdString();
        // Only the first failing filter warns, so the list holds either nothing or exactly the
        // expected text.
        EXPECT_EQ(dialogos.avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
    }
}

TEST(ParametrosRelatorioTeste, EcoDoCabecalhoListaOsFiltrosEmUso) {
    const DeclaracaoFiltros d = declaracao();
    ValoresFiltros v = d.padroes();
    v.define("ID_LINHA_PRODUCAO", 1);
    // The echo uses this display text instead of the stored id 1.
    v.defineExibicao("ID_LINHA_PRODUCAO", "1 - Abate Bovinos");
    v.define("DATA_ABATE", QDate(2026, 3, 9));
    v.define("HABILITACOES", QVariantList{"UE", "CHI"});
    v.define("SITUACAO", 1);
    QStringList eco;
    // Each echo entry pairs a label that already ends in a colon with its text. Entries come out
    // in declaration order.
    for (const auto& [rotulo, texto] : d.eco(v))
        eco << rotulo + QLatin1Char(' ') + texto;
    // The period switched off, the check box and the observation are not echoed.
    EXPECT_EQ(eco, (QStringList{"Linha Produção: 1 - Abate Bovinos", "Data do Abate: 09/03/2026", "Lote: <Todos>",
                                "Lotes: <Todas>", "Habilitação: UE, CHI", "Situação: Não Conforme"}));
}

TEST(ParametrosRelatorioTeste, AjudaEMembroDaFamiliaQueEscondeFiltros) {
    DeclaracaoFiltros d = declaracao();
    const QString ajuda = d.ajuda();
    // The help names aliases in parentheses after the name, lists the radio's choices with its
    // default, and puts a memo's description on an indented line below its name.
    for (const char* trecho : {"id_linha_producao (ou linha)", "data_abate (ou data)", "Situação: 0 = Conforme, 1 = Não Conforme, 2 = Todas; padrão: 2",
                               "lotes\n      Lotes: lista separada por vírgulas"})
        EXPECT_TRUE(ajuda.contains(QString::fromUtf8(trecho))) << trecho << "\n" << ajuda.toStdString();

    // An alias that only repeats the name is not listed as another name.
    const DeclaracaoFiltros repetido({Filtro::numero(QStringLiteral("SEQUENCIA"), QStringLiteral("Lote"))
                                          .aceita({QStringLiteral("sequencia"), QStringLiteral("lote"),
                                                   QStringLiteral("LOTE")})});
    // The alias equal to the name ignoring case is dropped. "lote" and "LOTE" collapse into a
    // single alternative.
    EXPECT_TRUE(repetido.ajuda().contains(QStringLiteral("sequencia (ou lote)\n"))) << repetido.ajuda().toStdString();

    // Keeps only the two listed filters. The hidden ones vanish from lookup, help and echo, while
    // aliases of the kept ones still resolve.
    d.mostraSo({QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DATA_ABATE")});
    EXPECT_EQ(d.procura(QStringLiteral("situacao")), nullptr);
    EXPECT_NE(d.procura(QStringLiteral("linha")), nullptr);
    EXPECT_FALSE(d.ajuda().contains(QStringLiteral("situacao")));
    // Only the line and the date remain to be echoed.
    EXPECT_EQ(d.eco(d.padroes()).size(), 2);
}
