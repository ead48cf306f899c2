/*
 * Shows a form it takes ownership of. A modeless form is shown and handed to Modulo::guardaTela. A
 * modal one is shown only when the server and local clocks agree within the tolerance; otherwise a
 * warning appears and the form is deleted.
 */
#include "framework/exibe_formulario.h"

#include "framework/retorno_foco.h"
#include "module/dialogs.h"
#include "module/modulo.h"
#include "module/rotinas_banco.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <memory>

namespace {
// Three hours in milliseconds: 3 × 60 × 60 × 1000 = 10,800,000.
constexpr qint64 kToleranciaMs = 3LL * 60 * 60 * 1000;

// Ends a local event loop when the watched window is hidden or closed.
class FimDaJanela : public QObject {
public:
    FimDaJanela(QEventLoop* laco) : laco_(laco) {}
    // Returns false, so the hide or close event still reaches the window.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            laco_->quit();
        return false;
    }

private:
    QEventLoop* laco_;
};

void mostraModal(QWidget* form) {
    ativaAoMostrar(form);
    // A QDialog runs its own loop. Any other widget gets a local loop that FimDaJanela ends when
    // the widget is hidden or closed.
    if (auto* dialogo = qobject_cast<QDialog*>(form)) {
        dialogo->exec();
        return;
    }
    QEventLoop laco;
    FimDaJanela fim(&laco);
    form->installEventFilter(&fim);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    // If show did not make the form visible, no Hide or Close would arrive, and the loop would
    // never end.
    if (form->isVisible())
        laco.exec();
    form->removeEventFilter(&fim);
}
}  // namespace

// Example: server 10:00 and local 12:30 on the same date give 9,000,000 ms, within the tolerance;
// 13:01 would exceed it.
bool relogiosConferem(const QDateTime& servidor, const QDateTime& local) {
    // Both are wall-clock readings: compare them as such, whatever time zone they carry.
    const QDateTime s(servidor.date(), servidor.time(), Qt::UTC);
    const QDateTime l(local.date(), local.time(), Qt::UTC);
    const qint64 diferenca = s.msecsTo(l);
    return diferenca <= kToleranciaMs && diferenca >= -kToleranciaMs;
}

void ExibeFormulario(QWidget* form, bool modal) {
    ExibeFormulario(form, modal, [] { return QDateTime::currentDateTime(); });
}

void ExibeFormulario(QWidget* form, bool modal, const std::function<QDateTime()>& relogioLocal) {
    // On the warning path and after a modal show, the unique_ptr deletes the form; only the
    // modeless path releases it.
    std::unique_ptr<QWidget> dono(form);
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = relogioLocal();
    if (!modal) {
        ativaAoMostrar(form);
        form->show();
        Modulo::guardaTela(dono.release());
        return;
    }
    if (!relogiosConferem(servidor, local)) {
        dialogos().aviso(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    mostraModal(form);
}
