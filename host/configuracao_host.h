#pragma once

#include <QString>

class QCommandLineParser;

// Where the launcher connects: the settings file (conexao.ini) overridden by the command line.
struct ConfiguracaoHost {
    QString servidor;
    QString usuario;
    QString empresa;
    QString arquivoSenha;

    static ConfiguracaoHost carrega(const QString& arquivoIni);
    void aplicaOpcoes(const QCommandLineParser& opcoes);

    // The password: VELTA_PASSWORD, else the password file (owner-only), else empty (ask).
    QString senhaSemPerguntar(QString* erro) const;

    // The parameter text the module expects from its host.
    QString textoParametros(const QString& senha) const;
};

QString arquivoConfiguracaoPadrao();
