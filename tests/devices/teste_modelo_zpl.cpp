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

TEST(ModeloZPLTeste, MarcadorGrafadoComoAColunaPreencheTodasAsOcorrenciasEmQualquerCaixa) {
    const QList<ColunaEtiqueta> colunas = {{QStringLiteral("SEQUENCIA"), QStringLiteral("0042")},
                                           {QStringLiteral("brinco"), QStringLiteral("BR123")}};
    EXPECT_EQ(
        preencheModeloZPL(QStringLiteral("^XA^FD<<SEQUENCIA>>^FS^FD<<sequencia>>^FS^XZ"), colunas),
        QStringLiteral("^XA^FD0042^FS^FD0042^FS^XZ"));
    // Only in another letter case: left as it is.
    EXPECT_EQ(preencheModeloZPL(QStringLiteral("^FD<<Brinco>>^FS"), colunas),
              QStringLiteral("^FD<<Brinco>>^FS"));
}

TEST(ModeloZPLTeste, MarcadorUnicodeDecodificaHexadecimalUtf16) {
    const QList<ColunaEtiqueta> colunas = {
        {QStringLiteral("nome"), hexUtf16(QStringLiteral("Çã"))}};
    EXPECT_EQ(
        preencheModeloZPL(QStringLiteral("^FD<<UNICODE nome>>^FS ^FD<<unicode NOME>>^FS"), colunas),
        QStringLiteral("^FDÇã^FS ^FDÇã^FS"));
    EXPECT_EQ(decodificaUnicodeHex(QStringLiteral("4100 42 00")), QStringLiteral("A"));
    EXPECT_EQ(decodificaUnicodeHex(QStringLiteral("41004")), QStringLiteral("A"));
    EXPECT_EQ(decodificaUnicodeHex(QStringLiteral("4100ZZ0042")), QStringLiteral("A"));
}

TEST(ModeloZPLTeste, DadoNaoViraMarcadorNemComando) {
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

TEST(ModeloZPLTeste, DadoComumSaiComoEsta) {
    const QList<ColunaEtiqueta> colunas = {{QStringLiteral("x"), QStringLiteral("A_B 10%")}};
    EXPECT_EQ(preencheModeloZPL(QStringLiteral("^XA^FD<<x>>^FS<<y>>^XZ"), colunas),
              QStringLiteral("^XA^FDA_B 10%^FS<<y>>^XZ"));
}

TEST(ModeloZPLTeste, DadoEmCodigo128CodificaOQueEstaGravado) {
    // In a Code 128 field '>' starts the printer's subset codes: ">5" would switch to subset C.
    const QList<ColunaEtiqueta> colunas = {{QStringLiteral("cracha"), QStringLiteral("0042>5>;1234>6AB")},
                                           {QStringLiteral("x"), QStringLiteral("a^b~c_d")}};
    struct Caso {
        const char* modelo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"^XA^FO10,10^BY2^BCN,80,Y,N,N^FD<<cracha>>^FS^XZ",
         "^XA^FO10,10^BY2^BCN,80,Y,N,N^FD0042>05>0;1234>06AB^FS^XZ"},
        {"^XA^BCN,80^FD>:<<cracha>>^FS^XZ", "^XA^BCN,80^FD>:0042>05>0;1234>06AB^FS^XZ"},
        // '^' and '~' have their own codes in the barcode's data.
        {"^XA^BCN,80^FD<<x>>^FS^XZ", "^XA^BCN,80^FDa><b>=c_d^FS^XZ"},
        // The template's field hex indicator is still escaped in the data.
        {"^XA^BCN,80^FH^FD<<x>>^FS^XZ", "^XA^BCN,80^FH^FDa><b>=c_5Fd^FS^XZ"},
        // A text field, or a field after the barcode's one, prints '>' as it is.
        {"^XA^A0N,30^FD<<cracha>>^FS^XZ", "^XA^A0N,30^FD0042>5>;1234>6AB^FS^XZ"},
        {"^XA^BCN^FD1^FS^FO0,0^A0N^FD<<cracha>>^FS^XZ",
         "^XA^BCN^FD1^FS^FO0,0^A0N^FD0042>5>;1234>6AB^FS^XZ"},
        {"^XA^B3N^FD<<cracha>>^FS^XZ", "^XA^B3N^FD0042>5>;1234>6AB^FS^XZ"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(preencheModeloZPL(QString::fromUtf8(c.modelo), colunas), QString::fromUtf8(c.esperado))
            << c.modelo;
}

TEST(ModeloZPLTeste, CaracteresDeControleDoDadoNaoChegamAImpressora) {
    const QString sujo = QStringLiteral("A\x01" "B\r\nC\x1b" "D\x7f" "E\tF");
    QByteArray hex;
    for (QChar c : QStringLiteral("X\r\nY"))
        hex += QByteArray(1, static_cast<char>(c.unicode())) + QByteArray(1, '\0');
    const QList<ColunaEtiqueta> colunas = {{QStringLiteral("d"), sujo},
                                           {QStringLiteral("u"), QString::fromLatin1(hex.toHex())}};
    struct Caso {
        const char* modelo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"^XA^FD<<d>>^FS^XZ", "^XA^FDABCDEF^FS^XZ"},
        {"^XA^BCN^FD<<d>>^FS^XZ", "^XA^BCN^FDABCDEF^FS^XZ"},
        {"^XA^FO<<d>>^FS^XZ", "^XA^FOABCDEF^FS^XZ"},
        {"^XA^FD<<UNICODE u>>^FS^XZ", "^XA^FDXY^FS^XZ"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(preencheModeloZPL(QString::fromUtf8(c.modelo), colunas), QString::fromUtf8(c.esperado))
            << c.modelo;
}
