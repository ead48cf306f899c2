/*
 * Shows a reader's port state as a small round label, kept current through the reader's state
 * signal.
 */
#include "devices/indicador_leitor.h"

#include "devices/leitor_serial.h"

IndicadorLeitor::IndicadorLeitor(QWidget* parent) : QLabel(parent) {
    // A radius of half the 16-pixel side draws the label as a circle.
    setFixedSize(16, 16);
    mostra(false);
}

void IndicadorLeitor::vincula(LeitorSerial* leitor) {
    connect(leitor, &LeitorSerial::estadoMudou, this, &IndicadorLeitor::mostra);
    mostra(leitor->aberta());
}

void IndicadorLeitor::mostra(bool aberta) {
    setStyleSheet(QStringLiteral("border-radius: 8px; border: 1px solid #333; background: %1;")
                      .arg(aberta ? QStringLiteral("#2ecc40") : QStringLiteral("#8a8a8a")));
    setToolTip(aberta ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
}
