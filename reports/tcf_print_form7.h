#pragma once

#include "framework/tcf_global_form7.h"

class QMenu;
class QToolButton;
class QVBoxLayout;
class Relatorio;
struct DocumentoRelatorio;

// The base of every report screen: a parameter window with "&Visualiza", "&Imprime" and "&Sair" on
// the toolbar. Both report buttons pass through one guard (BotaoClicado): the focus leaves the
// current filter so that a half-typed value is committed, a click while a run is in progress is
// ignored, and the screen's handler runs with the clicked button as sender.
class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Print_Form7(QWidget* parent = nullptr);
    ~TCF_Print_Form7() override;

    QToolButton* B_Visualiza() const { return visualiza_; }
    QToolButton* B_Imprime() const { return imprime_; }
    QToolButton* B_Sair() const { return sair_; }
    QMenu* Print_PopupMenu() const { return menuContexto; }
    bool BotaoClicado() const { return botaoClicado_; }

    // Where the screen puts its filters.
    QVBoxLayout* areaFiltros() const { return filtros_; }

    // Lays the report out (with progress) and shows it in the preview, or prints it after the
    // printer dialog (printer and page range).
    void Preview(const Relatorio& relatorio);
    void Imprime(const Relatorio& relatorio);

protected:
    // The screen's handler of both report buttons.
    virtual void executaRelatorio(QObject* sender) = 0;

    // Runs the guard as a click on the button would (the pop-up menu and tests use it).
    void clicaBotao(QToolButton* botao);

private:
    DocumentoRelatorio monta(const Relatorio& relatorio);

    QToolButton* visualiza_;
    QToolButton* imprime_;
    QToolButton* sair_;
    QVBoxLayout* filtros_;
    bool botaoClicado_ = false;
};
