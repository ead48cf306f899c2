#pragma once

#include "checkpoints/ponto1_modelo.h"
#include "module/erro_banco.h"

#include <QDate>
#include <QString>
#include <QVariant>

// A label of the first line checkpoint that was not printed. The message lines already say so.
// removerRegistro(): the identification label of the record just confirmed failed, so the
// caller must remove that record (with its history) for the animal to be confirmed again.
// silenciosa(): the operator was already told why (a layout refusal); no second message.
class FalhaEtiqueta : public ErroVelta {
public:
    FalhaEtiqueta(const QString& mensagem, bool removerRegistro, bool silenciosa);
    bool removerRegistro() const { return removerRegistro_; }
    bool silenciosa() const { return silenciosa_; }

private:
    bool removerRegistro_;
    bool silenciosa_;
};

// What the label handling asks the operator; the screen shows real dialogs, tests script them.
class PerguntasEtiquetasPonto1 {
public:
    virtual ~PerguntasEtiquetasPonto1() = default;
    // "Selecionar a Etiqueta para Reimpressão": the flags come in as the boxes start and leave
    // with the state of the boxes, however the dialog was closed.
    virtual void selecionaEtiquetas(bool& identificacao, bool& couro) = 0;
    // One printer: the port comes in preselected; true and the chosen port on OK.
    virtual bool escolhePorta(QString& porta) = 0;
    // The identification and leather printers, the same way.
    virtual bool escolhePortas(QString& identificacao, QString& couro) = 0;
    // The graphics upload screen, modally (its layouts are already in filter key 99).
    virtual void abreImpressaoGRF() = 0;
};

// The second-copy sequence panel as the screen shows it.
struct PainelSequencia {
    bool visivel = false;
    qint64 valor = 0;
    bool azul = false;  // the number is drawn in blue
    bool foco = false;  // the panel's edit takes the focus when shown

    void limpaEsconde() {
        visivel = false;
        valor = 0;
        foco = false;
    }
};

// The identification and leather labels of the first line checkpoint, their reprints, the
// printer ports and the graphics upload. Works on the screen's parameters, the animal being
// recorded (the source of a normal print: idRegistroAbate, numeroCracha, sequenciaAbate and the
// lot's ImprimirEtiquetaCouro), the slaughter date and the message lines, all owned by the
// screen's logic and read at each call.
class EtiquetasPonto1 {
public:
    EtiquetasPonto1(const TParametros& parametros, const TRegistroAbate& registro,
                    const QDate& dataAbate, LinhasMensagem& mensagens,
                    PerguntasEtiquetasPonto1& perguntas);

    // Prints the identification label of the current source: the record just confirmed, the
    // day's last label (ultimaEtiqueta) or the typed sequence (segundaVia). Raises FalhaEtiqueta
    // after writing the red message lines; a failed normal print asks for the record's removal.
    void ImprimeEtiquetaIdentificacao();
    // Prints the leather label of the current source when it is due (the company prints leather
    // labels here and the loaded lot asks for them). Raises FalhaEtiqueta, never asking for the
    // record's removal.
    void ImprimeEtiquetaCouro();
    // The labels of an animal just confirmed: the identification label with method "E", then
    // the leather label when it is due.
    void ImprimeEtiquetasConfirmacao();

    // Toolbar and keys of the screen. They never raise: a failure is on the message lines and,
    // unless the operator was already told, in an error box.
    void B_SegundaViaClick();
    // Enter on the screen: a typed sequence above 0 reprints it, otherwise the panel is hidden.
    void TeclaEnterSequencia(qint64 sequenciaDigitada);
    void B_UltimaEtiquetaClick();
    void B_ImpressoraClick();
    void B_CarregarGRFClick();

    // "Impressora" is shown only with labels printed at this checkpoint.
    bool botaoImpressoraVisivel() const;
    // The layout whose graphics "Carregar GRF" loads (the identification layout unless set).
    void SetLayout_EXP_GRF(const QVariant& layout) { FLayout_EXP_GRF = layout; }
    QVariant layoutGRF() const;
    // Opens the graphic packages of that layout; false (hide "Carregar GRF") when it fails.
    bool AbreGrf() const;

    // The printer ports in force: the parameters' until the operator chooses others.
    QString portaImpressora() const;
    QString portaImpressoraCouro() const;

    // Showing the screen: no reprint pending, panel hidden.
    void reinicia();

    bool segundaVia = false;
    bool ultimaEtiqueta = false;
    bool vReimprimirEtiquetaCouro = false;
    bool vReimprimirEtiquetaIdentificacao = false;
    bool vImprimiuEtiqueta = false;
    PainelSequencia painelSequencia;

    // The printed label's data row and the printer it went to, for one label kind.
    struct Etiqueta;
    struct Origem;

private:
    void imprimeEtiqueta(bool couro);
    Etiqueta etiqueta(bool couro) const;
    bool origemReimpressao(Origem& origem, bool couro);
    void imprime(const Etiqueta& etiqueta, const Origem& origem);
    [[noreturn]] void falha(const QString& texto, const Origem& origem, bool remover,
                            bool silenciosa);
    Origem origemNormal() const;
    void selecionaReimpressao();
    void reimprime(bool& modo);

    const TParametros& parametros_;
    const TRegistroAbate& registro_;
    const QDate& dataAbate_;
    LinhasMensagem& mensagens_;
    PerguntasEtiquetasPonto1& perguntas_;
    QVariant FLayout_EXP_GRF;
    QString portaEscolhida_;
    QString portaCouroEscolhida_;
    bool etiquetaNaoEncontrada_ = false;
};
