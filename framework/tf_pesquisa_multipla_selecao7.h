#pragma once

#include "framework/janela_pesquisa.h"

#include <optional>

// The multiple-selection lookup of older report screens: returns the ticked rows only.
class TF_PesquisaMultiplaSelecao7 : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao7(QWidget* parent = nullptr);

    // resultado and colunaPadrao count from 0 (SEL is column 0); operadorPadrao from 1.
    std::optional<QStringList> Open(const QString& sql, int resultado, const QString& ordem = {},
                                    int operadorPadrao = 3, int colunaPadrao = 2,
                                    const QVector<QPair<QString, QVariant>>& parametros = {});

protected:
    void aceita() override;

private:
    bool aceito_ = false;
};
