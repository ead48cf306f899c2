/*
 * Applies the large-dialog looks to a given widget: bold sans text in dark red at a pixel height,
 * a serif button font, and the button colour as the background.
 */
#include "framework/estilo_dialogos.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace EstiloDialogos {

void textoGrande(QWidget* w, int alturaPixels) {
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(alturaPixels);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vermelhoEscuro());
    w->setPalette(p);
}

void botaoGrande(QWidget* w) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(19);
    w->setFont(f);
}

void fundoMenu(QWidget* w) {
    // Without auto-fill, the palette's Window colour would not be painted behind a child widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, w->palette().color(QPalette::Button));
    w->setPalette(p);
}

}  // namespace EstiloDialogos
