#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/global_library.h"
#include "module/restabelece_conexao.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {

// Statements the module's session holds prepared on the server.
int preparadasNaSessao() {
    return Consulta::escalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")).toInt();
}

// One run of a statement kept prepared: n + 1.
int maisUm(int n) {
    Consulta c(QStringLiteral("SELECT CAST(:n AS integer) + 1"));
    c.mantemPreparada().param(QStringLiteral("n"), n);
    c.abrePrimeira();
    return c.valor(0).toInt();
}

}  // namespace

using ConsultaPreparadaTeste = TesteComBanco;

TEST_F(ConsultaPreparadaTeste, MantidaEPreparadaUmaVezPorSessao) {
    const int antes = preparadasNaSessao();
    EXPECT_EQ(maisUm(1), 2);
    EXPECT_EQ(maisUm(41), 42);
    EXPECT_EQ(preparadasNaSessao(), antes + 1);
    // A statement not kept is released after its use.
    {
        Consulta c(QStringLiteral("SELECT CAST(:n AS integer)"));
        c.param(QStringLiteral("n"), 5);
        ASSERT_TRUE(c.abrePrimeira());
        EXPECT_EQ(c.valor(0).toInt(), 5);
    }
    EXPECT_EQ(preparadasNaSessao(), antes + 1);
}

// The statements kept on a session are forgotten when the module opens it again, or restores it
// after the server ended it: the new session prepares them afresh.
TEST_F(ConsultaPreparadaTeste, SessaoReabertaOuRestabelecidaPreparaDeNovo) {
    EXPECT_EQ(maisUm(1), 2);
    Global_Library->DBXConnection.abre();
    EXPECT_EQ(maisUm(2), 3);
    EXPECT_EQ(preparadasNaSessao(), 1);

    banco->executaComoAdministrador(QStringLiteral(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    ASSERT_TRUE(RestabeleceConexaoPrincipal());
    EXPECT_EQ(maisUm(3), 4);
    EXPECT_EQ(preparadasNaSessao(), 1);
}

// A session replaced behind the module's back: inside a transaction the old statements are left
// alone (releasing them would fail and break the transaction) and the statement is prepared for
// this use only; once the session is idle they are dropped and the statement is kept again.
TEST_F(ConsultaPreparadaTeste, SessaoTrocadaSemAvisoNaoQuebraATransacao) {
    EXPECT_EQ(maisUm(1), 2);
    QSqlDatabase db = Global_Library->DBXConnection.banco();
    db.close();
    ASSERT_TRUE(db.open());
    {
        Transacao transacao(db);
        EXPECT_EQ(maisUm(5), 6);
        EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT 7")).toInt(), 7);
        transacao.confirma();
    }
    EXPECT_EQ(maisUm(6), 7);
    EXPECT_EQ(maisUm(7), 8);
    EXPECT_EQ(preparadasNaSessao(), 1);
}

// A Consulta still positioned on its row keeps it while another runs the same kept statement.
TEST_F(ConsultaPreparadaTeste, DoisLeitoresDaMesmaInstrucao) {
    const QString sql = QStringLiteral("SELECT CAST(:n AS integer) * 10");
    Consulta a(sql);
    a.mantemPreparada().param(QStringLiteral("n"), 1);
    ASSERT_TRUE(a.abrePrimeira());
    Consulta b(sql);
    b.mantemPreparada().param(QStringLiteral("n"), 2);
    ASSERT_TRUE(b.abrePrimeira());
    EXPECT_EQ(b.valor(0).toInt(), 20);
    EXPECT_EQ(a.valor(0).toInt(), 10);
}

// A statement refused for its data stays kept and runs again.
TEST_F(ConsultaPreparadaTeste, RecusaPelosDadosMantemAInstrucao) {
    const auto divide = [](int n) {
        Consulta c(QStringLiteral("SELECT 12 / CAST(:n AS integer)"));
        c.mantemPreparada().param(QStringLiteral("n"), n);
        c.abrePrimeira();
        return c.valor(0).toInt();
    };
    EXPECT_EQ(divide(4), 3);
    try {
        divide(0);
        FAIL() << "a division by zero was accepted";
    } catch (const ErroBanco& erro) {
        EXPECT_EQ(erro.sqlState(), QStringLiteral("22012"));
    }
    EXPECT_EQ(divide(6), 2);
    EXPECT_EQ(preparadasNaSessao(), 1);
}
