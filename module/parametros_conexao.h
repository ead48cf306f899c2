#pragma once

#include <QLocale>
#include <QString>

// The connection parameter text the host hands over: name=value lines, names compared without
// regard to case, values taken as they stand.
struct ParametrosConexao {
    QString servidor;         // "SERVER NAME"
    QString usuario;          // "USER NAME"
    QString senha;            // "PASSWORD"
    QString empresaPadrao;    // "DEFAULT COMPANY"

    static ParametrosConexao deTexto(const QString& texto);
};

// Where the database is: "dbname", or "host:port/dbname", or "/socket/folder:port/dbname".
struct EnderecoServidor {
    QString host;
    int porta = -1;
    QString banco;

    static EnderecoServidor deTexto(const QString& servidor);

    // Where to connect when the text leaves them out: the distribution's server socket folder
    // and port (never the client library's environment).
    QString hostOuPadrao() const;
    int portaOuPadrao() const;
};

// "DEFAULT COMPANY" as a number: the workstation's decimal separator applies; empty or not a
// number gives 0. legivel, when given, tells whether the text was empty or a number.
double empresaDoTexto(const QString& texto, const QLocale& local, bool* legivel = nullptr);
