/*
 * Shows the disqualification reasons filtered by status, and edits one reason in a modal dialog.
 * The dialog holds its visibility points, its origin and destination rule grids, and its released
 * products. The list gets a reason through logica_ (novo or le) and passes it to the dialog, which
 * shares the same MotivosDesclassificacao. When the dialog closes, the list reopens with the
 * edited code selected. The dialog copies the struct into widgets in carrega and reads it back in
 * leTela and leRegras before every save. carregando_ silences change handlers while the code
 * itself fills widgets. alterado_ records unsaved edits; closing and the product buttons consult
 * it.
 */
#include "masterdata/tf_motivo_desclassificacao.h"

#include "framework/conjunto_editavel.h"
#include "framework/pesquisas_modulo.h"
#include "framework/tf_pesquisa_global7.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Both arrays are indexed by PontoVisibilidade, in the same order as
// MotivosDesclassificacao::kColunasVisibilidade.
const char* const kLegendasPontos[QuantidadePontos] = {
    "Curral", "Calha Sangria", "Cronologia", "DIF", "Classificação Final", "pH", "Câmara", "Quarteio",
    "Endereçamento"};
const char* const kNomesPontos[QuantidadePontos] = {
    "chkCurral", "chkCalhaSangria", "chkCronologia", "chkDIF", "chkClassificacaoFinal", "chkPH", "chkCamara",
    "chkQuarteio", "chkEnderecamento"};

// The origin result is chosen from NE, NR and EX, or typed.
class DelegadoResultado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The combo is editable, so any text can be entered. The grid's itemChanged handler then
    // accepts or reverts it through aceitaResultado.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(pai);
        c->setEditable(true);
        c->addItems({QStringLiteral("NE"), QStringLiteral("NR"), QStringLiteral("EX")});
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(i.data().toString());
    }
    // Stores the text trimmed and uppercased, so " nr" is written to the cell as "NR".
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
        m->setData(i, static_cast<QComboBox*>(editor)->currentText().trimmed().toUpper());
    }
};

// Starts with zero rows; preencheRegras and preencheProdutos set the row count.
QTableWidget* grade(const QString& nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, titulos.size());
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Without ItemIsEditable, the cell can only be ticked, never typed into.
QTableWidgetItem* marca(bool marcado) {
    auto* i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return i;
}

QTableWidgetItem* leitura(const QString& texto) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return i;
}

// textEdited fires only for the operator's typing, not for setText, so the handler's own setText
// does not call it again. The cursor is restored because setText moves it to the end. Text that is
// already uppercase is left alone.
void maiusculas(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t == t.toUpper())
            return;
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
}
}  // namespace

TF_MotivoDesclassificacao::TF_MotivoDesclassificacao(QWidget* parent) : TCF_EntryGrid7(parent) {
    setObjectName(QStringLiteral("F_MotivoDesclassificacao"));
    setWindowTitle(QStringLiteral("Motivo Desclassificação"));
    mostraBotao(B_Localiza, false);

    auto* status = new QGroupBox(QStringLiteral("Status"), Corpo);
    auto* linha = new QHBoxLayout(status);
    rbAtivos = new QRadioButton(QStringLiteral("Ativos"));
    rbAtivos->setObjectName(QStringLiteral("rbAtivos"));
    rbInativos = new QRadioButton(QStringLiteral("Inativos"));
    rbInativos->setObjectName(QStringLiteral("rbInativos"));
    rbAtivos->setChecked(true);
    linha->addWidget(rbAtivos);
    linha->addWidget(rbInativos);
    linha->addStretch();
    layoutCorpo()->insertWidget(0, status);
    // Because the radio buttons are exclusive, choosing Inativos also unchecks rbAtivos. This
    // single toggled connection therefore reloads for either choice.
    connect(rbAtivos, &QRadioButton::toggled, this, [this] { executaMostrandoErro([this] { abreLista(); }); });

    Main_CDS->defineSql(MotivosDesclassificacao::sqlLista());
    Main_CDS->param(QStringLiteral("ativo"), 1);
    // Titles are assigned by position and must follow the column order of the list statement.
    Main_CDS->aposAbrir = [](ConjuntoEditavel& c) {
        const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Sigla"), QStringLiteral("Descrição"),
                                     QStringLiteral("Interno"), QStringLiteral("Data Inativação"),
                                     QStringLiteral("Usuário Inativação")};
        for (int i = 0; i < titulos.size() && i < c.campos().size(); ++i)
            c.campo(c.campos()[i].nome).titulo = titulos[i];
    };
    // Columns 4 and 5, the inactivation date and user, are shown only in the inactive list.
    connect(Main_CDS, &ConjuntoEditavel::abriu, this, [this] {
        const bool inativos = rbInativos->isChecked();
        Main_Grid->setColumnHidden(4, !inativos);
        Main_Grid->setColumnHidden(5, !inativos);
        Main_Grid->resizeColumnsToContents();
    });

    connect(B_Novo, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { novo(); }); });
    connect(B_Altera, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { altera(); }); });
    connect(B_Exclui, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { exclui(); }); });
    connect(Main_Grid, &QTableView::doubleClicked, B_Altera, &QToolButton::click);
    resize(820, 520);
}

