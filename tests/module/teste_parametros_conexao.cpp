/*
 * Checks, without a database, how the connection text is read into its four fields, how a server
 * address splits into host, port and database, and how the default company text becomes a number
 * under a given locale.
 */
#include "module/parametros_conexao.h"

#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>

TEST(ParametrosConexaoTeste, LeOsQuatroNomesSemDistinguirCaixa) {
    // Lines may end in \r\n, \r or \n, key case is ignored and an unknown key is skipped.
    const auto p = ParametrosConexao::deTexto(QStringLiteral(
        "server name=/run/pg:5432/velta\r\nUser Name=operador\rPASSWORD=a=b \nDEFAULT COMPANY=12\nOUTRO=x"));
    EXPECT_EQ(p.servidor, QStringLiteral("/run/pg:5432/velta"));
    EXPECT_EQ(p.usuario, QStringLiteral("operador"));
    EXPECT_EQ(p.senha, QStringLiteral("a=b "));  // everything after the first '=', untrimmed
    EXPECT_EQ(p.empresaPadrao, QStringLiteral("12"));
}

TEST(ParametrosConexaoTeste, BrancoAntesDoIgualNaoDefineONome) {
    // The key is taken up to the '=' with its blank, so "USER NAME " matches nothing and the user
    // stays empty.
    const auto p = ParametrosConexao::deTexto(QStringLiteral("USER NAME = operador\nPASSWORD=x"));
    EXPECT_TRUE(p.usuario.isEmpty());
    EXPECT_TRUE(p.servidor.isEmpty());
    EXPECT_EQ(p.senha, QStringLiteral("x"));
}

TEST(EnderecoServidorTeste, SeparaHostPortaEBanco) {
    struct Caso {
        const char* texto;
        const char* host;
        int porta;
        const char* banco;
    };
    // Without a colon the port is -1; in each case the text after the last slash is the database,
    // and a bare name leaves the host empty.
    const Caso casos[] = {
        {"velta", "", -1, "velta"},
        {"db.planta:5433/velta", "db.planta", 5433, "velta"},
        {"/var/lib/velta/run:5432/velta", "/var/lib/velta/run", 5432, "velta"},
        {"/var/lib/velta/run/velta", "/var/lib/velta/run", -1, "velta"},
        {"db.planta/velta", "db.planta", -1, "velta"},
    };
    for (const Caso& c : casos) {
        const auto e = EnderecoServidor::deTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(e.host, QString::fromUtf8(c.host)) << c.texto;
        EXPECT_EQ(e.porta, c.porta) << c.texto;
        EXPECT_EQ(e.banco, QString::fromUtf8(c.banco)) << c.texto;
    }
}

TEST(EmpresaDoTextoTeste, SegueOSeparadorDecimalDaEstacao) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale c = QLocale::c();
    EXPECT_EQ(empresaDoTexto(QStringLiteral("12"), brasil), 12.0);
    EXPECT_EQ(empresaDoTexto(QStringLiteral("12,0"), brasil), 12.0);
    EXPECT_EQ(empresaDoTexto(QStringLiteral("12.0"), c), 12.0);
    // A separator the locale does not use, grouping, letters or empty text all give 0.
    EXPECT_EQ(empresaDoTexto(QStringLiteral("12,0"), c), 0.0);
    EXPECT_EQ(empresaDoTexto(QStringLiteral("1.200"), brasil), 0.0);
    EXPECT_EQ(empresaDoTexto(QStringLiteral("abc"), brasil), 0.0);
    EXPECT_EQ(empresaDoTexto(QString(), brasil), 0.0);
}
