#pragma once

#include "module/dialogs.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

// The reconcile dialog: shows a row the database refused and lets the user choose what to do.
class TReconcileErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit TReconcileErrorForm(const ErroReconciliacao& erro, QWidget* parent = nullptr);

    // The action chosen with OK (Corrigir with the texts typed), Abortar otherwise.
    RespostaReconciliacao resposta() const;

    QLabel* UpdateType;
    QPlainTextEdit* ErrorMsg;
    QTableWidget* UpdateData;
    QButtonGroup* ActionGroup;
    QCheckBox* ConflictsOnly;
    QCheckBox* ChangedOnly;

    AcaoReconciliacao acaoSelecionada() const;
    void selecionaAcao(AcaoReconciliacao acao);

private:
    void preencheGrade();
    void celulaEditada(int linha, int coluna);

    ErroReconciliacao erro_;
    QVector<AcaoReconciliacao> acoes_;
    QVector<QPair<QString, QString>> corrigidos_;
    bool preenchendo_ = false;
};
