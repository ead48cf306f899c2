#pragma once

#include <QWidget>

class QStandardItemModel;

// The deboning result window: raw material and result of a deboning, read only.
class TF_ConsultaResultadoDesossa : public QWidget {
    Q_OBJECT
public:
    explicit TF_ConsultaResultadoDesossa(QWidget* parent = nullptr);

    QStandardItemModel* CDS_MateriaPrima() const { return materiaPrima_; }
    QStandardItemModel* CDS_Resultado() const { return resultado_; }

private:
    QStandardItemModel* materiaPrima_;
    QStandardItemModel* resultado_;
};
