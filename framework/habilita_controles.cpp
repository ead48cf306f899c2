#include "framework/habilita_controles.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {
void aplica(QWidget* w, bool habilitar);

void aplicaAosFilhos(QWidget* container, bool habilitar) {
    const auto filhos = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* filho : filhos)
        aplica(filho, habilitar);
}

// Text edits become read-only so that a locked field can still be read and copied; panels and
// pages are walked, not switched, so that the user can still move between them; every other
// control is enabled or disabled.
void aplica(QWidget* w, bool habilitar) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(!habilitar);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setReadOnly(!habilitar);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(!habilitar);
    } else if (auto* abas = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < abas->count(); ++i)
            aplica(abas->widget(i), habilitar);
    } else if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
        if (rolagem->widget())
            aplica(rolagem->widget(), habilitar);
    } else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QStackedWidget*>(w) ||
               w->metaObject() == &QWidget::staticMetaObject ||
               w->metaObject() == &QFrame::staticMetaObject) {
        aplicaAosFilhos(w, habilitar);
    } else {
        w->setEnabled(habilitar);
    }
}
}  // namespace

void HabilitaControles(QWidget* container, bool habilitar) {
    if (container)
        aplicaAosFilhos(container, habilitar);
}
