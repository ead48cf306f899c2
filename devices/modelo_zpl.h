#pragma once

#include <QList>
#include <QString>

// One column of a label's data row: its name as the query returns it and its value as text.
struct ColunaEtiqueta {
    QString nome;
    QString texto;
};

// Fills a ZPL template with one data row. "<<NAME>>" takes the column's text and "<<UNICODE
// NAME>>" the text decoded from the column's hexadecimal UTF-16LE digits. A column is filled only
// when the template spells its placeholder exactly as the column is named; every occurrence is
// then filled whatever its letter case. The template is scanned once, so text coming from the data
// is never taken for a placeholder.
//
// Data never becomes printer commands: inside a field (^FD/^FV ... ^FS) a "^" or "~" of the data is
// written through the field-hex mechanism (^FH, adding it to the field when the template has none)
// and so printed as text; outside a field, where no text is printed, those characters are dropped.
// In a Code 128 field (^BC) '>', '^' and '~' of the data are written as the barcode's own codes
// for them, so that the barcode holds the data as stored. Control characters of the data are
// dropped everywhere.
QString preencheModeloZPL(const QString& modelo, const QList<ColunaEtiqueta>& colunas);

// Text from its UTF-16LE bytes written as hexadecimal digits (four per character). Decoding stops
// at the first pair that is not hexadecimal; an odd last byte is ignored.
QString decodificaUnicodeHex(const QString& hex);
