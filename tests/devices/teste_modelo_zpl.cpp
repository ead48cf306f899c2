#include "devices/modelo_zpl.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>

namespace {
QString hexUtf16(const QString& texto) {
    QByteArray b;
    for (QChar c : texto) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return QString::fromLatin1(b.toHex().toUpper());
}
}  // namespace

TEST(ModeloZPL, MarcadorGrafadoComoAColunaPreencheTodasAsOcorrenciasEmQualquerCaixa) {
    const QList<ColunaEtiqueta> colunas = {{QStringLiteral("SEQUENCIA"), QStringLiteral("0042")},
                                           {QStringLiteral("brinco"), QStringLiteral("BR123")}};
    EXPECT_EQ(
        preencheModeloZPL(QStringLiteral("^XA^FD<<SEQUENCIA>>^FS^FD<<sequencia>>^FS^XZ"), colunas),
        QStringLiteral("^XA^FD0042^FS^FD0042^FS^XZ"));
    // Only in another letter case: left as it is.
    EXPECT_EQ(preencheModeloZPL(QStringLiteral("^FD<<Brinco>>^FS"), colunas),
              QStringLiteral("^FD<<Brinco>>^FS"));
}

TEST(ModeloZPL, MarcadorUnicodeDecodificaHexadecimalUtf16) {
    const QList<ColunaEtiqueta> colunas = {
        {QStringLiteral("nome"), hexUtf16(QStringLiteral("Çã"))}};
    EXPECT_EQ(
        preencheModeloZPL(QStringLiteral("^FD<<UNICODE nome>>^FS ^FD<<unicode NOME>>^FS"), colunas),
        QStringLiteral("^FDÇã^FS ^FDÇã^FS"));
    EXPECT_EQ(decodificaUnicodeHex(QStringLiteral("4100 42 00")), QStringLiteral("A"));
    EXPECT_EQ(decodificaUnicodeHex(QStringLiteral("41004")), QStringLiteral("A"));
    EXPECT_EQ(decodificaUnicodeHex(QStringLiteral("4100ZZ0042")), QStringLiteral("A"));
}

TEST(ModeloZPL, DadoNaoViraMarcadorNemComando) {
    const QList<ColunaEtiqueta> colunas = {
        {QStringLiteral("fazenda"), QStringLiteral("Faz. ^XZ~JA <<lote>>")},
        {QStringLiteral("lote"), QStringLiteral("L1")}};
    struct Caso {
        const char* modelo;
        const char* esperado;
    };
    const Caso casos[] = {
        // No ^FH in the field: one is added with an indicator the field does not use.
        {"^XA^FO10,10^FD<<fazenda>> <<lote>>^FS^XZ",
         "^XA^FO10,10^FH_^FDFaz. _5EXZ_7EJA <<lote>> L1^FS^XZ"},
        {"^XA^FDa_b <<fazenda>>^FS^XZ", "^XA^FH`^FDa_b Faz. `5EXZ`7EJA <<lote>>^FS^XZ"},
        // The template's own ^FH and indicator are kept; the indicator in data is escaped too.
        {"^XA^FH\\^FD<<fazenda>>^FS^FD<<lote>>^FS^XZ",
         "^XA^FH\\^FDFaz. \\5EXZ\\7EJA <<lote>>^FS^FDL1^FS^XZ"},
        // Outside field data nothing is printed: the command characters are dropped.
        {"^XA^FO<<fazenda>>^FS^XZ", "^XA^FOFaz. XZJA <<lote>>^FS^XZ"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(preencheModeloZPL(QString::fromUtf8(c.modelo), colunas),
                  QString::fromUtf8(c.esperado))
            << c.modelo;
}

TEST(ModeloZPL, DadoComumSaiComoEsta) {
    const QList<ColunaEtiqueta> colunas = {{QStringLiteral("x"), QStringLiteral("A_B 10%")}};
    EXPECT_EQ(preencheModeloZPL(QStringLiteral("^XA^FD<<x>>^FS<<y>>^XZ"), colunas),
              QStringLiteral("^XA^FDA_B 10%^FS<<y>>^XZ"));
}
