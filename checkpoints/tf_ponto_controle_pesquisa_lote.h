#pragma once

#include "checkpoints/ponto1_lote.h"
#include "framework/tcf_single_form7.h"

#include <QVector>

#include <optional>

class QPushButton;
class QTableWidget;

// "Pesquisa Lote": the day's lots of the company, read-only, the first one selected. Enter, F12
// or a double click take the selected lot; Escape or F11 cancel.
class TF_PontoControlePesquisaLote : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_PontoControlePesquisaLote(const QVector<LinhaLote>& lotes, QWidget* parent = nullptr);

    QTableWidget* Grade;
    QPushButton* B_Ok;
    QPushButton* B_Cancela;

    // The selected lot, or nothing when the list is empty.
    std::optional<LinhaLote> loteSelecionado() const;

    // Shows the list modally; the chosen lot, or nothing when cancelled.
    static std::optional<LinhaLote> escolhe(QWidget* pai, const QVector<LinhaLote>& lotes);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void preenche();

    QVector<LinhaLote> lotes_;
};
