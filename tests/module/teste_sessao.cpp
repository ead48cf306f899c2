/*
 * Tests the session that DBSyncXE opens. After login it switches to the velta_user role and sets
 * the date style, the idle-in-transaction timeout and the default company, and reopening repeats
 * these steps. RepeteSeConexaoPerdida runs a read step once more when the server ended the
 * session, and SetEmpresa refuses unknown companies. Failed connections report through
 * Modulo::ultimoErro and leave the connection closed. SessaoTeste starts connected through its
 * fixture; the SessaoSemConexaoTeste cases build their own BancoTeste, connect through DBSyncXE
 * and end with LibExit.
 */
#include "module/configuracao_modulo.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/global_library.h"
#include "module/modulo.h"
#include "module/restabelece_conexao.h"
#include "module/rotinas_banco.h"
#include "tests/support/banco_teste.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" void SetEmpresa(double);
extern "C" void LibExit();

namespace {
QString textoDe(const QString& sql) {
    return Consulta::escalar(sql).toString();
}
}  // namespace

using SessaoTeste = TesteComBanco;

TEST_F(SessaoTeste, AposConectarTemPapelIdiomaEEmpresaPadrao) {
    // The login is operador, but queries run as the velta_user role, while RetornaUsuario reports
    // the login in upper case.
    EXPECT_EQ(textoDe(QStringLiteral("SELECT current_user")), QStringLiteral("velta_user"));
    EXPECT_EQ(RetornaUsuario(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(textoDe(QStringLiteral("SHOW DateStyle")), QStringLiteral("ISO, DMY"));
    EXPECT_EQ(RetornaEmpresa().toInt(), 1);
    // A frozen station's open transaction does not hold the day's locks for good.
    EXPECT_EQ(textoDe(QStringLiteral("SHOW idle_in_transaction_session_timeout")),
              QStringLiteral("30s"));
}

TEST_F(SessaoTeste, ReabrirRefazOsPassosEVoltaAEmpresaPadrao) {
    SetEmpresa(3);
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty());
    EXPECT_EQ(RetornaEmpresa().toInt(), 3);
    // Dropping the role first means the velta_user check below holds only if reopening sets the
    // role again, just as it restores company 1.
    Consulta(QStringLiteral("RESET ROLE")).executa();

    Global_Library->DBXConnection.abre();
    EXPECT_EQ(RetornaEmpresa().toInt(), 1);
    EXPECT_EQ(textoDe(QStringLiteral("SELECT current_user")), QStringLiteral("velta_user"));
}

// A read-only step over a session the server ended runs again on a new session with the working
// company; an ordinary SQL error is raised at once, and the step is not run twice.
TEST_F(SessaoTeste, PassoDeLeituraRepeteUmaVezQuandoASessaoCaiu) {
    // Company 3 is set before the kill, so a retry that shows 3 proves the new session got the
    // working company and not the default.
    SetEmpresa(3);
    // Only the module's sessions, picked by application name, are ended; the administrator's own
    // backend is spared.
    banco->executaComoAdministrador(QStringLiteral(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'velta_rastreabilidade' "
        "AND datname = current_database() AND pid <> pg_backend_pid()"));
    int vezes = 0;
    QString empresa;
    RepeteSeConexaoPerdida([&] {
        ++vezes;
        empresa = RetornaEmpresa().toString();
    });
    // The first run fails on the dead session and the second succeeds on a new one.
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(empresa, QStringLiteral("3"));

    vezes = 0;
    EXPECT_THROW(RepeteSeConexaoPerdida([&] {
                     ++vezes;
                     textoDe(QStringLiteral("SELECT 1/0"));
                 }),
                 ErroBanco);
    // Division by zero is an ordinary SQL error, raised after a single run.
    EXPECT_EQ(vezes, 1);
}

TEST_F(SessaoTeste, EmpresaRecusadaPeloBancoMantemAAnterior) {
    SetEmpresa(99);
    EXPECT_EQ(Modulo::ultimoErro(), QStringLiteral("Empresa 99 não cadastrada."));
    EXPECT_EQ(RetornaEmpresa().toInt(), 1);
}

TEST(SessaoSemConexaoTeste, EmpresaPadraoQueNaoENumeroViraZero) {
    BancoTeste banco;
    // With "abc" as the default company the connection still opens, and the session uses company
    // 0.
    const QByteArray texto = banco.textoParametros(QStringLiteral("abc")).toLocal8Bit();
    DBSyncXE(nullptr, nullptr, texto.constData());
    ASSERT_TRUE(Global_Library->DBXConnection.aberta()) << Modulo::ultimoErro().toStdString();
    EXPECT_EQ(RetornaEmpresa().toInt(), 0);
    LibExit();
}

TEST(SessaoSemConexaoTeste, FalhasAoConectarChegamAoHostEDeixamAConexaoFechada) {
    BancoTeste banco;
    struct Caso {
        const char* descricao;
        QString parametros;
        QByteArray senhaPapel;
        const char* trechoDoErro;
    };
    // A wrong login password gives the server's own text; a wrong role password from
    // VELTA_ROLE_PASSWORD and an unknown company give the module's messages.
    const Caso casos[] = {
        {"senha do usuário", QStringLiteral("SERVER NAME=%1\nUSER NAME=operador\nPASSWORD=errada")
                                 .arg(banco.servidor()),
         {}, "password authentication failed"},
        {"senha do papel", banco.textoParametros(), "errada", "Senha do papel VELTA_USER inválida."},
        {"empresa inexistente", banco.textoParametros(QStringLiteral("42")), {},
         "Empresa 42 não cadastrada."},
    };
    for (const Caso& c : casos) {
        if (!c.senhaPapel.isEmpty())
            qputenv("VELTA_ROLE_PASSWORD", c.senhaPapel);
        const QByteArray texto = c.parametros.toLocal8Bit();
        DBSyncXE(nullptr, nullptr, texto.constData());
        // Unset right after the call, so later cases run without it.
        qunsetenv("VELTA_ROLE_PASSWORD");
        EXPECT_TRUE(Modulo::ultimoErro().contains(QString::fromUtf8(c.trechoDoErro)))
            << c.descricao << ": " << Modulo::ultimoErro().toStdString();
        EXPECT_FALSE(Global_Library->DBXConnection.aberta()) << c.descricao;
        // No message may carry the user's password.
        EXPECT_FALSE(Modulo::ultimoErro().contains(BancoTeste::senhaUsuario())) << c.descricao;
    }
    LibExit();
}

TEST(SessaoSemConexaoTeste, SemOPapelAsRotinasDaSessaoSaoNegadas) {
    // The order matters: the company procedure belongs to the application role.
    BancoTeste banco;
    banco.executaComoAdministrador(
        QStringLiteral("SELECT velta.pkg_velta__set_empresa(1)"));  // admin may, of course
    const QByteArray texto = banco.textoParametros().toLocal8Bit();
    DBSyncXE(nullptr, nullptr, texto.constData());
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty());
    // Back as the login user without the role, calling the company procedure must fail with
    // ErroBanco, while the administrator's call above shows the procedure itself works.
    Consulta(QStringLiteral("RESET ROLE")).executa();
    EXPECT_THROW(Consulta(QStringLiteral("SELECT velta.pkg_velta__set_empresa(2)")).executa(),
                 ErroBanco);
    LibExit();
}

