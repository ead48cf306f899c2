#pragma once

#include <QColor>

class QWidget;

// Looks shared by the large operator dialogs: the dark-red text on the menu colour and the big
// button font, readable from a step away at the slaughter line.
namespace EstiloDialogos {

inline QColor vermelhoEscuro() {
    return QColor(191, 0, 0);
}
void textoGrande(QWidget* w, int alturaPixels);
void botaoGrande(QWidget* w);
void fundoMenu(QWidget* w);

}  // namespace EstiloDialogos