// Reopens with the chosen status. When manterSigla is given and found, column 1 (Sigla) of that
// row is selected; otherwise no row is chosen here.
void TF_MotivoDesclassificacao::abreLista(const QString& manterSigla) {
    Main_CDS->fecha();
    Main_CDS->param(QStringLiteral("ativo"), rbInativos->isChecked() ? 0 : 1);
    Main_CDS->abre();
    if (!manterSigla.isEmpty() && Main_CDS->localiza(QStringLiteral("sigla"), manterSigla))
        Main_Grid->setCurrentIndex(Main_CDS->index(Main_CDS->linhaAtual(), 1));
    AtualizaBotoes();
}

// An empty result means no row is selected; novo, altera and exclui treat it as nothing to do.
QString TF_MotivoDesclassificacao::siglaAtual() const {
    return Main_CDS->linhaAtual() < 0 ? QString() : Main_CDS->valor(QStringLiteral("sigla")).toString();
}

// The list is reloaded however the dialog ends. After a save-and-new, the dialog holds a fresh
// reason with an empty code, so no row is selected.
void TF_MotivoDesclassificacao::editaMotivo(const MotivoDesclassificacao& motivo) {
    TF_MotivoDesclassificacaoDetalhe detalhe(logica_, motivo, this);
    detalhe.exec();
    abreLista(detalhe.motivo().sigla);
}

void TF_MotivoDesclassificacao::novo() {
    if (NO_Insert)
        return;
    editaMotivo(logica_.novo());
}

void TF_MotivoDesclassificacao::altera() {
    const QString sigla = siglaAtual();
    if (!sigla.isEmpty())
        editaMotivo(logica_.le(sigla));
}

// The list reloads whether or not the delete succeeded; logica_.exclui has already shown any
// error.
void TF_MotivoDesclassificacao::exclui() {
    const QString sigla = siglaAtual();
    if (sigla.isEmpty() || NO_Delete || !dialogos().pergunta(QStringLiteral("Deseja excluir registro?")))
        return;
    logica_.exclui(sigla);
    abreLista();
}

