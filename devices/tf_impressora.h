#pragma once

#include <QDialog>

class QComboBox;

// "Porta Impressão": the workstation's printer port for the graphics upload, kept in the
// printer-port file.
class TF_PortaImpressao7 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PortaImpressao7(QWidget* parent = nullptr);
    QComboBox* cbPorta() const { return cbPorta_; }
    // "&OK": refuses an empty choice, otherwise stores it and closes.
    void B_OKClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QComboBox* cbPorta_;
};

// "Configurações de Impressão" with one printer: the caller preselects and reads the port.
class TF_Impressora : public QDialog {
    Q_OBJECT
public:
    explicit TF_Impressora(QWidget* parent = nullptr);
    QComboBox* cbPortaImpressao;

protected:
    void showEvent(QShowEvent* evento) override;
};

// "Configurações de Impressão" with the identification label printer and the hide label printer.
class TF_ImpressoraCouro : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressoraCouro(QWidget* parent = nullptr);
    QComboBox* cbPortaImpressao;
    QComboBox* cbPortaImpressaoEtqCouro;

protected:
    void showEvent(QShowEvent* evento) override;
};

// Selects the port in a port list, adding it when it is not one of the listed names.
void SelecionaPorta(QComboBox* lista, const QString& porta);
