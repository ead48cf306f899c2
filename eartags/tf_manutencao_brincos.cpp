/*
 * The main list screen: a company and slaughter-date filter above the base entry grid, whose
 * dataset Main_CDS is driven by the ManutencaoBrincos held in logica_. Before the logic binds
 * parameters or searches, leFiltro copies the widgets into logica_.data and logica_.empresa, both
 * from the filter's OnParam and from pesquisa. The detail button opens the records dialog for the
 * current lot, Histórico opens the history dialog, and two buttons run the logic's day-wide
 * reorganise and undo. The visibility of those two buttons comes from flags the logic sets,
 * applied by atualizaBotoesDia after an open or a search.
 */
#include "eartags/tf_manutencao_brincos.h"

#include "eartags/tf_manutencao_brinco_historico_sequencia.h"
#include "eartags/tf_manutencao_brincos_detalhe.h"
#include "framework/conjunto_editavel.h"
#include "framework/tkx_filtro.h"
#include "module/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ManutencaoBrincos::TF_ManutencaoBrincos(QWidget* parent)
    : TCF_EntryGrid7(parent), logica_(Main_CDS) {
    setObjectName(QStringLiteral("F_ManutencaoBrincos"));
    setWindowTitle(QStringLiteral("Consulta de Rastreabilidade"));

    B_Altera->setText(QStringLiteral("&Detalhe"));
    mostraBotao(B_Novo, false);
    mostraBotao(B_Exclui, false);
    mostraBotao(B_Print, false);
    QStyle* s = style();
    btnHistorico = adicionaBotao(QStringLiteral("btnHistorico"), QStringLiteral("&Histórico"),
                                 QStringLiteral("Lista os Históricos de Reorganização das Sequências"),
                                 s->standardIcon(QStyle::SP_FileDialogInfoView));
    btnReorganizar = adicionaBotao(QStringLiteral("btnReorganizar"),
                                   QStringLiteral("&Reorganizar Sequência de Abate"),
                                   QStringLiteral("Reorganizar Sequência de Abate"),
                                   s->standardIcon(QStyle::SP_BrowserReload));
    btnDesfazer = adicionaBotao(QStringLiteral("btnDesfazer"), QStringLiteral("D&esfazer Reorganização Sequência"),
                                QStringLiteral("Desfaz a Reorganização da Sequência de Abate"),
                                s->standardIcon(QStyle::SP_ArrowBack));
    for (QToolButton* b : {btnReorganizar, btnDesfazer}) {
        b->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        b->setMinimumWidth(260);
    }
    // Both stay hidden until atualizaBotoesDia applies the logic's flags for the loaded day.
    mostraBotao(btnReorganizar, false);
    mostraBotao(btnDesfazer, false);

    kxFiltro = new TkxFiltro(Corpo);
    edtData = new QDateEdit(QDate::currentDate());
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    cbxEmpresa = new QComboBox;
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setMinimumWidth(320);
    kxFiltro->adiciona(cbxEmpresa, QStringLiteral("E&mpresa:"));
    kxFiltro->adiciona(edtData, QStringLiteral("Data &Abate:"));
    kxFiltro->MainTable = Main_CDS;
    kxFiltro->setHintButton(QStringLiteral("Localiza os lotes do dia (F9)"));
    // Whenever the filter asks for parameters, the widgets are read first so the logic binds what
    // the operator sees.
    kxFiltro->OnParam = [this](ConjuntoEditavel& t) {
        leFiltro();
        logica_.PassaParametroMainQry(t);
    };
    layoutCorpo()->insertWidget(0, kxFiltro);

    // Bound before the base form opens the list when the window shows.
    try {
        // empresas() may throw when no connection exists. The catch keeps the constructor from
        // failing and leaves the combo empty.
        for (const EmpresaManutencao& e : ManutencaoBrincos::empresas())
            cbxEmpresa->addItem(e.descricao, e.codigo);
    } catch (const std::exception&) {
        // Without a connection the list stays empty; the window says why when it shows.
    }
    // The date and parameters are set now so the dataset already has its parameters bound before
    // the first open.
    logica_.data = QDate::currentDate();
    logica_.PassaParametroMainQry(*Main_CDS);

    // Every field becomes read-only. Only the first four get captions, matching the four columns
    // the abriu handler leaves visible.
    Main_CDS->aposAbrir = [](ConjuntoEditavel& c) {
        const QStringList titulos = {QStringLiteral("Sequência"), QStringLiteral("Pecuarista"),
                                     QStringLiteral("Propriedade Rural"), QStringLiteral("OC")};
        for (int i = 0; i < c.campos().size(); ++i) {
            c.campo(c.campos()[i].nome).somenteLeitura = true;
            if (i < titulos.size())
                c.campo(c.campos()[i].nome).titulo = titulos[i];
        }
    };
    // Tab leaves the read-only list for the filter and the buttons instead of walking its cells.
    Main_Grid->setTabKeyNavigation(false);
    connect(Main_CDS, &ConjuntoEditavel::abriu, this, [this] {
        for (int i = 0; i < Main_CDS->columnCount(); ++i)
            Main_Grid->setColumnHidden(i, i >= 4);
        Main_Grid->resizeColumnsToContents();
    });

    connect(B_Localiza, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { pesquisa(); }); });
    // editingFinished also fires on focus loss. A search runs only after the first show and only
    // when the date really differs from the one loaded.
    connect(edtData, &QDateEdit::editingFinished, this, [this] {
        // Checking aberta_ keeps a date edit made before the first show from starting a search.
        if (aberta_ && edtData->date() != logica_.data)
            executaMostrandoErro([this] { pesquisa(); });
    });
    connect(B_Altera, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { detalhe(); }); });
    // A double-click does nothing while the detail button is disabled, so the grid obeys the same
    // rule as the button.
    connect(Main_Grid, &QTableView::doubleClicked, this, [this] {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
    connect(btnHistorico, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { historico(); }); });
    connect(btnReorganizar, &QToolButton::clicked, this, [this] {
        executaMostrandoErro([this] { logica_.reorganiza(); });
    });
    connect(btnDesfazer, &QToolButton::clicked, this, [this] {
        executaMostrandoErro([this] { logica_.desfazReorganizacao(); });
    });
    resize(900, 560);
}