TF_MotivoDesclassificacaoDetalhe::TF_MotivoDesclassificacaoDetalhe(MotivosDesclassificacao& logica,
                                                                   const MotivoDesclassificacao& motivo,
                                                                   QWidget* parent)
    : TCF_DetailGrid7(parent), logica_(logica) {
    setObjectName(QStringLiteral("F_MotivoDesclassificacaoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Motivo Desclassificação"));
    // Only textEdited marks a change, so carrega filling the edit with setText leaves alterado_
    // untouched.
    const auto edit = [this](const QString& nome, int tamanho) {
        auto* e = new QLineEdit(Corpo);
        e->setObjectName(nome);
        e->setMaxLength(tamanho);
        connect(e, &QLineEdit::textEdited, this, [this] { alterado_ = true; });
        return e;
    };
    edtCodigo = edit(QStringLiteral("edtCodigo"), 10);
    edtCodigo->setReadOnly(true);
    edtCodigo->setMaximumWidth(90);
    edtSigla = edit(QStringLiteral("edtSigla"), 10);
    edtSigla->setMaximumWidth(120);
    edtDescricao = edit(QStringLiteral("edtDescricao"), 100);
    edtSiglaEtiqueta = edit(QStringLiteral("edtSiglaEtiqueta"), 10);
    edtSiglaEtiqueta->setMaximumWidth(120);
    for (QLineEdit* e : {edtSigla, edtDescricao, edtSiglaEtiqueta})
        maiusculas(e);
    chkInterno = new QCheckBox(QStringLiteral("Interno"), Corpo);
    chkInterno->setObjectName(QStringLiteral("chkInterno"));
    // The operator cannot change Interno here, and leTela never reads it, so motivo_.interno keeps
    // the loaded value.
    chkInterno->setEnabled(false);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), Corpo);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    // clicked, unlike toggled, does not fire for setChecked, so loading the form does not count as
    // an edit.
    connect(chkAtivo, &QCheckBox::clicked, this, [this] { alterado_ = true; });

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Código:"), edtCodigo);
    formulario->addRow(QStringLiteral("Sigla:"), edtSigla);
    formulario->addRow(QStringLiteral("Descrição:"), edtDescricao);
    formulario->addRow(QStringLiteral("Sigla Etiqueta:"), edtSiglaEtiqueta);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkInterno);
    marcas->addWidget(chkAtivo);
    marcas->addStretch();
    formulario->addRow(QString(), marcas);

    auto* pontos = new QGroupBox(QStringLiteral("Ponto Visibilidade"), Corpo);
    auto* gradePontos = new QGridLayout(pontos);
    chkTodos = new QCheckBox(QStringLiteral("Todos"));
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    gradePontos->addWidget(chkTodos, 0, 0);
    for (int i = 0; i < QuantidadePontos; ++i) {
        chkPontos[i] = new QCheckBox(QString::fromUtf8(kLegendasPontos[i]));
        chkPontos[i]->setObjectName(QString::fromLatin1(kNomesPontos[i]));
        gradePontos->addWidget(chkPontos[i], 1 + i / 5, i % 5);
        connect(chkPontos[i], &QCheckBox::clicked, this, [this] { alterado_ = true; });
    }
    connect(chkTodos, &QCheckBox::clicked, this, [this] { clicaTodos(); });

    pgDetalhe = new QTabWidget(Corpo);
    pgDetalhe->setObjectName(QStringLiteral("pgDetalhe"));
    grdProcedencia = grade(QStringLiteral("grdProcedencia"),
                           {QStringLiteral("Desclassifica"), QStringLiteral("Prioridade"), QStringLiteral("Procedência"),
                            QStringLiteral("Resultado Desclassificação")});
    grdProcedencia->setItemDelegateForColumn(3, new DelegadoResultado(grdProcedencia));
    grdDestino = grade(QStringLiteral("grdDestino"), {QStringLiteral("Desclas. Carcaça"), QStringLiteral("Desclas. Lote"),
                                                      QStringLiteral("Destino")});
    grdProdutos = grade(QStringLiteral("grdProdutos"), {QStringLiteral("Código"), QStringLiteral("Descrição")});
    // The product grid cannot be edited; releases change only through the two buttons.
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pgDetalhe->addTab(grdProcedencia, QStringLiteral("Procedência"));
    pgDetalhe->addTab(grdDestino, QStringLiteral("Destino"));
    auto* abaProdutos = new QWidget;
    auto* colunaProdutos = new QVBoxLayout(abaProdutos);
    auto* botoes = new QHBoxLayout;
    btnIncluirProduto = new QPushButton(QStringLiteral("Incluir Produto"));
    btnIncluirProduto->setObjectName(QStringLiteral("btnIncluirProduto"));
    btnExcluirProduto = new QPushButton(QStringLiteral("Excluir Produto"));
    btnExcluirProduto->setObjectName(QStringLiteral("btnExcluirProduto"));
    botoes->addWidget(btnIncluirProduto);
    botoes->addWidget(btnExcluirProduto);
    botoes->addStretch();
    colunaProdutos->addLayout(botoes);
    colunaProdutos->addWidget(grdProdutos);
    pgDetalhe->addTab(abaProdutos, QStringLiteral("Produtos Liberados no Quarteio"));

    // Edits made while carregando_ is set are ignored. Any other edit marks alterado_. For the
    // result column, UserRole holds the last accepted value. An accepted entry is normalised and
    // becomes that value. A refused one, such as "XX" over "NE", warns and reverts to "NE".
    // carregando_ brackets the handler's own setText, which would otherwise re-enter this handler.
    connect(grdProcedencia, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (carregando_)
            return;
        alterado_ = true;
        if (item->column() != 3)
            return;
        const QString anterior = item->data(Qt::UserRole).toString();
        carregando_ = true;
        if (MotivosDesclassificacao::aceitaResultado(item->text())) {
            item->setText(item->text().trimmed().toUpper());
            item->setData(Qt::UserRole, item->text());
        } else {
            item->setText(anterior);  // the row's edit is cancelled
        }
        carregando_ = false;
    });
    connect(grdDestino, &QTableWidget::itemChanged, this, [this] {
        if (!carregando_)
            alterado_ = true;
    });
    connect(btnIncluirProduto, &QPushButton::clicked, this, [this] { executaMostrandoErro([this] { incluiProduto(); }); });
    connect(btnExcluirProduto, &QPushButton::clicked, this, [this] { executaMostrandoErro([this] { excluiProduto(); }); });

    // Removes every receiver of B_Novo's clicked, including any the base class connected, so that
    // Novo saves first and then starts a fresh reason.
    disconnect(B_Novo, &QToolButton::clicked, nullptr, nullptr);
    connect(B_Novo, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { gravaENovo(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { gravaEFecha(); }); });

    auto* topo = new QHBoxLayout;
    topo->addLayout(formulario, 1);
    layoutCorpo()->addLayout(topo);
    layoutCorpo()->addWidget(pontos);
    layoutCorpo()->addWidget(pgDetalhe, 1);
    resize(760, 600);
    // Called last, once every widget it fills exists.
    carrega(motivo);
}

