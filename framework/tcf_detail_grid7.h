#pragma once

#include "framework/tcf_global_form7.h"

class QAction;

// The editing window opened from a list for one record: "&Novo" (save and insert another: the
// window's show handling runs again), "&Grava" and "&Sair", and the menu of its inner grid.
class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;

    QMenu* Detail_PopupMenu;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;   // the screen connects it; closes the window until then

    // Pop-up menu of the detail's inner grid: the screen connects the three items.
    QMenu* Child_PopupMenu;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* ExcluiFilho1;

protected:
    // What the window does when it is shown (and again on "&Novo").
    virtual void aoMostrar() {}
    void showEvent(QShowEvent* e) override;
};
