#include "tests/support/banco_teste.h"

#include "module/configuracao_modulo.h"
#include "module/global_library.h"
#include "module/modulo.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" void LibExit();

namespace {
std::atomic<int> contador{0};

void comoAdministrador(const QString& banco, const QString& sql) {
    const QString nomeConexao = QStringLiteral("teste_admin_%1").arg(banco);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
        db.setHostName(BancoTeste::pastaSocket());
        db.setPort(BancoTeste::porta());
        db.setDatabaseName(banco);
        db.setUserName(QStringLiteral("postgres"));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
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
    nome_ = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(contador++);
    comoAdministrador(QStringLiteral("postgres"),
                      QStringLiteral("CREATE DATABASE %1 TEMPLATE velta_modelo").arg(nome_));
}

BancoTeste::~BancoTeste() {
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

void TesteComBanco::SetUp() {
    banco = new BancoTeste();
    const QByteArray parametros = banco->textoParametros().toLocal8Bit();
    DBSyncXE(nullptr, nullptr, parametros.constData());
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty()) << Modulo::ultimoErro().toStdString();
}

void TesteComBanco::TearDown() {
    LibExit();
    delete banco;
    banco = nullptr;
}
