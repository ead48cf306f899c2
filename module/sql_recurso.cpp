#include "module/sql_recurso.h"

#include "module/erro_banco.h"

#include <QFile>
#include <QStringList>

QString sqlRecurso(const QString& recurso) {
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroVelta(QStringLiteral("SQL não encontrado: %1").arg(recurso));
    // Whole-line comments are dropped: an apostrophe in one would hide the parameters that
    // follow it from the driver's placeholder scan.
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!l.trimmed().startsWith(QLatin1String("--")))
            linhas << l;
    }
    return linhas.join(QLatin1Char('\n'));
}
