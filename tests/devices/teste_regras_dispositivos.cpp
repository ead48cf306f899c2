/*
 * Checks the device helpers against fixed inputs, with no hardware and no database: how the
 * station name is chosen, and how a station INI file named by an environment variable supplies
 * folders and port paths. It also covers how parity and flow-control texts become enum values,
 * which named parameters an SQL text declares, and how a network printer address splits into host
 * and port. Fixed-width layout fields become SQL expressions and copied lines, and text is encoded
 * to the ANSI code page. Each expected string is the exact output the helper must keep producing.
 */
#include "devices/configuracao_dispositivos.h"
#include "devices/escritor_porta.h"
#include "devices/layout_largura_fixa.h"
#include "devices/parametrizacao_periferico.h"
#include "devices/parametros_sql.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

// A configured name always wins. Without one, the remote client name is used only when it looks
// like a machine name. In these cases a console word, a name with spaces, a three-letter name,
// blanks, a '?' and a character outside plain ASCII all fall back to the local host name.
// Whichever name is kept comes back trimmed and upper-cased.
TEST(NomeEstacaoTeste, ClienteRemotoSoQuandoPareceUmNomeReal) {
    struct Caso {
        const char* definido;
        const char* cliente;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", "Console", "ABATE-PC"},
        {"", "MS Sans Serif", "ABATE-PC"},
        {"", "abc", "ABATE-PC"},
        {"", "  ", "ABATE-PC"},
        {"", "cli?nte", "ABATE-PC"},
        {"", "cliente\xc3\xbf", "ABATE-PC"},
        {"", "tsclas1", "TSCLAS1"},
        {"", " tsclas1 ", "TSCLAS1"},
        {"classif01", "tsclas1", "CLASSIF01"},
    };
    // The local host is passed in lower case, so the expected "ABATE-PC" also shows that the
    // fallback is upper-cased.
    for (const Caso& c : casos)
        EXPECT_EQ(escolheNomeEstacao(QString::fromUtf8(c.definido), QString::fromUtf8(c.cliente),
                                     QStringLiteral("abate-pc")),
                  QString::fromUtf8(c.esperado))
            << c.cliente;
}

// The environment variable points the configuration lookup at a file inside a temporary folder, so
// no real station settings are read. It is unset at the end so that later tests do not see this
// file.
TEST(NomeEstacaoTeste, PastasEPortasVemDoArquivoDaEstacao) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("dispositivos.ini"));
    qputenv("VELTA_DISPOSITIVOS", arquivo.toUtf8());
    {
        // The QSettings object lives in its own block, so it is destroyed and its values are
        // written to disk before the functions under test open the same file.
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Estacao/Nome"), QStringLiteral("classif01"));
        ini.setValue(QStringLiteral("Pastas/Temporaria"),
                     pasta.filePath(QStringLiteral("tmp/velta")));
        ini.setValue(QStringLiteral("Portas/COM2"), QStringLiteral("/dev/serial/by-id/usb-leitor"));
    }
    EXPECT_EQ(NomeEstacaoTrabalho(), QStringLiteral("CLASSIF01"));
    // The folder comes back with a trailing slash, and it must exist after the call, so the helper
    // creates it when it is missing.
    EXPECT_EQ(PastaTemporariaModulo(), pasta.filePath(QStringLiteral("tmp/velta/")));
    EXPECT_TRUE(QDir(PastaTemporariaModulo()).exists());
    // The lookup matches "com2" against the key written as "COM2", so letter case does not matter
    // here. COM1, LPT2 and PRN are not in the file and map to fixed default devices. A path given
    // directly is only trimmed.
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("com2")),
              QStringLiteral("/dev/serial/by-id/usb-leitor"));
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("LPT2")), QStringLiteral("/dev/usb/lp1"));
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("PRN")), QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral(" /tmp/pty-a ")), QStringLiteral("/tmp/pty-a"));
    qunsetenv("VELTA_DISPOSITIVOS");
}

// The accented "ímpar", "Par", "NENHUM" and "marca" are recognised whatever their case. The
// unaccented "impar" and an empty text both fall to space parity, so the accent is required. For
// flow control, anything other than hardware or software, such as "XON", means none.
TEST(ParametrosPerifericoTeste, TextosDeParidadeEFluxo) {
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("ímpar")), TParidadePeriferico::ppImpar);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("Par")), TParidadePeriferico::ppPar);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("NENHUM")), TParidadePeriferico::ppNenhum);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("marca")), TParidadePeriferico::ppMarca);
    EXPECT_EQ(paridadeDeTexto(QStringLiteral("impar")), TParidadePeriferico::ppEspaco);
    EXPECT_EQ(paridadeDeTexto(QString()), TParidadePeriferico::ppEspaco);
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("hardware")), TControleFluxo::cfHardware);
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("SOFTWARE")), TControleFluxo::cfSoftware);
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("XON")), TControleFluxo::cfNenhum);
}

// Names come back in order of appearance and keep their case, so :Empresa and :EMPRESA are two
// entries. Text inside single or double quotes is skipped. The :: cast is not read as a parameter,
// so ":CRACHA::text" yields only CRACHA.
TEST(ParametrosSQLTeste, NomesComoABibliotecaDeBancoOsVincula) {
    EXPECT_EQ(
        parametrosDeclarados(QStringLiteral(
            "SELECT :CRACHA::text, ':NAO', \":nem\" FROM t WHERE a = :Empresa AND b = :cracha "
            "AND c = :EMPRESA AND d=:data_abate")),
        (QStringList{QStringLiteral("CRACHA"), QStringLiteral("Empresa"), QStringLiteral("cracha"),
                     QStringLiteral("EMPRESA"), QStringLiteral("data_abate")}));
    EXPECT_TRUE(parametrosDeclarados(QStringLiteral("SELECT 1 :: int, x::text")).isEmpty());
}

