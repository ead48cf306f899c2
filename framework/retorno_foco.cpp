/*
 * Installs an application-wide event filter that hands keyboard activation between top-level
 * windows. When a modal window that is not a popup is shown, it is activated on the next
 * event-loop pass. When a window with a parent is hidden, the current modal widget or else the
 * owner's window is activated on the next pass, unless another visible window is already active.
 * ativaAoMostrar installs the filter and also activates one given window the same deferred way.
 */
#include "framework/retorno_foco.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
class RetornoDeFoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // Every other event, and every non-widget object, passes through untouched; the filter
        // never consumes an event.
        if ((e->type() != QEvent::Hide && e->type() != QEvent::Show) || !alvo->isWidgetType())
            return false;
        auto* janela = static_cast<QWidget*>(alvo);
        if (!janela->isWindow())
            return false;
        if (e->type() == QEvent::Show) {
            // A dialog that waits for an answer gets the keys it waits for.
            if (janela->windowModality() != Qt::NonModal && !(janela->windowFlags() & Qt::Popup))
                QTimer::singleShot(0, janela, [janela] { janela->activateWindow(); });
            return false;
        }
        // A hidden top-level window without a parent has no owner to hand the keyboard back to.
        if (!janela->parentWidget())
            return false;
        QPointer<QWidget> dona = janela->parentWidget()->window();
        QPointer<QWidget> fechada = janela;
        // The work is deferred until the hide has finished. The QPointers become null if either
        // window is deleted before the timer fires.
        QTimer::singleShot(0, this, [dona, fechada] {
            QWidget* ativa = QApplication::activeWindow();
            // If some other visible window already took activation, it keeps it.
            if (ativa && ativa != fechada && ativa->isVisible())
                return;
            QWidget* destino = QApplication::activeModalWidget();
            // The closing dialog may still be reported as the active modal widget; in that case
            // the owner is activated instead.
            if (!destino || destino == fechada)
                destino = dona;
            if (destino && destino->isVisible())
                destino->activateWindow();
        });
        return false;
    }
};
}  // namespace

void ativaAoMostrar(QWidget* janela) {
    instalaRetornoDeFoco();
    QTimer::singleShot(0, janela, [janela] { janela->activateWindow(); });
}

void instalaRetornoDeFoco() {
    // The filter is created at most once per process. It is skipped while no application object
    // exists, so a later call can still install it.
    static RetornoDeFoco* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new RetornoDeFoco(qApp);
    qApp->installEventFilter(filtro);
}
