/*
 * Parses the host's connection settings. ParametrosConexao reads the name=value text, and
 * EnderecoServidor splits its server entry into host, port and database. empresaDoTexto reads the
 * default company number by the workstation locale.
 */
#include "module/parametros_conexao.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

ParametrosConexao ParametrosConexao::deTexto(const QString& texto) {
    ParametrosConexao p;
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    const QStringList linhas = texto.split(quebra);
    for (const QString& linha : linhas) {
        // Lines without '=' are skipped, and unknown names are ignored. Only the first '=' splits
        // the line, so a password may contain '='. A repeated name keeps its last value.
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString nome = linha.left(igual).toUpper();
        const QString valor = linha.mid(igual + 1);
        if (nome == QLatin1String("SERVER NAME"))
            p.servidor = valor;
        else if (nome == QLatin1String("USER NAME"))
            p.usuario = valor;
        else if (nome == QLatin1String("PASSWORD"))
            p.senha = valor;
        else if (nome == QLatin1String("DEFAULT COMPANY"))
            p.empresaPadrao = valor;
    }
    return p;
}

EnderecoServidor EnderecoServidor::deTexto(const QString& servidor) {
    EnderecoServidor e;
    // The last '/' splits, so "/tmp/sock:5433/db" gives host "/tmp/sock", port 5433 and database
    // "db". "db" alone leaves host empty and port -1. A non-numeric text after ':' stays part of
    // the host.
    const int barra = servidor.lastIndexOf(QLatin1Char('/'));
    if (barra < 0) {
        e.banco = servidor;
        return e;
    }
    e.banco = servidor.mid(barra + 1);
    QString host = servidor.left(barra);
    const int doisPontos = host.lastIndexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        bool ok = false;
        const int porta = host.mid(doisPontos + 1).toInt(&ok);
        if (ok) {
            e.porta = porta;
            host = host.left(doisPontos);
        }
    }
    e.host = host;
    return e;
}

QString EnderecoServidor::hostOuPadrao() const {
    return host.isEmpty() ? QStringLiteral("/var/run/postgresql") : host;
}

int EnderecoServidor::portaOuPadrao() const {
    return porta < 0 ? 5432 : porta;
}

double empresaDoTexto(const QString& texto, const QLocale& localEstacao, bool* legivel) {
    QLocale local = localEstacao;
    // With group separators rejected, "1.000" under the Brazilian locale fails and gives 0 with
    // legivel false, while "12" gives 12.
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valor = local.toDouble(texto, &ok);
    if (legivel)
        *legivel = ok || texto.isEmpty();
    return ok ? valor : 0.0;
}
