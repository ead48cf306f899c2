/*
 * Links a slaughter record to the next free weighing of its lot and copies that weighing's
 * classification onto it. It also reads a badge's record, the last printed sequence and the
 * weighed carcasses already classified. GravaClassificacaoPesagem opens one transaction per
 * attempt and calls grava, which locks the record, picks the weighing, runs the copy and inserts
 * the occurrences, counting each statement in instrucoes. An operator refusal travels as a thrown
 * Recusa, so one catch rolls back every step already run. A database error rolls back too, and
 * only a clash on the unique weighing link is tried again, for at most three attempts.
 */
#include "classification/gravacao_pesagem.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/sql_recurso.h"

namespace {
// The :data_abate parameters are bound as a timestamp, so the date is given at 00:00.
QDateTime meiaNoite(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// Both texts reach the operator unchanged through ResultadoGravacaoPesagem::recusa.
const QString kInexistente = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");
const QString kSemPesagem = QStringLiteral("Não existe pesagem para relacionar o crachá! ");

// Kept apart from ErroBanco so that a refusal is never retried: it ends the save with a message
// instead of an exception.
struct Recusa {
    QString mensagem;
};

// Runs inside the caller's open transaction and commits nothing itself; gravou becomes true only
// after every step passed, and any throw leaves the rollback to the caller.
ResultadoGravacaoPesagem grava(const PedidoGravacaoPesagem& p, const QSqlDatabase& db) {
    ResultadoGravacaoPesagem r;
    // The record, still open: a neighbour that saved the same badge meanwhile leaves none.
    Consulta registro(db, QStringLiteral("SELECT id_lote_abate FROM velta_pec.registro_abate\n"
                                         " WHERE id_registro_abate = :id AND data_classificacao IS NULL\n"
                                         "   FOR UPDATE"));
    registro.param(QStringLiteral("id"), p.idRegistroAbate);
    ++r.instrucoes;
    // No row means the record is missing or already has data_classificacao, so both cases give the
    // same refusal.
    if (!registro.abrePrimeira())
        throw Recusa{kInexistente};
    // The lot read here decides which weighings are candidates in the next query.
    const qint64 lote = registro.inteiro(QStringLiteral("id_lote_abate"));

    // The weighing is chosen by the resource query from the lot, company and station; its first
    // row is the one linked, and no row refuses with kSemPesagem.
    Consulta pesagem(db, sqlRecurso(QStringLiteral(":/classificacao/proxima_pesagem_lote.sql")));
    pesagem.param(QStringLiteral("lote"), lote)
        .param(QStringLiteral("empresa"), p.empresa)
        .param(QStringLiteral("estacao"), p.estacao);
    ++r.instrucoes;
    if (!pesagem.abrePrimeira())
        throw Recusa{kSemPesagem};
    r.idCarcacaPesagem = pesagem.inteiro(QStringLiteral("id_carcaca_pesagem"));

    // The classification columns are read from the weighing row still open in pesagem, so that
    // query must stay alive until this statement has run.
    Consulta copia(db, sqlRecurso(QStringLiteral(":/classificacao/copia_pesagem.sql")));
    copia.param(QStringLiteral("id"), p.idRegistroAbate)
        .param(QStringLiteral("genero_primeiro_ponto"), p.informaGeneroPrimeiroPonto)
        .param(QStringLiteral("especie"), pesagem.valor(QStringLiteral("id_especie_gado")))
        .param(QStringLiteral("tipificacao"), pesagem.valor(QStringLiteral("id_tipificacao_gado")))
        .param(QStringLiteral("tipificacao_carcaca"), pesagem.valor(QStringLiteral("id_tipificacao_carcaca")))
        .param(QStringLiteral("qualidade"), pesagem.valor(QStringLiteral("id_qualidade_carcaca")))
        .param(QStringLiteral("endereco"), pesagem.valor(QStringLiteral("id_endereco_almoxarifado")))
        .param(QStringLiteral("pesagem"), r.idCarcacaPesagem)
        .executa();
    ++r.instrucoes;
    // Anything other than exactly one updated row, for example 0 when the record no longer
    // matches, refuses like a missing badge instead of linking nothing.
    if (copia.linhasAfetadas() != 1)
        throw Recusa{kInexistente};

    // One insert for each pending occurrence, with its side trimmed; an empty list inserts nothing
    // and adds nothing to instrucoes.
    for (const OcorrenciaPendente& o : p.ocorrencias) {
        Consulta(db, QStringLiteral("INSERT INTO velta_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia,\n"
                                    "    id_registro_abate, id_ocorrencia_qualidade, banda)\n"
                                    "VALUES (nextval('velta_pec.sq_registro_abate_ocorrencia'), :id, :ocorrencia, "
                                    ":banda)"))
            .param(QStringLiteral("id"), p.idRegistroAbate)
            .param(QStringLiteral("ocorrencia"), o.idOcorrencia)
            .param(QStringLiteral("banda"), o.banda.trimmed())
            .executa();
        ++r.instrucoes;
    }
    r.gravou = true;
    return r;
}
}  // namespace

// Only the first row is used. A blank badge returns no record before any query is run, because the
// || stops at the empty check.
std::optional<RegistroPesagem> RegistroDoCrachaPesagem(const QString& cracha, const QDate& dataAbate,
                                                       int empresa) {
    Consulta c(sqlRecurso(QStringLiteral(":/classificacao/registro_pesagem.sql")));
    c.param(QStringLiteral("data_abate"), meiaNoite(dataAbate))
        .param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("cracha"), cracha.trimmed());
    if (cracha.trimmed().isEmpty() || !c.abrePrimeira())
        return std::nullopt;
    RegistroPesagem r;
    r.idRegistroAbate = c.inteiro(QStringLiteral("id_registro_abate"));
    r.idLoteAbate = c.inteiro(QStringLiteral("id_lote_abate"));
    r.sequenciaAbate = c.inteiro(QStringLiteral("sequencia_abate"));
    r.cracha = c.texto(QStringLiteral("cracha"));
    r.numeroLote = c.texto(QStringLiteral("numero_lote"));
    r.sequenciaLote = c.texto(QStringLiteral("sequencia_lote"));
    return r;
}

