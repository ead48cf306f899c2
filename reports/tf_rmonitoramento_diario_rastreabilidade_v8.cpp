/*
 * A hand-built filter window for the pen-stage animal reception monitoring report: production
 * line, slaughter date and how to list GTAs, by range or by whole series. The constructor lays the
 * three out with their screen object names; the first show sets the date to today, loads the lines
 * and focuses them. Running reads the widgets into the logic, validates, runs it and prints or
 * previews.
 */
#include "reports/tf_rmonitoramento_diario_rastreabilidade_v8.h"

#include "reports/filtros_relatorio.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_RMonitoramentoDiarioRastreabilidadeV8::TF_RMonitoramentoDiarioRastreabilidadeV8(QWidget* parent)
    : TCF_Print_Form7(parent) {
    setWindowTitle(QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral"));
    setObjectName(QStringLiteral("F_RMonitoramentoDiarioRastreabilidadeV8"));

    linha_ = new FiltroLinhaProducao(this);
    linha_->setMinimumWidth(260);
    data_ = new QDateEdit(this);
    data_->setObjectName(QStringLiteral("cxDateEditDataAbate"));
    data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data_->setCalendarPopup(true);

    faixa_ = new QRadioButton(QStringLiteral("Por Faixa"), this);
    faixa_->setObjectName(QStringLiteral("rbGTAFaixa"));
    // Listing by range is the default.
    faixa_->setChecked(true);
    serie_ = new QRadioButton(QStringLiteral("Toda Numeração"), this);
    serie_->setObjectName(QStringLiteral("RbGTANumeroSerie"));
    auto* gta = new QGroupBox(QStringLiteral("GTA"), this);
    auto* gtaLayout = new QHBoxLayout(gta);
    gtaLayout->addWidget(faixa_);
    gtaLayout->addWidget(serie_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Linha Produção"), linha_);
    form->addRow(QStringLiteral("Data do Abate"), data_);
    form->addRow(gta);
    areaFiltros()->addLayout(form);
    // Tab goes line, date, then the GTA buttons.
    setTabOrder(linha_, data_);
    setTabOrder(data_, faixa_);
}

void TF_RMonitoramentoDiarioRastreabilidadeV8::showEvent(QShowEvent* evento) {
    TCF_Print_Form7::showEvent(evento);
    // Everything below runs on the first show only.
    if (iniciado_)
        return;
    iniciado_ = true;
    data_->setDate(QDate::currentDate());
    linha_->carrega();
    linha_->setFocus();
}

bool TF_RMonitoramentoDiarioRastreabilidadeV8::preparaLogica() {
    logica_.defineLinha(linha_->idLinha());
    logica_.defineDataAbate(data_->date());
    // Only the series button is read: listing by range is its being unchecked.
    logica_.defineTodaNumeracao(serie_->isChecked());
    return logica_.valida();
}

void TF_RMonitoramentoDiarioRastreabilidadeV8::executaRelatorio(QObject* sender) {
    if (!preparaLogica())
        return;
    logica_.executa();
    std::shared_ptr<Relatorio> r = logica_.relatorio();
    // The print button prints; any other sender previews.
    if (sender == B_Imprime())
        Imprime(*r);
    else
        Preview(*r);
}
