/*
 * Splits the badge text from a reader or the typed box into badge, label date and side. Method "C"
 * takes the whole text as the badge; otherwise fixed positions are read. Serial packets are first
 * reduced to digits, "A" and "B", and a reduced packet that does not start with a digit is a
 * reader command.
 */
#include "classification/leitura_cracha.h"

QDate LeituraCracha::data() const {
    // A text that does not fit dd/MM/yyyy, such as "//" from a short label, gives an invalid
    // QDate.
    return QDate::fromString(dataEtiqueta, QStringLiteral("dd/MM/yyyy"));
}

QString reduzLeitura(const QString& texto) {
    // Example: "12a-B3" gives "12B3"; the lower-case "a" is dropped.
    QString r;
    for (const QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('A') ||
            c == QLatin1Char('B'))
            r += c;
    return r;
}

bool ehComandoLeitor(const QString& reduzido) {
    // An empty packet is not a command.
    return !reduzido.isEmpty() && !reduzido.at(0).isDigit();
}

QString bandaDoTexto(const QString& texto) {
    const QString t = texto.trimmed();
    // Index 12 is the 13th character; shorter text and any other letter there give "AB".
    if (t.size() >= 13) {
        const QChar c = t.at(12).toUpper();
        if (c == QLatin1Char('A') || c == QLatin1Char('B'))
            return QString(c);
    }
    return QStringLiteral("AB");
}

LeituraCracha decodificaCracha(const QString& texto, bool metodoCracha) {
    LeituraCracha l;
    l.texto = texto.trimmed();
    if (metodoCracha) {
        l.cracha = l.texto;
        l.banda = QStringLiteral("AB");
        return l;
    }
    l.cracha = l.texto.left(4);
    // On a short text the missing parts come out empty: "0012" gives the badge "0012" and the date
    // "//".
    l.dataEtiqueta = l.texto.mid(4, 2) + QLatin1Char('/') + l.texto.mid(6, 2) + QLatin1Char('/') +
                     l.texto.mid(8, 4);
    l.banda = bandaDoTexto(l.texto);
    return l;
}

QString crachaDigitado(const QString& texto, bool metodoCracha) {
    QString t = texto.trimmed();
    if (metodoCracha)
        return t;
    // Example: "12345678901" becomes "012345678901", whose first four characters "0123" give 123
    // and then "0123". A leading "-12" gives a negative number and an empty result.
    if (t.size() == 11)
        t.prepend(QLatin1Char('0'));
    bool ok = false;
    const int numero = t.left(4).toInt(&ok);
    if (!ok || numero < 0)
        return {};
    return QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}
