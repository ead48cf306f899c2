#include "reports/tcf_print_form7.h"

#include "framework/dialogs.h"
#include "module/erro_banco.h"
#include "reports/documento_relatorio.h"
#include "reports/montador_relatorio.h"
#include "reports/pintor_relatorio.h"
#include "reports/tcf_preview7.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);

    visualiza_ = new QPushButton(QStringLiteral("&Visualiza"), this);
    visualiza_->setObjectName(QStringLiteral("B_Visualiza"));
    visualiza_->setToolTip(QStringLiteral("Exibir o relatório em vídeo"));
    imprime_ = new QPushButton(QStringLiteral("&Imprime"), this);
    imprime_->setObjectName(QStringLiteral("B_Imprime"));
    imprime_->setToolTip(QStringLiteral("Imprimir o relatório"));
    sair_ = new QPushButton(QStringLiteral("&Sair"), this);
    sair_->setObjectName(QStringLiteral("B_Sair"));
    sair_->setToolTip(QStringLiteral("Fechar a janela"));
    // Enter in a filter moves on; it never fires a report by accident.
    for (QPushButton* b : {visualiza_, imprime_, sair_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(visualiza_, &QPushButton::clicked, this, [this] { clicaBotao(visualiza_); });
    connect(imprime_, &QPushButton::clicked, this, [this] { clicaBotao(imprime_); });
    connect(sair_, &QPushButton::clicked, this, &QWidget::close);

    // Print_PopupMenu: the shortcuts pass through the same guard as the buttons.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Print_PopupMenu"));
    const auto item = [this](const QString& texto, const QKeySequence& tecla, const std::function<void()>& f) {
        QAction* a = menu_->addAction(texto);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, f);
    };
    item(QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] { clicaBotao(visualiza_); });
    item(QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { clicaBotao(imprime_); });
    item(QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { close(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menu_->popup(mapToGlobal(p)); });

    filtros_ = new QVBoxLayout;
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(visualiza_);
    botoes->addWidget(imprime_);
    botoes->addWidget(sair_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros_);
    layout->addStretch();
    layout->addLayout(botoes);
}

TCF_Print_Form7::~TCF_Print_Form7() = default;

void TCF_Print_Form7::clicaBotao(QPushButton* botao) {
    // The filter being typed is committed (its exit handler runs) before the run.
    if (QWidget* foco = focusWidget())
        foco->clearFocus();
    if (botaoClicado_)
        return;
    botaoClicado_ = true;
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{botaoClicado_};
    try {
        executaRelatorio(botao);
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
    progresso.setMinimumDuration(500);
    progresso.setWindowModality(Qt::WindowModal);
    MontadorRelatorio montador([&progresso](int pagina) {
        progresso.setLabelText(QStringLiteral("Montando página %1...").arg(pagina));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    return montador.monta(relatorio);
}

void TCF_Print_Form7::Preview(const Relatorio& relatorio) {
    TCF_Preview7 previa(this);
    previa.Execute(monta(relatorio));
}

void TCF_Print_Form7::Imprime(const Relatorio& relatorio) {
    DocumentoRelatorio doc = monta(relatorio);
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, this);
    dialogo.setMinMax(1, doc.paginas.size());
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    int de = 0, ate = 0;
    if (impressora.printRange() == QPrinter::PageRange) {
        de = impressora.fromPage();
        ate = impressora.toPage();
    }
    imprimeDocumento(doc, impressora, de, ate);
}
