/*
 * Clears a badge box a fixed time after the first key of a typing run and can swallow pastes, by
 * filtering the box's key presses.
 */
#include "devices/leitor_teclado.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

LeitorTeclado::LeitorTeclado(QLineEdit* caixa, int intervaloMs, QObject* parent)
    : QObject(parent), caixa_(caixa), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(intervaloMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The flag is checked again at timeout, so the box is not cleared once clearing has been
        // turned off.
        if (limpezaAtiva_)
            caixa_->clear();
    });
    caixa_->installEventFilter(this);
}

void LeitorTeclado::defineLimpezaAtiva(bool ativa) {
    limpezaAtiva_ = ativa;
    if (!ativa)
        timer_->stop();
}

bool LeitorTeclado::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != caixa_ || evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (bloqueiaColar_ && tecla->matches(QKeySequence::Paste)) {
        if (QClipboard* area = QGuiApplication::clipboard())
            area->clear();
        // A swallowed paste never starts the timer.
        return true;
    }
    // Returning false lets every other key reach the box; the timer starts only when idle, so the
    // deadline counts from the first key.
    if (limpezaAtiva_ && !timer_->isActive())
        timer_->start();
    return false;
}
