/*
 * Checks whether a database server answers, with a libpq ping built from the parsed server text,
 * and words the operator's message for a server that does not.
 */
#include "host/servidor_banco.h"

#include "module/parametros_conexao.h"

#include <libpq-fe.h>

bool servidorBancoResponde(const QString& servidor) {
    const EnderecoServidor e = EnderecoServidor::deTexto(servidor);
    const QByteArray host = e.hostOuPadrao().toUtf8();
    const QByteArray porta = QByteArray::number(e.portaOuPadrao());
    const QByteArray banco = e.banco.toUtf8();
    const char* nomes[] = {"host", "port", "dbname", "connect_timeout", nullptr};
    const char* valores[] = {host.constData(), porta.constData(), banco.constData(), "10", nullptr};
    // PQpingParams returns PQPING_NO_RESPONSE only when nothing answered. A server that rejects
    // the connection, or parameters libpq cannot use, still count as an answer here. The final 0
    // keeps dbname from being read as a connection string. connect_timeout caps the wait at 10
    // seconds.
    return PQpingParams(nomes, valores, 0) != PQPING_NO_RESPONSE;
}

QString mensagemServidorParado(const QString& servidor) {
    return QStringLiteral("O banco de dados não está em execução: nenhum servidor responde em %1. "
                          "Inicie-o com: tools/velta-db start")
        .arg(servidor);
}
