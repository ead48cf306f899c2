/*
 * Builds the shared lookup dialog and the table model behind its grid. ModeloPesquisa reads row
 * count, column names, values and the active flag from the LogicaPesquisa it points at, and stores
 * ticks back into column 0 of those rows. JanelaPesquisa owns that LogicaPesquisa and lays out the
 * toolbar, search bar, situation and selection panels and the grid. Localizar turns the bar's
 * choices into a LogicaPesquisa::pesquisa call and then resets the model. An event filter on the
 * search text and on the grid routes Enter, arrows and Space, so the keyboard works the same
 * wherever the focus is.
 */
#include "framework/janela_pesquisa.h"

#include "module/dialogs.h"
#include "framework/estilo_grade.h"
#include "module/erro_banco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ModeloPesquisa::ModeloPesquisa(LogicaPesquisa* logica, QObject* parent)
    : QAbstractTableModel(parent), logica_(logica) {}

// A full reset is used because a search or an ordering replaces all of the logic's rows at once;
// the view drops every index and asks again for the counts.
void ModeloPesquisa::recarrega() {
    beginResetModel();
    endResetModel();
}

int ModeloPesquisa::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : logica_->quantidade();
}

int ModeloPesquisa::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : logica_->nomes().size();
}

QVariant ModeloPesquisa::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= logica_->quantidade())
        return {};
    // When selection is on, column 0 holds the SEL flag and shows only a check box, never its
    // number.
    const bool sel = logica_->temSelecao() && i.column() == 0;
    if (sel) {
        if (papel == Qt::CheckStateRole)
            return marcada(i.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (papel == Qt::DisplayRole)
        return logica_->linha(i.row()).value(i.column());
    // The active column is looked up on each call; when it is not in the result the index is -1
    // and nothing is painted red.
    if (papel == Qt::ForegroundRole && pintaInativos) {
        const int ativo = logica_->indice(logica_->campoAtivo());
        if (ativo >= 0 && logica_->linha(i.row()).value(ativo).toInt() != 1)
            return QColor(Qt::red);
    }
    return {};
}

QVariant ModeloPesquisa::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    // The check column gets an empty title.
    if (logica_->temSelecao() && secao == 0)
        return QString();
    return logica_->nomes().value(secao);
}

