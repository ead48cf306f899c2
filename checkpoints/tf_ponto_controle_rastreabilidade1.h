#pragma once

#include "checkpoints/estado_tela_ponto1.h"
#include "framework/tcf_estacao7.h"

#include <memory>

class IndicadorLeitor;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;
struct MontagemPonto1;

// "Ponto de Controle da Rastreabilidade #1": the window of the first line checkpoint. It shows
// what its logic's state says and passes every key, edit, choice and click on to the logic; it
// decides nothing itself. The station skeleton routes the keys and the reader; Ctrl+Shift+B asks
// for a barcode by hand, Ctrl+Shift+D for the slaughter date.
class TF_PontoControleRastreabilidade1 : public TCF_Estacao7 {
    Q_OBJECT
public:
    // The screen as the module opens it: its own logic, real dialogs, the station's readers.
    explicit TF_PontoControleRastreabilidade1(QWidget* parent = nullptr);
    // The logic is not owned and must outlive the window.
    explicit TF_PontoControleRastreabilidade1(EntradasPonto1& logica, QWidget* parent = nullptr);
    ~TF_PontoControleRastreabilidade1() override;

    using TCF_Estacao7::atalhoDoCampo;
    using TCF_Estacao7::widgetDoCampo;
    // The field's input widget (none for the lot and for "no field").
    QWidget* widgetDoCampo(CampoPonto1 campo) const {
        return widgetDoCampo(static_cast<int>(campo));
    }
    // The field's shortcut panel (the one showing its key).
    QLabel* atalhoDoCampo(CampoPonto1 campo) const {
        return atalhoDoCampo(static_cast<int>(campo));
    }

    // Toolbar.
    QToolButton* btnLeitorRFID;
    QToolButton* B_Porta;  // "Leitor CodBar"
    QToolButton* B_SegundaVia;
    QToolButton* B_Impressora;
    QToolButton* B_UltimaEtiqueta;
    QToolButton* B_CarregarGRF;
    IndicadorLeitor* ledLeitor1;
    IndicadorLeitor* ledLeitor2;

    // Lot panel and date.
    QFrame* pnlLote;
    QLabel* lblSeqLote;
    QLabel* lblQuantidade;
    QLabel* lblHabilitacao;
    QLineEdit* edtDataAbate;

    // Animal.
    QLineEdit* edtBrinco;
    QLabel* lblAguardandoBrinco;
    QPushButton* btnConfirma;
    QLabel* lblCouroAtivo;
    QLabel* lblEstado;  // the status line: workstation and printer
    QFrame* pnlCracha;
    QLabel* lblCracha;
    QLineEdit* edtCracha;
    QLabel* lblPonto2;
    QFrame* pnlRfid;
    QLineEdit* edtRfid;
    QLineEdit* edtSexo;
    QLineEdit* edtMeses;
    QLineEdit* edtIdade;
    QLabel* lblLegendaIdade;
    QLabel* lblSeqAbate;
    QFrame* pnlClassificacao;  // typification and quality
    QComboBox* cbTipificacao;
    QComboBox* cbQualidade;
    QFrame* pnlGeneroCarimbo;
    QFrame* pnlGenero;
    QFrame* pnlCarimbo;
    QComboBox* cbGenero;
    QComboBox* cbCarimbo;
    QComboBox* cbRaca;
    QListWidget* lstDesclassificacao;
    QFrame* pnlSequencias;
    QTableWidget* grdSequencias;
    QFrame* pnlSegundaVia;
    QLineEdit* edtSequenciaSegundaVia;

    // Clears the RFID refusal; started when the logic turns the RFID field red.
    QTimer* TimerLimpaMensagem;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    bool aoTeclarNoCampo(int campo, QKeyEvent* tecla) override;
    void aoDigitar(int campo, const QString& texto) override;
    void aoEscolherNaLista(int campo, const QVariant& id) override;
    void aoMarcar(int campo, const QStringList& codigos) override;
    void aoEntrarNoCampo(int campo) override;
    void aoSairDaLista(int campo) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TF_PontoControleRastreabilidade1(std::unique_ptr<MontagemPonto1> montagem, QWidget* parent);

    QFrame* criaPainel(CampoPonto1 campo, int codigo, const QString& legenda, QWidget* conteudo);
    void montaBarra();
    void montaCorpo();
    void tempoEsgotado();

    void renderizaCampos(const EstadoTelaPonto1& e);
    void renderizaSequencias(const EstadoTelaPonto1& e);
    void renderizaLeitores(const EstadoTelaPonto1& e);

    EntradasPonto1& logica_;
    std::unique_ptr<MontagemPonto1> montagem_;  // the screen's own logic, when it has one
    QVector<LinhaSequenciaTela> sequenciasMostradas_;
    QLabel* lblLeitor2_ = nullptr;
    LeitorSerial* leitor1Ligado_ = nullptr;
    LeitorSerial* leitor2Ligado_ = nullptr;
    int linhasAjustadas_ = -1;  // optional rows and side grid the size was last fitted to
    bool rfidVermelhoMostrado_ = false;
};
