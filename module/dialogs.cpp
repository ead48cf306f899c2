/*
 * Chooses which Dialogs implementation the module talks to and turns failures into text for the
 * operator. dialogos() prefers an implementation put in place by defineDialogos, then the
 * registered real one, then a built-in fallback that only logs. textoDaFalhaParaOperador treats
 * database errors that may come from a lost session by trying to reconnect the main connection
 * before picking the message. executaMostrandoErro sends any standard exception from a step to the
 * error dialog.
 */
#include "module/dialogs.h"

#include "module/erro_banco.h"
#include "module/restabelece_conexao.h"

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
    // A function-local static, built on first call and never replaced, so a fallback exists even
    // before anything is registered.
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

namespace {
// A server's refusal carries its SQLSTATE; a lost session carries none, or a connection class.
bool podeSerConexaoPerdida(const ErroBanco& e) {
    const QString estado = e.sqlState();
    // Prefix match, so an empty state, "08006" or "57P01" all count as possibly lost, while
    // "23505" does not.
    return estado.isEmpty() || estado.startsWith(QLatin1String("08")) || estado.startsWith(QLatin1String("57P"));
}
}  // namespace

QString textoDaFalhaParaOperador(const std::exception& falha, bool* conexaoPerdida) {
    // Reset first so the flag reads false on every path that does not reach the reconnect branch.
    if (conexaoPerdida)
        *conexaoPerdida = false;
    if (const auto* banco = dynamic_cast<const ErroBanco*>(&falha)) {
        if (podeSerConexaoPerdida(*banco)) {
            QString texto;
            try {
                // When reconnecting returns false, texto stays empty and the server's own message
                // is returned below; an exception while reconnecting yields the no-connection text
                // instead.
                if (RestabeleceConexaoPrincipal())
                    texto = QStringLiteral("A conexão com o banco de dados foi perdida e restabelecida. "
                                           "Repita a operação.");
            } catch (const std::exception&) {
                texto = QStringLiteral("Sem conexão com o banco de dados! Verifique a rede e o servidor e "
                                       "repita a operação.");
            }
            if (!texto.isEmpty()) {
                if (conexaoPerdida)
                    *conexaoPerdida = true;
                return texto;
            }
        }
        return banco->mensagem();
    }
    if (const auto* velta = dynamic_cast<const ErroVelta*>(&falha))
        return velta->mensagem();
    // Any other exception's what() text is decoded with the local 8-bit encoding.
    return QString::fromLocal8Bit(falha.what());
}

void executaMostrandoErro(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        dialogos().erro(textoDaFalhaParaOperador(e));
    }
}
