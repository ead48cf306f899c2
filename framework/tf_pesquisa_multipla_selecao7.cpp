/*
 * Multiple-selection lookup. Open loads the query with its bound parameters and order, shows the
 * SEL panel and runs the dialog modally. It returns the text of column resultado from every ticked
 * row, or nullopt when aceita was not called.
 */
#include "framework/tf_pesquisa_multipla_selecao7.h"

#include <QFrame>

TF_PesquisaMultiplaSelecao7::TF_PesquisaMultiplaSelecao7(QWidget* parent) : JanelaPesquisa(parent) {
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao7"));
    multipla_ = true;
}

void TF_PesquisaMultiplaSelecao7::aceita() {
    aceito_ = true;
    accept();
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao7::Open(
    const QString& sql, int resultado, const QString& ordem, int operadorPadrao, int colunaPadrao,
    const QVector<QPair<QString, QVariant>>& parametros) {
    // Only aceito_ decides the outcome here; the dialog result is not consulted.
    aceito_ = false;
    logica.defineSql(sql);
    for (const auto& p : parametros)
        logica.param(p.first, p.second);
    logica.defineOrdem(ordem);
    logica.abre();
    Panel_Selecao->setVisible(true);
    // The column list has no SEL: index 2 counting SEL is the second data column.
    prepara(sql, EstiloPesquisa::pgWordSearch, operadorPadrao, colunaPadrao);
    exec();
    if (!aceito_)
        return std::nullopt;
    QStringList v;
    for (int l = 0; l < modelo->rowCount(); ++l) {
        if (modelo->marcada(l))
            v << logica.linha(l).value(resultado).toString();
    }
    return v;
}
