/*
 * Table-driven checks of ComandoLeitor::interpreta over the codes on the operator's sheet, plus
 * the trimming that NormalizaRFID applies to RFID reads. Each row gives a raw read and the
 * expected type, shortcut code, remainder, optional number and sex letter.
 */
#include "devices/comando_leitor.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>

using Tipo = ComandoLeitor::Tipo;

TEST(ComandoLeitorTeste, CadaCodigoDaFolhaDoOperador) {
    // One row of the table. An empty string stands for an empty expected remainder or sex letter.
    struct Caso {
        const char* lido;
        Tipo tipo;
        int atalho;
        const char* resto;
        std::optional<int> numero;
        const char* sexo;
    };
    // What the rows pin down: surrounding blanks are ignored. F10 and F12 are plain readings,
    // unlike F1, F9 and F11. S takes a number, but M or F only for 1 and 2. A non-digit suffix
    // gives no number, and SB-prefixed reads are not sex codes. DM and MD both mean
    // disqualification, with the spaces dropped. A bare earring number is only a plain reading
    // unless it has the BC prefix.
    const Caso casos[] = {
        {"900000", Tipo::Confirma, 123, "", std::nullopt, ""},
        {" 900000 ", Tipo::Confirma, 123, "", std::nullopt, ""},
        {"F1", Tipo::Atalho, 112, "", std::nullopt, ""},
        {"F9", Tipo::Atalho, 120, "", std::nullopt, ""},
        {"F11", Tipo::Atalho, 122, "", std::nullopt, ""},
        {"F10", Tipo::Leitura, 0, "F10", std::nullopt, ""},
        {"F12", Tipo::Leitura, 0, "F12", std::nullopt, ""},
        {"S1", Tipo::Sexo, 116, "1", 1, "M"},
        {"S2", Tipo::Sexo, 116, "2", 2, "F"},
        {"S", Tipo::Sexo, 116, "", std::nullopt, ""},
        {"S7", Tipo::Sexo, 116, "7", 7, ""},
        {"SX", Tipo::Sexo, 116, "X", std::nullopt, ""},
        {"SB", Tipo::Leitura, 0, "SB", std::nullopt, ""},
        {"SB-EX", Tipo::Leitura, 0, "SB-EX", std::nullopt, ""},
        {"I3", Tipo::Idade, 117, "3", 3, ""},
        {"IA", Tipo::Idade, 117, "A", std::nullopt, ""},
        {"R12", Tipo::Raca, 118, "12", 12, ""},
        {"T4", Tipo::Tipificacao, 112, "4", 4, ""},
        {"Q2", Tipo::Qualidade, 122, "2", 2, ""},
        {"G5", Tipo::Genero, 120, "5", 5, ""},
        {"DM  PH ", Tipo::Desclassificacao, 119, "PH", std::nullopt, ""},
        {"MDPH", Tipo::Desclassificacao, 119, "PH", std::nullopt, ""},
        {"MD HM", Tipo::Desclassificacao, 119, "HM", std::nullopt, ""},
        {"BC105123456789012", Tipo::Brinco, 113, "105123456789012", std::nullopt, ""},
        {"105123456789012", Tipo::Leitura, 0, "105123456789012", std::nullopt, ""},
        {"NR", Tipo::Leitura, 0, "NR", std::nullopt, ""},
    };
    // Each check streams the raw read, so a failure names its row.
    for (const Caso& c : casos) {
        const ComandoLeitor cmd = ComandoLeitor::interpreta(QString::fromUtf8(c.lido));
        EXPECT_EQ(cmd.tipo, c.tipo) << c.lido;
        EXPECT_EQ(cmd.atalho, c.atalho) << c.lido;
        EXPECT_EQ(cmd.resto, QString::fromUtf8(c.resto)) << c.lido;
        EXPECT_EQ(cmd.numero, c.numero) << c.lido;
        EXPECT_EQ(cmd.sexo, QString::fromUtf8(c.sexo)) << c.lido;
    }
}

// Per the expectations: the 34-character read keeps the 15 characters after the first seven. A
// 16-digit read keeps its first 15, and short reads are only trimmed.
TEST(NormalizaRFIDTeste, CortaLeiturasLongas) {
    const QString longa = QStringLiteral("ABCDEFG123456789012345XXXXXXXXXXXX");  // 34 characters
    ASSERT_EQ(longa.size(), 34);
    EXPECT_EQ(NormalizaRFID(longa), QStringLiteral("123456789012345"));
    EXPECT_EQ(NormalizaRFID(QStringLiteral(" 9820001234567890 ")), QStringLiteral("982000123456789"));
    EXPECT_EQ(NormalizaRFID(QStringLiteral("982000123456789")), QStringLiteral("982000123456789"));
    EXPECT_EQ(NormalizaRFID(QStringLiteral("  12 ")), QStringLiteral("12"));
}
