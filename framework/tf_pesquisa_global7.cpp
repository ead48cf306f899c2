#include "framework/tf_pesquisa_global7.h"

#include <QHeaderView>
#include <QTableView>

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent) : JanelaPesquisa(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    // A click on a column title orders the rows by that column on the server.
    Grade->horizontalHeader()->setSectionsClickable(true);
    connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        logica.ordena(logica.nomes().value(secao));
        modelo->recarrega();
    });
}

void TF_PesquisaGlobal7::aceita() {
    aceito_ = true;
    accept();
}

bool TF_PesquisaGlobal7::Open(const QString& sql, int resultado, QVariant& valor, const QString& ordem,
                              EstiloPesquisa estilo, int operadorPadrao, int colunaPadrao,
                              const QVector<QPair<QString, QVariant>>& parametros) {
    valor = QVariant();
    aceito_ = false;
    setResult(QDialog::Rejected);
    logica.defineSql(sql);
    for (const auto& p : parametros)
        logica.param(p.first, p.second);
    logica.defineOrdem(ordem);
    logica.abre();
    prepara(sql, estilo, operadorPadrao, colunaPadrao);
    exec();
    const int linha = linhaAtual();
    if (!aceito_ || linha < 0)
        return false;
    valor = logica.linha(linha).value(resultado - 1);
    return true;
}
