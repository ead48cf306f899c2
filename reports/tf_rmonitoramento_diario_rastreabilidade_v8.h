/*
 * The pen-stage monitoring window as a declared report window over MonitoramentoCurral, with
 * accessors named after the screen's widgets. Each looks its widget up by the declared filter
 * name, so it answers nullptr when the variant does not show that filter, and its cast assumes the
 * widget type the declared window makes for that filter.
 */
#pragma once

#include "reports/filtros_relatorio.h"
#include "reports/monitoramento_curral.h"
#include "reports/tf_relatorio_declarado.h"

#include <QDateEdit>
#include <QRadioButton>

// "R01 - Monitoramento de Recebimento de Animais - Etapa Curral": the declared window with its
// filters by their screen names.
class TF_RMonitoramentoDiarioRastreabilidadeV8 : public TF_RelatorioDeclarado {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioRastreabilidadeV8(QWidget* parent = nullptr)
        : TF_RelatorioDeclarado(std::make_unique<MonitoramentoCurral>(), parent) {}

    FiltroLinhaProducao* DBLookupComboBoxLinha() const {
        return static_cast<FiltroLinhaProducao*>(campo(QStringLiteral("ID_LINHA_PRODUCAO")));
    }
    QDateEdit* cxDateEditDataAbate() const { return static_cast<QDateEdit*>(campo(QStringLiteral("DATA_ABATE"))); }
    // Button 0 of the GTA group; RbGTANumeroSerie below is button 1.
    QRadioButton* rbGTAFaixa() const { return botaoRadio(QStringLiteral("P_LISTAR_GTA_SERIE"), 0); }
    QRadioButton* RbGTANumeroSerie() const { return botaoRadio(QStringLiteral("P_LISTAR_GTA_SERIE"), 1); }
    // The cast holds because the constructor gave the base a MonitoramentoCurral.
    MonitoramentoCurral& logica() { return static_cast<MonitoramentoCurral&>(logicaRelatorio()); }
};
