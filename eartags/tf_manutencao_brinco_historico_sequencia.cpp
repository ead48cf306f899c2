/*
 * A dialog listing one day's and one company's sequence-change history. It shows a header with the
 * date and company name, a tab bar choosing between lot-wide and individual reorganisations, and a
 * read-only grid over cdsHistorico. HistoricoSequencia fills the dataset for the tab index abre
 * passes it. Rows load first when the dialog shows and again on every tab change. abaMostrada_
 * records whose rows are really on the grid, so a failed load can put the tab bar back to match
 * them.
 */
#include "eartags/tf_manutencao_brinco_historico_sequencia.h"

#include "framework/conjunto_editavel.h"
#include "framework/estilo_grade.h"
#include "module/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

TF_ManutencaoBrincoHistoricoSequencia::TF_ManutencaoBrincoHistoricoSequencia(const QDate& data, int empresa,
                                                                             const QString& razaoSocial,
                                                                             QWidget* parent)
    : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_ManutencaoBrincoHistoricoSequencia"));
    setWindowTitle(QStringLiteral("Histórico de Reorganização da Sequência de Abate"));
    cdsHistorico = new ConjuntoEditavel(QStringLiteral("cdsHistorico"), this);
    // Built after cdsHistorico exists because the logic is given that dataset pointer.
    logica_ = std::make_unique<HistoricoSequencia>(cdsHistorico, data, empresa);

    auto* cabecalho = new QFormLayout;
    lblDataAbate = new QLabel(data.toString(QStringLiteral("dd/MM/yyyy")));
    lblDataAbate->setObjectName(QStringLiteral("lblDataAbate"));
    lblEmpresa = new QLabel(razaoSocial);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    cabecalho->addRow(QStringLiteral("Data Abate:"), lblDataAbate);
    cabecalho->addRow(QStringLiteral("Empresa:"), lblEmpresa);
    layoutCorpo()->addLayout(cabecalho);

    pgcHistorico = new QTabBar(Corpo);
    pgcHistorico->setObjectName(QStringLiteral("pgcHistorico"));
    pgcHistorico->addTab(QStringLiteral("Sequência Organizada em Lote"));
    pgcHistorico->addTab(QStringLiteral("Sequência Organizada Individualmente"));
    layoutCorpo()->addWidget(pgcHistorico);

    grdHistorico = new QTableView(Corpo);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setModel(cdsHistorico);
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    aplicaEstiloGrade(grdHistorico);
    layoutCorpo()->addWidget(grdHistorico, 1);

    // Runs after every open. The header date is overwritten with the current row's data_abate, so
    // it reflects the loaded rows rather than only the constructor argument.
    connect(cdsHistorico, &ConjuntoEditavel::abriu, this, [this] {
        // The day of the current row heads the screen; its own column stays out of the grid.
        const int dataAbate = cdsHistorico->indiceCampo(QStringLiteral("data_abate"));
        if (dataAbate >= 0)
            grdHistorico->setColumnHidden(dataAbate, true);
        if (!cdsHistorico->vazio())
            lblDataAbate->setText(cdsHistorico->valor(QStringLiteral("data_abate")).toDate().toString(
                QStringLiteral("dd/MM/yyyy")));
        grdHistorico->resizeColumnsToContents();
    });
    connect(pgcHistorico, &QTabBar::currentChanged, this, [this](int aba) {
        // leu turns true only once abre has returned, so it stays false when the load throws.
        bool leu = false;
        executaMostrandoErro([this, &leu] {
            abre();
            leu = true;
        });
        // When the database failed the rows shown are still the other tab's: that tab comes back.
        if (leu) {
            abaMostrada_ = aba;
        } else if (abaMostrada_ >= 0) {
            // The blocker stops setCurrentIndex from firing currentChanged again, which would
            // re-enter this slot and retry the load that just failed.
            const QSignalBlocker bloqueio(pgcHistorico);
            pgcHistorico->setCurrentIndex(abaMostrada_);
        }
    });
    resize(1000, 520);
}

void TF_ManutencaoBrincoHistoricoSequencia::showEvent(QShowEvent* e) {
    TCF_Single_Form7::showEvent(e);
    executaMostrandoErro([this] {
        abre();
        // Recorded only after a successful first load, which also sets the starting point for the
        // tab-change rollback.
        abaMostrada_ = pgcHistorico->currentIndex();
    });
}

void TF_ManutencaoBrincoHistoricoSequencia::abre() {
    // The tab index is passed unchanged: 0 is the first tab added (lot-wide) and 1 the second
    // (individual).
    logica_->abreAba(pgcHistorico->currentIndex());
}
