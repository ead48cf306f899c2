/*
 * A tool button that opens a lookup dialog for a code edit and keeps the edit and a description
 * label in step with the chosen row. setReturn moves the event filter to the edit; there, F3
 * clicks the button and leaving a non-empty edit checks the typed code through validaCodigo.
 * abrePesquisa and validaCodigo both call OnParam first so Params are current, then search SQL.
 * Both store the found value in ultimo_ and put the description column in Description.
 */
#include "framework/tkx_pesquisa.h"

#include "module/dialogs.h"
#include "framework/tf_pesquisa_global7.h"
#include "framework/tkx_db_edit.h"
#include "module/erro_banco.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

TkxPesquisa::TkxPesquisa(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // NoFocus keeps Tab moving from the edit to the next field, and a click on the button does not
    // take the focus from the edit.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Pesquisar (F3)"));
    connect(this, &QToolButton::clicked, this, &TkxPesquisa::abrePesquisa);
}

void TkxPesquisa::setReturn(QLineEdit* edit) {
    // The filter moves with the edit, so an earlier edit no longer answers F3.
    if (retorno_)
        retorno_->removeEventFilter(this);
    retorno_ = edit;
    if (edit)
        edit->installEventFilter(this);
}

void TkxPesquisa::abrePesquisa() {
    try {
        if (OnParam)
            OnParam(*this);
        if (!dialogo_)
            dialogo_ = new TF_PesquisaGlobal_kx(this);
        dialogo_->resize(Width, dialogo_->height());
        dialogo_->registrosPorBusca = PacketRecords;
        QVariant valor;
        // Operator's enum value is shifted by 1 for Open's operator numbering. A false return
        // leaves the edit, ultimo_ and Description untouched.
        if (!dialogo_->Open(SQL, Result, valor, {}, EstiloPesquisa::pgWordSearch,
                            static_cast<int>(Operator) + 1, Default, Params))
            return;
        // A data-aware edit also writes the value into its bound field; a plain edit only gets the
        // text.
        if (auto* db = qobject_cast<TkxDBEdit*>(retorno_.data()))
            db->defineValorCampo(valor);
        else if (retorno_)
            retorno_->setText(valor.toString());
        ultimo_ = valor;
        if (Description) {
            const int linha = dialogo_->linhaAtual();
            // Result and ResultDesc count columns from 1, hence the minus 1; value gives an empty
            // variant for a column past the row's end.
            Description->setText(linha >= 0 ? dialogo_->logica.linha(linha).value(ResultDesc - 1).toString()
                                            : QString());
        }
        if (retorno_)
            retorno_->setFocus();
    } catch (const ErroBanco& e) {
        dialogos().erro(e.mensagem());
    } catch (const ErroVelta& e) {
        dialogos().erro(e.mensagem());
    }
}

bool TkxPesquisa::validaCodigo() {
    if (!retorno_ || retorno_->text().isEmpty())
        return true;
    if (OnParam)
        OnParam(*this);
    // Each check runs a separate query, independent of the dialog, with the same SQL and
    // parameters.
    LogicaPesquisa l;
    l.defineSql(SQL);
    for (const auto& p : Params)
        l.param(p.first, p.second);
    l.abre(true);
    const QString coluna = l.nomes().value(Result - 1);
    // Searches for the edit's text with OperadorPesquisa::Igual and CaixaPesquisa::Identico on the
    // Result column.
    l.pesquisa(coluna, OperadorPesquisa::Igual, CaixaPesquisa::Identico, retorno_->text());
    // The first matching row supplies both the value and the description.
    if (l.quantidade() > 0) {
        ultimo_ = l.linha(0).value(Result - 1);
        if (Description)
            Description->setText(l.linha(0).value(ResultDesc - 1).toString());
        return true;
    }
    // When nothing is found, the message is shown and also placed in Description.
    dialogos().erro(MsgNotFound);
    if (Description)
        Description->setText(MsgNotFound);
    return false;
}

bool TkxPesquisa::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo != retorno_)
        return QToolButton::eventFilter(alvo, e);
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        click();
        return true;
    }
    if (e->type() == QEvent::FocusOut && !retorno_->text().isEmpty()) {
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        // Leaving for another window or a popup skips the check, so switching away raises no
        // error.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return false;
        bool achou = false;
        try {
            achou = validaCodigo();
        } catch (const ErroBanco& erro) {
            dialogos().erro(erro.mensagem());
        }
        if (!achou) {
            // QPointer guards against the edit being deleted before the deferred call runs; the
            // focus returns after the current focus change completes.
            QPointer<QLineEdit> edit = retorno_;
            QTimer::singleShot(0, this, [edit] {
                if (edit)
                    edit->setFocus(Qt::OtherFocusReason);
            });
            return false;
        }
        // Runs only after a typed code was found.
        if (aoSairDoRetorno)
            aoSairDoRetorno();
    }
    // Returning false lets the edit handle every event normally, including its own focus-out.
    return false;
}
