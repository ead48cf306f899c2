/*
 * Shows an already laid-out DocumentoRelatorio one page at a time: a toolbar with page buttons, a
 * page number field and a zoom list sits above a scroll area whose single label holds the current
 * page painted into an image. defineDocumento resets the page and the zoom, then calls desenha.
 * desenha asks dpiZoom for a resolution, sizes a white image to the page's millimetre size, paints
 * the page into it with pintaPagina and updates the field and the status line. Every page move
 * ends in vaiParaPagina, which clamps the page to the document. The event filter redraws the
 * fitting zooms when the viewer resizes and turns key presses in the page field into page and
 * scroll moves.
 */
#include "reports/tcf_preview7.h"

#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "reports/pintor_relatorio.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Page Up and Page Down scroll ten single steps of the vertical bar, which is 10 × 20 = 200 pixels
// with the step the constructor sets.
constexpr int passosPorPagina = 10;

QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica) {
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}
}  // namespace

// The order matters: dpiZoom reads index 0 as page width, 1 as whole page, 2 as the screen's
// resolution and every later entry as a percentage. eventFilter also takes indices 0 and 1 as the
// fitting zooms.
QStringList TCF_Preview7::opcoesZoom() {
    return {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
            QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

TCF_Preview7::TCF_Preview7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("CF_Preview7"));

    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setToolTip(QStringLiteral("Fechar a janela"));
    sair->setAutoDefault(false);
    auto* bImprime = new QPushButton(QStringLiteral("&Imprime"), this);
    bImprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    bImprime->setAutoDefault(false);
    auto* primeira = botao(this, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto* anterior = botao(this, QStringLiteral("<"), QStringLiteral("Página anterior"));
    auto* proxima = botao(this, QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto* ultima = botao(this, QStringLiteral(">|"), QStringLiteral("Última página"));

    pagina_edt_ = new QLineEdit(this);
    pagina_edt_->setObjectName(QStringLiteral("edtPagina"));
    pagina_edt_->setToolTip(QStringLiteral("Ir para a página ..."));
    // An empty field reads as 0 on Enter, and vaiParaPagina clamps that to page 1.
    pagina_edt_->setValidator(new QIntValidator(1, 999999, pagina_edt_));
    pagina_edt_->setAlignment(Qt::AlignCenter);
    QFont negrito = pagina_edt_->font();
    negrito.setBold(true);
    pagina_edt_->setFont(negrito);
    pagina_edt_->setMaximumWidth(80);
    // Key presses in the field reach eventFilter first, so teclaPagina can navigate while the
    // focus stays in the field.
    pagina_edt_->installEventFilter(this);

    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("cbZoom"));
    zoom_->addItems(opcoesZoom());

    auto* barra = new QHBoxLayout;
    barra->addWidget(sair);
    barra->addWidget(bImprime);
    barra->addSpacing(16);
    barra->addWidget(primeira);
    barra->addWidget(anterior);
    barra->addWidget(new QLabel(QStringLiteral("Paginação"), this));
    barra->addWidget(pagina_edt_);
    barra->addWidget(proxima);
    barra->addWidget(ultima);
    barra->addSpacing(16);
    barra->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    barra->addWidget(zoom_);
    barra->addStretch();

    // The label has no parent yet; setWidget below gives it to the scroll area.
    folha_ = new QLabel;
    folha_->setAlignment(Qt::AlignCenter);
    area_ = new QScrollArea(this);
    area_->setWidget(folha_);
    // The scroll area does not resize the label, so the label keeps the page image's size and the
    // scroll bars cover any part that overflows the view.
    area_->setWidgetResizable(false);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setBackgroundRole(QPalette::Dark);
    area_->setStyleSheet(QStringLiteral("QScrollArea { background: #808080; }"));
    // Viewport resizes reach eventFilter so the fitting zooms can follow the window.
    area_->viewport()->installEventFilter(this);
    area_->verticalScrollBar()->setSingleStep(20);
    area_->horizontalScrollBar()->setSingleStep(20);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(area_, 1);
    layout->addWidget(status_);

    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bImprime, &QPushButton::clicked, this, &TCF_Preview7::imprime);
    connect(primeira, &QToolButton::clicked, this, [this] { vaiParaPagina(1); });
    connect(anterior, &QToolButton::clicked, this, [this] { vaiParaPagina(pagina_ - 1); });
    connect(proxima, &QToolButton::clicked, this, [this] { vaiParaPagina(pagina_ + 1); });
    connect(ultima, &QToolButton::clicked, this, [this] { vaiParaPagina(totalPaginas()); });
    // Each zoom change redraws at once and gives the focus back to the page field, so the page
    // keys keep working.
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] {
        desenha();
        pagina_edt_->setFocus();
    });

    // Each shortcut is an action on the dialog itself, so it fires wherever the focus is inside
    // the window.
    const auto acao = [this](const QKeySequence& tecla, const std::function<void()>& f) {
        auto* a = new QAction(this);
        a->setShortcut(tecla);
        addAction(a);
        connect(a, &QAction::triggered, this, f);
    };
    acao(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { imprime(); });
    acao(QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        pagina_edt_->setFocus();
        pagina_edt_->selectAll();
    });
    acao(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { zoom_->setFocus(); });
}

