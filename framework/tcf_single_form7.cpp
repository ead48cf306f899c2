/*
 * Gives operational screens a close button and a pop-up menu whose Localizar and Limpar Filtro
 * items forward to the first TkxFiltro panel found among the window's children. The constructor
 * builds the button and menu with both filter items hidden. On first show, LocalizaFiltro runs,
 * because a subclass's controls exist only after this base constructor returns. ligaFiltro then
 * either wires the items to that panel or keeps them hidden and disabled.
 */
#include "framework/tcf_single_form7.h"

#include "framework/tkx_filtro.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

// Disconnecting first keeps repeated calls from stacking connections. A window without a filter
// gets both items hidden and disabled, so F9 and F10 do nothing there.
bool ligaFiltro(QWidget* janela, QAction* localizar, QAction* limpar) {
    auto* filtro = janela->findChild<TkxFiltro*>();
    localizar->disconnect();
    limpar->disconnect();
    localizar->setVisible(filtro != nullptr);
    limpar->setVisible(filtro != nullptr);
    localizar->setEnabled(filtro != nullptr);
    limpar->setEnabled(filtro != nullptr);
    if (!filtro)
        return false;
    QObject::connect(localizar, &QAction::triggered, filtro->Button, &QToolButton::click);
    QObject::connect(limpar, &QAction::triggered, filtro->BtnClear, &QToolButton::click);
    return true;
}

TCF_Single_Form7::TCF_Single_Form7(QWidget* parent) : TCF_Global_Form7(parent) {
    B_Sair = adicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"),
                           style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    // The empty lambdas are placeholders; ligaFiltro connects triggered straight to the filter's
    // buttons later.
    Localizar1 = adicionaItem(Main_PopupMenu, QStringLiteral("Localizar"), Qt::Key_F9, [] {});
    LimparFiltro1 = adicionaItem(Main_PopupMenu, QStringLiteral("Limpar Filtro"), Qt::Key_F10, [] {});
    // Ctrl+F4 goes through B_Sair's click, so the menu and the button share one close path.
    Sair1 = adicionaItem(Main_PopupMenu, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                         [this] { B_Sair->click(); });
    menuContexto = Main_PopupMenu;
    Localizar1->setVisible(false);
    LimparFiltro1->setVisible(false);
}

bool TCF_Single_Form7::LocalizaFiltro() {
    // Set before searching so showEvent never repeats the search, even when a screen has already
    // called this itself.
    filtroProcurado_ = true;
    return ligaFiltro(this, Localizar1, LimparFiltro1);
}

void TCF_Single_Form7::showEvent(QShowEvent* e) {
    // The screen's controls exist only after its constructor: look for the filter on first show.
    if (!filtroProcurado_)
        LocalizaFiltro();
    TCF_Global_Form7::showEvent(e);
}
