#pragma once

#include "framework/tcf_estacao7.h"

#include <QStringList>
#include <memory>

class IdentificacaoAnimal;
class IndicadorLeitor;
class QCheckBox;
class QFrame;
class QLabel;
class QTableWidget;
class QLineEdit;
class QToolButton;

// "Identificação Animal": the reading, the last slaughter number, the lot and the large coloured
// message of each outcome.
class TF_IdentificacaoAnimal : public TCF_Estacao7 {
    Q_OBJECT
public:
    enum Campo { Codigo = 1, Lote, Manual };

    explicit TF_IdentificacaoAnimal(QWidget* parent = nullptr);
    // The window over a given logic (tests); not owned.
    TF_IdentificacaoAnimal(IdentificacaoAnimal& logica, QWidget* parent = nullptr);
    ~TF_IdentificacaoAnimal() override;

    QLineEdit* edtCodigo;
    QLineEdit* edtSeqAbate;
    QLineEdit* edtDataAbate;
    QLabel* lblSeqLote;
    QLabel* lblLote;
    QLabel* lblQuantidade;
    QLabel* lblDestino;
    QLabel* lblMensagemGrande;
    QCheckBox* CheckBoxManual;
    QToolButton* b_AlteraSeq;
    QFrame* pnlDiasDoLote;
    QTableWidget* grdDiasDoLote;  // "DIA's do Lote"
    IndicadorLeitor* ledLeitor;

protected:
    void mostraEstado() override;
    void aoEnter(int campo) override;
    void aoDigitar(int campo, const QString& texto) override;

private:
    void monta();

    std::unique_ptr<IdentificacaoAnimal> propria_;
    IdentificacaoAnimal& logica_;
    QLabel* legendaLote_ = nullptr;
    QStringList diasMostrados_;
};
