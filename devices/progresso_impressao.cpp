/*
 * Drives an optional progress bar and caption on a screen; every method checks each pointer, so
 * either widget may be absent.
 */
#include "devices/progresso_impressao.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

void ProgressoWidgets::mostra(int maximo, bool comLegenda) {
    if (barra_) {
        barra_->setRange(0, maximo);
        barra_->setValue(0);
        barra_->show();
    }
    if (legenda_ && comLegenda)
        legenda_->show();
    // The run blocks the screen; let the bar paint before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressoWidgets::avanca() {
    // Moves one step from the current value; mostra sets the range and resets the value to 0
    // beforehand.
    if (barra_)
        barra_->setValue(barra_->value() + 1);
}

void ProgressoWidgets::esconde() {
    if (barra_)
        barra_->hide();
    if (legenda_)
        legenda_->hide();
}
