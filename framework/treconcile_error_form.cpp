/*
 * Shows one failed update from ErroReconciliacao and lets the user choose how to resolve it. The
 * constructor fills the type label and message, builds the grid from Reconciliacao::colunas and
 * one radio button for each action that Reconciliacao::acoes offers, then fills the grid. Choosing
 * an action or toggling either filter box rebuilds the grid through preencheGrade. In the Corrigir
 * action, column 1 becomes editable when the error has a new-value column, and each edit is kept
 * in corrigidos_ by field name. resposta turns the dialog's result into the chosen action and, for
 * Corrigir, the corrected values.
 */
#include "framework/treconcile_error_form.h"

#include "framework/reconciliacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TReconcileErrorForm::TReconcileErrorForm(const ErroReconciliacao& erro, QWidget* parent)
    : QDialog(parent), erro_(erro), acoes_(Reconciliacao::acoes(erro)) {
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Erro na Atualização - %1").arg(erro.conjunto));
    resize(620, 400);

    UpdateType = new QLabel(Reconciliacao::nomeTipo(erro.tipo), this);
    QFont negrito = UpdateType->font();
    negrito.setBold(true);
    UpdateType->setFont(negrito);
    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setReadOnly(true);
    // The context, when present, goes on its own line under the message.
    ErrorMsg->setPlainText(erro.contexto.isEmpty() ? erro.mensagem
                                                   : erro.mensagem + QLatin1Char('\n') + erro.contexto);
    ErrorMsg->setMaximumHeight(60);

    UpdateData = new QTableWidget(this);
    UpdateData->setObjectName(QStringLiteral("UpdateData"));
    UpdateData->verticalHeader()->hide();
    UpdateData->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(UpdateData->font()).height() + 7);
    const QStringList titulos = Reconciliacao::colunas(erro);
    UpdateData->setColumnCount(titulos.size());
    UpdateData->setHorizontalHeaderLabels(titulos);
    // The first column fits its content; the other columns share the remaining width.
    UpdateData->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c < titulos.size(); ++c)
        UpdateData->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    // cellChanged also fires for items set by code; celulaEditada ignores those through
    // preenchendo_.
    connect(UpdateData, &QTableWidget::cellChanged, this, &TReconcileErrorForm::celulaEditada);

    auto* grupo = new QGroupBox(QStringLiteral("Ação"), this);
    auto* grupoLayout = new QVBoxLayout(grupo);
    ActionGroup = new QButtonGroup(this);
    for (int i = 0; i < acoes_.size(); ++i) {
        auto* r = new QRadioButton(Reconciliacao::nomeAcao(acoes_[i]), grupo);
        // The button id is the index into acoes_, which acaoSelecionada and selecionaAcao rely on.
        ActionGroup->addButton(r, i);
        grupoLayout->addWidget(r);
    }
    // The first action starts checked; this requires Reconciliacao::acoes to offer at least one
    // action.
    ActionGroup->button(0)->setChecked(true);
    // Connected after the first check, so no refill runs before the check boxes exist. idToggled
    // fires for both the unchecked and the checked button; only the checked one refills, so each
    // change rebuilds the grid once.
    connect(ActionGroup, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            preencheGrade();
    });

    const bool conflito = Reconciliacao::temConflito(erro);
    ConflictsOnly = new QCheckBox(QStringLiteral("Mostrar somente campos conflitantes"), this);
    ConflictsOnly->setEnabled(conflito);
    // Conflicts-only starts on when the error has conflicts, and is disabled otherwise.
    ConflictsOnly->setChecked(conflito);
    ChangedOnly = new QCheckBox(QStringLiteral("Mostrar todos campos alterados"), this);
    ChangedOnly->setEnabled(Reconciliacao::temColunaNovo(erro));
    connect(ConflictsOnly, &QCheckBox::toggled, this, &TReconcileErrorForm::preencheGrade);
    connect(ChangedOnly, &QCheckBox::toggled, this, &TReconcileErrorForm::preencheGrade);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Atualização:"), this), 0, 0);
    topo->addWidget(UpdateType, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Mensagem de Erro:"), this), 1, 0, Qt::AlignTop);
    topo->addWidget(ErrorMsg, 1, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(UpdateData, 1);
    meio->addWidget(grupo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio, 1);
    layout->addWidget(ConflictsOnly);
    layout->addWidget(ChangedOnly);
    layout->addWidget(botoes);
    // The first fill happens after every control exists, since preencheGrade reads the action and
    // both check boxes.
    preencheGrade();
}

AcaoReconciliacao TReconcileErrorForm::acaoSelecionada() const {
    const int id = ActionGroup->checkedId();
    // With no button checked or an id outside acoes_, Abortar is returned.
    return id >= 0 && id < acoes_.size() ? acoes_[id] : AcaoReconciliacao::Abortar;
}

void TReconcileErrorForm::selecionaAcao(AcaoReconciliacao acao) {
    const int i = acoes_.indexOf(acao);
    // An action this error does not offer is ignored.
    if (i >= 0)
        ActionGroup->button(i)->setChecked(true);
}

void TReconcileErrorForm::preencheGrade() {
    // Guards celulaEditada against the items created below.
    preenchendo_ = true;
    const AcaoReconciliacao acao = acaoSelecionada();
    // The rows depend on the chosen action, both filters and the corrections made so far.
    const auto linhas = Reconciliacao::linhas(erro_, acao, ConflictsOnly->isChecked(),
                                              ChangedOnly->isChecked(), corrigidos_);
    UpdateData->clearContents();
    UpdateData->setRowCount(linhas.size());
    // Cells are editable only in Corrigir with a new-value column, and then only column 1 of rows
    // with more than one value.
    const bool editavel = acao == AcaoReconciliacao::Corrigir && Reconciliacao::temColunaNovo(erro_);
    for (int l = 0; l < linhas.size(); ++l) {
        for (int c = 0; c < UpdateData->columnCount(); ++c) {
            // value gives an empty string past the end of a short row, so every cell of the grid
            // gets an item.
            auto* item = new QTableWidgetItem(linhas[l].value(c));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editavel && c == 1 && linhas[l].size() > 1)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            UpdateData->setItem(l, c, item);
        }
    }
    preenchendo_ = false;
}

void TReconcileErrorForm::celulaEditada(int linha, int coluna) {
    if (preenchendo_ || coluna != 1)
        return;
    // Column 0 holds the field name that keys the correction.
    const QString nome = UpdateData->item(linha, 0)->text();
    const QString texto = UpdateData->item(linha, 1)->text();
    // An already corrected field gets the new text; otherwise one entry is appended, so each name
    // appears once.
    for (auto& c : corrigidos_) {
        if (c.first == nome) {
            c.second = texto;
            return;
        }
    }
    corrigidos_.append({nome, texto});
}

RespostaReconciliacao TReconcileErrorForm::resposta() const {
    RespostaReconciliacao r;
    // A dialog not accepted gives a default-constructed answer.
    if (result() != QDialog::Accepted)
        return r;
    r.acao = acaoSelecionada();
    // Corrections are sent only for Corrigir; edits made before switching to another action are
    // not sent.
    if (r.acao == AcaoReconciliacao::Corrigir)
        r.corrigidos = corrigidos_;
    return r;
}
