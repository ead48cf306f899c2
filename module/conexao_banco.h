#pragma once

#include "module/parametros_conexao.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The module's connection to the host database. Opening it runs the after-connect steps in order:
// the application role, the session's language settings, the default company. A connection whose
// steps failed is closed again and the error raised.
class ConexaoBanco {
public:
    explicit ConexaoBanco(const QString& nomeConexao);
    ~ConexaoBanco();
    ConexaoBanco(const ConexaoBanco&) = delete;
    ConexaoBanco& operator=(const ConexaoBanco&) = delete;

    void defineParametros(const ParametrosConexao& parametros);
    const ParametrosConexao& parametros() const { return parametros_; }

    void abre();
    void fecha();
    bool aberta() const;
    QSqlDatabase banco() const;

    // The working company the host chose; a reopened session takes it again.
    void lembraEmpresa(double empresa) { empresa_ = empresa; }
    // Opens the session again when the server no longer answers it (its process ended, the
    // server restarted), with the after-connect steps and the working company. False when it
    // still answers or was never opened; raises when the database cannot be reached.
    bool restabeleceSePerdida();

    // Another session with the same parameters and after-connect steps, for work that must not
    // share the main session's transaction (a log that survives a rollback, a password check).
    QSqlDatabase abreSessaoSeparada(const QString& nomeConexao) const;
    static void fechaSessaoSeparada(const QString& nomeConexao);

    // The after-connect steps on an open session; company is the "DEFAULT COMPANY" text.
    static void passosAposConectar(const QSqlDatabase& banco, const QString& empresaPadrao);
    // Makes company the working company of the session (the database may refuse it).
    static void defineEmpresa(const QSqlDatabase& banco, double empresa);

private:
    void configura(QSqlDatabase& banco) const;
    // Opens the session and runs the after-connect steps; closed again when a step fails.
    void conectaEPrepara(QSqlDatabase& banco) const;

    QString nomeConexao_;
    ParametrosConexao parametros_;
    std::optional<double> empresa_;
    bool jaAberta_ = false;
    // Separate sessions opened through this connection, closed with it.
    mutable QSet<QString> sessoesSeparadas_;
};
