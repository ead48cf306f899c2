// Printed masks with Brazilian separators and the spreadsheet export.

#include "reports/exporta_csv.h"
#include "reports/formatos.h"
#include "tests/support/impressao_qt.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(FormatosRelatorioTeste, MascarasBrasileiras) {
    struct Caso {
        QVariant valor;
        Mascara mascara;
        QString esperado;
    };
    const Caso casos[] = {
        {1234567, Mascara::Quantidade, "1.234.567"},
        {-1234.4, Mascara::Quantidade, "-1.234"},
        {-0.2, Mascara::Quantidade, "0"},
        {1234.5, Mascara::Peso, "1.234,500"},
        {0.1 + 0.2, Mascara::Valor, "0,30"},
        {QDate(2026, 3, 9), Mascara::Data, "09/03/2026"},
        {QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3)), Mascara::DataHora, "09/03/2026 07:05:03"},
        {QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3)), Mascara::DataHoraMinuto, "09/03/2026 07:05"},
        {QVariant(QMetaType::fromType<double>()), Mascara::Quantidade, ""},
        {QStringLiteral("Fêmea"), Mascara::Nenhuma, "Fêmea"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formata(c.valor, c.mascara), c.esperado) << c.valor.toString().toStdString();
}

TEST(ExportaCsvTeste, PontoEVirgulaDecimaisBrasileirosEAspas) {
    ConjuntoDados d({QStringLiteral("lote"), QStringLiteral("peso"), QStringLiteral("pecuarista"),
                     QStringLiteral("chegada")});
    d.adicionaLinha({1, 1234.5, QStringLiteral("Silva; Souza \"Filhos\""), QDateTime(QDate(2026, 1, 2), QTime(6, 7))});
    d.adicionaLinha({2, QVariant(QMetaType::fromType<double>()), QStringLiteral("=HYPERLINK(\"x\")"), QVariant()});
    const QByteArray csv = textoCsv(d);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList linhas = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.value(0), QStringLiteral("LOTE;PESO;PECUARISTA;CHEGADA"));
    EXPECT_EQ(linhas.value(1), QStringLiteral("1;1234,5;\"Silva; Souza \"\"Filhos\"\"\";02/01/2026 06:07:00"));
    // A text that a spreadsheet would run as a formula is kept as text.
    EXPECT_EQ(linhas.value(2), QStringLiteral("2;;\"'=HYPERLINK(\"\"x\"\")\";"));
}
