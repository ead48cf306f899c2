/*
 * Provides the module's real operator dialogs. Each method opens a Qt message box or one of the
 * framework's own forms, parented to the active window, runs it modally and turns the button
 * pressed into the answer type the caller expects. One instance is handed to defineDialogosReais
 * while this file's namespace-scope constants are initialised, so no caller has to create it.
 */
#include "module/dialogs.h"

#include "framework/tf_aviso.h"
#include "framework/tf_mensagem7.h"
#include "framework/tf_verifica_senha.h"
#include "framework/treconcile_error_form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
// May return nullptr when no window of the application is active; the boxes then open without a
// parent.
QWidget* janelaAtiva() {
    return QApplication::activeWindow();
}

class DialogsReais : public Dialogs {
public:
    void aviso(const QString& texto, const QString& titulo) override {
        // An empty title falls back to a fixed caption for each kind of box, here and in the
        // methods below.
        QMessageBox::warning(janelaAtiva(), titulo.isEmpty() ? QStringLiteral("Aviso") : titulo,
                             texto, QMessageBox::Ok);
    }

    void erro(const QString& texto, const QString& titulo) override {
        QMessageBox::critical(janelaAtiva(), titulo.isEmpty() ? QStringLiteral("Erro") : titulo,
                              texto, QMessageBox::Ok);
    }

    void informacao(const QString& texto, const QString& titulo) override {
        QMessageBox::information(janelaAtiva(),
                                 titulo.isEmpty() ? QStringLiteral("Informação") : titulo, texto,
                                 QMessageBox::Ok);
    }

    // No is the default button, so pressing Enter right away answers false; only Yes returns true.
    bool pergunta(const QString& texto, const QString& titulo) override {
        return QMessageBox::question(janelaAtiva(),
                                     titulo.isEmpty() ? QStringLiteral("Confirmação") : titulo,
                                     texto, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }

    RespostaSimNaoCancela perguntaComCancelar(const QString& texto, const QString& titulo) override {
        const auto r = QMessageBox::question(
            janelaAtiva(), titulo.isEmpty() ? QStringLiteral("Confirmação") : titulo, texto,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Yes is the default here. Any result other than Yes or No, such as Cancel or closing the
        // box, counts as Cancela.
        if (r == QMessageBox::Yes)
            return RespostaSimNaoCancela::Sim;
        if (r == QMessageBox::No)
            return RespostaSimNaoCancela::Nao;
        return RespostaSimNaoCancela::Cancela;
    }

    void MostraAviso(const QString& texto, int tamanhoFonte, bool tocaSom) override {
        ::MostraAviso(texto, tamanhoFonte, tocaSom);
    }

    bool perguntaAviso(const QString& texto, int tamanhoFonte, bool tocaSom) override {
        TF_Aviso aviso(janelaAtiva());
        aviso.prepara(texto, tamanhoFonte, tocaSom);
        // With the OK button hidden, only the form's other answers remain; the result is true only
        // for kSim.
        aviso.btnOk->hide();
        aviso.exec();
        return aviso.resposta == TF_Aviso::kSim;
    }

    RespostaMensagem mensagem(const PedidoMensagem& pedido) override {
        TF_Mensagem7 dialogo(janelaAtiva());
        dialogo.aplica(pedido);
        dialogo.exec();
        return dialogo.resposta();
    }

    std::optional<QString> verificaSenha() override {
        TF_VerificaSenha dialogo(janelaAtiva());
        dialogo.exec();
        // nullopt when the form reports no connection; otherwise the user name typed in the form.
        if (!dialogo.Conectou())
            return std::nullopt;
        return dialogo.Usuario->text();
    }

    RespostaReconciliacao TrataErroAtualizacao(const ErroReconciliacao& erro) override {
        TReconcileErrorForm dialogo(erro, janelaAtiva());
        dialogo.exec();
        return dialogo.resposta();
    }
};

const bool registrados = [] {
    // Static storage keeps the instance alive for the whole run, so the registered pointer stays
    // valid.
    static DialogsReais reais;
    defineDialogosReais(&reais);
    return true;
}();
}  // namespace
