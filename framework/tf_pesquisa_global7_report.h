#pragma once

#include "framework/janela_pesquisa.h"

#include <optional>

// The request of the report lookup, reset after every use.
struct TParametrosPesquisa {
    QString Sql;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    bool utilizaMultiplasSelecao = false;
    int ResultField = 1;
    EstiloPesquisa Style = EstiloPesquisa::pgWordSearch;
    QVector<QPair<QString, QVariant>> parametros;   // the query's own parameters, bound
};

// The module-wide lookup of the report screens: one value or many (the SEL column), an optional
// active/inactive filter, the search run once on show (a single row is returned at once).
class TF_PesquisaGlobal7Report : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The values (first column, after SEL) as texts, or nothing when cancelled.
    std::optional<QStringList> Open();

protected:
    void aceita() override;

private:
    QStringList valores() const;
    bool aceito_ = false;
};
