/*
 * Gives each test its own PostgreSQL database and starts the module against it. The constructor
 * clones the velta_modelo template under a per-process unique name, and the destructor drops that
 * database again. comoAdministrador opens a new libpq connection for every call as the postgres
 * user, runs the text, returns the first cell of the result and throws on any failure.
 * TesteComBanco::SetUp creates the database and hands the parameter text to DBSyncXE, and TearDown
 * calls LibExit before deleting the database.
 */
#include "tests/support/banco_teste.h"

#include "module/configuracao_modulo.h"
#include "module/global_library.h"
#include "module/modulo.h"

#include <QCoreApplication>
#include <atomic>
#include <libpq-fe.h>
#include <stdexcept>

// These are the module's C exports, called directly as a host would call them. Both pointer
// arguments of DBSyncXE are passed as null.
extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" void LibExit();

namespace {
// Appended to the pid so every BancoTeste in the process gets a distinct database name. It is
// atomic so that constructions made at the same moment never share a number.
std::atomic<int> contador{0};

// Through libpq itself: with several statements in one text, the driver of the module reports
// only the first result and would hide a failing later statement.
QString comoAdministrador(const QString& banco, const QString& sql) {
    const QByteArray conexao = QStringLiteral("host='%1' port=%2 dbname='%3' user=postgres")
                                   .arg(BancoTeste::pastaSocket())
                                   .arg(BancoTeste::porta())
                                   .arg(banco)
                                   .toUtf8();
    // A failed connect still returns a PGconn, which has to be finished. The message is copied
    // first because PQfinish frees it.
    PGconn* pg = PQconnectdb(conexao.constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        const std::string erro = PQerrorMessage(pg);
        PQfinish(pg);
        throw std::runtime_error(erro);
    }
    // PQexec runs every statement in the text. It stops at the first one that fails and returns
    // that error, which the status check below turns into an exception.
    PGresult* r = PQexec(pg, sql.toUtf8().constData());
    const ExecStatusType estado = PQresultStatus(r);
    const std::string erro = PQresultErrorMessage(r);
    // A value comes back only for a result with at least one row and one column. For example,
    // "SELECT count(*) FROM t" gives "3", while an UPDATE or a SELECT with no rows gives an empty
    // string.
    const QString primeiro = estado == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0
                                 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                 : QString();
    PQclear(r);
    PQfinish(pg);
    // The result and the connection are already released here, so throwing leaks neither. The
    // message starts with the SQL that failed.
    if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
        throw std::runtime_error(sql.toStdString() + ": " + erro);
    return primeiro;
}
}  // namespace

QString BancoTeste::pastaSocket() {
    return qEnvironmentVariable("VELTA_DATA_DIR") + QStringLiteral("/run");
}

int BancoTeste::porta() {
    return qEnvironmentVariableIntValue("VELTA_DB_PORT");
}

QString BancoTeste::senhaUsuario() {
    return ConfiguracaoModulo::leSegredo(ConfiguracaoModulo::pastaConfiguracao() +
                                         QStringLiteral("/senha-banco"));
}

BancoTeste::BancoTeste() {
    // For example, pid 4321 creating its third database gives t_4321_2.
    nome_ = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(contador++);
    comoAdministrador(QStringLiteral("postgres"),
                      QStringLiteral("CREATE DATABASE %1 TEMPLATE velta_modelo").arg(nome_));
}

BancoTeste::~BancoTeste() {
    // A destructor must not throw, so a failed drop is reported as a non-fatal gtest failure.
    // FORCE ends any sessions still open on the database.
    try {
        comoAdministrador(QStringLiteral("postgres"),
                          QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

QString BancoTeste::servidor() const {
    return QStringLiteral("%1:%2/%3").arg(pastaSocket()).arg(porta()).arg(nome_);
}

QString BancoTeste::textoParametros(const QString& empresa) const {
    return QStringLiteral("SERVER NAME=%1\nUSER NAME=operador\nPASSWORD=%2\nDEFAULT COMPANY=%3")
        .arg(servidor(), senhaUsuario(), empresa);
}

void BancoTeste::executaComoAdministrador(const QString& sql) const {
    comoAdministrador(nome_, sql);
}

QString BancoTeste::valorComoAdministrador(const QString& sql) const {
    return comoAdministrador(nome_, sql);
}

void TesteComBanco::SetUp() {
    banco = new BancoTeste();
    const QByteArray parametros = banco->textoParametros().toLocal8Bit();
    DBSyncXE(nullptr, nullptr, parametros.constData());
    // An ASSERT in SetUp ends the test early, but gtest still runs TearDown, so the database is
    // dropped anyway.
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty()) << Modulo::ultimoErro().toStdString();
}

void TesteComBanco::TearDown() {
    // The module shuts down first so that it stops using its connection before the drop.
    LibExit();
    delete banco;
    banco = nullptr;
}