TEST(SessaoSemConexaoTeste, SenhaDoPapelNaoChegaAoServidorNemComOsComandosRegistrados) {
    BancoTeste banco;
    // Logging every statement for this database turns the server log into the place where a leaked
    // password would show.
    banco.executaComoAdministrador(
        QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(banco.nome()));
    QFile registro(qEnvironmentVariable("VELTA_DATA_DIR") + QStringLiteral("/postgresql.log"));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly)) << registro.fileName().toStdString();
    // Reading starts at the current end, so only lines written during this test are checked.
    registro.seek(registro.size());

    const QString certa = ConfiguracaoModulo::senhaPapel();
    // The wrong password carries the epoch milliseconds, so it cannot already sit in the log by
    // chance.
    const QString errada = QStringLiteral("Errada%1").arg(QDateTime::currentMSecsSinceEpoch());
    const QByteArray texto = banco.textoParametros().toLocal8Bit();
    QString atividade;

    DBSyncXE(nullptr, nullptr, texto.constData());
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty()) << Modulo::ultimoErro().toStdString();
    // The module's session and its last statement, as the administrator sees them.
    atividade = banco.valorComoAdministrador(QStringLiteral(
        "SELECT string_agg(query, ' ') FROM pg_stat_activity "
        "WHERE datname = current_database() AND application_name = 'velta_rastreabilidade'"));
    EXPECT_FALSE(atividade.isEmpty());
    EXPECT_EQ(textoDe(QStringLiteral("SELECT current_user")), QStringLiteral("velta_user"));
    LibExit();

    // The second connection uses a wrong role password and must be refused with the module's own
    // message.
    qputenv("VELTA_ROLE_PASSWORD", errada.toUtf8());
    DBSyncXE(nullptr, nullptr, texto.constData());
    qunsetenv("VELTA_ROLE_PASSWORD");
    EXPECT_EQ(Modulo::ultimoErro(), QStringLiteral("Senha do papel VELTA_USER inválida."));
    LibExit();

    const QString registrado = QString::fromUtf8(registro.readAll());
    // The statements were logged, the password in neither form.
    EXPECT_TRUE(registrado.contains(QStringLiteral("set_nls_parameters"))) << registrado.toStdString();
    // Neither password may appear in the log or in the session's last statement as the
    // administrator saw it.
    for (const QString& senha : {certa, errada}) {
        EXPECT_FALSE(registrado.contains(senha)) << registrado.toStdString();
        EXPECT_FALSE(atividade.contains(senha)) << atividade.toStdString();
    }
}
