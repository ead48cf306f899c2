#pragma once

#include <QString>

// Proves a user name and password by logging in on a connection of its own (same server as the
// main connection, none of its after-connect steps). The password is used for the attempt only:
// it is not kept on the connection nor anywhere else.
class VerificacaoSenha {
public:
    explicit VerificacaoSenha(const QString& nomeConexao = QStringLiteral("velta_verifica_senha"));
    ~VerificacaoSenha();
    VerificacaoSenha(const VerificacaoSenha&) = delete;
    VerificacaoSenha& operator=(const VerificacaoSenha&) = delete;

    // True when the server accepted the login. Database user names are folded to lower case, as
    // the server folds unquoted names.
    bool conecta(const QString& usuario, const QString& senha);
    bool Conectou() const { return conectou_; }

private:
    QString nomeConexao_;
    bool conectou_ = false;
};
