#pragma once

#include "framework/tcf_estacao7.h"

#include <memory>

class IndicadorLeitor;
class PontoControleCurral;
struct MontagemCurral;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Ponto Controle Curral": lot, reading date, tag, confirmation, reading sequence, sex, age and
// breed of each animal read in the pens.
class TF_PontoControleCurral : public TCF_Estacao7 {
    Q_OBJECT
public:
    explicit TF_PontoControleCurral(QWidget* parent = nullptr);
    // The window over a given logic (tests); not owned.
    TF_PontoControleCurral(PontoControleCurral& logica, QWidget* parent = nullptr);
    ~TF_PontoControleCurral() override;

    QLabel* lblSeqLote;
    QLabel* lblQuantidade;
    QLabel* lblProcedencia;
    QLineEdit* edtDataLeitura;
    QLineEdit* edtBrinco;
    QPushButton* btnConfirma;
    QLabel* lblSeqLeitura;
    QLineEdit* edtSexo;
    QLineEdit* edtIdadeMeses;
    QLineEdit* edtIdadeFaixa;
    QLabel* lblLegendaIdade;
    QComboBox* cbRaca;
    IndicadorLeitor* ledLeitor;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    void aoDigitar(int campo, const QString& texto) override;
    void aoEscolherNaLista(int campo, const QVariant& valor) override;

private:
    TF_PontoControleCurral(std::unique_ptr<MontagemCurral> montagem, QWidget* parent);
    void monta();

    PontoControleCurral& logica_;
    std::unique_ptr<MontagemCurral> montagem_;
};
