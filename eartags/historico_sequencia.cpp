/*
 * Drives a read-only list of sequence-history rows for one company and day. The constructor fixes
 * the query and installs a hook that runs after each open, making every column read-only and
 * titling the first ten by position. abreAba then sets the tab choice, date and company as
 * parameters and reopens the list.
 */
#include "eartags/historico_sequencia.h"

#include "framework/conjunto_editavel.h"
#include "module/sql_recurso.h"

HistoricoSequencia::HistoricoSequencia(ConjuntoEditavel* lista, const QDate& data, int empresa)
    : lista_(lista), data_(data), empresa_(empresa) {
    lista_->defineSql(sqlRecurso(QStringLiteral(":/manutencao_brincos/historico_sequencia.sql")));
    lista_->aposAbrir = [](ConjuntoEditavel& c) {
        const QStringList titulos = {QStringLiteral("Seq."),        QStringLiteral("Pecuarista"),
                                     QStringLiteral("Propriedade Rural"), QStringLiteral("Seq. Atual"),
                                     QStringLiteral("Seq. Anterior"), QStringLiteral("Número DIA"),
                                     QStringLiteral("Brinco"),      QStringLiteral("Usuário"),
                                     QStringLiteral("Data"),        QStringLiteral("Data Abate")};
        for (int i = 0; i < c.campos().size(); ++i) {
            c.campo(c.campos()[i].nome).somenteLeitura = true;
            if (i < titulos.size())
                c.campo(c.campos()[i].nome).titulo = titulos[i];
        }
    };
}

void HistoricoSequencia::abreAba(int aba) {
    // Tab 0 sends reorganizar = 1 and any other tab sends 0. All three parameters are set before
    // each reopen, so the list never runs with the previous tab's flag.
    lista_->param(QStringLiteral("reorganizar"), aba == 0 ? 1 : 0);
    lista_->param(QStringLiteral("data"), data_);
    lista_->param(QStringLiteral("empresa"), empresa_);
    lista_->reabre();
}