TF_ManutencaoBrincos::~TF_ManutencaoBrincos() = default;

void TF_ManutencaoBrincos::showEvent(QShowEvent* e) {
    TCF_EntryGrid7::showEvent(e);
    // Only the first show loads data. Later shows, such as returning from a child dialog, keep the
    // current filter and rows.
    if (aberta_)
        return;
    aberta_ = true;
    executaMostrandoErro([this] {
        logica_.abre(QDate::currentDate());
        edtData->setDate(logica_.data);
        // A null empresa, or a code missing from the combo (findData gives -1), leaves the combo
        // with no selection.
        const int i = logica_.empresa.isNull() ? -1 : cbxEmpresa->findData(logica_.empresa.toInt());
        cbxEmpresa->setCurrentIndex(i);
        atualizaBotoesDia();
    });
}

void TF_ManutencaoBrincos::leFiltro() {
    logica_.data = edtData->date();
    const QVariant codigo = cbxEmpresa->currentData();
    // With no selection currentData is invalid, so empresa becomes a null QVariant rather than 0.
    logica_.empresa = codigo.isValid() ? QVariant(codigo.toInt()) : QVariant();
}

void TF_ManutencaoBrincos::pesquisa() {
    leFiltro();
    try {
        logica_.pesquisa();
    } catch (...) {
        // The filter shows the day whose lots are still on screen.
        edtData->setDate(logica_.data);
        cbxEmpresa->setCurrentIndex(logica_.empresa.isNull() ? -1 : cbxEmpresa->findData(logica_.empresa.toInt()));
        throw;
    }
    atualizaBotoesDia();
}

void TF_ManutencaoBrincos::atualizaBotoesDia() {
    mostraBotao(btnReorganizar, logica_.reorganizarVisivel);
    mostraBotao(btnDesfazer, logica_.desfazerVisivel);
    btnDesfazer->setEnabled(logica_.desfazerHabilitado);
    // The grid's cursor is moved to the dataset's current row; an empty list skips this to avoid
    // an invalid index.
    if (!Main_CDS->vazio())
        Main_Grid->setCurrentIndex(Main_CDS->index(Main_CDS->linhaAtual(), 0));
    AtualizaBotoes();
}

void TF_ManutencaoBrincos::detalhe() {
    // With no active or non-empty dataset there is no lot id to read, so the detail silently does
    // nothing.
    if (!Main_CDS->ativo() || Main_CDS->vazio())
        return;
    // The dialog has no parent, so it is deleted by hand on both the normal and the exception
    // path.
    auto* tela = new TF_ManutencaoBrincosDetalhe(&logica_, nullptr);
    try {
        tela->abre(Main_CDS->valor(QStringLiteral("id_lote_abate")).toInt());
        tela->exec();
    } catch (...) {
        delete tela;
        throw;
    }
    delete tela;
}

void TF_ManutencaoBrincos::historico() {
    // A null company is passed as 0. The name shown is the combo text after " - ", e.g. "12 -
    // Frigo" gives "Frigo".
    TF_ManutencaoBrincoHistoricoSequencia tela(logica_.data, logica_.empresa.isNull() ? 0 : logica_.empresa.toInt(),
                                               cbxEmpresa->currentText().section(QStringLiteral(" - "), 1), this);
    tela.exec();
}
