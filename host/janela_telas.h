#pragma once

#include "host/modulo_carregado.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// The launcher's window: the module's screens grouped by kind, filtered as the user types,
// opened with Enter or a double click.
class JanelaTelas : public QWidget {
    Q_OBJECT
public:
    JanelaTelas(ModuloCarregado& modulo, double empresa, const QString& descricaoConexao,
                QWidget* parent = nullptr);

private:
    void preenche();
    void filtra(const QString& texto);
    void abreSelecionada();
    void trocaEmpresa();

    ModuloCarregado& modulo_;
    QLineEdit* busca_;
    QTreeWidget* lista_;
    QCheckBox* modal_;
    QSpinBox* empresa_;
    QLabel* situacao_;
    double empresaAtual_;
};
