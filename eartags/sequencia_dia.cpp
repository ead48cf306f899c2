/*
 * Wraps the database functions that read or change a day's slaughter sequence. The four that
 * change it share executaNaTransacao, which picks the session through conexaoOuPrincipal, opens a
 * Transacao on it, binds the named parameters, runs the statement and confirms.
 * PossuiReorganizacao only reads and opens no transaction here. Each date goes in as a bound
 * parameter and is cast inside the SQL.
 */
#include "eartags/sequencia_dia.h"

#include "module/consulta.h"

namespace {
void executaNaTransacao(const QSqlDatabase& banco, const QString& sql,
                        const QVector<QPair<QString, QVariant>>& params) {
    // The Transacao and the Consulta are built on the same resolved session, so the statement runs
    // inside that transaction and not on another connection.
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    Transacao transacao(db);
    Consulta c(db, sql);
    for (const auto& [nome, valor] : params)
        c.param(nome, valor);
    c.executa();
    // Reached only when executa returned without throwing, so a failed call leaves the transaction
    // unconfirmed.
    transacao.confirma();
}
}  // namespace

void ReorganizaSequenciaDia(const QDate& data, int empresa, const QSqlDatabase& banco) {
    executaNaTransacao(banco,
                       QStringLiteral("SELECT velta_pec.pkg_registro_abate__reorganiza_sequencia("
                                      "CAST(:data AS date), :codigo_empresa)"),
                       {{QStringLiteral("data"), data}, {QStringLiteral("codigo_empresa"), empresa}});
}

void DesfazReorganizacaoDia(const QDate& data, int empresa, const QSqlDatabase& banco) {
    executaNaTransacao(banco,
                       QStringLiteral("SELECT velta_pec.pkg_registro_abate__desfazer_reorganizacao_seq("
                                      "CAST(:data AS date), :codigo_empresa)"),
                       {{QStringLiteral("data"), data}, {QStringLiteral("codigo_empresa"), empresa}});
}

// The lot goes along with the record so the database function can tell which neighbouring record
// of that lot takes part in the swap.
void AdiantaSequencia(qint64 registro, const QDate& data, int empresa, int lote,
                      const QSqlDatabase& banco) {
    executaNaTransacao(banco,
                       QStringLiteral("SELECT velta_pec.pkg_registro_abate__adianta_sequencia("
                                      ":registro, CAST(:data AS date), :empresa, :lote)"),
                       {{QStringLiteral("registro"), registro},
                        {QStringLiteral("data"), data},
                        {QStringLiteral("empresa"), empresa},
                        {QStringLiteral("lote"), lote}});
}

void RetardaSequencia(qint64 registro, const QDate& data, int empresa, int lote,
                      const QSqlDatabase& banco) {
    executaNaTransacao(banco,
                       QStringLiteral("SELECT velta_pec.pkg_registro_abate__retarda_sequencia("
                                      ":registro, CAST(:data AS date), :empresa, :lote)"),
                       {{QStringLiteral("registro"), registro},
                        {QStringLiteral("data"), data},
                        {QStringLiteral("empresa"), empresa},
                        {QStringLiteral("lote"), lote}});
}

bool PossuiReorganizacao(const QDate& data, int empresa, const QSqlDatabase& banco) {
    // A row exists only for a history entry of this company's lots on that day that is marked
    // reorganizar_sequencia = 1 and not yet undone. LIMIT 1 is enough because only presence is
    // tested.
    Consulta c(conexaoOuPrincipal(banco), QStringLiteral(
        "SELECT 1 AS possui_reorganizacao\n"
        "  FROM velta_pec.historico_seq_registro_abate h\n"
        "  JOIN velta_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate\n"
        "  JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
        " WHERE la.data = CAST(:data AS timestamp) AND r.codigo_empresa = :empresa\n"
        "   AND h.reorganizar_sequencia = 1 AND h.desfeito = 0\n"
        " LIMIT 1"));
    c.param(QStringLiteral("data"), data).param(QStringLiteral("empresa"), empresa);
    // abrePrimeira is false when no row comes back, which yields false. Otherwise the constant
    // column 1 confirms the hit.
    return c.abrePrimeira() && c.inteiro(QStringLiteral("possui_reorganizacao")) == 1;
}
