/*
 * Declares the station window for final classification after weighing: a TCF_Estacao7 form whose
 * overridden hooks pass Enter, typing and list choices to a ClassificacaoFinalPesagem, and whose
 * mostraEstado repaints the form from that logic. The public pointers are its controls; the logic
 * is held by reference and an assembly object is owned uniquely.
 */
#pragma once

#include "framework/tcf_estacao7.h"

#include <memory>

class ClassificacaoFinalPesagem;
class IndicadorLeitor;
class LeitorSerial;
class LeitorTeclado;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
struct MontagemClassificacaoPesagem;

// "Classificação Final" after weighing: the window shows its logic's state and passes every key,
// reading and click on to it.
class TF_ClassificacaoFinalPesagem : public TCF_Estacao7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalPesagem(QWidget* parent = nullptr);
    // The logic is not owned and must outlive the window.
    explicit TF_ClassificacaoFinalPesagem(ClassificacaoFinalPesagem& logica, QWidget* parent = nullptr);
    ~TF_ClassificacaoFinalPesagem() override;

    QToolButton* B_Grava;
    QToolButton* B_Configurar;
    QToolButton* b_UltimaEtiqueta;
    QToolButton* b_SegundaVia;
    IndicadorLeitor* ledLeitor;
    QLineEdit* edtDataAbate;
    QComboBox* cmbPorta1;
    QComboBox* cmbPorta2;
    QCheckBox* CheckBoxImpressaoAutomatica;
    QCheckBox* CheckBoxManual;
    QLineEdit* EditCracha;
    QLabel* lblLoteSequencia;
    QLabel* lblLoteNumero;
    QLabel* lblSequenciaAbate;
    QTableWidget* gridClassificadas;
    QWidget* pnlOcorrencias;
    QComboBox* cmbBanda;
    QComboBox* cmbOcorrencia;
    QTableWidget* gridOcorrencias;
    LeitorTeclado* leitorUsb;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    void aoDigitar(int campo, const QString& texto) override;
    void aoEscolherNaLista(int campo, const QVariant& id) override;

private:
    // Takes ownership of the assembly in montagem_, which is destroyed with the window.
    TF_ClassificacaoFinalPesagem(std::unique_ptr<MontagemClassificacaoPesagem> montagem, QWidget* parent);
    void monta();
    void segundaVia();

    // A reference member, so the window stays bound to one logic object for its whole life.
    ClassificacaoFinalPesagem& logica_;
    std::unique_ptr<MontagemClassificacaoPesagem> montagem_;
    // Not owned; starts null.
    LeitorSerial* leitorLigado_ = nullptr;
};
