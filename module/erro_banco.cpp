/*
 * Builds the module's exception types, reducing a driver error to one readable line plus its
 * SQLSTATE.
 */
#include "module/erro_banco.h"

#include <QSqlError>

ErroBanco::ErroBanco(const QString& mensagem, const QString& sqlState)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), sqlState_(sqlState) {}

namespace {
// The server's primary message, without its severity word and the context lines after it.
QString mensagemPrincipal(QString texto) {
    texto = texto.trimmed();
    for (const char* severidade : {"ERROR:", "FATAL:", "PANIC:", "ERRO:"}) {
        if (texto.startsWith(QLatin1String(severidade))) {
            // Only the first matching prefix is removed; e.g. "ERROR:  duplicate key\nDETAIL: x"
            // becomes "duplicate key" after the cut at the line break.
            texto = texto.mid(int(qstrlen(severidade))).trimmed();
            break;
        }
    }
    const int quebra = texto.indexOf(QLatin1Char('\n'));
    return quebra < 0 ? texto : texto.left(quebra).trimmed();
}
}  // namespace

ErroBanco ErroBanco::de(const QSqlError& erro) {
    QString texto = mensagemPrincipal(erro.databaseText());
    // Falls back to the driver text, then the combined text, so the message is empty only when all
    // three are.
    if (texto.isEmpty())
        texto = erro.driverText().trimmed();
    if (texto.isEmpty())
        texto = erro.text().trimmed();
    return ErroBanco(texto, erro.nativeErrorCode());
}

ErroVelta::ErroVelta(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
