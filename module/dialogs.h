#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

// Everything a screen's logic asks of the operator goes through this seam: the module shows real
// dialogs, tests answer with a scripted implementation.

enum class RespostaSimNaoCancela { Sim, Nao, Cancela };

// What the large message dialog (TF_Mensagem7) is asked to show and ask.
struct PedidoMensagem {
    QString texto;                 // the main red text
    QString textoSecundario;       // the second text below; hidden when empty
    bool mostraCancelar = false;   // "&Cancelar" beside "&OK"
    bool pedePorta = false;        // the printer-port list
    bool pedeSequencia = false;    // the sequence-number edit
    bool manutencao = false;       // label options (pieces and bands) of the ear-tag maintenance
    bool aposPesagem = false;      // opened by the after-weighing classification
    int fechaAposMs = 0;           // closes itself as OK after this time (0: waits for the user)
    bool tocaSom = true;
};

// The answer of TF_Mensagem7: confirmed or not, and what the operator chose.
struct RespostaMensagem {
    bool confirmado = false;
    QString porta;
    qint64 sequencia = 0;
    QVector<int> pecas;     // 1 "Traseiro", 2 "Ponta De Agulha", 3 "Dianteiro"
    QStringList bandas;     // "A", "B"
};

// A row the database refused while a grid's changes were applied.
enum class TipoAtualizacao { Alteracao, Inclusao, Exclusao };
enum class AcaoReconciliacao { Pular, Cancelar, Corrigir, Atualizar, Juntar, Abortar };

struct CampoReconciliacao {
    QString nome;
    // An invalid QVariant means "unassigned" (shown as "<Inalterado>"); a null one is SQL NULL.
    QVariant novo;
    QVariant antigo;
    QVariant atual;
};

struct ErroReconciliacao {
    QString conjunto;        // the data set's name, for the caption
    TipoAtualizacao tipo = TipoAtualizacao::Alteracao;
    QString mensagem;
    QString contexto;
    QVector<CampoReconciliacao> campos;
};

struct RespostaReconciliacao {
    AcaoReconciliacao acao = AcaoReconciliacao::Abortar;
    // With Corrigir: the texts the user typed, by field name (only the fields edited).
    QVector<QPair<QString, QString>> corrigidos;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A warning box with a single OK button.
    virtual void aviso(const QString& texto, const QString& titulo = {}) = 0;
    // An error box (the platform's standard error message).
    virtual void erro(const QString& texto, const QString& titulo = {}) = 0;
    // An information box.
    virtual void informacao(const QString& texto, const QString& titulo = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool pergunta(const QString& texto, const QString& titulo = {}) = 0;
    // A Yes/No/Cancel question.
    virtual RespostaSimNaoCancela perguntaComCancelar(const QString& texto,
                                                      const QString& titulo = {}) = 0;

    // TF_Aviso with OK: the large red warning, text trimmed, optional error sound.
    virtual void MostraAviso(const QString& texto, int tamanhoFonte, bool tocaSom) = 0;
    // TF_Aviso with Yes/No; true for Yes.
    virtual bool perguntaAviso(const QString& texto, int tamanhoFonte, bool tocaSom) = 0;

    // TF_Mensagem7.
    virtual RespostaMensagem mensagem(const PedidoMensagem& pedido) = 0;

    // TF_VerificaSenha: the user name proven against the database, or nothing when cancelled.
    virtual std::optional<QString> verificaSenha() = 0;

    // TReconcileErrorForm: what to do with a refused row.
    virtual RespostaReconciliacao TrataErroAtualizacao(const ErroReconciliacao& erro) = 0;
};

// The dialogs in force for the module: the real ones (the windows layer registers them) unless a
// test put its own in place. Without either, questions are answered "no" and messages logged.
Dialogs& dialogos();
// Puts another implementation in place; nullptr restores the real dialogs. Not owned.
void defineDialogos(Dialogs* outros);
// Registers the real dialogs (once, by the windows layer). Not owned.
void defineDialogosReais(Dialogs* reais);

// Runs a step of a window's button or key; a failure reaches the operator as an error message
// instead of leaving the event handler.
void executaMostrandoErro(const std::function<void()>& passo);

// How long the slaughter-line screens leave the large message on screen.
constexpr int kMensagemAutoFechaMs = 2800;
