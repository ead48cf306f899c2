#pragma once

#include <QDate>
#include <QString>

// The carcass badge label as the reader delivers it. Shared by the classification screens.
//
// With the positional label (any identification method but "C") the text is, 1-based: 1-4 the
// badge, 5-6 day, 7-8 month, 9-12 year of slaughter, 13 the side ("A" or "B"; anything else or
// nothing is the whole carcass "AB"). With method "C" the whole text is the badge, there is no
// date and the side is "AB".
struct LeituraCracha {
    QString texto;          // the text as read (trimmed)
    QString cracha;         // the badge part
    QString banda;          // "A", "B" or "AB"
    QString dataEtiqueta;   // "dd/mm/yyyy" as printed (method "C": empty)

    QDate data() const;     // invalid when the label's date is not a date
};

// Keeps, in order, only "0"-"9", "A" and "B" (a serial packet's reduction).
QString reduzLeitura(const QString& texto);
// A reduced packet is a command barcode when its first character is not a digit.
bool ehComandoLeitor(const QString& reduzido);
LeituraCracha decodificaCracha(const QString& texto, bool metodoCracha);
// The side written at position 13, or "AB".
QString bandaDoTexto(const QString& texto);
// The badge typed in the box: 11 characters get a leading "0"; the first four characters as a
// number written with four digits ("12" -> "0012"). Empty when they are not a number.
QString crachaDigitado(const QString& texto, bool metodoCracha);
