/*
 * Builds the record-editing window's toolbar (Novo, Grava, Sair) and two pop-up menus. Every item
 * of the detail menu forwards to a toolbar button or to close. The child-grid menu's items have
 * empty handlers, and B_Grava gets no click handler here. aoMostrar is the subclass hook that runs
 * on every programmatic show and again whenever B_Novo is clicked.
 */
#include "framework/tcf_detail_grid7.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent) : TCF_Global_Form7(parent) {
    QStyle* s = style();
    B_Novo = adicionaBotao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Gravar e inserir um registro"), s->standardIcon(QStyle::SP_FileIcon));
    B_Grava = adicionaBotao(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                            QStringLiteral("Gravar e fechar a tela"), s->standardIcon(QStyle::SP_DialogSaveButton));
    B_Sair = adicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"), s->standardIcon(QStyle::SP_DialogCloseButton));
    // B_Novo only calls aoMostrar; whatever saving and resetting it means is up to the subclass's
    // override.
    connect(B_Novo, &QToolButton::clicked, this, [this] { aoMostrar(); });
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);

    Detail_PopupMenu = new QMenu(this);
    Detail_PopupMenu->setObjectName(QStringLiteral("Detail_PopupMenu"));
    // The items press the buttons with click(), which does nothing on a disabled button, so
    // disabling a button also silences its menu item's shortcut.
    Novo1 = adicionaItem(Detail_PopupMenu, QStringLiteral("&Novo"), Qt::Key_Insert, [this] { B_Novo->click(); });
    Grava1 = adicionaItem(Detail_PopupMenu, QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                          [this] { B_Grava->click(); });
    Sair1 = adicionaItem(Detail_PopupMenu, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                         [this] { close(); });
    // The base form uses menuContexto as the window's context menu, here the detail menu.
    menuContexto = Detail_PopupMenu;

    Child_PopupMenu = new QMenu(this);
    Child_PopupMenu->setObjectName(QStringLiteral("Child_PopupMenu"));
    // These three actions do nothing until other handlers are connected to them, but their
    // shortcuts are already live.
    Adiciona1 = adicionaItem(Child_PopupMenu, QStringLiteral("&Adiciona"),
                             QKeySequence(Qt::CTRL | Qt::Key_Insert), [] {});
    Modifica1 = adicionaItem(Child_PopupMenu, QStringLiteral("&Modifica"),
                             QKeySequence(Qt::CTRL | Qt::Key_Return), [] {});
    ExcluiFilho1 = adicionaItem(Child_PopupMenu, QStringLiteral("&Exclui"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete), [] {});
}

void TCF_DetailGrid7::showEvent(QShowEvent* e) {
    TCF_Global_Form7::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Only shows requested by the program rerun aoMostrar, so restoring does not
    // reinitialise the record.
    if (!e->spontaneous())
        aoMostrar();
}
