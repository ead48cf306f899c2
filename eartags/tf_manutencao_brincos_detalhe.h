#pragma once

#include "eartags/manutencao_brincos_detalhe.h"
#include "framework/tcf_single_form7.h"

class ConjuntoEditavel;
class DelegadoLista;
class ManutencaoBrincos;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TkxPesquisa;

// "Consulta de Rastreabilidade Detalhe": the slaughter records of one lot, corrected under the
// save rules, moved in the sequence, deleted, relabelled; the anomalies of the current record.
class TF_ManutencaoBrincosDetalhe : public TCF_Single_Form7 {
    Q_OBJECT
public:
    TF_ManutencaoBrincosDetalhe(ManutencaoBrincos* loteView, QWidget* parent = nullptr);

    void abre(int idLote);
    ManutencaoBrincosDetalhe& logica() { return logica_; }

    QLabel* lblSequencia;
    QLabel* lblPecuarista;
    QLabel* lblPropriedade;
    ConjuntoEditavel* cdsRegistros;
    QTableView* grdRegistros;
    QToolButton* btnAdianta;
    QToolButton* btnRetarda;
    QToolButton* btnImprime;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QToolButton* btnExclui;
    QToolButton* B_CarregarGRF;
    QTabWidget* pgcAbas;
    ConjuntoEditavel* cdsAnomalias;
    QTableView* grdAnomalias;
    QComboBox* cbxPonto;
    QComboBox* cbxBanda;
    QLineEdit* edtMotivo;
    QPushButton* btnIncluirAnomalia;
    QPushButton* btnExcluirAnomalia;
    TkxPesquisa* kxPesquisaMotivo;
    QToolButton* B_IncluirRegistro;
    QWidget* abaOcorrencias;
    ConjuntoEditavel* cdsOcorrencias;
    QTableView* grdOcorrencias;
    QComboBox* cbxBandaOcorrencia;
    QComboBox* cbxOcorrencia;
    QPushButton* btnIncluirOcorrencia;
    QPushButton* btnExcluirOcorrencia;
    QPushButton* btnGravarOcorrencia;

    // F3 in the reason: the search of the reasons the row's point allows.
    void pesquisaMotivo();
    // The item editor: a record added by hand to the lot.
    void incluiRegistro();

    // A value chosen in a cell of the records grid, saved under the save rules.
    void escolheu(const QModelIndex& indice, const QVariant& valor);

private:
    void marca(int modo);   // 1 all, 0 none, -1 invert
    void abreAnomalias();
    void abreOcorrencias();
    void aplicaPermissoes();

    ManutencaoBrincosDetalhe logica_;
    ManutencaoBrincos* loteView_;
    // The record whose anomalies and occurrences are on screen; a move whose reading fails goes
    // back to it.
    qint64 registroMostrado_ = 0;
    bool voltando_ = false;
};
