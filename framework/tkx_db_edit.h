#pragma once

#include <QLineEdit>

class ConjuntoEditavel;

// The data-aware edit: shows and writes one field of an editable data set; optionally checks a
// CPF or CNPJ when the focus leaves (a wrong number keeps the focus), or accepts numbers only.
class TkxDBEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Tipo { Normal, Cpf, Cnpj };

    explicit TkxDBEdit(QWidget* parent = nullptr);

    // MorvantaOptions
    Tipo Types = Tipo::Normal;
    bool Validate = false;
    bool Number = false;

    // Binds the edit to a field: it shows the current row's value and writes typed text back.
    void defineCampo(ConjuntoEditavel* conjunto, const QString& campo);
    ConjuntoEditavel* conjunto() const { return conjunto_; }
    const QString& campo() const { return campo_; }
    // Writes a value into the bound field (editing the row when browsing) and shows it.
    void defineValorCampo(const QVariant& valor);
    void atualiza();

    // The text passes the check of Types (always true for Normal or without Validate).
    bool valido() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    ConjuntoEditavel* conjunto_ = nullptr;
    QString campo_;
};
