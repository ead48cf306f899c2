/*
 * Base of list windows over one master table. A ConjuntoEditavel (Main_CDS) is the model of a
 * read-only, single-row Main_Grid, and the grid's current row is pushed into the data set. The
 * data set's open, save, delete and state signals keep the toolbar and menu enabled state in step
 * through AtualizaBotoes. On every programmatic show the window finds the filter once, paints
 * itself, reads the user's permissions, opens the data, selects the current row and refreshes the
 * buttons. Only B_Print and B_Sair get click handlers here.
 */
#include "framework/tcf_entry_grid7.h"

#include "framework/conjunto_editavel.h"
#include "module/dialogs.h"
#include "framework/estilo_grade.h"
#include "framework/imprime_grade.h"
#include "framework/tcf_single_form7.h"
#include "module/consulta.h"
#include "module/erro_banco.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TCF_EntryGrid7::TCF_EntryGrid7(QWidget* parent) : TCF_Global_Form7(parent) {
    QStyle* s = style();
    B_Novo = adicionaBotao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Cria um novo registro"), s->standardIcon(QStyle::SP_FileIcon));
    B_Altera = adicionaBotao(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"),
                             s->standardIcon(QStyle::SP_FileDialogDetailedView));
    // btnIgnorado is built and then hidden at once; AtualizaBotoes never touches it.
    btnIgnorado = adicionaBotao(QStringLiteral("btnIgnorado"), QStringLiteral("&Ignorado"),
                                QStringLiteral("Exclui o registro corrente"),
                                s->standardIcon(QStyle::SP_DialogNoButton));
    B_Exclui = adicionaBotao(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"),
                             s->standardIcon(QStyle::SP_TrashIcon));
    B_Localiza = adicionaBotao(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                               QStringLiteral("Localiza um registro"),
                               s->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Print = adicionaBotao(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"),
                            s->standardIcon(QStyle::SP_DialogSaveButton));
    B_Sair = adicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"), s->standardIcon(QStyle::SP_DialogCloseButton));
    mostraBotao(btnIgnorado, false);

    // The data set is a child of the window, so it lives exactly as long as the window.
    Main_CDS = new ConjuntoEditavel(QStringLiteral("Main_CDS"), this);
    Main_Grid = new QTableView(Corpo);
    Main_Grid->setObjectName(QStringLiteral("Main_Grid"));
    Main_Grid->setModel(Main_CDS);
    Main_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Main_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Main_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Main_Grid->horizontalHeader()->setHighlightSections(false);
    aplicaEstiloGrade(Main_Grid);
    layoutCorpo()->addWidget(Main_Grid, 1);
    // Grid navigation moves the data set's current row. An invalid index, as when the selection is
    // cleared, is ignored. A data-set error is shown as a warning rather than thrown out of the
    // signal handler.
    connect(Main_Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (!atual.isValid())
                    return;
                try {
                    Main_CDS->defineLinhaAtual(atual.row());
                } catch (const ErroVelta& e) {
                    dialogos().aviso(e.mensagem());
                }
            });
    // Any of these four data-set signals recomputes the enabled state of the buttons and their
    // menu items.
    for (auto sinal : {&ConjuntoEditavel::abriu, &ConjuntoEditavel::gravou, &ConjuntoEditavel::excluiu,
                       &ConjuntoEditavel::mudouEstado})
        connect(Main_CDS, sinal, this, &TCF_EntryGrid7::AtualizaBotoes);

    // The preview prints the rows of Main_CDS under the window's title, with this window as
    // parent.
    connect(B_Print, &QToolButton::clicked, this,
            [this] { ImprimeGrade::visualiza(*Main_CDS, windowTitle(), this); });
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Novo1 = adicionaItem(Main_PopupMenu, QStringLiteral("&Novo"), Qt::Key_Insert, [this] { B_Novo->click(); });
    Altera1 = adicionaItem(Main_PopupMenu, QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return),
                           [this] { B_Altera->click(); });
    Exclui1 = adicionaItem(Main_PopupMenu, QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                           [this] { B_Exclui->click(); });
    // Localizar1 and LimparFiltro1 start hidden with empty handlers; LocalizaFiltro passes them to
    // ligaFiltro with this window.
    Localizar1 = adicionaItem(Main_PopupMenu, QStringLiteral("Localizar"), Qt::Key_F9, [] {});
    LimparFiltro1 = adicionaItem(Main_PopupMenu, QStringLiteral("Limpar Filtro"), Qt::Key_F10, [] {});
    Imprime1 = adicionaItem(Main_PopupMenu, QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                            [this] { B_Print->click(); });
    Sair1 = adicionaItem(Main_PopupMenu, QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                         [this] { B_Sair->click(); });
    Localizar1->setVisible(false);
    LimparFiltro1->setVisible(false);
    menuContexto = Main_PopupMenu;
    resize(800, 500);
}

