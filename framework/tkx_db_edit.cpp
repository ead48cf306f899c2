/*
 * A line edit bound to one field of an editable data set. defineCampo stores the set and field,
 * and refreshes the text when the row, open state or editing state changes. Each typed edit is
 * written back with defineValor while a row is current. With Number set, keys are limited to
 * digits and a single decimal separator; with Validate set, leaving the edit checks the text as a
 * CPF or CNPJ and, on failure, warns and takes the focus back.
 */
#include "framework/tkx_db_edit.h"

#include "framework/conjunto_editavel.h"
#include "module/dialogs.h"
#include "framework/documento_fiscal.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

TkxDBEdit::TkxDBEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires only for user typing, not for setText, so atualiza refreshing the text does
    // not write back into the set.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (conjunto_ && conjunto_->ativo() && conjunto_->linhaAtual() >= 0)
            conjunto_->defineValor(campo_, texto);
    });
}

void TkxDBEdit::defineCampo(ConjuntoEditavel* conjunto, const QString& campo) {
    conjunto_ = conjunto;
    campo_ = campo;
    // UniqueConnection keeps a repeated defineCampo on the same set from doubling the refreshes.
    connect(conjunto, &ConjuntoEditavel::mudouLinhaAtual, this, &TkxDBEdit::atualiza, Qt::UniqueConnection);
    connect(conjunto, &ConjuntoEditavel::abriu, this, &TkxDBEdit::atualiza, Qt::UniqueConnection);
    connect(conjunto, &ConjuntoEditavel::mudouEstado, this, &TkxDBEdit::atualiza, Qt::UniqueConnection);
    atualiza();
}

void TkxDBEdit::atualiza() {
    if (!conjunto_ || !conjunto_->ativo() || conjunto_->linhaAtual() < 0) {
        clear();
        return;
    }
    const QString texto = conjunto_->valor(campo_).toString();
    // Setting only a changed text keeps the caret where it is while the user types.
    if (texto != text())
        setText(texto);
}

void TkxDBEdit::defineValorCampo(const QVariant& valor) {
    if (conjunto_)
        conjunto_->defineValor(campo_, valor);
    setText(valor.toString());
}

bool TkxDBEdit::valido() const {
    if (!Validate)
        return true;
    if (Types == Tipo::Cpf)
        return cpfValido(text());
    if (Types == Tipo::Cnpj)
        return cnpjValido(text());
    return true;
}

void TkxDBEdit::keyPressEvent(QKeyEvent* e) {
    if (Number) {
        const QString t = e->text();
        if (t.size() == 1 && t.at(0).isPrint()) {
            QChar c = t.at(0);
            if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
                // Either key inserts the locale's decimal separator, once; a second one is
                // dropped.
                const QChar sep = locale().decimalPoint().at(0);
                if (!text().contains(sep))
                    insert(QString(sep));
                return;
            }
            // Other printable characters are dropped; keys without text, such as arrows, still go
            // through.
            if (!c.isDigit())
                return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TkxDBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Focus lost to another window or a popup is not checked, so no warning appears while
    // switching applications.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || valido())
        return;
    dialogos().aviso(Types == Tipo::Cpf ? QStringLiteral("O CPF Informado é Inválido !")
                                        : QStringLiteral("O CNPJ Informado é Inválido !"));
    selectAll();
    // Deferred so the focus change in progress finishes before the edit takes the focus back.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
