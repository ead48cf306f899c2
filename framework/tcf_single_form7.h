#pragma once

#include "framework/tcf_global_form7.h"

class QAction;
class TkxFiltro;

// Operational screens and their auxiliary windows: "&Sair" and the F9 / F10 / Ctrl+F4 menu.
class TCF_Single_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Single_Form7(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* Main_PopupMenu;
    QAction* Localizar1;
    QAction* LimparFiltro1;
    QAction* Sair1;

    // Binds "Localizar" and "Limpar Filtro" to the first filter panel of the window; both items
    // are visible (and their keys active) only when one was found.
    bool LocalizaFiltro();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool filtroProcurado_ = false;
};

// Shared by the single and entry-grid bases.
bool ligaFiltro(QWidget* janela, QAction* localizar, QAction* limpar);
