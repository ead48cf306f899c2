#pragma once

#include "checkpoints/tcf_estacao_lote_cracha.h"

#include <memory>

class ClassificacaoCronologia;
class IndicadorLeitor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct MontagemCronologia;

// "Ponto de Classificação de Cronologia": the window of the chronology point. It shows what its
// logic's state says and passes every key, edit, pick and click on to the logic. Ctrl+Shift+B
// asks for a barcode by hand, Ctrl+Shift+D for the slaughter date.
class TF_ClassificacaoCronologia : public TCF_EstacaoLoteCracha {
    Q_OBJECT
public:
    explicit TF_ClassificacaoCronologia(QWidget* parent = nullptr);
    // The logic is not owned and must outlive the window.
    explicit TF_ClassificacaoCronologia(ClassificacaoCronologia& logica, QWidget* parent = nullptr);
    ~TF_ClassificacaoCronologia() override;

    QToolButton* B_Porta;  // "&Leitor CodBar"
    IndicadorLeitor* ledLeitor;
    QLineEdit* edtSexo;
    QLineEdit* edtIdade;
    QLabel* lblLegendaIdade;
    QLineEdit* edtRaca;
    QComboBox* DBLkGenero;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    void aoDigitar(int campo, const QString& texto) override;
    void aoEscolherNaLista(int campo, const QVariant& id) override;

private:
    TF_ClassificacaoCronologia(std::unique_ptr<MontagemCronologia> montagem, QWidget* parent);
    void monta();

    ClassificacaoCronologia& logica_;
    std::unique_ptr<MontagemCronologia> montagem_;
};
