#pragma once

#include "reports/monitoramento_curral.h"
#include "reports/tcf_print_form7.h"

class FiltroLinhaProducao;
class QDateEdit;
class QRadioButton;

// "R01 - Monitoramento de Recebimento de Animais - Etapa Curral": line, slaughter date and the
// GTA column mode ("Por Faixa" or "Toda Numeração").
class TF_RMonitoramentoDiarioRastreabilidadeV8 : public TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoDiarioRastreabilidadeV8(QWidget* parent = nullptr);

    FiltroLinhaProducao* DBLookupComboBoxLinha() const { return linha_; }
    QDateEdit* cxDateEditDataAbate() const { return data_; }
    QRadioButton* rbGTAFaixa() const { return faixa_; }
    QRadioButton* RbGTANumeroSerie() const { return serie_; }
    MonitoramentoCurral& logica() { return logica_; }

    // Passes the filters to the logic; false (after a warning) when they are not valid.
    bool preparaLogica();

protected:
    void showEvent(QShowEvent* evento) override;
    void executaRelatorio(QObject* sender) override;

private:
    MonitoramentoCurral logica_;
    FiltroLinhaProducao* linha_;
    QDateEdit* data_;
    QRadioButton* faixa_;
    QRadioButton* serie_;
    bool iniciado_ = false;
};
