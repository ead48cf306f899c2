/*
 * A right-aligned line edit for numbers with a fixed number of decimals. The text has a plain form
 * while focused, with no group separators, and a grouped form when not focused if ShowSeparator is
 * set. focusInEvent and focusOutEvent switch between the two forms, and setValue picks one by
 * focus. Value reads the text back through valorDoTexto. keyPressEvent decides each printable key
 * by hand to keep the sign, separator and decimal count in shape, and focusOutEvent holds the
 * focus while a set range is broken.
 */
#include "framework/tnum_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(textoExibicao(0));
}

QChar TNumEdit::separador() const {
    // Only the first character of the locale's decimal point is used.
    return locale().decimalPoint().at(0);
}

void TNumEdit::setDecimals(int decimals) {
    const double v = Value();
    // Clamped to 0 through 18. The value is read before and rewritten after, so the text shows the
    // new number of decimals.
    decimals_ = qBound(0, decimals, 18);
    setValue(v);
}

// Other characters are skipped. With "," as separator, "1.234,5" builds "01234.5", giving 1234.5.
// A second separator is ignored, so "1,2,3" gives 1.23.
double TNumEdit::valorDoTexto(const QString& texto, QChar separador) {
    QString numero = QStringLiteral("0");
    bool temSeparador = false;
    for (QChar c : texto) {
        if (c.isDigit()) {
            numero += c;
        } else if (c == separador && !temSeparador) {
            numero += QLatin1Char('.');
            temSeparador = true;
        }
    }
    const double v = numero.toDouble();
    // The sign comes only from the first character; a "-" anywhere else is ignored.
    return texto.startsWith(QLatin1Char('-')) ? -v : v;
}

double TNumEdit::Value() const {
    // A text equal to the object name reads as 0.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return valorDoTexto(text(), separador());
}

QString TNumEdit::textoFixo(double valor) const {
    QLocale semGrupos = locale();
    // Group separators are left out of the focused form so the text can be edited and read back.
    semGrupos.setNumberOptions(QLocale::OmitGroupSeparator);
    return semGrupos.toString(valor, 'f', decimals_);
}

QString TNumEdit::textoExibicao(double valor) const {
    if (!ShowSeparator)
        return textoFixo(valor);
    QLocale comGrupos = locale();
    comGrupos.setNumberOptions(QLocale::DefaultNumberOptions);
    return comGrupos.toString(valor, 'f', decimals_);
}

void TNumEdit::setValue(double valor) {
    // While focused, the plain form is shown and selected, so the next key replaces the value.
    if (hasFocus()) {
        setText(textoFixo(valor));
        selectAll();
    } else {
        setText(textoExibicao(valor));
    }
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    // Switches to the plain form before the base handler runs, so the caret is placed in the
    // editable text.
    setText(textoFixo(Value()));
    QLineEdit::focusInEvent(e);
    // After the click that gave the focus has placed the caret: the whole text is selected.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

bool TNumEdit::foraDaFaixa(double valor) const {
    // When both limits are 0, no range is checked.
    if (MinValue == 0 && MaxValue == 0)
        return false;
    return valor < MinValue || valor > MaxValue;
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    // Read before the base handler, while the text is still in the plain form.
    const double v = Value();
    QLineEdit::focusOutEvent(e);
    if (foraDaFaixa(v) && e->reason() != Qt::ActiveWindowFocusReason &&
        e->reason() != Qt::PopupFocusReason) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            QApplication::beep();
        // The exit is refused: the focus comes back with the text selected.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    // Only a value in range is reformatted into the display form.
    setText(textoExibicao(v));
}

void TNumEdit::recusa() {
    QApplication::beep();
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) ||
        e->matches(QKeySequence::Cut) || e->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    if (t.size() != 1 || !t.at(0).isPrint()) {
        // Movement, Enter, Tab and other keys without a character are not filtered.
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar sep = separador();
    QChar c = t.at(0);
    // Both "," and "." stand for the locale separator.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = sep;
    // Measured before any change: when the whole text is selected, the key replaces it.
    const bool tudoSelecionado = hasSelectedText() && selectedText() == text();
    if (!c.isDigit() && c != sep && c != QLatin1Char('-')) {
        recusa();
        return;
    }
    // Nothing but "-" may be typed in front of the sign of a negative number.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != QLatin1Char('-')) {
        recusa();
        return;
    }
    if (c == sep && decimals_ == 0) {
        recusa();
        return;
    }
    QString texto = text();
    int pos = cursorPosition();
    if (c == QLatin1Char('-')) {
        // With all text selected, "-" replaces it to start a new negative number.
        if (tudoSelecionado && !texto.isEmpty()) {
            insert(QStringLiteral("-"));
            return;
        }
        const double v = Value();
        // Otherwise "-" toggles the sign and keeps the caret on the same digit; a zero value is
        // left unsigned.
        if (v > 0) {
            setText(QLatin1Char('-') + texto);
            setCursorPosition(pos + 1);
        } else if (v < 0) {
            setText(texto.mid(1));
            setCursorPosition(qMax(0, pos - 1));
        }
        return;
    }
    const int posSep = texto.indexOf(sep);
    if (c == sep) {
        // A second separator moves the caret past the existing one instead of adding it.
        if (posSep >= 0 && !tudoSelecionado) {
            setCursorPosition(posSep + 1);
            return;
        }
        // A separator typed inside the digits cuts off what would exceed the decimals. In "12345"
        // with 2 decimals and the caret after "1", the text becomes "123", then "1,23".
        if (!hasSelectedText() && texto.size() - pos > decimals_) {
            setText(texto.left(pos + decimals_));
            setCursorPosition(pos);
        }
        insert(QString(sep));
        return;
    }
    // A digit.
    if (posSep >= 0 && !hasSelectedText() && pos > posSep &&
        texto.size() - posSep - 1 >= decimals_) {
        if (pos >= texto.size()) {
            recusa();
            return;
        }
        texto.chop(1);
        setText(texto);
        setCursorPosition(pos);
    }
    insert(QString(c));
}
