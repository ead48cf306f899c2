#pragma once

#include "module/mapeamento_tipos.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

// A short-lived statement on a connection (the main one by default): named parameters bound,
// never pasted; result columns read through the field-kind rules; every failure raised as
// ErroBanco carrying the server's message and SQLSTATE.
class Consulta {
public:
    explicit Consulta(const QString& sql = {});
    Consulta(const QSqlDatabase& banco, const QString& sql);

    void defineSql(const QString& sql);
    const QString& sql() const { return sql_; }

    // Keeps the statement prepared on its session for the next Consulta with the same text, so a
    // statement run once per animal or carcass costs one round trip instead of three (prepare,
    // execute, release). Only on the sessions the module's connection opens; elsewhere, and while
    // another Consulta still reads the same statement, it is prepared as usual.
    Consulta& mantemPreparada();
    // Forgets the statements kept prepared on the named session: called before it is closed.
    static void descartaPreparadas(const QString& nomeConexao);
    // Lets statements be kept prepared on the named session (the module's own sessions).
    static void permitePreparadas(const QString& nomeConexao);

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

    int linhasAfetadas() const { return ativa().numRowsAffected(); }
    QSqlQuery& query() { return ativa(); }

    // Runs one statement and returns the first column of the first row, or Null.
    static QVariant escalar(const QString& sql, const QVector<QPair<QString, QVariant>>& params = {});

    // A statement kept prepared (internal to the module's statement cache).
    struct Preparada;

private:
    void leEstrutura();
    // The statement being read: the kept one while this Consulta uses it, else its own.
    QSqlQuery& ativa();
    const QSqlQuery& ativa() const;

    QSqlDatabase banco_;
    QString sql_;
    QVector<QPair<QString, QVariant>> params_;
    QSqlQuery query_;
    QSqlRecord registro_;
    QVector<TipoCampo> tipos_;
    bool mantemPreparada_ = false;
    std::shared_ptr<Preparada> mantida_;
    // Held while this Consulta reads a kept statement: no other one runs it meanwhile.
    std::shared_ptr<void> usoPreparada_;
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
