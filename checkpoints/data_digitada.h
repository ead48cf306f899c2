#pragma once

#include <QDate>
#include <QString>

// A date as an operator types it at a station: day, month and year (two or four digits) with "/",
// "." or "-", the ISO form, or the workstation's own short or long format. Invalid when none fits.
QDate dataDigitada(const QString& texto);
