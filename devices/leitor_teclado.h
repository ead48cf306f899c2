#pragma once

#include <QObject>

class QLineEdit;
class QTimer;

// A keyboard-wedge reader typing into a screen's badge box. The first key starts a one-shot timer
// (later keys do not restart it); when it fires the box is emptied. The reader's burst, ended by
// Enter, is acted on well within that time, while slow human typing is discarded. Manual mode or
// a serial reader turns the clearing off. With pasting blocked, a paste in the box is swallowed
// and the clipboard emptied.
class LeitorTeclado : public QObject {
    Q_OBJECT
public:
    LeitorTeclado(QLineEdit* caixa, int intervaloMs, QObject* parent = nullptr);

    void defineLimpezaAtiva(bool ativa);
    void defineBloqueiaColar(bool bloqueia) { bloqueiaColar_ = bloqueia; }
    bool limpezaAtiva() const { return limpezaAtiva_; }
    QTimer* timer() const { return timer_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* caixa_;
    QTimer* timer_;
    bool limpezaAtiva_ = true;
    bool bloqueiaColar_ = false;
};
