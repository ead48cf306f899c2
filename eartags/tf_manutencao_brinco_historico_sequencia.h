#pragma once

#include "eartags/historico_sequencia.h"
#include "framework/tcf_single_form7.h"

#include <memory>

class ConjuntoEditavel;
class QLabel;
class QTabBar;
class QTableView;

// "Histórico de Reorganização da Sequência de Abate": the sequence changes of the lot screen's
// day and company, reorganised for the whole day or record by record.
class TF_ManutencaoBrincoHistoricoSequencia : public TCF_Single_Form7 {
    Q_OBJECT
public:
    TF_ManutencaoBrincoHistoricoSequencia(const QDate& data, int empresa, const QString& razaoSocial,
                                          QWidget* parent = nullptr);

    QLabel* lblDataAbate;
    QLabel* lblEmpresa;
    QTabBar* pgcHistorico;
    ConjuntoEditavel* cdsHistorico;
    QTableView* grdHistorico;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre();

    std::unique_ptr<HistoricoSequencia> logica_;
    int abaMostrada_ = -1;   // the tab whose rows the grid shows
};