Qt::ItemFlags ModeloPesquisa::flags(const QModelIndex& i) const {
    if (!i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (logica_->temSelecao() && i.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Only check-state changes on the selection column are taken; every other edit returns false, so
// the view keeps the old value.
bool ModeloPesquisa::setData(const QModelIndex& i, const QVariant& valor, int papel) {
    if (!i.isValid() || papel != Qt::CheckStateRole || !logica_->temSelecao() || i.column() != 0)
        return false;
    // Only Qt::Checked counts as ticked; a partial state untick the row.
    marca(i.row(), valor.toInt() == Qt::Checked);
    return true;
}

bool ModeloPesquisa::marcada(int linha) const {
    // The tick is the integer 1 in column 0 of the row itself, so a new search or ordering reloads
    // the rows from the database and earlier ticks are lost.
    return logica_->linha(linha).value(0).toInt() == 1;
}

void ModeloPesquisa::marca(int linha, bool sim) {
    // The row number is not checked, so callers must pass a row below rowCount.
    logica_->linhas()[linha][0] = sim ? 1 : 0;
    const QModelIndex i = index(linha, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

JanelaPesquisa::JanelaPesquisa(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    // The model points at the member logica, which lives exactly as long as this dialog.
    modelo = new ModeloPesquisa(&logica, this);

    auto* barra = new QToolBar(this);
    barra->setStyleSheet(QStringLiteral("QToolBar { background: white; } QToolButton { color: navy; font-weight: bold; }"));
    const auto botao = [&](const QString& nome, const QString& texto, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(barra);
        b->setObjectName(nome);
        b->setText(texto);
        b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Toolbar buttons never take focus, so the keyboard stays on the search text or the grid,
        // where the event filter handles the keys.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        return b;
    };
    B_Ok = botao(QStringLiteral("B_Ok"), QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
    B_Cancela = botao(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton);
    barra->addSeparator();
    B_Localizar = botao(QStringLiteral("B_Localizar"), QStringLiteral("&Localizar"),
                        QStyle::SP_FileDialogContentsView);
    B_Localizar->setToolTip(QStringLiteral("Localiza um registro"));
    B_Tabela = botao(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QStyle::SP_FileDialogListView);
    // A widget added to a QToolBar is shown through the action that wraps it, so hiding that
    // action is what removes the button.
    for (QAction* a : barra->actions()) {
        if (barra->widgetForAction(a) == B_Tabela)
            a->setVisible(false);
    }

    Panel_Pesquisa = new QFrame(this);
    cbCampos = new QComboBox(Panel_Pesquisa);
    cbCampos->setObjectName(QStringLiteral("cbCampos"));
    cbCampos->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbOperador = new QComboBox(Panel_Pesquisa);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    cbOperador->addItems(nomesOperadores());
    edtPesquisa = new QLineEdit(Panel_Pesquisa);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    rbMaiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel_Pesquisa);
    rbMinusculas = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel_Pesquisa);
    rbIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel_Pesquisa);
    // Upper case is the default, so searches ignore case unless the user picks Idêntico.
    rbMaiusculas->setChecked(true);
    auto* linhaPesquisa = new QHBoxLayout(Panel_Pesquisa);
    linhaPesquisa->setContentsMargins(4, 2, 4, 2);
    linhaPesquisa->addWidget(cbCampos);
    linhaPesquisa->addWidget(cbOperador);
    linhaPesquisa->addWidget(edtPesquisa, 1);
    linhaPesquisa->addWidget(rbMaiusculas);
    linhaPesquisa->addWidget(rbMinusculas);
    linhaPesquisa->addWidget(rbIdentico);

    Panel_Situacao = new QFrame(this);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), Panel_Situacao);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), Panel_Situacao);
    auto* linhaSituacao = new QHBoxLayout(Panel_Situacao);
    linhaSituacao->setContentsMargins(4, 0, 4, 0);
    linhaSituacao->addWidget(chkAtivos);
    linhaSituacao->addWidget(chkInativos);
    linhaSituacao->addStretch();
    // While this panel is hidden, situacao reports Todas and Localizar skips its check.
    Panel_Situacao->hide();
    // Ticking a situation searches at once without regraUnica, so a single match is shown rather
    // than accepted.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { Localizar(false); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { Localizar(false); });

    Panel_Selecao = new QFrame(this);
    // modo is passed on to marcaTodas: 1 ticks, 0 clears, -1 flips.
    const auto pequeno = [&](const QString& dica, QStyle::StandardPixmap icone, int modo) {
        auto* b = new QToolButton(Panel_Selecao);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(icone));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, modo] { marcaTodas(modo); });
        return b;
    };
    B_SelecionarTodos = pequeno(QStringLiteral("Selecionar Todos"), QStyle::SP_DialogYesButton, 1);
    B_DesmarcarTodos = pequeno(QStringLiteral("Desmarcar Todos"), QStyle::SP_DialogNoButton, 0);
    B_InverterSelecao = pequeno(QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload, -1);
    auto* linhaSelecao = new QHBoxLayout(Panel_Selecao);
    linhaSelecao->setContentsMargins(4, 0, 4, 0);
    linhaSelecao->addWidget(B_SelecionarTodos);
    linhaSelecao->addWidget(B_DesmarcarTodos);
    linhaSelecao->addWidget(B_InverterSelecao);
    linhaSelecao->addStretch();
    Panel_Selecao->hide();

    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(modelo);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    aplicaEstiloGrade(Grade);
    // In multiple mode the double-clicked row is ticked before accepting, so it is always part of
    // the selection.
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (multipla_ && i.isValid())
            modelo->marca(i.row(), true);
        aceita();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(barra);
    layout->addWidget(Panel_Pesquisa);
    layout->addWidget(Panel_Situacao);
    layout->addWidget(Panel_Selecao);
    layout->addWidget(Grade, 1);

    connect(B_Ok, &QToolButton::clicked, this, &JanelaPesquisa::aceita);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Localizar, &QToolButton::clicked, this, [this] { Localizar(true); });
    // Only the button follows the text; F3 and Enter in the search text still search with empty
    // text.
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { B_Localizar->setEnabled(!t.isEmpty()); });
    B_Localizar->setEnabled(false);
    edtPesquisa->installEventFilter(this);
    Grade->installEventFilter(this);
}

SituacaoPesquisa JanelaPesquisa::situacao() const {
    // Both boxes ticked or both clear count as Todas, the same as a hidden panel.
    if (Panel_Situacao->isHidden() || chkAtivos->isChecked() == chkInativos->isChecked())
        return SituacaoPesquisa::Todas;
    return chkAtivos->isChecked() ? SituacaoPesquisa::Ativos : SituacaoPesquisa::Inativos;
}

CaixaPesquisa JanelaPesquisa::caixa() const {
    return rbMaiusculas->isChecked()   ? CaixaPesquisa::Maiusculas
           : rbMinusculas->isChecked() ? CaixaPesquisa::Minusculas
                                       : CaixaPesquisa::Identico;
}

