#pragma once

#include "checkpoints/ponto1_etiquetas.h"
#include "framework/tcf_single_form7.h"

class QCheckBox;
class QPushButton;

// "Selecionar a Etiqueta para Reimpressão": which labels of the checkpoint are reprinted.
class TF_PontoControleRastreabilidade1SelecionarEtiqueta : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PontoControleRastreabilidade1SelecionarEtiqueta(QWidget* parent = nullptr);

    QCheckBox* chkEtiquetaIdentificacao;
    QCheckBox* chkEtiquetaCouro;
    QPushButton* B_OK;

protected:
    void showEvent(QShowEvent* e) override;
};

// The checkpoint's label questions answered by the real dialogs.
class PerguntasEtiquetasPonto1Reais : public PerguntasEtiquetasPonto1 {
public:
    explicit PerguntasEtiquetasPonto1Reais(QWidget* janela) : janela_(janela) {}
    void selecionaEtiquetas(bool& identificacao, bool& couro) override;
    bool escolhePorta(QString& porta) override;
    bool escolhePortas(QString& identificacao, QString& couro) override;
    void abreImpressaoGRF() override;

private:
    QWidget* janela_;
};
