/*
 * Declares the window of the final classification station, built on TCF_Estacao7, with its toolbar
 * buttons, port lists, badge box, choice lists and grids held as public pointers. The logic is
 * reached through logica_. The four protected overrides are where the base station hands the
 * window its redraw and its field events: Enter, typing and a list choice. A window made through
 * the private constructor also holds a MontagemClassificacao in montagem_.
 */
#pragma once

#include "framework/tcf_estacao7.h"

#include <memory>

class ClassificacaoFinal;
class IndicadorLeitor;
class LeitorSerial;
class LeitorTeclado;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
struct MontagemClassificacao;

// "Classificação Final": the window of the final classification station. It shows what its logic's
// state says and passes every key, reading, choice and click on to the logic.
class TF_ClassificacaoFinal : public TCF_Estacao7 {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinal(QWidget* parent = nullptr);
    // The logic is not owned and must outlive the window.
    explicit TF_ClassificacaoFinal(ClassificacaoFinal& logica, QWidget* parent = nullptr);
    ~TF_ClassificacaoFinal() override;

    QToolButton* B_Grava;
    QToolButton* B_Configurar;
    QToolButton* b_UltimaEtiqueta;
    QToolButton* b_SegundaVia;
    QToolButton* b_EtiquetaBranco;
    QToolButton* B_CarregarGRF;
    QToolButton* bEstorno;
    IndicadorLeitor* ledLeitor;
    QLineEdit* edtDataAbate;
    QLabel* lblEstacaoTrabalhoDIF;
    QComboBox* cmbPorta1;
    QComboBox* cmbPorta2;
    QCheckBox* CheckBoxImpressaoAutomatica;
    QCheckBox* CheckBoxManual;
    QLineEdit* EditCracha;
    QComboBox* cmbGenero;
    QComboBox* cmbDestino;
    QComboBox* cmbTipificacao;
    QComboBox* cmbQualidade;
    QComboBox* cmbIdade;
    QComboBox* cmbEndereco;
    QLabel* lblCamara;
    QLabel* lblLoteSequencia;
    QLabel* lblLoteNumero;
    QLabel* lblSequenciaAbate;
    QLabel* lblUltimaSequencia;
    QTableWidget* gridClassificadas;
    QWidget* pnlOcorrencias;
    QComboBox* cmbBanda;
    QComboBox* cmbOcorrencia;
    QTableWidget* gridOcorrencias;
    LeitorTeclado* leitorUsb;
    QWidget* pnlLotes;
    QTableWidget* gridClassificado;
    QTableWidget* gridAClassificar;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    void aoDigitar(int campo, const QString& texto) override;
    void aoEscolherNaLista(int campo, const QVariant& id) override;

private:
    // Takes the assembly by unique_ptr, so the window becomes its sole owner through montagem_.
    TF_ClassificacaoFinal(std::unique_ptr<MontagemClassificacao> montagem, QWidget* parent);
    void monta();
    void segundaVia();

    // A reference, so it is bound once during construction and can never be pointed at another
    // logic.
    ClassificacaoFinal& logica_;
    std::unique_ptr<MontagemClassificacao> montagem_;
    // Starts null until a redraw sets it.
    LeitorSerial* leitorLigado_ = nullptr;
};
