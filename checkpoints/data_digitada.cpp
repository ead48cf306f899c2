/*
 * Turns a date as an operator types it into a QDate by trying a day-month-year pattern, then the
 * ISO form, then the system locale's short and long formats, giving an invalid date when none
 * fits.
 */
#include "checkpoints/data_digitada.h"

#include <QLocale>
#include <QRegularExpression>

QDate dataDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    static const QRegularExpression dma(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    if (const auto m = dma.match(t); m.hasMatch()) {
        const int ano = m.captured(3).toInt();
        // Two-digit years fall in the 2000s, so "5/3/24" gives 2024-03-05. An impossible day or
        // month returns an invalid date at once, without trying the later formats.
        return QDate(m.captured(3).size() == 2 ? 2000 + ano : ano, m.captured(2).toInt(), m.captured(1).toInt());
    }
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return iso;
    for (const QLocale::FormatType formato : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDate d = QLocale::system().toDate(t, formato);
        if (d.isValid())
            return d;
    }
    return {};
}
