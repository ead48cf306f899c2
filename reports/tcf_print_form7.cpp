/*
 * Builds the base report window: three toolbar buttons, a context menu whose items click those
 * buttons, and a filter layout in the body. Both report buttons go through clicaBotao. It commits
 * the focused filter, refuses a second run while one is active, and runs the subclass's
 * executaRelatorio under RepeteSeConexaoPerdida, turning errors into warnings. The handler then
 * calls Preview or Imprime, which both lay the report out through monta with a progress dialog and
 * pass the document to the viewer or to imprimeComDialogo.
 */
#include "reports/tcf_print_form7.h"

#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/restabelece_conexao.h"
#include "reports/documento_relatorio.h"
#include "reports/montador_relatorio.h"
#include "reports/tcf_preview7.h"

#include <QApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing the window does not delete it, so its owner can keep and reuse it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    visualiza_ = adicionaBotao(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                               QStringLiteral("Exibir o relatório em vídeo"),
                               style()->standardIcon(QStyle::SP_FileDialogContentsView));
    imprime_ = adicionaBotao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                             QStringLiteral("Imprimir o relatório"),
                             style()->standardIcon(QStyle::SP_DialogSaveButton));
    sair_ = adicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                          QStringLiteral("Fechar a janela"),
                          style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(visualiza_, &QToolButton::clicked, this, [this] { clicaBotao(visualiza_); });
    connect(imprime_, &QToolButton::clicked, this, [this] { clicaBotao(imprime_); });
    // Sair closes the window directly, without the guard.
    connect(sair_, &QToolButton::clicked, this, &QWidget::close);

    // Print_PopupMenu: its items click the buttons, so the shortcuts pass through the same guard.
    menuContexto = new QMenu(this);
    menuContexto->setObjectName(QStringLiteral("Print_PopupMenu"));
    adicionaItem(menuContexto, QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_I),
                 [this] { visualiza_->click(); });
    adicionaItem(menuContexto, QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                 [this] { imprime_->click(); });
    adicionaItem(menuContexto, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                 [this] { sair_->click(); });

    // The filters come before the stretch, so they stack at the top of the body.
    filtros_ = new QVBoxLayout;
    layoutCorpo()->addLayout(filtros_);
    layoutCorpo()->addStretch();
}

TCF_Print_Form7::~TCF_Print_Form7() = default;

void TCF_Print_Form7::clicaBotao(QToolButton* botao) {
    // The filter being typed is committed (its exit handler runs) before the run.
    if (QWidget* foco = focusWidget())
        foco->clearFocus();
    // A run already in progress makes this call return at once.
    if (botaoClicado_)
        return;
    botaoClicado_ = true;
    // Libera resets the flag on every way out of the function, including exceptions.
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{botaoClicado_};
    try {
        // The lambda captures botao by reference and passes it to the handler as the sender.
        RepeteSeConexaoPerdida([&] { executaRelatorio(botao); });
    } catch (const ErroBanco& e) {
        dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
    } catch (const ErroVelta& e) {
        dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
    } catch (const std::exception& e) {
        dialogos().aviso(QString::fromUtf8(e.what()), QStringLiteral("Erro"));
    }
}

DocumentoRelatorio TCF_Print_Form7::monta(const Relatorio& relatorio) {
    // Long layouts keep the window alive and say how far they got.
    QProgressDialog progresso(QStringLiteral("Montando o relatório..."), QString(), 0, 0, this);
    progresso.setWindowTitle(windowTitle());
    // The 0..0 range makes a busy indicator; the null button text shows no cancel button, and the
    // dialog appears only after 500 ms.
    progresso.setMinimumDuration(500);
    progresso.setWindowModality(Qt::WindowModal);
    MontadorRelatorio montador([&progresso](int pagina) {
        progresso.setLabelText(QStringLiteral("Montando página %1...").arg(pagina));
        // Excluding user input lets the window repaint without letting a click start anything
        // during the layout.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    return montador.monta(relatorio);
}

void TCF_Print_Form7::Preview(const Relatorio& relatorio) {
    // The viewer lives on the stack and is destroyed once its modal exec returns.
    TCF_Preview7 previa(this);
    previa.Execute(monta(relatorio));
}

void TCF_Print_Form7::Imprime(const Relatorio& relatorio) {
    imprimeComDialogo(monta(relatorio), this);
}
