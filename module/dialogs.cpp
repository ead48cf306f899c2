#include "module/dialogs.h"

#include "module/erro_banco.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logDialogos, "velta.dialogos")

namespace {
// Stands in when no window layer registered its dialogs (a process without screens): what the
// operator would have been told goes to the log, and every question is declined.
class DialogsSemTela : public Dialogs {
public:
    void aviso(const QString& texto, const QString&) override { registra(texto); }
    void erro(const QString& texto, const QString&) override { registra(texto); }
    void informacao(const QString& texto, const QString&) override { registra(texto); }
    bool pergunta(const QString& texto, const QString&) override {
        registra(texto);
        return false;
    }
    RespostaSimNaoCancela perguntaComCancelar(const QString& texto, const QString&) override {
        registra(texto);
        return RespostaSimNaoCancela::Cancela;
    }
    void MostraAviso(const QString& texto, int, bool) override { registra(texto); }
    bool perguntaAviso(const QString& texto, int, bool) override {
        registra(texto);
        return false;
    }
    RespostaMensagem mensagem(const PedidoMensagem& pedido) override {
        registra(pedido.texto);
        return {};
    }
    std::optional<QString> verificaSenha() override { return std::nullopt; }
    RespostaReconciliacao TrataErroAtualizacao(const ErroReconciliacao& erro) override {
        registra(erro.mensagem);
        return {};
    }

private:
    static void registra(const QString& texto) { qCWarning(logDialogos).noquote() << texto; }
};

Dialogs* emUso = nullptr;
Dialogs* reais = nullptr;
}  // namespace

Dialogs& dialogos() {
    static DialogsSemTela semTela;
    if (emUso)
        return *emUso;
    return reais ? *reais : semTela;
}

void defineDialogos(Dialogs* outros) {
    emUso = outros;
}

void defineDialogosReais(Dialogs* dialogs) {
    reais = dialogs;
}

void executaMostrandoErro(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    } catch (const ErroVelta& e) {
        dialogos().erro(e.mensagem());
    } catch (const std::exception& e) {
        dialogos().erro(QString::fromLocal8Bit(e.what()));
    }
}
