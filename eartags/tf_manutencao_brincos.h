#pragma once

#include "eartags/manutencao_brincos.h"
#include "framework/tcf_entry_grid7.h"

class QComboBox;
class QDateEdit;
class TkxFiltro;

// "Consulta de Rastreabilidade": one company's slaughter lots of one day; the records of a lot,
// the history of sequence changes, and the day-wide reorganisation and its undo.
class TF_ManutencaoBrincos : public TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_ManutencaoBrincos(QWidget* parent = nullptr);
    ~TF_ManutencaoBrincos() override;

    TkxFiltro* kxFiltro;
    QDateEdit* edtData;
    QComboBox* cbxEmpresa;
    QToolButton* btnHistorico;
    QToolButton* btnReorganizar;
    QToolButton* btnDesfazer;

    ManutencaoBrincos& logica() { return logica_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leFiltro();
    void pesquisa();
    void atualizaBotoesDia();
    void detalhe();
    void historico();

    ManutencaoBrincos logica_;
    bool aberta_ = false;
};