// Each new document starts on page 1 at page-width zoom; executado_ becomes true only after the
// first draw has finished.
void TCF_Preview7::defineDocumento(DocumentoRelatorio documento) {
    doc_ = std::move(documento);
    executado_ = false;
    pagina_ = 1;
    zoom_->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Visualização - %1").arg(doc_.titulo));
    desenha();
    executado_ = true;
}

void TCF_Preview7::Execute(DocumentoRelatorio documento) {
    defineDocumento(std::move(documento));
    // The whole screen also where no window manager maximises windows (kiosk stations).
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    // The geometry is set first, then the maximised flag is added.
    setWindowState(windowState() | Qt::WindowMaximized);
    pagina_edt_->setFocus();
    exec();
}

// On an empty document pagina_ is left unchanged; otherwise 0 becomes 1, and 12 in a 10-page
// document becomes 10.
void TCF_Preview7::vaiParaPagina(int pagina) {
    if (doc_.paginas.isEmpty())
        return;
    pagina_ = std::clamp(pagina, 1, totalPaginas());
    desenha();
}

double TCF_Preview7::dpiZoom() const {
    const double tela = screen() ? screen()->logicalDotsPerInch() : 96;
    // A 24-pixel margin keeps a fitted page clear of the viewport's edges.
    const QSize vista = area_->viewport()->size() - QSize(24, 24);
    const double larguraPol = doc_.tamanho.width() / 25.4;
    const double alturaPol = doc_.tamanho.height() / 25.4;
    switch (zoom_->currentIndex()) {
    // Example: an 1024-pixel viewport leaves 1000; a 210 mm page is 8.27 in, giving about 121 dpi.
    // The 10 dpi floor keeps a tiny viewer from producing an empty image.
    case 0: return std::max(10.0, vista.width() / larguraPol);
    // Whole page uses the smaller of the width and height fits, so both dimensions fit.
    case 1: return std::max(10.0, std::min(vista.width() / larguraPol, vista.height() / alturaPol));
    case 2: return tela;
    default: {
        QString t = zoom_->currentText();
        // Drops the "%", so "75%" at 96 dpi gives 96 × 75 / 100 = 72 dpi.
        t.chop(1);
        return tela * t.toDouble() / 100.0;
    }
    }
}

void TCF_Preview7::desenha() {
    // The field is refreshed first, so it shows the page number even when there is nothing to
    // draw.
    pagina_edt_->setText(QString::number(pagina_));
    if (doc_.paginas.isEmpty()) {
        folha_->clear();
        status_->setText(QStringLiteral("Nenhuma página."));
        return;
    }
    const double dpi = dpiZoom();
    // Example: a 210 × 297 mm page at 96 dpi becomes 794 × 1123 pixels.
    const QSize tamanho(qRound(doc_.tamanho.width() / 25.4 * dpi), qRound(doc_.tamanho.height() / 25.4 * dpi));
    QImage imagem(tamanho, QImage::Format_RGB32);
    // Gives the image the chosen resolution (96 dpi is about 3780 dots per metre), so the painter
    // measures at the same scale the image was sized at.
    const int pontosPorMetro = qRound(dpi / 0.0254);
    imagem.setDotsPerMeterX(pontosPorMetro);
    imagem.setDotsPerMeterY(pontosPorMetro);
    imagem.fill(Qt::white);
    {
        // The painter lives in its own scope, so painting ends before the image becomes a pixmap.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // pintaPagina takes a 0-based page index.
        pintaPagina(p, doc_, pagina_ - 1, dpi);
    }
    folha_->setPixmap(QPixmap::fromImage(imagem));
    // The label has to be sized by hand because the scroll area does not resize it.
    folha_->resize(tamanho);
    status_->setText(QStringLiteral("Página %1 de %2").arg(pagina_).arg(totalPaginas()));
}

