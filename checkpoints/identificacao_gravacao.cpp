/*
 * Records one slaughter identification inside a single transaction. A database function locks the
 * day's numbering, CalculaSequenciaAbate computes the number under that lock, a new id is drawn
 * from a database sequence, and the row is inserted before the commit. ProximaSequenciaDoDia gives
 * the day's next number so a typed number can be compared with it. GravaRespostaCanaleta later
 * updates the same row, found by the id returned here, with the canal answer.
 */
#include "checkpoints/identificacao_gravacao.h"

#include "checkpoints/sequencia_abate.h"
#include "module/consulta.h"

// Example: tipoSequencia "E" with empresa 5 gives 5, while any other type, empty included, gives
// 0.
int empresaDaNumeracao(int empresa, const QString& tipoSequencia) {
    return tipoSequencia == QLatin1String("E") ? empresa : 0;
}

qint64 ProximaSequenciaDoDia(const QDate& data, int empresa, const QString& tipoSequencia,
                             const QSqlDatabase& banco) {
    // The request carries a Null lot and false for the lot search, so the number depends only on
    // the date, company and type.
    return CalculaSequenciaAbate({data, empresa, QVariant(), false, tipoSequencia},
                                 conexaoOuPrincipal(banco));
}

IdentificacaoGravada GravaIdentificacao(const PedidoIdentificacao& p, const QSqlDatabase& banco) {
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    // The lock, the calculation and the insert share this transaction, so the numbering lock is
    // held until confirma.
    Transacao transacao(db);
    // The lock is taken before the sequence is computed, so another station cannot draw the same
    // number before this insert. Its company key is 0 unless the day is numbered per company.
    Consulta(db, QStringLiteral("SELECT velta_pec.pkg_registro_abate__bloqueia_numeracao(:data, :empresa)"))
        .param(QStringLiteral("data"), p.dataAbate)
        .param(QStringLiteral("empresa"), empresaDaNumeracao(p.empresa, p.tipoSequencia))
        .executa();

    IdentificacaoGravada g;
    // This is the normal number, which may follow the lot when buscaSequenciaLote is set.
    g.sequencia = CalculaSequenciaAbate(
        {p.dataAbate, p.empresa, p.idLoteAbate, p.buscaSequenciaLote, p.tipoSequencia}, db);
    // A typed number stands only when nothing of the day reached it meanwhile.
    if (p.sequenciaInformada > 0 &&
        p.sequenciaInformada >= ProximaSequenciaDoDia(p.dataAbate, p.empresa, p.tipoSequencia, db))
        g.sequencia = p.sequenciaInformada;
    {
        // The record id is the first column of the first row returned by the database sequence.
        Consulta proximo(db, QStringLiteral("SELECT nextval('velta_pec.sq_registro_abate')"));
        proximo.abrePrimeira();
        g.idRegistroAbate = proximo.valor(0).toLongLong();
    }
    // The row stores both the id and the sequence returned to the caller; manual is written as 1
    // or 0.
    Consulta(db, QStringLiteral(
                     "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate,\n"
                     "  codigo_empresa, sequencia_abate, id_dia, id_lote_abate, numero_brinco, manual)\n"
                     "VALUES (:id, :data, :empresa, :sequencia, :dia, :lote, :brinco, :manual)"))
        .param(QStringLiteral("id"), g.idRegistroAbate)
        .param(QStringLiteral("data"), p.dataAbate)
        .param(QStringLiteral("empresa"), p.empresa)
        .param(QStringLiteral("sequencia"), g.sequencia)
        .param(QStringLiteral("dia"), p.idDia)
        .param(QStringLiteral("lote"), p.idLoteAbate)
        .param(QStringLiteral("brinco"), p.numeroBrinco)
        .param(QStringLiteral("manual"), p.manual ? 1 : 0)
        .executa();
    // The commit comes only after the insert, so the lock covers the number from calculation to
    // storage.
    transacao.confirma();
    return g;
}

// With desclassifica true it writes "NR" and motive "DC", otherwise "EX" with an empty-string
// motive. Either way classificou_canaleta becomes 1, and only the row with that id is touched.
void GravaRespostaCanaleta(qint64 idRegistroAbate, bool desclassifica, const QSqlDatabase& banco) {
    Consulta(conexaoOuPrincipal(banco),
             QStringLiteral("UPDATE velta_pec.registro_abate\n"
                            "   SET resultado_classificacao = :resultado, motivo_desclassificacao = :motivo,\n"
                            "       classificou_canaleta = 1\n"
                            " WHERE id_registro_abate = :id"))
        .param(QStringLiteral("resultado"), desclassifica ? QStringLiteral("NR") : QStringLiteral("EX"))
        .param(QStringLiteral("motivo"), desclassifica ? QVariant(QStringLiteral("DC")) : QVariant(QString()))
        .param(QStringLiteral("id"), idRegistroAbate)
        .executa();
}
