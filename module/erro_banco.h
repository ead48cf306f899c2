#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// A failed database statement: the server's message and SQLSTATE, kept apart so that callers can
// react to a constraint (23505) or show the text as the server wrote it.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString& mensagem, const QString& sqlState = {});
    static ErroBanco de(const QSqlError& erro);

    QString mensagem() const { return mensagem_; }
    QString sqlState() const { return sqlState_; }
    bool violacaoUnicidade() const { return sqlState_ == QLatin1String("23505"); }

private:
    QString mensagem_;
    QString sqlState_;
};

// An error the module raises itself, with a text meant for the operator.
class ErroVelta : public std::runtime_error {
public:
    explicit ErroVelta(const QString& mensagem);
    QString mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};