// Printing errors of type ErroVelta become a warning; a cancelled dialog returns quietly.
void TCF_Preview7::imprime() {
    try {
        imprimeComDialogo(doc_, this);
    } catch (const ErroVelta& e) {
        dialogos().aviso(e.mensagem());
    }
}

// An empty document returns false without opening the dialog; the range the user can pick runs
// from 1 to the page count.
bool imprimeComDialogo(const DocumentoRelatorio& documento, QWidget* pai) {
    if (documento.paginas.isEmpty())
        return false;
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    dialogo.setMinMax(1, documento.paginas.size());
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Without a chosen range, 0 is passed for both bounds; with one, the user's first and last
    // page are passed.
    const bool faixa = impressora.printRange() == QPrinter::PageRange;
    imprimeDocumento(documento, impressora, faixa ? impressora.fromPage() : 0, faixa ? impressora.toPage() : 0);
    return true;
}

// Returns true when it handled the key, so the field never sees it.
bool TCF_Preview7::teclaPagina(int tecla, Qt::KeyboardModifiers mods) {
    QScrollBar* v = area_->verticalScrollBar();
    QScrollBar* h = area_->horizontalScrollBar();
    const int passo = v->singleStep() * passosPorPagina;
    switch (tecla) {
    case Qt::Key_Return:
    // Enter jumps to the typed page.
    case Qt::Key_Enter: vaiParaPagina(pagina_edt_->text().toInt()); return true;
    case Qt::Key_PageUp:
        // At the top of a page after the first, Page Up moves to the previous page and shows its
        // bottom, so paging reads continuously across pages.
        if (v->value() == v->minimum() && pagina_ > 1) {
            vaiParaPagina(pagina_ - 1);
            v->setValue(v->maximum());
        } else {
            v->setValue(v->value() - passo);
        }
        return true;
    case Qt::Key_PageDown:
        // This mirrors Page Up: at the bottom, Page Down moves to the next page and shows its top.
        if (v->value() == v->maximum() && pagina_ < totalPaginas()) {
            vaiParaPagina(pagina_ + 1);
            v->setValue(v->minimum());
        } else {
            v->setValue(v->value() + passo);
        }
        return true;
    case Qt::Key_Home:
        // Ctrl+Home also goes to the first page; with or without Ctrl, the view scrolls to the
        // top.
        if (mods & Qt::ControlModifier)
            vaiParaPagina(1);
        v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        // Ctrl+End only changes to the last page; plain End scrolls to the bottom of the current
        // page.
        if (mods & Qt::ControlModifier)
            vaiParaPagina(totalPaginas());
        else
            v->setValue(v->maximum());
        return true;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return true;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return true;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return true;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return true;
    // Other keys go on to the line edit, which handles them normally.
    default: return false;
    }
}

bool TCF_Preview7::eventFilter(QObject* objeto, QEvent* evento) {
    // The fitting zooms follow the viewer's size.
    if (objeto == area_->viewport() && evento->type() == QEvent::Resize && zoom_->currentIndex() <= 1 &&
        !doc_.paginas.isEmpty()) {
        // The fixed zooms keep their size, so only page width and whole page redraw on a resize.
        desenha();
    }
    if (objeto == pagina_edt_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Handled keys are consumed, so the arrows and Home/End scroll the page instead of moving
        // the field's cursor.
        if (teclaPagina(k->key(), k->modifiers()))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
