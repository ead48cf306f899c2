#pragma once

#include "framework/tcf_global_form7.h"

class QStandardItemModel;

// The deboning result window: raw material and result of a deboning, read only.
class TF_ConsultaResultadoDesossa : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TF_ConsultaResultadoDesossa(QWidget* parent = nullptr);

    QStandardItemModel* CDS_MateriaPrima() const { return materiaPrima_; }
    QStandardItemModel* CDS_Resultado() const { return resultado_; }

private:
    QStandardItemModel* materiaPrima_;
    QStandardItemModel* resultado_;
};
