#pragma once

#include "checkpoints/tcf_estacao_lote_cracha.h"

#include <memory>

class IndicadorLeitor;
class PontoControleRastreabilidade2;
class QLabel;
class QLineEdit;
class QPushButton;
struct MontagemPonto2;

// "Ponto de Controle da Rastreabilidade #2": the window of the second line checkpoint. It shows
// what its logic's state says and passes every key, edit and click on to the logic. Ctrl+Shift+B
// asks for a barcode by hand, Ctrl+Shift+D for the slaughter date.
class TF_PontoControleRastreabilidade2 : public TCF_EstacaoLoteCracha {
    Q_OBJECT
public:
    explicit TF_PontoControleRastreabilidade2(QWidget* parent = nullptr);
    // The logic is not owned and must outlive the window.
    explicit TF_PontoControleRastreabilidade2(PontoControleRastreabilidade2& logica, QWidget* parent = nullptr);
    ~TF_PontoControleRastreabilidade2() override;

    QToolButton* B_Porta;  // "Leitor CodBar"
    QToolButton* B_Impressora;
    IndicadorLeitor* ledLeitor;
    QLabel* lblVersao;
    QLineEdit* edtSexo;
    QLineEdit* edtIdade;
    QLabel* lblLegendaIdade;
    QLineEdit* edtRaca;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    void aoDigitar(int campo, const QString& texto) override;

private:
    TF_PontoControleRastreabilidade2(std::unique_ptr<MontagemPonto2> montagem, QWidget* parent);
    void monta();

    PontoControleRastreabilidade2& logica_;
    std::unique_ptr<MontagemPonto2> montagem_;
};
