/*
 * Two dialogs that send GRF label files to a printer. TF_ImpressaoGRF7 shows the packages held by
 * logica_ as a checkable grid, plus the layouts they use. Before each action it copies the ticks
 * back into logica_, and it asks logica_ for the port and files to send. TF_ImpressaoGRF7_Enviar
 * lets the operator tick those files, sends them through envio_, and shows the log and each file's
 * status. In both dialogs the grids are only views: they are rebuilt from the logic object after
 * each change, and the actions work on the logic's lists.
 */
#include "devices/tf_impressao_grf.h"

#include "devices/tf_impressora.h"
#include "module/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Builds a read-only table with whole-row selection. Check boxes can still be toggled, since
// user-checkable items do not depend on edit triggers.
QTableWidget* grade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A check-box-only cell for column 0; lePacotes and leMarcas read its state back.
QTableWidgetItem* marca(bool marcado) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return item;
}

// A text cell without the editable flag.
QTableWidgetItem* texto(const QString& t) {
    auto* item = new QTableWidgetItem(t);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// Builds the buttons, the packages tab with its selection buttons, and the layouts tab. Data is
// loaded later, on first show.
TF_ImpressaoGRF7::TF_ImpressaoGRF7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Impressão Etiquetas GRF"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    btnArquivos_ = new QPushButton(QStringLiteral("&Arquivos"), this);
    auto* porta = new QPushButton(QStringLiteral("&Porta"), this);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnArquivos_);
    botoes->addWidget(porta);
    botoes->addStretch();
    botoes->addWidget(sair);
    layout->addLayout(botoes);

    paginas_ = new QTabWidget(this);
    auto* pacotes = new QWidget;
    auto* p = new QVBoxLayout(pacotes);
    gridPacotes_ = grade(
        pacotes, {QString(), QStringLiteral("Código Pacote"), QStringLiteral("Descrição Pacote")});
    p->addWidget(gridPacotes_);
    auto* selecao = new QHBoxLayout;
    auto* inverte = new QPushButton(QStringLiteral("&Inverter Seleção"), pacotes);
    auto* limpa = new QPushButton(QStringLiteral("&Limpar Seleção"), pacotes);
    auto* todos = new QPushButton(QStringLiteral("Selecionar &Todos"), pacotes);
    selecao->addWidget(inverte);
    selecao->addWidget(limpa);
    selecao->addWidget(todos);
    selecao->addStretch();
    p->addLayout(selecao);
    paginas_->addTab(pacotes, QStringLiteral("Pacotes"));
    gridLayouts_ = grade(this, {QStringLiteral("Código"), QStringLiteral("Descrição")});
    paginas_->addTab(gridLayouts_, QStringLiteral("Layouts Utilizados"));
    layout->addWidget(paginas_);

    connect(btnArquivos_, &QPushButton::clicked, this, &TF_ImpressaoGRF7::B_ArquivosClick);
    connect(porta, &QPushButton::clicked, this, &TF_ImpressaoGRF7::B_PortaClick);
    connect(sair, &QPushButton::clicked, this, &TF_ImpressaoGRF7::B_SairClick);
    // Inverting needs the current ticks, so the grid is read into logica_ before the logic flips
    // them. Clearing and selecting all overwrite every mark, so they skip the read.
    connect(inverte, &QPushButton::clicked, this, [this] {
        lePacotes();
        logica_.inverteSelecao();
        mostraPacotes();
    });
    connect(limpa, &QPushButton::clicked, this, [this] {
        logica_.marcaTodos(false);
        mostraPacotes();
    });
    connect(todos, &QPushButton::clicked, this, [this] {
        logica_.marcaTodos(true);
        mostraPacotes();
    });
}

// Packages and layouts load only on the first show, so showing the dialog again keeps the
// operator's ticks.
void TF_ImpressaoGRF7::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (carregado_)
        return;
    carregado_ = true;
    // The flag is set before loading, so a failed load is not retried on the next show.
    executaMostrandoErro([this] { logica_.carrega(); });
    mostraPacotes();
    gridLayouts_->setRowCount(0);
    for (const LayoutGRF& l : logica_.layouts()) {
        const int r = gridLayouts_->rowCount();
        gridLayouts_->insertRow(r);
        gridLayouts_->setItem(r, 0, texto(QString::number(l.id)));
        gridLayouts_->setItem(r, 1, texto(l.descricao));
    }
    paginas_->setCurrentIndex(0);
    gridPacotes_->setFocus();
}

