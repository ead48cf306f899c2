#pragma once

#include <QString>

class QAbstractItemModel;
class QPagedPaintDevice;
class QWidget;

// The grid printer of list screens: the rows of a grid's model as a paged table with the title,
// the column titles repeated on every page and "Página N de M".
namespace ImprimeGrade {

// Paints every page on the device; returns the number of pages.
int desenha(QPagedPaintDevice* dispositivo, const QAbstractItemModel& modelo, const QString& titulo);
// The print preview, maximised, from which the user prints.
void visualiza(const QAbstractItemModel& modelo, const QString& titulo, QWidget* pai);

}  // namespace ImprimeGrade