void JanelaPesquisa::prepara(const QString& sql, EstiloPesquisa estilo, int operadorDe1, int colunaDe1) {
    // prepara works on the rows logica already holds: it refills the column list, picks the
    // defaults and resets the model.
    Q_UNUSED(sql);
    const bool palavra = estilo == EstiloPesquisa::pgWordSearch;
    Panel_Pesquisa->setVisible(palavra);
    B_Localizar->setVisible(palavra);
    cbCampos->clear();
    cbCampos->addItems(logica.colunasPesquisaveis());
    // The 1-based defaults are clamped into range, e.g. colunaDe1 0 gives index 0 and 12 with five
    // columns gives 4; qMax keeps the upper bound at 0 for an empty list.
    cbCampos->setCurrentIndex(qBound(0, colunaDe1 - 1, qMax(0, cbCampos->count() - 1)));
    cbOperador->setCurrentIndex(qBound(0, operadorDe1 - 1, cbOperador->count() - 1));
    modelo->recarrega();
    // Any hidden rows are shown again, since linhaAtual skips hidden rows.
    for (int l = 0; l < modelo->rowCount(); ++l)
        Grade->setRowHidden(l, false);
    Grade->resizeColumnsToContents();
    edtPesquisa->selectAll();
    edtPesquisa->setFocus();
    // The first row becomes current, on column 1 when column 0 is the check box.
    if (!logica.nomes().isEmpty() && modelo->rowCount() > 0)
        Grade->setCurrentIndex(modelo->index(0, logica.temSelecao() ? 1 : 0));
}

void JanelaPesquisa::Localizar(bool regraUnica) {
    // With the panel shown, a search needs at least one situation ticked, since neither would
    // match no row.
    if (!Panel_Situacao->isHidden() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        dialogos().aviso(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    // The cursor is restored before the error box on the failure path and after the search
    // otherwise, so no message appears under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The combo index is cast straight to OperadorPesquisa, so nomesOperadores must list the
        // operators in the enum's order.
        logica.pesquisa(cbCampos->currentText(), static_cast<OperadorPesquisa>(cbOperador->currentIndex()),
                        caixa(), edtPesquisa->text(), situacao());
    } catch (const ErroBanco& e) {
        QApplication::restoreOverrideCursor();
        dialogos().erro(e.mensagem());
        return;
    }
    QApplication::restoreOverrideCursor();
    modelo->recarrega();
    // With regraUnica a single match is accepted at once, e.g. typing a full code and pressing
    // Enter picks that record.
    if (regraUnica && modelo->rowCount() == 1) {
        Grade->setCurrentIndex(modelo->index(0, 0));
        aceita();
        return;
    }
    if (modelo->rowCount() > 0)
        Grade->setCurrentIndex(modelo->index(0, logica.temSelecao() ? 1 : 0));
}

// Returns the current row when it is visible, otherwise the first visible row, or -1 when the grid
// is empty or every row is hidden.
int JanelaPesquisa::linhaAtual() const {
    const QModelIndex i = Grade->currentIndex();
    if (i.isValid() && !Grade->isRowHidden(i.row()))
        return i.row();
    for (int l = 0; l < modelo->rowCount(); ++l) {
        if (!Grade->isRowHidden(l))
            return l;
    }
    return -1;
}

void JanelaPesquisa::marcaTodas(int modo) {
    if (!logica.temSelecao() || modelo->rowCount() == 0)
        return;
    const QModelIndex atual = Grade->currentIndex();
    for (int l = 0; l < modelo->rowCount(); ++l)
        modelo->marca(l, modo < 0 ? !modelo->marcada(l) : modo == 1);
    Grade->setCurrentIndex(atual);
}

// Virtual, so a subclass can act before the dialog closes; here it only accepts.
void JanelaPesquisa::aceita() {
    accept();
}

bool JanelaPesquisa::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* t = static_cast<QKeyEvent*>(e);
        const bool enter = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter;
        // Enter in the search text searches with regraUnica; if that accepted the dialog nothing
        // else happens, otherwise the focus moves to the grid so a second Enter accepts the
        // current row.
        if (enter && alvo == edtPesquisa) {
            Localizar(true);
            if (isVisible() && result() != QDialog::Accepted)
                Grade->setFocus();
            return true;
        }
        // Arrows and page keys in the search text walk the list, as in the list itself.
        const bool anda = t->key() == Qt::Key_Down || t->key() == Qt::Key_Up || t->key() == Qt::Key_PageDown ||
                          t->key() == Qt::Key_PageUp;
        if (anda && alvo == edtPesquisa && modelo->rowCount() > 0) {
            Grade->setFocus();
            // A copy of the key goes to the grid, so the grid's own navigation moves the current
            // row, and the original key is consumed.
            QKeyEvent repassa(QEvent::KeyPress, t->key(), t->modifiers());
            QApplication::sendEvent(Grade, &repassa);
            return true;
        }
        if (enter && alvo == Grade) {
            aceita();
            return true;
        }
        // Space toggles the tick of the current visible row and is always consumed, so it never
        // reaches the grid, even when there is no row.
        if (t->key() == Qt::Key_Space && alvo == Grade && multipla_) {
            const int l = linhaAtual();
            if (l >= 0)
                modelo->marca(l, !modelo->marcada(l));
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void JanelaPesquisa::keyPressEvent(QKeyEvent* e) {
    // F3 works only while Localizar is visible, that is, in the word-search style.
    if (e->key() == Qt::Key_F3 && B_Localizar->isVisible()) {
        Localizar(true);
        return;
    }
    // Enter from any other child accepts the dialog here, instead of QDialog's default-button
    // handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        aceita();
        return;
    }
    QDialog::keyPressEvent(e);
}
