/*
 * Checks the routines that fill velta.clausula_in against the test database. InsereClausulaIn puts
 * each value in the column its QVariant type selects and refuses other types with ErroVelta, while
 * LimpaClausulaIn clears one key. The last test opens a second session to show that each
 * connection sees and clears only its own rows for a key. linhas reads a key's values back as one
 * comma-joined string through any connection.
 */
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/global_library.h"
#include "module/rotinas_banco.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

using ClausulaInTeste = TesteComBanco;

namespace {
// The coalesce takes whichever column holds the row's value, numbers as text and dates as
// DD/MM/YYYY, sorted and joined with commas. A key with no rows gives an empty string.
QString linhas(const QSqlDatabase& banco, int chave) {
    Consulta c(banco, QStringLiteral(
                          "SELECT coalesce(numero::text, to_char(data, 'DD/MM/YYYY'), caracter) AS v "
                          "FROM velta.clausula_in WHERE chave = :chave ORDER BY 1"));
    c.param(QStringLiteral("chave"), chave).executa();
    QStringList valores;
    while (c.proximo())
        valores << c.texto(QStringLiteral("v"));
    return valores.join(QLatin1Char(','));
}
}  // namespace

TEST_F(ClausulaInTeste, OTipoDoValorEscolheAColuna) {
    struct Caso {
        QVariant valor;
        const char* coluna;
    };
    // Integers of every width and doubles go to numero, QDate and QDateTime to data, and strings
    // to caracter.
    const Caso casos[] = {
        {QVariant::fromValue<qint16>(7), "numero"},
        {QVariant(42), "numero"},
        {QVariant(2.5), "numero"},
        {QVariant::fromValue<uchar>(3), "numero"},
        {QVariant::fromValue<qlonglong>(9000000000LL), "numero"},
        {QVariant(QDate(2026, 12, 15)), "data"},
        {QVariant(QDateTime(QDate(2026, 12, 15), QTime(8, 0))), "data"},
        {QVariant(QStringLiteral("SB-EX")), "caracter"},
    };
    for (const Caso& c : casos) {
        // Key 9 is cleared each time, so exactly one row, the one just inserted, can match.
        LimpaClausulaIn(9);
        InsereClausulaIn(9, c.valor);
        const QString sql =
            QStringLiteral("SELECT count(*) FROM velta.clausula_in WHERE chave = 9 AND %1 IS NOT NULL")
                .arg(QString::fromUtf8(c.coluna));
        EXPECT_EQ(Consulta::escalar(sql).toInt(), 1) << c.valor.toString().toStdString();
    }
}

TEST_F(ClausulaInTeste, TipoNaoPrevistoNaoInsereNada) {
    LimpaClausulaIn(5);
    // A bool, a byte array and an invalid QVariant must each throw ErroVelta. Returning normally
    // is a failure.
    for (const QVariant& v : {QVariant(true), QVariant(QByteArray("x")), QVariant()}) {
        try {
            InsereClausulaIn(5, v);
            ADD_FAILURE() << v.typeName();
        } catch (const ErroVelta& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    EXPECT_EQ(linhas(conexaoPrincipal(), 5), QString());
}

TEST_F(ClausulaInTeste, CadaSessaoVeSoAsSuasLinhas) {
    LimpaClausulaIn(4);
    InsereClausulaIn(4, 10);
    InsereClausulaIn(4, 11);
    InsereClausulaIn(3, QStringLiteral("EX"));

    const QString outra = QStringLiteral("outra_sessao");
    {
        // A second connection opened by name has its own session and its own rows.
        QSqlDatabase segunda = Global_Library->DBXConnection.abreSessaoSeparada(outra);
        Consulta(segunda, QStringLiteral("INSERT INTO velta.clausula_in (chave, numero) VALUES (4, 99)"))
            .executa();
        // Each connection sees only the rows it inserted under key 4.
        EXPECT_EQ(linhas(segunda, 4), QStringLiteral("99"));
        EXPECT_EQ(linhas(conexaoPrincipal(), 4), QStringLiteral("10,11"));

        // Clearing through the main connection removes only its own key 4 rows. The other
        // session's 99 and the key 3 row stay.
        LimpaClausulaIn(4);
        EXPECT_EQ(linhas(conexaoPrincipal(), 4), QString());
        EXPECT_EQ(linhas(segunda, 4), QStringLiteral("99"));
        EXPECT_EQ(linhas(conexaoPrincipal(), 3), QStringLiteral("EX"));
    }
    // Closed only after the block has dropped the segunda handle.
    ConexaoBanco::fechaSessaoSeparada(outra);
}
