/*
 * Connects list-screen buttons to insert, edit, delete and save actions on MainTable, and shows a
 * detail dialog for editing. Insert and edit go through mostraDetalhe, which creates the dialog
 * once from FormDetail, watches it with an event filter and runs it modally. Save and
 * save-then-insert apply pending changes through gravaEAplica. Closing the detail dialog while the
 * data set is editing or inserting asks whether to save, discard or stay; fechandoPorGravar_ lets
 * grava close the dialog after a successful save without that question.
 */
#include "framework/tkx_data_control.h"

#include "framework/conjunto_editavel.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QWidget>

// The screen is the parent of both this object and the detail dialog.
TkxDataControl::TkxDataControl(QWidget* tela) : QObject(tela), tela_(tela) {}

void TkxDataControl::setButtonInsert(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, &TkxDataControl::insere);
}
void TkxDataControl::setButtonEdit(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, &TkxDataControl::altera);
}
void TkxDataControl::setButtonDelete(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, &TkxDataControl::exclui);
}
void TkxDataControl::setButtonPost(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, &TkxDataControl::grava);
}
void TkxDataControl::setButtonPostInsert(QAbstractButton* b) {
    connect(b, &QAbstractButton::clicked, this, &TkxDataControl::gravaEInsere);
}

bool TkxDataControl::editando() const {
    // A null MainTable counts as not editing, so the close filter lets the dialog go.
    return MainTable && (MainTable->estado() == EstadoConjunto::Editando ||
                         MainTable->estado() == EstadoConjunto::Inserindo);
}

void TkxDataControl::focaPrimeiro() {
    if (!detalhe_ || FirstTabField.isEmpty())
        return;
    // findChild searches all descendants of the detail form by object name; an unknown name does
    // nothing.
    if (auto* w = detalhe_->findChild<QWidget*>(FirstTabField))
        w->setFocus();
}

void TkxDataControl::mostraDetalhe() {
    if (!FormDetail)
        throw ErroVelta(QStringLiteral("Formulário de detalhe não informado."));
    if (!detalhe_) {
        // Created once and reused; QPointer turns null if the dialog is destroyed, and the next
        // call then makes a new one.
        detalhe_ = FormDetail(tela_);
        detalhe_->installEventFilter(this);
    }
    focaPrimeiro();
    // exec blocks until the dialog closes, so insere and altera return only after the user leaves
    // the form.
    detalhe_->exec();
}

void TkxDataControl::insere() {
    try {
        // A closed data set is opened first so the new row has somewhere to go.
        if (!MainTable->ativo())
            MainTable->abre();
        MainTable->insere();
        mostraDetalhe();
    } catch (const ErroVelta& e) {
        dialogos().erro(e.mensagem());
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
}

void TkxDataControl::altera() {
    // Without a current row there is nothing to edit, so the click is ignored.
    if (!MainTable || MainTable->linhaAtual() < 0)
        return;
    try {
        mostraDetalhe();
    } catch (const ErroVelta& e) {
        dialogos().erro(e.mensagem());
    }
}

void TkxDataControl::exclui() {
    if (!MainTable || MainTable->linhaAtual() < 0)
        return;
    if (!dialogos().pergunta(QStringLiteral("Deseja excluir registro?")))
        return;
    // The apply runs in one transaction; a refused row goes to the reconcile dialog and, when not
    // applied, the row comes back as it was. A failure outside that dialog (the commit refused,
    // the connection lost) reaches the user the same way as any other, with the row back.
    bool aplicada = false;
    executaMostrandoErro([this, &aplicada] {
        MainTable->exclui();
        // A return of 0 is taken as success; any other count leaves aplicada false.
        aplicada = MainTable->aplicaAtualizacoes() == 0;
    });
    // Also reached when exclui or the apply threw, which brings the deleted row back.
    if (!aplicada)
        MainTable->cancelaAtualizacoes();
}

bool TkxDataControl::gravaEAplica() {
    try {
        // The open edit is posted to the data set before its pending changes are applied.
        if (editando())
            MainTable->grava();
        return MainTable->aplicaAtualizacoes() == 0;
    } catch (const ErroVelta& e) {
        // ErroVelta is shown as a warning and ErroBanco as an error; both paths return false, so
        // callers keep the form open.
        dialogos().aviso(e.mensagem());
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    }
    return false;
}

void TkxDataControl::grava() {
    if (!MainTable)
        return;
    if (!gravaEAplica())
        return;
    if (detalhe_) {
        // Set around close so eventFilter lets this close through without asking to save.
        fechandoPorGravar_ = true;
        detalhe_->close();
        fechandoPorGravar_ = false;
    }
}

void TkxDataControl::gravaEInsere() {
    if (!MainTable || !gravaEAplica())
        return;
    // After a successful save, starts the next row and refocuses the first field, keeping the form
    // open.
    MainTable->insere();
    focaPrimeiro();
}

bool TkxDataControl::eventFilter(QObject* alvo, QEvent* e) {
    // Only a close of the detail form with an edit or insert in progress is intercepted.
    if (alvo != detalhe_ || e->type() != QEvent::Close || fechandoPorGravar_ || !editando())
        return QObject::eventFilter(alvo, e);
    switch (dialogos().perguntaComCancelar(QStringLiteral("Deseja gravar os dados alterados ?"))) {
        case RespostaSimNaoCancela::Sim:
            if (!gravaEAplica()) {
                // A failed save keeps the form open: ignoring the event and returning true stops
                // the close.
                e->ignore();
                return true;
            }
            break;
        case RespostaSimNaoCancela::Nao:
            // Discards the row's edits and lets the close go on.
            MainTable->cancela();
            break;
        case RespostaSimNaoCancela::Cancela:
            e->ignore();
            return true;
    }
    // Returning false lets the close event reach the dialog, so the form closes.
    return false;
}
