/*
 * Checks a user name and password by opening a separate PostgreSQL connection under its own name,
 * pointed at the server parsed from the main connection's parameters. The destructor closes that
 * connection and unregisters it.
 */
#include "framework/verificacao_senha.h"

#include "module/global_library.h"
#include "module/parametros_conexao.h"

#include <QSqlDatabase>

VerificacaoSenha::VerificacaoSenha(const QString& nomeConexao) : nomeConexao_(nomeConexao) {}

VerificacaoSenha::~VerificacaoSenha() {
    if (!QSqlDatabase::contains(nomeConexao_))
        return;
    {
        QSqlDatabase banco = QSqlDatabase::database(nomeConexao_, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao_);
}

bool VerificacaoSenha::conecta(const QString& usuario, const QString& senha) {
    conectou_ = false;
    QSqlDatabase banco = QSqlDatabase::contains(nomeConexao_)
                             ? QSqlDatabase::database(nomeConexao_, false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao_);
    // Closing first keeps a repeated call from reusing a session opened by an earlier attempt;
    // conectou_ is already reset, so an early return reports failure.
    banco.close();
    if (!Global_Library || usuario.trimmed().isEmpty())
        return false;
    const EnderecoServidor endereco =
        EnderecoServidor::deTexto(Global_Library->DBXConnection.parametros().servidor);
    banco.setHostName(endereco.host);
    banco.setPort(endereco.porta);
    banco.setDatabaseName(endereco.banco);
    banco.setUserName(usuario.trimmed().toLower());
    banco.setPassword(senha);
    banco.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=velta_verifica_senha"));
    conectou_ = banco.open();
    // The password served its one attempt; the open session does not need it any more.
    banco.setPassword(QString());
    return conectou_;
}
