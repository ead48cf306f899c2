// Switching optional SQL blocks off and on again gives back the text, character for character,
// for any text around and inside the blocks that does not itself hold "*" or "(" (block markers and
// the "**" that stands for a hidden parameter colon); replacing placeholders never crashes.

#include "module/texto_sql.h"

#include <cstddef>
#include <cstdint>

namespace {
QString pedaco(const uint8_t*& dados, size_t& tamanho) {
    if (tamanho == 0)
        return {};
    size_t n = dados[0] % 24;
    ++dados;
    --tamanho;
    n = n < tamanho ? n : tamanho;
    QString texto = QString::fromLatin1(reinterpret_cast<const char*>(dados), qsizetype(n));
    dados += n;
    tamanho -= n;
    texto.remove(QLatin1Char('*'));
    texto.remove(QLatin1Char('('));
    return texto;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QString nome = QStringLiteral("P_LINHA");
    QString sql;
    for (int i = 0; i < 4 && tamanho > 0; ++i) {
        sql += pedaco(dados, tamanho);
        sql += QStringLiteral("/*P_LINHA(I)*/") + pedaco(dados, tamanho) + QStringLiteral("/*P_LINHA(F)*/");
    }
    sql += pedaco(dados, tamanho);

    const QString inativo = AlternaBlocosSQL(sql, {nome, QStringLiteral("OUTRO")}, false);
    if (AlternaBlocosSQL(inativo, {nome}, true) != sql)
        __builtin_trap();
    if (inativo.contains(QStringLiteral("/*P_LINHA(I)*/")))
        __builtin_trap();

    const QString marcador = pedaco(dados, tamanho);
    SubstituiTextoSQL(sql, marcador, pedaco(dados, tamanho));
    return 0;
}
