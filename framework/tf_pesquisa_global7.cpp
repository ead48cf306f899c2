/*
 * Single-value lookup built on JanelaPesquisa. Open loads the SQL with its bound parameters and
 * order into logica, runs the dialog modally and reads one column of the current row, but only if
 * aceita was called. The _kx subclass filters on the client when registrosPorBusca is -1: the rows
 * stay loaded, and each text change hides the grid rows that do not match.
 */
#include "framework/tf_pesquisa_global7.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent) : JanelaPesquisa(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    // A click on a column title orders the rows by that column on the server.
    Grade->horizontalHeader()->setSectionsClickable(true);
    connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // The clicked section index is looked up in logica.nomes(); an index out of range yields
        // an empty name through value(). The model then reloads in the new order.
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
    // Everything is reset first, so a cancelled run returns false with valor null, and the
    // Rejected result covers closing the window without aceita.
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
    // Accepting with no current row also returns false.
    if (!aceito_ || linha < 0)
        return false;
    // resultado counts from 1, so resultado 1 reads index 0 of the row.
    valor = logica.linha(linha).value(resultado - 1);
    return true;
}

TF_PesquisaGlobal_kx::TF_PesquisaGlobal_kx(QWidget* parent) : TF_PesquisaGlobal7(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal_kx"));
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] {
        // In server mode, text changes do nothing until Localizar runs.
        if (registrosPorBusca == -1)
            filtraNoCliente();
    });
}

void TF_PesquisaGlobal_kx::Localizar(bool regraUnica) {
    if (registrosPorBusca != -1) {
        TF_PesquisaGlobal7::Localizar(regraUnica);
        return;
    }
    filtraNoCliente();
}

void TF_PesquisaGlobal_kx::filtraNoCliente() {
    const int coluna = logica.indice(cbCampos->currentText());
    // A field name that is not among logica's columns returns without touching the grid.
    if (coluna < 0)
        return;
    const auto operador = static_cast<OperadorPesquisa>(cbOperador->currentIndex());
    int primeira = -1;
    // Every loaded row is tested and the first match becomes current. If rows 0 and 1 fail and row
    // 2 matches, rows 0 and 1 are hidden and row 2 is selected. With no match, every row is hidden
    // and the current index stays as it was.
    for (int l = 0; l < logica.quantidade(); ++l) {
        const bool casa = casaNoCliente(logica.linha(l).value(coluna), logica.tipos().value(coluna),
                                        operador, caixa(), edtPesquisa->text());
        Grade->setRowHidden(l, !casa);
        if (casa && primeira < 0)
            primeira = l;
    }
    if (primeira >= 0)
        Grade->setCurrentIndex(modelo->index(primeira, 0));
}
