#pragma once

#include "framework/tcf_single_form7.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <functional>

class EntradasEstacao;
class IndicadorLeitor;
class QComboBox;
class QListWidget;
class QTableWidget;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
struct LinhasMensagem;
struct OpcaoLista;

// The skeleton of the slaughter-line station windows. A station's window adds its fields and
// wiring; this base owns what they all share:
// - the large operator fields, each in a panel with its function key's caption (a touch on the
//   caption is the key);
// - the keys: F1..F12 go to the logic wherever the focus is (the base form's F9 and F10 menu keys
//   are given up), characters typed while no text field has the focus go to the keyboard-wedge
//   reader first, Enter and the typing in fields and drop-downs go to the station's hooks. A
//   window that is not the active one (no window manager to reactivate it after a drop-down
//   closed, as on a kiosk station) still gets its keys in its own focus widget;
// - the logic's one input queue: every step runs through it and the window renders after it;
// - the message line and the technical line;
// - the colours (EstiloEstacao) and the size, fitted to the screen's free area.
// Fields are identified by the station's own enumeration, as int; 0 means no field.
class TCF_Estacao7 : public TCF_Single_Form7 {
    Q_OBJECT
public:
    static constexpr int kNenhum = 0;

    // The logic is not owned and must outlive the window.
    explicit TCF_Estacao7(EntradasEstacao& logica, QWidget* parent = nullptr);
    ~TCF_Estacao7() override;

    // Shows the logic's current state. Changes made while rendering never reach the logic.
    void renderiza();

    // The field's input widget, and the panel showing its key (none when it has no such).
    QWidget* widgetDoCampo(int campo) const;
    QLabel* atalhoDoCampo(int campo) const;

    // The window's size (without its frame) on a screen whose free area is the one given: the
    // fields' width plus the side grid when it is shown, never less than what the rows need.
    QSize tamanhoPara(const QRect& livre) const;

    // The message panel with its two lines; the station lays it out.
    QFrame* pnlMensagem;
    QLabel* lblMensagem;
    QLabel* lblMensagemTecnica;

protected:
    // The station draws its state here (called by renderiza).
    virtual void mostraEstado() = 0;

    // Hooks of the station's fields; the defaults do nothing.
    // Enter outside an open drop-down, in the field (kNenhum: on the window).
    virtual void aoEnter(int) {}
    // A key in a text field, after the routing above; true when it must not reach the field.
    virtual bool aoTeclarNoCampo(int, QKeyEvent*) { return false; }
    virtual void aoDigitar(int, const QString&) {}
    virtual void aoEscolherNaLista(int, const QVariant&) {}
    // The codes ticked in a check list changed.
    virtual void aoMarcar(int, const QStringList&) {}
    // The operator moved the focus into a field, or out of a lookup.
    virtual void aoEntrarNoCampo(int) {}
    virtual void aoSairDaLista(int) {}

    // Runs one step of the logic through the station's input queue and then renders; a step
    // asked for while another runs (a dialog's event loop, a timer) waits for it. A failure
    // reaches the operator as a message.
    void chama(const std::function<void()>& passo);
    EntradasEstacao& logicaEstacao() const { return logica_; }

    // The panel of a field: its key's caption (blank when codigo is 0) at the left, its caption
    // over the content at the right.
    QFrame* adicionaCampo(int campo, int codigo, const QString& legenda, QWidget* conteudo);
    QLabel* legendaDoCampo(int campo) const;
    // The input widget of a field; line edits and lookups made here are registered already.
    void registraCampo(int campo, QWidget* widget);
    QLineEdit* criaEdit(int campo, int pontos, int maximo);
    QComboBox* criaLista(int campo);
    // A check list of codes (rows "code - description"): the space ticks, typing searches.
    QListWidget* criaListaMarcacao(int campo);
    // A read-only line edit (it never takes the focus).
    QLineEdit* criaCaixaLeitura(QWidget* pai, const QString& nome, int pontos);
    // The field drawn as the confirmation button.
    void defineCampoConfirma(int campo) { campoConfirma_ = campo; }
    // A toolbar button that runs its step through the queue, and the reader indicators (a lamp
    // with its caption) after the buttons; "&Sair" goes last.
    QToolButton* adicionaBotaoEstacao(const char* nome, const QString& legenda, const QString& dica,
                                      QStyle::StandardPixmap icone, std::function<void()> acao);
    IndicadorLeitor* adicionaIndicador(const char* nome, const QString& legenda,
                                       QLabel** rotulo = nullptr);
    // A side grid under its title, read-only and of a small font: for reading back, not input.
    QTableWidget* criaQuadro(QWidget* pai, const QString& titulo, const QStringList& colunas);
    // The side grid (of a fixed width), which widens the window when it is shown; the station
    // lays it out kEspacoQuadro away from its fields.
    void defineQuadroLateral(QWidget* quadro) { quadro_ = quadro; }
    static constexpr int kEspacoQuadro = 6;
    // Upper-cases what is typed or pasted into the line edit.
    static void poeMaiusculas(QLineEdit* e);

    // A read-only value under its caption, and the value box itself.
    QWidget* mostrador(QWidget* pai, const QString& legenda, QWidget* valor) const;
    QLabel* valor(QWidget* pai, int pontos, const QString& nome) const;

    // Rendering helpers. Texts are set only when they change (no needless repaint or signal).
    static void poeTexto(QLineEdit* e, const QString& texto);
    static void poeTexto(QLabel* l, const QString& texto);
    void mostraMensagens(const LinhasMensagem& m);
    void mostraLista(QComboBox* lista, const QVector<OpcaoLista>& opcoes,
                     const QVariant& selecionado);
    // Shut (not aberta), a check list shows only the ticked rows.
    void mostraMarcacao(QListWidget* lista, const QVector<OpcaoLista>& opcoes,
                        const QStringList& marcados, bool aberta);
    // Only the active field is enabled; highlighted keys light yellow, anomalies red.
    void pintaCampos(int ativo, const QSet<int>& destacados, const QSet<int>& anomalias,
                     bool confirmaHabilitado);
    // The focus to the active field, or to semCampo when it has no input widget to take it
    // (there the keyboard-wedge reader hears the keys).
    void mostraFoco(int ativo, QWidget* semCampo);
    void fechaListas();
    // Sizes the window for the screen it is on; call it when rows or the side grid come or go.
    void ajustaTamanho();
    bool renderizando() const { return renderizando_; }

    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Campo {
        int codigo = 0;  // the function key's code
        QLabel* atalho = nullptr;
        QFrame* painel = nullptr;
        QLabel* legenda = nullptr;
        QWidget* widget = nullptr;
    };

    bool trataTecla(QWidget* foco, QKeyEvent* tecla);
    bool pesquisaIncremental(int campo, QKeyEvent* tecla);
    int campoDe(const QWidget* w) const;
    bool ehDestaJanela(const QWidget* w) const;
    bool ehTexto(int campo) const;
    bool ehLista(int campo) const;

    EntradasEstacao& logica_;
    QHash<int, Campo> campos_;
    QHash<int, QString> pesquisa_;  // incremental search text of each lookup
    QWidget* quadro_ = nullptr;
    QWidget* indicadores_ = nullptr;
    int campoConfirma_ = kNenhum;
    int campoMostrado_ = kNenhum;
    bool renderizando_ = false;
    bool aberta_ = false;
};
