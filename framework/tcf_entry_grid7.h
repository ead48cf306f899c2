#pragma once

#include "framework/tcf_global_form7.h"

class ConjuntoEditavel;
class QAction;
class QTableView;

// List screens over one master table with insert / change / delete: the toolbar and menu of a
// list, the editable data set Main_CDS shown in Main_Grid, the user's permission flags read each
// time the window is shown, and the grid print preview.
class TCF_EntryGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_EntryGrid7(QWidget* parent = nullptr);
    ~TCF_EntryGrid7() override;

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* btnIgnorado;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Print;
    QToolButton* B_Sair;

    QMenu* Main_PopupMenu;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Localizar1;
    QAction* LimparFiltro1;
    QAction* Imprime1;
    QAction* Sair1;

    ConjuntoEditavel* Main_CDS;
    QTableView* Main_Grid;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    bool LocalizaFiltro();
    void AtualizaBotoes();
    // Reads the three permission flags of the session's user (null counts as allowed).
    void LePermissoes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool filtroProcurado_ = false;
};
