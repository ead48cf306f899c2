#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class ConjuntoEditavel;
class QAbstractButton;
class QDialog;
class QWidget;

// Ties the insert, edit and delete buttons of a list screen and the save buttons of its detail
// form to an editable data set. The detail form (best a TCF_DetailGrid7) is created on first use
// and kept for the screen's life; closing it with unsaved edits asks whether to save them.
class TkxDataControl : public QObject {
    Q_OBJECT
public:
    explicit TkxDataControl(QWidget* tela);

    ConjuntoEditavel* MainTable = nullptr;
    // Creates the detail form; the screen must set it before insert or edit is used.
    std::function<QDialog*(QWidget* pai)> FormDetail;
    QString FirstTabField;   // object name of the control focused in the detail form

    void setButtonInsert(QAbstractButton* b);
    void setButtonEdit(QAbstractButton* b);
    void setButtonDelete(QAbstractButton* b);
    void setButtonPost(QAbstractButton* b);
    void setButtonPostInsert(QAbstractButton* b);

    void insere();
    void altera();
    void exclui();
    void grava();
    void gravaEInsere();
    QDialog* detalhe() const { return detalhe_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    bool gravaEAplica();
    void mostraDetalhe();
    void focaPrimeiro();
    bool editando() const;

    QWidget* tela_;
    QPointer<QDialog> detalhe_;
    bool fechandoPorGravar_ = false;
};