void TF_MotivoDesclassificacaoDetalhe::carrega(const MotivoDesclassificacao& motivo) {
    carregando_ = true;
    motivo_ = motivo;
    edtCodigo->setText(motivo_.codigo.toString());
    edtSigla->setText(motivo_.sigla);
    edtDescricao->setText(motivo_.descricao);
    edtSiglaEtiqueta->setText(motivo_.siglaEtiqueta);
    chkInterno->setChecked(motivo_.interno);
    chkAtivo->setChecked(motivo_.ativo);
    ajustaSigla();
    for (int i = 0; i < QuantidadePontos; ++i)
        chkPontos[i]->setChecked(motivo_.visibilidade[i]);
    chkTodos->setChecked(motivo_.visibTodos());
    travaPontos();
    preencheRegras();
    preencheProdutos();
    carregando_ = false;
    alterado_ = false;
}

void TF_MotivoDesclassificacaoDetalhe::ajustaSigla() {
    // The code is typed only for a new reason; an internal reason keeps its code and text.
    edtSigla->setReadOnly(!motivo_.novo);
    // The style sheet greys the read-only code. setEnabled(false) then blocks both the code and
    // the description of an internal reason.
    edtSigla->setFocusPolicy(motivo_.novo ? Qt::StrongFocus : Qt::ClickFocus);  // Tab skips a key that cannot change
    edtSigla->setStyleSheet(motivo_.novo ? QString() : QStringLiteral("QLineEdit { background: #d4d0c8; }"));
    edtSigla->setEnabled(!motivo_.interno);
    edtDescricao->setEnabled(!motivo_.interno);
}

