/*
 * Stands in for the module's dialogs and the device dialogs in tests. The constructor registers
 * the object with both defineDialogos and defineDialogosDispositivos, and the destructor registers
 * null with both. Every call appends its text or request to a public list that the test inspects
 * afterwards. The answer is taken from the front of the matching public queue, so a test queues
 * its answers in the order the calls will happen. When a queue is empty, each method falls back to
 * a fixed answer.
 */
#pragma once

#include "devices/configuracao_porta_serial.h"
#include "devices/dialogs_dispositivos.h"
#include "module/dialogs.h"

#include <QQueue>
#include <functional>
#include <optional>

#include <QStringList>
#include <gtest/gtest.h>

// Dialogs for tests: records what the operator was told and answers from a script. A Yes/No
// question without a scripted answer fails the test; without a script the message dialog is
// confirmed, the login cancelled and a refused row aborts the apply.
class DialogosRoteirizados : public Dialogs, public DialogsDispositivos {
public:
    DialogosRoteirizados() {
        defineDialogos(this);
        defineDialogosDispositivos(this);
    }
    ~DialogosRoteirizados() override {
        defineDialogos(nullptr);
        defineDialogosDispositivos(nullptr);
    }

    void aviso(const QString& texto, const QString&) override { avisos << texto; }
    void erro(const QString& texto, const QString&) override { erros << texto; }
    void informacao(const QString& texto, const QString&) override { informacoes << texto; }

    // The text is recorded before the script is checked, so a question that had no answer still
    // appears in perguntas. In that case the answer is false.
    bool pergunta(const QString& texto, const QString&) override {
        perguntas << texto;
        if (respostasSimNao.isEmpty()) {
            ADD_FAILURE() << "pergunta sem resposta no roteiro: " << texto.toStdString();
            return false;
        }
        return respostasSimNao.dequeue();
    }

    // With an empty script the answer is Cancela, after the test has been marked failed.
    RespostaSimNaoCancela perguntaComCancelar(const QString& texto, const QString&) override {
        perguntas << texto;
        if (respostasSimNaoCancela.isEmpty()) {
            ADD_FAILURE() << "pergunta sem resposta no roteiro: " << texto.toStdString();
            return RespostaSimNaoCancela::Cancela;
        }
        return respostasSimNaoCancela.dequeue();
    }

    // The text is trimmed before it is stored, so tests can compare it without surrounding
    // whitespace.
    void MostraAviso(const QString& texto, int, bool tocaSom) override {
        avisosGrandes << texto.trimmed();
        if (tocaSom)
            ++sonsErro;
        // The callback runs after the text is recorded, so it already finds this text in
        // avisosGrandes.
        if (aoMostrarAviso)
            aoMostrarAviso();
    }

    // Goes through pergunta, so it uses up an entry of respostasSimNao and records the trimmed
    // text in perguntas. A sound request is counted before the question.
    bool perguntaAviso(const QString& texto, int, bool tocaSom) override {
        if (tocaSom)
            ++sonsErro;
        return pergunta(texto.trimmed(), {});
    }

    RespostaMensagem mensagem(const PedidoMensagem& pedido) override {
        // Every request is kept in full, including the ones that get the default answer.
        mensagens << pedido;
        if (respostasMensagem.isEmpty()) {
            RespostaMensagem r;
            r.confirmado = true;   // a message that closes itself, or OK
            return r;
        }
        return respostasMensagem.dequeue();
    }

    std::optional<QString> verificaSenha() override {
        // Every request is counted. An empty queue returns nullopt, the same as a queued nullopt,
        // so both behave as a cancelled login.
        ++loginsPedidos;
        if (usuariosLogin.isEmpty())
            return std::nullopt;
        return usuariosLogin.dequeue();
    }

    RespostaReconciliacao TrataErroAtualizacao(const ErroReconciliacao& erro) override {
        reconciliacoes << erro;
        if (respostasReconciliacao.isEmpty())
            return {};
        return respostasReconciliacao.dequeue();
    }

    QStringList avisos;
    QStringList erros;
    QStringList informacoes;
    QStringList perguntas;
    QStringList avisosGrandes;
    std::function<void()> aoMostrarAviso;  // runs inside MostraAviso (a nested event loop)
    int sonsErro = 0;
    QVector<PedidoMensagem> mensagens;
    QVector<ErroReconciliacao> reconciliacoes;
    int loginsPedidos = 0;

    QQueue<bool> respostasSimNao;
    QQueue<RespostaSimNaoCancela> respostasSimNaoCancela;
    QQueue<RespostaMensagem> respostasMensagem;
    QQueue<std::optional<QString>> usuariosLogin;
    QQueue<RespostaReconciliacao> respostasReconciliacao;

    // Devices and labels
    bool configuraPortaSerial(ConfiguracaoPortaSerial& configuracao) override {
        // Cancelled attempts are counted too. The caller's configuration is overwritten only when
        // a new one has been scripted, and it stays untouched when the dialog is cancelled.
        ++configuracoesPorta;
        if (!novaConfiguracaoPorta)
            return false;
        configuracao = *novaConfiguracaoPorta;
        return true;
    }
    int configuracoesPorta = 0;
    std::optional<ConfiguracaoPortaSerial> novaConfiguracaoPorta;  // nothing: the dialog is cancelled
};
