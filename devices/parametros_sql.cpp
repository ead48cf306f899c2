/*
 * Scans a SQL text one character at a time for ":NAME" parameters, tracking whether it is inside a
 * quoted run.
 */
#include "devices/parametros_sql.h"

namespace {
bool caractereNome(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}
}  // namespace

QStringList parametrosDeclarados(const QString& sql) {
    QStringList nomes;
    QChar aspas;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // Inside quotes, only the matching quote ends the run. A doubled '' closes and reopens it,
        // so the quoted content stays skipped.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            aspas = c;
        } else if (c == QLatin1Char(':') && (i == 0 || sql.at(i - 1) != QLatin1Char(':')) &&
                   i + 1 < n && caractereNome(sql.at(i + 1))) {
            qsizetype fim = i + 2;
            while (fim < n && caractereNome(sql.at(fim)))
                ++fim;
            const QString nome = sql.mid(i + 1, fim - i - 1);
            if (!nomes.contains(nome))
                nomes << nome;
            // ":a + :b - :a" gives ["a", "b"]. i jumps to the name's last character, so the loop
            // resumes just after it.
            i = fim - 1;
        }
    }
    return nomes;
}
