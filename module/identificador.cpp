/*
 * Checks names before they are placed in SQL text, raising ErroVelta for a rejected one.
 */
#include "module/identificador.h"

#include "module/erro_banco.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QRegularExpression& padrao() {
    // Up to three dot-separated parts, each starting with a letter or underscore and at most 63
    // characters; "public.animal" passes, "1x" and "a.b.c.d" fail.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}(\\.[A-Za-z_][A-Za-z0-9_$]{0,62}){0,2}$"));
    return re;
}
}  // namespace

bool identificadorValido(const QString& nome) {
    return padrao().match(nome).hasMatch();
}

bool listaColunasValida(const QString& colunas) {
    const QStringList partes = colunas.split(QLatin1Char(','));
    for (const QString& parte : partes) {
        // Spaces around each item are ignored, so "a, b" passes but "a,,b" fails.
        if (!identificadorValido(parte.trimmed()))
            return false;
    }
    return !partes.isEmpty();
}

void exigeIdentificador(const QString& nome, const QString& papel) {
    if (!identificadorValido(nome))
        throw ErroVelta(QStringLiteral("Nome de %1 inválido: \"%2\".").arg(papel, nome));
}