// The previous carregando_ is restored rather than cleared, so a call from inside carrega keeps it
// set. procedencias_ and destinos_ keep the rows as read, with their ids. leRegras builds on them,
// so a later save updates those rows instead of inserting new ones.
void TF_MotivoDesclassificacaoDetalhe::preencheRegras() {
    const bool antes = carregando_;
    carregando_ = true;
    procedencias_ = logica_.procedencias(motivo_.sigla);
    destinos_ = logica_.destinos(motivo_.sigla);
    grdProcedencia->setRowCount(procedencias_.size());
    for (int i = 0; i < procedencias_.size(); ++i) {
        const RegraDestino& r = procedencias_[i];
        grdProcedencia->setItem(i, 0, marca(r.desclassifica));
        grdProcedencia->setItem(i, 1, leitura(r.prioridade.isNull() ? QString() : r.prioridade.toString()));
        grdProcedencia->setItem(i, 2, leitura(r.descricao));
        auto* resultado = new QTableWidgetItem(r.resultado);
        resultado->setData(Qt::UserRole, r.resultado);
        grdProcedencia->setItem(i, 3, resultado);
    }
    grdDestino->setRowCount(destinos_.size());
    for (int i = 0; i < destinos_.size(); ++i) {
        grdDestino->setItem(i, 0, marca(destinos_[i].desclassifica));
        grdDestino->setItem(i, 1, marca(destinos_[i].desclassificacaoLote));
        grdDestino->setItem(i, 2, leitura(destinos_[i].descricao));
    }
    grdProcedencia->resizeColumnsToContents();
    grdDestino->resizeColumnsToContents();
    carregando_ = antes;
}

// A reason without a code has no releases, so no query is run.
void TF_MotivoDesclassificacaoDetalhe::preencheProdutos() {
    const QVector<ProdutoLiberado> produtos = motivo_.sigla.isEmpty() ? QVector<ProdutoLiberado>()
                                                                      : logica_.produtos(motivo_.sigla);
    grdProdutos->setRowCount(produtos.size());
    for (int i = 0; i < produtos.size(); ++i) {
        grdProdutos->setItem(i, 0, leitura(produtos[i].codigo));
        grdProdutos->setItem(i, 1, leitura(produtos[i].descricao));
    }
}

void TF_MotivoDesclassificacaoDetalhe::clicaTodos() {
    alterado_ = true;
    leTela();
    motivo_.marcaTodos(chkTodos->isChecked());
    for (int i = Curral; i <= Quarteio; ++i)
        chkPontos[i]->setChecked(motivo_.visibilidade[i]);
    travaPontos();
}

// Endereçamento is outside the range and always stays enabled.
void TF_MotivoDesclassificacaoDetalhe::travaPontos() {
    for (int i = Curral; i <= Quarteio; ++i)
        chkPontos[i]->setEnabled(!chkTodos->isChecked());
}

// codigo and interno are not read back; they keep the values loaded into motivo_.
void TF_MotivoDesclassificacaoDetalhe::leTela() {
    motivo_.sigla = edtSigla->text();
    motivo_.descricao = edtDescricao->text();
    motivo_.siglaEtiqueta = edtSiglaEtiqueta->text();
    motivo_.ativo = chkAtivo->isChecked();
    for (int i = 0; i < QuantidadePontos; ++i)
        motivo_.visibilidade[i] = chkPontos[i]->isChecked();
}

// Starts from the rows as read, so ids, descriptions and priorities carry over. Only the editable
// columns are overwritten, matched by row index. This relies on the grid rows keeping the order
// preencheRegras gave them.
QVector<RegraDestino> TF_MotivoDesclassificacaoDetalhe::leRegras(const QTableWidget* g, const QVector<RegraDestino>& lidas,
                                                                bool procedencia) const {
    QVector<RegraDestino> linhas = lidas;
    for (int i = 0; i < linhas.size() && i < g->rowCount(); ++i) {
        linhas[i].desclassifica = g->item(i, 0)->checkState() == Qt::Checked;
        if (procedencia)
            linhas[i].resultado = g->item(i, 3)->text();
        else
            linhas[i].desclassificacaoLote = g->item(i, 1)->checkState() == Qt::Checked;
    }
    return linhas;
}