// Returns 0 when the query gives no row; a null first column also reads as 0 through
// QVariant::toLongLong.
qint64 UltimaSequenciaImpressa(const QDate& dataAbate, int empresa, const QString& tipoSequencia) {
    Consulta c(sqlRecurso(QStringLiteral(":/classificacao/ultima_sequencia_impressa.sql")));
    c.param(QStringLiteral("data_abate"), meiaNoite(dataAbate))
        .param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("tipo"), tipoSequencia.trimmed());
    return c.abrePrimeira() ? c.valor(0).toLongLong() : 0;
}

// Example: attempt 1 fails on registro_abate_pesagem_unica, rolls back and loops; attempt 2 then
// picks the next weighing. A third clash, or any other error, is raised to the caller.
ResultadoGravacaoPesagem GravaClassificacaoPesagem(const PedidoGravacaoPesagem& pedido,
                                                   const QSqlDatabase& banco) {
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    // A weighing another station linked and committed while this save chose it is refused by the
    // unique link; the save then runs again and takes the next free one.
    for (int tentativa = 1;; ++tentativa) {
        // A fresh transaction for each attempt, because the previous one was rolled back before
        // the loop came round.
        Transacao transacao(db);
        try {
            ResultadoGravacaoPesagem r = grava(pedido, db);
            transacao.confirma();
            // Two more statements are added to those grava counted.
            r.instrucoes += 2;
            return r;
        } catch (const Recusa& recusa) {
            transacao.desfaz();
            // A refused save returns gravou false and idCarcacaPesagem 0, carrying only the
            // message.
            ResultadoGravacaoPesagem r;
            r.recusa = recusa.mensagem;
            return r;
        } catch (const ErroBanco& erro) {
            transacao.desfaz();
            // Retries only while fewer than three attempts ran and the error is a uniqueness
            // violation naming the weighing link constraint; any other case rethrows the original
            // error.
            if (tentativa >= 3 || !erro.violacaoUnicidade() ||
                !erro.mensagem().contains(QLatin1String("registro_abate_pesagem_unica")))
                throw;
        }
    }
}

void MarcaEtiquetaImpressa(qint64 idRegistroAbate) {
    // Runs outside any transaction; an id that matches no row changes nothing.
    Consulta(QStringLiteral("UPDATE velta_pec.registro_abate SET imprimiu = 1 WHERE id_registro_abate = :id"))
        .param(QStringLiteral("id"), idRegistroAbate)
        .executa();
}

QVector<CarcacaPesada> CarcacasPesadasClassificadas(const QDate& dataAbate, int empresa) {
    Consulta c(sqlRecurso(QStringLiteral(":/classificacao/carcacas_pesagem.sql")));
    c.param(QStringLiteral("data_abate"), meiaNoite(dataAbate)).param(QStringLiteral("empresa"), empresa);
    c.executa();
    QVector<CarcacaPesada> linhas;
    // Rows are taken in the order the resource query returns them; no rows gives an empty vector.
    while (c.proximo())
        linhas.append({c.inteiro(QStringLiteral("sequencia_abate")), c.texto(QStringLiteral("numero_lote")),
                       c.texto(QStringLiteral("hora")), c.real(QStringLiteral("peso")),
                       c.texto(QStringLiteral("usuario"))});
    return linhas;
}
