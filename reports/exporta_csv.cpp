/*
 * Turns a data set into semicolon-separated text: a header of column names, then one
 * CRLF-terminated line per row, with each cell formatted by campo according to its type.
 */
#include "reports/exporta_csv.h"

#include "module/erro_banco.h"

#include <QDateTime>
#include <QSaveFile>

namespace {
QString campo(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    QString t;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Six decimals, then trailing zeros and a bare point are trimmed: 1234.5 gives "1234,5",
        // and 3.0 gives "3".
        t = QString::number(v.toDouble(), 'f', 6);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        return t;
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: t = v.toString();
    }
    // Spreadsheets must not read a text field as a formula.
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()) && v.typeId() == QMetaType::QString)
        t.prepend(QLatin1Char('\''));
    // Quoted with inner quotes doubled, so a"b becomes "a""b"; numbers and dates return earlier
    // and never reach this.
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
        t = QLatin1Char('"') + QString(t).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return t;
}
}  // namespace

QByteArray textoCsv(const ConjuntoDados& dados) {
    QString texto = dados.nomesColunas().join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int l = 0; l < dados.linhas(); ++l) {
        for (int c = 0; c < dados.colunas(); ++c) {
            if (c)
                texto += QLatin1Char(';');
            texto += campo(dados.valor(l, c));
        }
        texto += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
}

void exportaCsv(const ConjuntoDados& dados, const QString& arquivo) {
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file that commit puts in place, so a failure at any of the
    // three steps leaves an existing file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(textoCsv(dados)) < 0 || !f.commit())
        throw ErroVelta(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}
