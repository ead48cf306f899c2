/*
 * Report lookup. The caller fills parametrosPesquisa; Open copies it, loads the query, decides
 * whether an active/inactive column applies, runs Localizar once and shows the dialog only if that
 * search did not already accept. It then returns the chosen texts, and the request is reset to
 * defaults on exit.
 */
#include "framework/tf_pesquisa_global7_report.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QTableView>

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* parent) : JanelaPesquisa(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    Grade->setSortingEnabled(false);
}

void TF_PesquisaGlobal7Report::aceita() {
    aceito_ = true;
    accept();
}

QStringList TF_PesquisaGlobal7Report::valores() const {
    // In multiple mode column 0 is SEL, so the value comes from column 1.
    const int coluna = multipla_ ? 1 : 0;
    QStringList v;
    // In multiple mode with exactly one row, the current row is returned even if unticked;
    // otherwise every ticked row is returned, possibly none. Single mode gives the current row or
    // an empty list.
    if (multipla_ && modelo->rowCount() != 1) {
        for (int l = 0; l < modelo->rowCount(); ++l) {
            if (modelo->marcada(l))
                v << logica.linha(l).value(coluna).toString();
        }
        return v;
    }
    const int linha = linhaAtual();
    if (linha >= 0)
        v << logica.linha(linha).value(coluna).toString();
    return v;
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    // Whatever happens, the next caller starts from the defaults.
    struct Reinicia {
        TParametrosPesquisa& p;
        // The destructor runs on every exit from Open, including the early nullopt return.
        ~Reinicia() { p = TParametrosPesquisa(); }
    } reinicia{parametrosPesquisa};

    const TParametrosPesquisa p = parametrosPesquisa;
    aceito_ = false;
    setResult(QDialog::Rejected);
    multipla_ = p.utilizaMultiplasSelecao;
    logica.defineSql(p.Sql);
    for (const auto& par : p.parametros)
        logica.param(par.first, par.second);
    QString ativo = p.nomeCampoAtivo;
    // With no field named, SQL containing ATIVO anywhere, in any case, selects the default name.
    // After abre, a name missing from the result columns is dropped, which hides the situation
    // panel and turns off inactive painting.
    if (ativo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        ativo = QStringLiteral("ATIVO");
    logica.abre();
    if (logica.indice(ativo) < 0)
        ativo.clear();
    logica.defineCampoAtivo(ativo);
    Panel_Situacao->setVisible(!ativo.isEmpty());
    modelo->pintaInativos = !ativo.isEmpty();
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    Panel_Selecao->setVisible(multipla_);
    prepara(p.Sql, EstiloPesquisa::pgWordSearch, p.DefaultOperator.toInt(), p.DefaultField.toInt());
    // With no active column and more than three searchable columns, columns fit their contents;
    // otherwise they stretch until the reset to Interactive below.
    if (ativo.isEmpty() && logica.colunasPesquisaveis().size() > 3)
        Grade->resizeColumnsToContents();
    else
        Grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Localizar may accept on its own; exec runs only when it did not.
    Localizar(true);
    if (!aceito_)
        exec();
    Grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (!aceito_)
        return std::nullopt;
    return valores();
}