TEST(EnderecoRedeTeste, HostEPortaOuPadrao9100) {
    QString host;
    // porta starts at 0, so the first check also proves that the call wrote it.
    quint16 porta = 0;
    EXPECT_TRUE(enderecoRede(QStringLiteral("10.1.2.3:6101"), host, porta));
    EXPECT_EQ(host, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(porta, 6101);
    EXPECT_TRUE(enderecoRede(QStringLiteral("tcp://zebra-abate"), host, porta));
    EXPECT_EQ(host, QStringLiteral("zebra-abate"));
    EXPECT_EQ(porta, 9100);
    // A device name, a trailing colon with no port, a device path, a bare name without scheme or
    // port, a port above 65535 and port 0 are all rejected. host and porta are not reset between
    // these calls; only the return value is checked.
    for (const char* nao : {"LPT1", "COM1:", "/dev/usb/lp0", "TSPRN", "host:99999", "host:0"})
        EXPECT_FALSE(enderecoRede(QString::fromUtf8(nao), host, porta)) << nao;
}

TEST(LarguraFixaTeste, ExpressoesPorTipoComTextoDoLayoutSempreEntreAspas) {
    // The expected outputs show how the aggregate is read: the first value becomes the alias
    // number (2 gives X2), the fourth the pad width, and the fifth the constant text or column
    // name. For a "C" field the constant is quoted with its apostrophe doubled.
    CampoLayout constante{2, QStringLiteral("C"), {}, 10, QStringLiteral("D'OESTE"), {}};
    EXPECT_EQ(ExpressaoCampoLayout(constante, TipoCampo::Texto),
              QStringLiteral("RPAD('D''OESTE', 10) AS X2"));
    CampoLayout numero{1, QStringLiteral("V"),    QStringLiteral("FM990D000"),
                       9, QStringLiteral("peso"), {}};
    // Float: TO_CHAR applies the mask, TRANSLATE swaps '.' and ',' in the result, then TRIM and
    // RPAD bring it to 9 characters.
    EXPECT_EQ(ExpressaoCampoLayout(numero, TipoCampo::Flutuante),
              QStringLiteral(
                  "RPAD(TRIM(TRANSLATE(TO_CHAR(\"peso\", 'FM990D000'), '.,', ',.')), 9) AS X1"));
    CampoLayout data{1,  QStringLiteral("V"),          QStringLiteral("DD/MM/YYYY"),
                     10, QStringLiteral("data_abate"), {}};
    EXPECT_EQ(ExpressaoCampoLayout(data, TipoCampo::DataHora),
              QStringLiteral("RPAD(TO_CHAR(\"data_abate\" , 'DD/MM/YYYY'), 10) AS X1"));
    // A column name is double-quoted with its inner quote doubled. Control characters 0x01 to 0x1F
    // and 0x7F are stripped from the value before padding.
    CampoLayout texto{3, QStringLiteral("V"), {}, 4, QStringLiteral("a\"b"), {}};
    EXPECT_EQ(ExpressaoCampoLayout(texto, TipoCampo::Texto),
              QStringLiteral("RPAD(REGEXP_REPLACE(\"a\"\"b\", '[\\x01-\\x1f\\x7f]', '', 'g'), 4) AS X3"));
    // A binary column has no expression, and an empty text is returned.
    EXPECT_TRUE(ExpressaoCampoLayout(texto, TipoCampo::Binario).isEmpty());
}

TEST(LarguraFixaTeste, RegistrosViramLinhasEALinhaSeguinteComecaVazia) {
    // Consecutive cells with the same name join into one line, which is then right-trimmed. For
    // example "SEQ " and "0042  " give "SEQ 0042". A new name starts a new line. Records are
    // separated by one empty line, with none after the last. The callback runs once per record,
    // hence 2.
    const QStringList nomes = {QStringLiteral("x1"), QStringLiteral("x1"), QStringLiteral("x2")};
    const QList<LinhaLarguraFixa> linhas = {
        {nomes, {QStringLiteral("SEQ "), QStringLiteral("0042  "), QStringLiteral("TRASEIRO  ")}},
        {nomes, {QStringLiteral("SEQ "), QStringLiteral("0043  "), QStringLiteral("DIANTEIRO ")}}};
    int linhasLidas = 0;
    EXPECT_EQ(LinhasCopiaLarguraFixa(linhas, [&] { ++linhasLidas; }),
              (QStringList{QStringLiteral("SEQ 0042"), QStringLiteral("TRASEIRO"), QString(),
                           QStringLiteral("SEQ 0043"), QStringLiteral("DIANTEIRO")}));
    EXPECT_EQ(linhasLidas, 2);
    // A record with a single empty cell still yields one empty line, and the callback argument may
    // be left out.
    const QList<LinhaLarguraFixa> semCampos = {{{QStringLiteral("linha")}, {QString()}}};
    EXPECT_EQ(LinhasCopiaLarguraFixa(semCampos), QStringList{QString()});
}

TEST(LarguraFixaTeste, PaginaDeCodigoAnsi) {
    // Characters in the code page become single bytes, as ç, ã and € do here. A character outside
    // it, such as the check mark, becomes '?'.
    EXPECT_EQ(codificaAnsi(QStringLiteral("Ação €1 ✓")), QByteArray("A\xe7\xe3o \x80"
                                                                    "1 ?"));
}
