#pragma once

#include "eartags/manutencao_brincos_detalhe_item.h"
#include "framework/tcf_detail_grid7.h"

class QComboBox;
class QLabel;
class QRadioButton;

// "Consulta de Rastreabilidade Detalhe Item": a record added by hand to the lot.
class TF_ManutencaoBrincosDetalheItem : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_ManutencaoBrincosDetalheItem(ManutencaoBrincosDetalhe& detalhe, QWidget* parent = nullptr);

    ManutencaoBrincosDetalheItem& logica() { return logica_; }
    // The record written by the last "&Grava" (0 when none).
    qint64 registroGravado() const { return gravado_; }

    QComboBox* cbxDia;
    QLabel* lblDataAbate;
    QLabel* lblLote;
    QRadioButton* rbMacho;
    QRadioButton* rbFemea;
    QComboBox* cbxDestino;
    QComboBox* cbxIdade;

    void grava();

protected:
    void aoMostrar() override;

private:
    ManutencaoBrincosDetalheItem logica_;
    ManutencaoBrincosDetalhe& detalhe_;
    qint64 gravado_ = 0;
};
