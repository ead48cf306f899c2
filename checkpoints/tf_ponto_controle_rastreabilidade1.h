#pragma once

#include "checkpoints/estado_tela_ponto1.h"
#include "framework/tcf_single_form7.h"

#include <QHash>
#include <functional>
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
// decides nothing itself. Large fields and high contrast for operators with gloves; every field
// has a shortcut panel with its function key, light yellow when the logic highlights it.
//
// Keys: F1..F12 go to the logic wherever the focus is (this screen gives up the base form's F9 and
// F10 menu keys). Characters typed while no text field has the focus go to the keyboard-wedge
// reader first. Ctrl+Shift+B asks for a barcode by hand, Ctrl+Shift+D for the slaughter date.
class TF_PontoControleRastreabilidade1 : public TCF_Single_Form7 {
    Q_OBJECT
public:
    // The screen as the module opens it: its own logic, real dialogs, the station's readers.
    explicit TF_PontoControleRastreabilidade1(QWidget* parent = nullptr);
    // The logic is not owned and must outlive the window.
    explicit TF_PontoControleRastreabilidade1(EntradasPonto1& logica, QWidget* parent = nullptr);
    ~TF_PontoControleRastreabilidade1() override;

    // Shows the logic's current state. Changes made here never reach the logic.
    void renderiza();

    // The field's input widget (none for the lot and for "no field").
    QWidget* widgetDoCampo(CampoPonto1 campo) const;
    // The field's shortcut panel (the one showing its key).
    QLabel* atalhoDoCampo(CampoPonto1 campo) const;

    // The window's size (without its frame) on a screen whose free area is the one given: the
    // rows shown and the side grid when there is room, never less than what the rows need.
    QSize tamanhoPara(const QRect& livre) const;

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
    QLabel* lblMensagem;
    QLabel* lblMensagemTecnica;
    QLabel* lblCouroAtivo;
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
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TF_PontoControleRastreabilidade1(std::unique_ptr<MontagemPonto1> montagem, QWidget* parent);

    struct Campo {
        int codigo = 0;  // the function key's code
        QLabel* atalho = nullptr;
        QFrame* painel = nullptr;
        QLabel* legenda = nullptr;
        QWidget* widget = nullptr;
    };

    QFrame* criaPainel(CampoPonto1 campo, int codigo, const QString& tecla, const QString& legenda,
                       QWidget* conteudo);
    QLineEdit* criaEdit(CampoPonto1 campo, int pontos, int maximo);
    QComboBox* criaLista(CampoPonto1 campo);
    void montaBarra();
    void montaCorpo();
    // Sizes the window for the screen it is on; called when rows or the side grid come or go.
    void ajustaTamanho();

    // Runs one call into the logic, then renders; an error reaches the operator as a message.
    // A call made while another is still running (a dialog's event loop, a timer) waits for it.
    void chama(const std::function<void()>& chamada);
    void tempoEsgotado();

    bool trataTecla(QWidget* foco, QKeyEvent* tecla);
    bool trataTeclaNoCampo(CampoPonto1 campo, QKeyEvent* tecla);
    bool pesquisaIncremental(CampoPonto1 campo, QKeyEvent* tecla);
    CampoPonto1 campoDe(const QWidget* w) const;
    bool ehDestaJanela(const QWidget* w) const;
    void fechaListas();

    void renderizaCampos(const EstadoTelaPonto1& e);
    void renderizaListas(const EstadoTelaPonto1& e);
    void renderizaMotivos(const EstadoTelaPonto1& e);
    void renderizaSequencias(const EstadoTelaPonto1& e);
    void renderizaCores(const EstadoTelaPonto1& e);
    void renderizaFoco(const EstadoTelaPonto1& e);
    void renderizaLeitores(const EstadoTelaPonto1& e);

    EntradasPonto1& logica_;
    std::unique_ptr<MontagemPonto1> montagem_;  // the screen's own logic, when it has one
    QHash<CampoPonto1, Campo> campos_;
    QVector<std::function<void()>> pendentes_;
    QHash<CampoPonto1, QString> pesquisa_;  // incremental search text of each lookup
    QVector<LinhaSequenciaTela> sequenciasMostradas_;
    QVector<OpcaoLista> motivosMostrados_;
    CampoPonto1 campoMostrado_ = CampoPonto1::Nenhum;
    QLabel* lblLeitor2_ = nullptr;
    LeitorSerial* leitor1Ligado_ = nullptr;
    LeitorSerial* leitor2Ligado_ = nullptr;
    int linhasAjustadas_ = -1;  // optional rows and side grid the size was last fitted to
    bool rfidVermelhoMostrado_ = false;
    bool renderizando_ = false;
    int chamadas_ = 0;  // calls into the logic in progress
    bool aberta_ = false;
};
