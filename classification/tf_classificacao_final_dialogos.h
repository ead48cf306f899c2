#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// The label dialogs of the classification screens.

// "Imprimir": "Ambas as Portas" or "Porta" with its list. Shared by the port and second-copy
// dialogs.
class GrupoPortas : public QWidget {
    Q_OBJECT
public:
    explicit GrupoPortas(QWidget* parent = nullptr);
    void definePortas(const QStringList& portas);
    // Empty for both ports.
    QString porta() const;

    QRadioButton* rbAmbas;
    QRadioButton* rbPorta;
    QComboBox* cmbPorta;
};

// TF_ClassificacaoFinalPortasImpressoras: the port of a reprint when two printers share the pieces.
class TF_ClassificacaoFinalPortasImpressoras : public QDialog {
    Q_OBJECT
public:
    explicit TF_ClassificacaoFinalPortasImpressoras(const QStringList& portas, QWidget* parent = nullptr);
    GrupoPortas* portas;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// TF_ClassificacaoFinalSegundaVia: a second copy of a classified carcass. "<F9> &Imprime" (or
// F9) passes the badge box and the port (empty: both, or the ports panel hidden) to the calling
// screen, which says whether the dialog closes; when it stays, the badge box is emptied.
class TF_ClassificacaoFinalSegundaVia : public QDialog {
    Q_OBJECT
public:
    using Imprime = std::function<bool(const QString& cracha, const QString& porta)>;
    TF_ClassificacaoFinalSegundaVia(const QString& form, const QStringList& portas, Imprime imprime,
                                    QWidget* parent = nullptr);
    void imprime();

    QString Form;
    QLineEdit* EditCracha;
    QWidget* pnlPortas;
    GrupoPortas* portas;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Imprime imprime_;
};

// TF_ClassificacaoFinalLayout: the layout and copies of a blank-label run.
class TF_ClassificacaoFinalLayout : public QDialog {
    Q_OBJECT
public:
    TF_ClassificacaoFinalLayout(int layout, const QString& descricao, const QStringList& portas,
                                QWidget* parent = nullptr);
    int layout() const;
    int copias() const;
    QString porta() const;
    // Leaving the number box: the description, or the refusal (the focus goes back).
    bool verificaLayout();

    QLineEdit* edtLayout;
    QLabel* lblDescricao;
    QSpinBox* spnQuantidade;
    QComboBox* cmbPorta;

protected:
    void accept() override;
};
