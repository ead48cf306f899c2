/*
 * A read-only window with two tabbed grids for a deboning result: the raw material and the result
 * per product. The constructor builds two empty item models owned by the form, gives each its
 * column headers, and wraps each in a grid made by grade(). The models are reached from outside
 * through CDS_MateriaPrima and CDS_Resultado, which fill their rows; the window itself only lays
 * them out under a footer with a close button.
 */
#include "reports/tf_consulta_resultado_desossa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A header band: its title and the columns beneath it, in display order.
struct Banda {
    const char* nome;
    QStringList colunas;
};

// Every grid is view-only, selects whole rows and hides the row numbers.
QTableView* grade(QStandardItemModel* modelo, QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->verticalHeader()->hide();
    return g;
}
}  // namespace

TF_ConsultaResultadoDesossa::TF_ConsultaResultadoDesossa(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowTitle(QStringLiteral("Resultado da Desossa"));
    setObjectName(QStringLiteral("F_ConsultaResultado"));
    resize(1000, 600);

    // Starts with no rows or columns; setting the header labels gives it its eight columns.
    materiaPrima_ = new QStandardItemModel(0, 0, this);
    materiaPrima_->setHorizontalHeaderLabels(
        {QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Peças"),
         QStringLiteral("Peso"), QStringLiteral("Peso Médio"), QStringLiteral("%"),
         QStringLiteral("Preço"), QStringLiteral("Total")});

    // The result grid is banded: each column header names its band above the column.
    const QList<Banda> bandas = {
        {"Produção da Desossa",
         {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Caixas"),
          QStringLiteral("Peças"), QStringLiteral("Peso")}},
        {"Análise de Resultado",
         {QStringLiteral("Preço"), QStringLiteral("Total"), QStringLiteral("Custo / Kg"),
          QStringLiteral("Custo")}},
        {"Resultado", {QStringLiteral("%"), QStringLiteral("Kg"), QStringLiteral("Contrib.")}},
        {"Análise do Rendimento",
         {QStringLiteral("Real"), QStringLiteral("Padrão"), QStringLiteral("Ponderado"),
          QStringLiteral("%")}},
        {"Peso Médio", {QStringLiteral("KG"), QStringLiteral("Caixa"), QStringLiteral("Peça")}},
    };
    // Also starts empty; the 19 labels built below (5 + 4 + 3 + 4 + 3) give it its columns.
    resultado_ = new QStandardItemModel(0, 0, this);
    QStringList cabecalhos;
    for (const Banda& b : bandas) {
        for (const QString& c : b.colunas)
            cabecalhos << QString::fromUtf8(b.nome) + QLatin1Char('\n') + c;
    }
    resultado_->setHorizontalHeaderLabels(cabecalhos);

    auto* paginas = new QTabWidget(Corpo);
    paginas->addTab(grade(materiaPrima_, paginas), QStringLiteral("Matéria-Prima"));
    paginas->addTab(grade(resultado_, paginas), QStringLiteral("Resultado"));
    // Opens on the raw material tab.
    paginas->setCurrentIndex(0);

    auto* sair = new QPushButton(QStringLiteral("&Sair"), Corpo);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(sair);
    layoutCorpo()->addWidget(paginas);
    layoutCorpo()->addLayout(rodape);
}
