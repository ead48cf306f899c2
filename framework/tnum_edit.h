#pragma once

#include <QLineEdit>
#include <functional>

// The number edit: digits, one decimal separator ("," and "." both give it) and a sign toggled by
// "-"; a fixed number of decimals; thousands separators while not focused; an optional range
// checked when the focus leaves (the focus stays while the value is outside).
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double valor);

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool ShowSeparator = true;
    double MinValue = 0;
    double MaxValue = 0;
    std::function<void(TNumEdit*)> OnOutOfRange;

    // The value of a text by the edit's rules (digits and the first decimal separator; negative
    // when the text begins with "-"); 0 for anything else.
    static double valorDoTexto(const QString& texto, QChar separador);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QChar separador() const;
    QString textoFixo(double valor) const;
    QString textoExibicao(double valor) const;
    bool foraDaFaixa(double valor) const;
    void recusa();

    int decimals_ = 2;
};