// Rebuilds the grid from logica_ with row r holding package r; lePacotes depends on that order.
void TF_ImpressaoGRF7::mostraPacotes() {
    gridPacotes_->setRowCount(0);
    for (const PacoteGRF& p : logica_.pacotes()) {
        const int r = gridPacotes_->rowCount();
        gridPacotes_->insertRow(r);
        gridPacotes_->setItem(r, 0, marca(p.marcado));
        gridPacotes_->setItem(r, 1, texto(QString::number(p.id)));
        gridPacotes_->setItem(r, 2, texto(p.descricao));
    }
    gridPacotes_->resizeColumnToContents(0);
    // The Arquivos button is enabled or disabled as logica_ decides for the current selection.
    btnArquivos_->setEnabled(logica_.podeEnviarArquivos());
}

// Both the row count and the package count bound the loop, so a grid out of step with the list
// never indexes past either.
void TF_ImpressaoGRF7::lePacotes() {
    for (int r = 0; r < gridPacotes_->rowCount() && r < logica_.pacotes().size(); ++r)
        logica_.pacotes()[r].marcado = gridPacotes_->item(r, 0)->checkState() == Qt::Checked;
}

// When arquivos yields nothing, no send dialog opens.
void TF_ImpressaoGRF7::B_ArquivosClick() {
    lePacotes();
    std::optional<ImpressaoGRF::Envio> envio;
    executaMostrandoErro([&] { envio = logica_.arquivos(); });
    if (!envio)
        return;
    // The send dialog receives the port and its own copy of the file list and runs modally.
    TF_ImpressaoGRF7_Enviar enviar(envio->porta, envio->arquivos, this);
    enviar.exec();
}

void TF_ImpressaoGRF7::B_PortaClick() {
    TF_PortaImpressao7 porta(this);
    porta.exec();
}

// The dialog closes with accept after logica_.sair runs.
void TF_ImpressaoGRF7::B_SairClick() {
    executaMostrandoErro([this] { logica_.sair(); });
    accept();
}

// The file list is moved into envio_, which from then on holds the state shown in grid_.
TF_ImpressaoGRF7_Enviar::TF_ImpressaoGRF7_Enviar(const QString& sPorta, QList<ArquivoGRF> arquivos,
                                                 QWidget* parent)
    : QDialog(parent), envio_(sPorta, std::move(arquivos)) {
    setWindowTitle(QStringLiteral("Selecionar Arquivos"));
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);
    grid_ = grade(this, {QString(), QStringLiteral("Arquivo GRF"), QStringLiteral("ID"),
                         QStringLiteral("Pacote"), QStringLiteral("Status")});
    layout->addWidget(grid_, 3);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    layout->addWidget(log_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnEnviar_ = new QPushButton(QStringLiteral("&Enviar"), this);
    botoes->addWidget(btnEnviar_);
    layout->addLayout(botoes);
    connect(btnEnviar_, &QPushButton::clicked, this, &TF_ImpressaoGRF7_Enviar::B_EnviarClick);
    mostraArquivos();
}

void TF_ImpressaoGRF7_Enviar::mostraArquivos() {
    grid_->setRowCount(0);
    for (const ArquivoGRF& a : envio_.arquivos()) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(r, 0, marca(a.selecionado));
        grid_->setItem(r, 1, texto(a.nomeArquivo));
        grid_->setItem(r, 2, texto(QString::number(a.id)));
        grid_->setItem(r, 3, texto(a.descricaoPacote));
        // The status is shown trimmed.
        grid_->setItem(r, 4, texto(a.status.trimmed()));
    }
    grid_->resizeColumnToContents(0);
    grid_->resizeColumnToContents(1);
}

void TF_ImpressaoGRF7_Enviar::leMarcas() {
    for (int r = 0; r < grid_->rowCount() && r < envio_.arquivos().size(); ++r)
        envio_.arquivos()[r].selecionado = grid_->item(r, 0)->checkState() == Qt::Checked;
}

// Ticks are read into envio_ before sending. Afterwards the log is listed and the grid rebuilt, so
// each file's new status shows.
void TF_ImpressaoGRF7_Enviar::B_EnviarClick() {
    leMarcas();
    log_->clear();
    executaMostrandoErro([this] { envio_.envia(); });
    for (const QString& linha : envio_.log())
        log_->appendPlainText(linha);
    mostraArquivos();
}