// The destructor body runs before child objects are deleted, so the data set is still alive when
// it is closed.
TCF_EntryGrid7::~TCF_EntryGrid7() {
    Main_CDS->fecha();
}

// The flag is set before ligaFiltro runs, so the filter lookup happens on the first show only,
// whatever ligaFiltro returns.
bool TCF_EntryGrid7::LocalizaFiltro() {
    filtroProcurado_ = true;
    return ligaFiltro(this, Localizar1, LimparFiltro1);
}

// coalesce turns a null from any of the three functions into 0. Only exactly 1 denies the
// operation: 0, null and 2 all leave it allowed.
void TCF_EntryGrid7::LePermissoes() {
    Consulta c(QStringLiteral(
        "SELECT coalesce(velta.pkg_velta__get_no_insert(), 0) AS no_insert, "
        "coalesce(velta.pkg_velta__get_no_update(), 0) AS no_update, "
        "coalesce(velta.pkg_velta__get_no_delete(), 0) AS no_delete"));
    c.abrePrimeira();
    NO_Insert = c.inteiro(QStringLiteral("no_insert")) == 1;
    NO_Update = c.inteiro(QStringLiteral("no_update")) == 1;
    NO_Delete = c.inteiro(QStringLiteral("no_delete")) == 1;
}

// B_Novo depends only on NO_Insert, even when the set is closed or empty. The other buttons need
// an open, non-empty data set, and B_Exclui also needs NO_Delete clear.
void TCF_EntryGrid7::AtualizaBotoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistro = Main_CDS->ativo() && !Main_CDS->vazio();
    // Buttons a subclass has hidden keep whatever enabled state they had. Their menu items still
    // copy that state below.
    if (B_Altera->isVisibleTo(this))
        B_Altera->setEnabled(temRegistro);
    if (B_Exclui->isVisibleTo(this))
        B_Exclui->setEnabled(temRegistro && !NO_Delete);
    if (B_Print->isVisibleTo(this))
        B_Print->setEnabled(temRegistro);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

// The permissions are read, and the data set opened, on every programmatic show, not just the
// first.
void TCF_EntryGrid7::showEvent(QShowEvent* e) {
    TCF_Global_Form7::showEvent(e);
    if (!filtroProcurado_)
        LocalizaFiltro();
    // Painted first, then the data: the user sees the window while the query runs.
    QApplication::processEvents();
    // Both error kinds leave the window open without its data, after an error dialog. The steps
    // after the try still run.
    try {
        LePermissoes();
        Main_CDS->abre();
    } catch (const ErroBanco& erro) {
        // The window stays without its data; the user is told why.
        dialogos().erro(erro.mensagem());
    } catch (const ErroVelta& erro) {
        dialogos().erro(erro.mensagem());
    }
    // Setting the grid's index emits currentRowChanged, which pushes the same row back into the
    // data set.
    if (!Main_CDS->vazio())
        Main_Grid->setCurrentIndex(Main_CDS->index(Main_CDS->linhaAtual(), 0));
    // This runs even after a failed open, so the buttons reflect the empty or closed set.
    AtualizaBotoes();
}
