/*
 * Modal lot search dialog. It fills a read-only grid, selectable one row at a time, from the lot
 * lines kept in lotes_ and returns the chosen line. escolhe builds the dialog on the stack and
 * runs exec. On Accepted it returns the line at the current row; on cancel or close it returns
 * nothing. Ok is disabled when there are no lots. eventFilter maps Return, Enter and F12 to Ok,
 * and Escape and F11 to Cancela. A double-click on a row clicks Ok.
 */
#include "checkpoints/tf_ponto_controle_pesquisa_lote.h"

#include "framework/estilo_grade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The enum order matches the header labels in the constructor. cTotal is the column count, 10. The
// cRastreado column has an empty header.
enum Coluna { cSeq, cLote, cCurral, cOC, cPecuarista, cCidade, cQuantidade, cRastreado, cProcedencia, cEspecie, cTotal };

// The flags leave out ItemIsEditable, so cells can be selected but never edited. Numbers are
// right-aligned.
QTableWidgetItem* celula(const QString& texto, bool numero = false) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (numero)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
}  // namespace

TF_PontoControlePesquisaLote::TF_PontoControlePesquisaLote(const QVector<LinhaLote>& lotes, QWidget* parent)
    : TCF_Single_Form7(parent), lotes_(lotes) {
    setObjectName(QStringLiteral("F_PontoControlePesquisaLote"));
    setWindowTitle(QStringLiteral("Pesquisa Lote"));
    resize(980, 420);

    Grade = new QTableWidget(Corpo);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setColumnCount(cTotal);
    Grade->setHorizontalHeaderLabels({QStringLiteral("Seq"), QStringLiteral("Lote"), QStringLiteral("Curral"),
                                      QStringLiteral("O.C."), QStringLiteral("Pecuarista"), QStringLiteral("Cidade"),
                                      QStringLiteral("Quantidade"), QString(), QStringLiteral("Procedência"),
                                      QStringLiteral("Espécie")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->verticalHeader()->setVisible(false);
    Grade->horizontalHeader()->setStretchLastSection(true);
    aplicaEstiloGrade(Grade);
    layoutCorpo()->addWidget(Grade, 1);

    B_Ok = new QPushButton(QStringLiteral("<F12> &Ok"), Corpo);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancela = new QPushButton(QStringLiteral("<F11> &Cancela"), Corpo);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    // With autoDefault off, neither button becomes the dialog's default button. Enter is handled
    // only in eventFilter.
    for (QPushButton* b : {B_Ok, B_Cancela}) {
        b->setMinimumSize(110, 30);
        b->setAutoDefault(false);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancela);
    layoutCorpo()->addLayout(botoes);

    connect(B_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);
    // On a disabled Ok, click() does nothing, so double-clicks cannot accept an empty list.
    connect(Grade, &QTableWidget::doubleClicked, B_Ok, &QPushButton::click);

    preenche();
}

void TF_PontoControlePesquisaLote::preenche() {
    const QLocale local;
    Grade->setRowCount(static_cast<int>(lotes_.size()));
    for (int l = 0; l < lotes_.size(); ++l) {
        const LinhaLote& lote = lotes_[l];
        Grade->setItem(l, cSeq, celula(lote.sequenciaLote.toString(), true));
        Grade->setItem(l, cLote, celula(lote.numeroLote.toString(), true));
        Grade->setItem(l, cCurral, celula(lote.curral));
        Grade->setItem(l, cOC, celula(lote.idOrdemCompraGado.toString(), true));
        Grade->setItem(l, cPecuarista, celula(lote.pecuarista));
        Grade->setItem(l, cCidade, celula(lote.procedencia));
        // The head count uses the system locale, so it gets digit grouping. For example, 1250
        // shows as "1,250" under an English locale.
        Grade->setItem(l, cQuantidade, celula(local.toString(lote.quantidadeCabecas), true));
        Grade->setItem(l, cRastreado, celula(lote.descricaoRastreado));
        Grade->setItem(l, cProcedencia, celula(lote.siglaDestinoRebaixada));
        Grade->setItem(l, cEspecie, celula(lote.especie));
    }
    Grade->resizeColumnsToContents();
    B_Ok->setEnabled(!lotes_.isEmpty());
    // Row 0 is selected at the start, so pressing Ok at once returns the first lot.
    if (!lotes_.isEmpty())
        Grade->selectRow(0);
    Grade->setFocus();
}

std::optional<LinhaLote> TF_PontoControlePesquisaLote::loteSelecionado() const {
    const int linha = Grade->currentRow();
    // currentRow is -1 when nothing is current. The upper bound holds because preenche made one
    // grid row for each entry in lotes_.
    if (linha < 0 || linha >= lotes_.size())
        return std::nullopt;
    return lotes_[linha];
}

bool TF_PontoControlePesquisaLote::eventFilter(QObject* alvo, QEvent* e) {
    // Only key presses on widgets in this dialog's window are mapped.
    if (e->type() == QEvent::KeyPress && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->window() == this) {
        QPushButton* botao = nullptr;
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_F12:
                botao = B_Ok;
                break;
            case Qt::Key_Escape:
            case Qt::Key_F11:
                botao = B_Cancela;
                break;
            default:
                break;
        }
        if (botao) {
            if (botao->isEnabled())
                botao->click();
            // A mapped key is consumed even when its button is disabled. For example, Enter with
            // no lots does nothing and goes no further.
            return true;
        }
    }
    return TCF_Single_Form7::eventFilter(alvo, e);
}

std::optional<LinhaLote> TF_PontoControlePesquisaLote::escolhe(QWidget* pai, const QVector<LinhaLote>& lotes) {
    // The dialog lives on the stack. The chosen line is copied out before the dialog is destroyed
    // on return.
    TF_PontoControlePesquisaLote janela(lotes, pai);
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.loteSelecionado();
}
