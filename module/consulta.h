#pragma once

#include "module/mapeamento_tipos.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

// A short-lived statement on a connection (the main one by default): named parameters bound,
// never pasted; result columns read through the field-kind rules; every failure raised as
// ErroBanco carrying the server's message and SQLSTATE.
class Consulta {
public:
    explicit Consulta(const QString& sql = {});
    Consulta(const QSqlDatabase& banco, const QString& sql);

    void defineSql(const QString& sql);
    const QString& sql() const { return sql_; }

    Consulta& param(const QString& nome, const QVariant& valor);
    void limpaParametros();

    // Runs the statement; a SELECT is then read row by row with proximo().
    Consulta& executa();
    bool proximo();

    // Runs a query and tells whether it returned a row (positioned on it).
    bool abrePrimeira();

    int colunas() const;
    QString nomeColuna(int coluna) const;
    TipoCampo tipo(int coluna) const;
    int indice(const QString& nome) const;

    QVariant valor(int coluna) const;
    QVariant valor(const QString& nome) const;
    bool nulo(const QString& nome) const { return valor(nome).isNull(); }
    QString texto(const QString& nome) const { return valor(nome).toString(); }
    qint64 inteiro(const QString& nome) const { return valor(nome).toLongLong(); }
    double real(const QString& nome) const { return valor(nome).toDouble(); }
    QDateTime dataHora(const QString& nome) const { return valor(nome).toDateTime(); }

    int linhasAfetadas() const { return query_.numRowsAffected(); }
    QSqlQuery& query() { return query_; }

    // Runs one statement and returns the first column of the first row, or Null.
    static QVariant escalar(const QString& sql, const QVector<QPair<QString, QVariant>>& params = {});

private:
    void leEstrutura();

    QSqlDatabase banco_;
    QString sql_;
    QVector<QPair<QString, QVariant>> params_;
    QSqlQuery query_;
    QSqlRecord registro_;
    QVector<TipoCampo> tipos_;
};

// One transaction on the main connection: rolled back as a whole unless confirma() runs.
class Transacao {
public:
    Transacao();
    explicit Transacao(const QSqlDatabase& banco);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirma();
    void desfaz();

private:
    QSqlDatabase banco_;
    bool aberta_ = false;
};

// The main connection, or an error saying that it is not open.
QSqlDatabase conexaoPrincipal();
// The given session, or the main connection when none is given (an invalid one).
QSqlDatabase conexaoOuPrincipal(const QSqlDatabase& banco);