// On Recusada the widgets are left as they are and editing goes on. Otherwise the texts are
// replaced with their normalised values, and ajustaSigla locks the code now that motivo_.novo is
// false.
MotivosDesclassificacao::Gravacao TF_MotivoDesclassificacaoDetalhe::grava() {
    leTela();
    const auto r = logica_.grava(motivo_, leRegras(grdProcedencia, procedencias_, true),
                                 leRegras(grdDestino, destinos_, false));
    if (r == MotivosDesclassificacao::Gravacao::Recusada)
        return r;
    carregando_ = true;
    edtSigla->setText(motivo_.sigla);
    edtDescricao->setText(motivo_.descricao);
    edtSiglaEtiqueta->setText(motivo_.siglaEtiqueta);
    carregando_ = false;
    ajustaSigla();
    // Saved rules are read again with their keys; rules that failed stay as the operator left them.
    alterado_ = r != MotivosDesclassificacao::Gravacao::Gravada;
    if (!alterado_)
        preencheRegras();
    return r;
}

// A new reason is always saved first, so its code exists before a product release refers to it. A
// stored reason with no edits returns true without writing.
bool TF_MotivoDesclassificacaoDetalhe::gravaPendente() {
    if (!motivo_.novo && !alterado_)
        return true;
    return grava() == MotivosDesclassificacao::Gravacao::Gravada;
}

void TF_MotivoDesclassificacaoDetalhe::gravaEFecha() {
    // The dialog closes only when both the reason and its rules were written.
    if (grava() == MotivosDesclassificacao::Gravacao::Gravada)
        accept();
}

void TF_MotivoDesclassificacaoDetalhe::gravaENovo() {
    // The next reason is loaded only after a full save; otherwise the current edits stay on
    // screen.
    if (grava() == MotivosDesclassificacao::Gravacao::Gravada)
        carrega(logica_.novo());
}

// The search receives :sigla, so it lists only products not yet released for this reason. A
// cancelled search or a null code adds nothing, and the grid is refreshed either way.
void TF_MotivoDesclassificacaoDetalhe::incluiProduto() {
    if (!gravaPendente() || !F_PesquisaGlobal7)
        return;
    QVariant codigo;
    if (F_PesquisaGlobal7->Open(MotivosDesclassificacao::sqlProdutosDisponiveis(), 1, codigo, QStringLiteral("Código"),
                                EstiloPesquisa::pgWordSearch, 3, 2, {{QStringLiteral("sigla"), motivo_.sigla}}) &&
        !codigo.isNull())
        logica_.incluiProduto(motivo_.sigla, codigo.toString());
    preencheProdutos();
}

void TF_MotivoDesclassificacaoDetalhe::excluiProduto() {
    if (!gravaPendente() || grdProdutos->rowCount() == 0)
        return;
    // With no current row, the first row is used.
    const int linha = grdProdutos->currentRow() < 0 ? 0 : grdProdutos->currentRow();
    logica_.excluiProduto(motivo_.sigla, grdProdutos->item(linha, 0)->text());
    preencheProdutos();
}

void TF_MotivoDesclassificacaoDetalhe::closeEvent(QCloseEvent* e) {
    // An accepted dialog, or one with no unsaved edits, closes without asking.
    if (result() == QDialog::Accepted || !alterado_) {
        TCF_DetailGrid7::closeEvent(e);
        return;
    }
    // Yes saves, and a save that is not fully Gravada keeps the dialog open. No discards the
    // edits. Cancel keeps the dialog open.
    switch (dialogos().perguntaComCancelar(QStringLiteral("Deseja gravar os dados alterados ?"))) {
    case RespostaSimNaoCancela::Sim:
        if (grava() != MotivosDesclassificacao::Gravacao::Gravada) {
            e->ignore();
            return;
        }
        break;
    case RespostaSimNaoCancela::Nao: break;
    case RespostaSimNaoCancela::Cancela: e->ignore(); return;
    }
    TCF_DetailGrid7::closeEvent(e);
}
