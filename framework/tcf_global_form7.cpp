/*
 * Builds the common dialog frame: a white toolbar strip (a thin top spacer, the toolbar and a
 * sunken rule) above a body widget whose vertical layout the derived windows fill. An
 * application-wide event filter lets the window act on a plain Enter in whichever of its widgets
 * has the focus. In a grid, Enter moves the current cell to the next column after the grid has
 * handled the key; elsewhere it moves the focus to the next control. Menu items are also added to
 * the window so their shortcuts work with the menu closed. Enter and Esc never accept or close the
 * dialog.
 */
#include "framework/tcf_global_form7.h"

#include "framework/conjunto_editavel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : QDialog(parent) {
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(8);
    setFont(fonte);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // Taller than the 37 pixels of old: glyph and caption must both show at today's font sizes.
    Panel_ToolBar->setFixedHeight(46);
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(38);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { background: white; border: none; spacing: 0px; }"
        "QToolButton { color: navy; font-weight: bold; background: white; border: none; }"
        "QToolButton:hover { border: 1px solid rgb(160, 160, 160); }"
        "QToolButton:disabled { color: gray; }"));
    auto* separador = new QWidget(ToolBar1);
    separador->setObjectName(QStringLiteral("Template_Separator1"));
    separador->setFixedWidth(4);
    ToolBar1->addWidget(separador);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    auto* faixa = new QVBoxLayout(Panel_ToolBar);
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->setSpacing(0);
    faixa->addWidget(Panel_TopToolBar);
    faixa->addWidget(ToolBar1);
    faixa->addWidget(Bevel_Panel);

    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(Corpo, 1);

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

QVBoxLayout* TCF_Global_Form7::layoutCorpo() const {
    // The cast holds because the constructor gives Corpo a QVBoxLayout; setting another layout on
    // Corpo would break it.
    return static_cast<QVBoxLayout*>(Corpo->layout());
}

QToolButton* TCF_Global_Form7::adicionaBotao(const QString& nome, const QString& legenda,
                                             const QString& dica, const QIcon& icone) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(nome);
    b->setText(legenda);
    b->setToolTip(dica);
    b->setIcon(icone);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFixedSize(70, 36);
    // Clicking a toolbar button leaves the focus on the control being edited.
    b->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addWidget(b);
    return b;
}

// The toolbar wraps each added widget in an action. Hiding that action, not the button, is what
// removes the button and its space from the toolbar.
void TCF_Global_Form7::mostraBotao(QToolButton* botao, bool visivel) {
    for (QAction* a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == botao)
            a->setVisible(visivel);
    }
}

QAction* TCF_Global_Form7::adicionaItem(QMenu* menu, const QString& legenda,
                                        const QKeySequence& atalho,
                                        const std::function<void()>& acao) {
    auto* a = new QAction(legenda, this);
    a->setShortcut(atalho);
    // The shortcut fires while any widget of this window has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [acao] { acao(); });
    menu->addAction(a);
    addAction(a);   // the shortcut works without opening the menu
    return a;
}

void TCF_Global_Form7::SetFlagField(ConjuntoEditavel& conjunto, const QStringList& campos,
                                    int flags) {
    conjunto.SetFlagField(campos, flags);
}

void TCF_Global_Form7::SetFlagKey(ConjuntoEditavel& conjunto, const QStringList& chaves) {
    conjunto.SetFlagKey(chaves);
}

namespace {
// Climbs the parents of the focus widget and stops at the window boundary, so a grid in an
// enclosing window is never picked.
QAbstractItemView* gradeDe(QWidget* w) {
    // The grid itself or its cell editor.
    for (; w; w = w->parentWidget()) {
        if (auto* g = qobject_cast<QAbstractItemView*>(w))
            return g;
        if (w->isWindow())
            break;
    }
    return nullptr;
}
}  // namespace

bool TCF_Global_Form7::trataEnter(QWidget* foco) {
    if (QAbstractItemView* grade = gradeDe(foco)) {
        // The grid still gets the key (an open cell edit is committed); then the next column.
        QMetaObject::invokeMethod(
            grade,
            [grade] {
                const QModelIndex atual = grade->currentIndex();
                const int colunas = grade->model() ? grade->model()->columnCount() : 0;
                if (!atual.isValid() || colunas == 0)
                    return;
                // The row never changes. With 3 columns, a cell in column 2 goes to (2+1)%3 = 0,
                // the first column of the same row.
                const int proxima = (atual.column() + 1) % colunas;
                grade->setCurrentIndex(atual.sibling(atual.row(), proxima));
            },
            Qt::QueuedConnection);
        // False lets the key reach the grid. In the other branch, true consumes the key, so that
        // control never sees Enter.
        return false;
    }
    focusNextChild();
    return true;
}

bool TCF_Global_Form7::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !alvo->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(alvo);
    // An unhandled key event travels on to the parent widgets and passes through this filter
    // again. Accepting only the focus widget makes each Enter count once; keys in other windows
    // pass untouched.
    if (w->window() != this || w != QApplication::focusWidget())
        return false;
    auto* tecla = static_cast<QKeyEvent*>(e);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Keypad Enter counts as plain. Shift, Ctrl or Alt with Enter passes through to the control.
    if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return trataEnter(w);
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent* e) {
    // Enter and Esc do not accept or close the window as a plain dialog would.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TCF_Global_Form7::contextMenuEvent(QContextMenuEvent* e) {
    // With no menu, or an empty one, nothing is shown.
    if (menuContexto && !menuContexto->isEmpty())
        menuContexto->exec(e->globalPos());
}
