/*
 * Loads slaughter lots for the first checkpoint and moves a chosen lot's fields into the animal's
 * record. Lot rows come from one resource statement, in which sqlLotes switches off one block of
 * each of two pairs, and each row is mapped into LinhaLote through the static column map and
 * leColunas. LoteDaEscala runs a separate schedule query, then fetches that lot's full row through
 * loteDoDia and adds the schedule numbers. copiaLote and limpaLote write or reset the same set of
 * record fields. CarregaGta and SequenciasGeradas read their own resource queries.
 */
#include "checkpoints/ponto1_lote.h"

#include "module/consulta.h"
#include "module/mapa_colunas.h"
#include "module/sql_recurso.h"
#include "module/texto_sql.h"

namespace {
// The lots statement with one block of each pair switched off.
QString sqlLotes(bool abatidosNaData, bool umLote) {
    // Each true flag switches off the other block of its pair. abatidosNaData true drops
    // ABATIDOS_SEMPRE and keeps the count on the date, and umLote true drops LOTES_DA_DATA and
    // keeps the single-lot filter.
    return AlternaBlocosSQL(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_lotes.sql")),
                            {abatidosNaData ? QStringLiteral("ABATIDOS_SEMPRE")
                                            : QStringLiteral("ABATIDOS_NA_DATA"),
                             umLote ? QStringLiteral("LOTES_DA_DATA") : QStringLiteral("UM_LOTE")},
                            false);
}

const MapaColunas<LinhaLote>& colunasLote() {
    using L = LinhaLote;
    // Built once on the first call. Each name must match a column alias of the lots statement for
    // leColunas to fill the member.
    static const MapaColunas<L> mapa = {
        coluna("id_lote_abate", &L::idLoteAbate),
        coluna("id_ordem_compra_gado", &L::idOrdemCompraGado),
        coluna("numero_lote", &L::numeroLote),
        coluna("sequencia_lote", &L::sequenciaLote),
        coluna("quantidade_cabecas", &L::quantidadeCabecas),
        coluna("quantidade_abatida", &L::quantidadeAbatida),
        coluna("quantidade_macho", &L::quantidadeMachoRecebimento),
        coluna("quantidade_femea", &L::quantidadeFemeaRecebimento),
        coluna("sigla_destino", &L::siglaDestino),
        coluna("sigla_destino_rebaixada", &L::siglaDestinoRebaixada),
        coluna("exigencia_cronologia", &L::exigenciaCronologia),
        coluna("mes_minimo_cronologia", &L::mesMinimoCronologia),
        coluna("mes_maximo_cronologia", &L::mesMaximoCronologia),
        coluna("motivo_desclass_cronologia", &L::motivoDesclassCronologia),
        coluna("imprimir_etiqueta_couro", &L::imprimirEtiquetaCouro),
        coluna("curral", &L::curral),
        coluna("pecuarista", &L::pecuarista),
        coluna("procedencia", &L::procedencia),
        coluna("descricao_rastreado", &L::descricaoRastreado),
        coluna("especie", &L::especie),
    };
    return mapa;
}

LinhaLote leLote(const Consulta& c) {
    LinhaLote l;
    leColunas(c, colunasLote(), l);
    return l;
}

// One lot of the date, with its records of that date.
std::optional<LinhaLote> loteDoDia(const QVariant& idLote, int empresa, QDate data) {
    // The on-date count for one lot, so lote, empresa and data are all bound.
    Consulta c(sqlLotes(true, true));
    c.param(QStringLiteral("lote"), idLote).param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data"), data);
    if (!c.abrePrimeira())
        return std::nullopt;
    return leLote(c);
}
}  // namespace

QVector<LinhaLote> PesquisaLotes(int empresa, QDate data) {
    Consulta c(sqlLotes(true, false));
    c.mantemPreparada();
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data"), data);
    c.executa();
    QVector<LinhaLote> lotes;
    while (c.proximo())
        lotes.append(leLote(c));
    return lotes;
}

std::optional<LinhaLote> LoteDaEscala(int empresa, QDate data, int empresaSequencia) {
    // The ranges first, on the heads alone; the lot's full row only for the lot found.
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_lote_da_escala.sql")));
    c.mantemPreparada();
    c.param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("data"), data)
        .param(QStringLiteral("empresa_sequencia"), empresaSequencia);
    if (!c.abrePrimeira())
        return std::nullopt;
    // The schedule row gives only the lot id and its three numbers. They are read before loteDoDia
    // runs its own query.
    const QVariant idLote = c.valor(QStringLiteral("id_lote_abate"));
    const qint64 minima = c.inteiro(QStringLiteral("minima_seq"));
    const qint64 maxima = c.inteiro(QStringLiteral("maxima_seq_lote"));
    const qint64 lida = c.inteiro(QStringLiteral("sequencia_lida"));
    // Uses the same company and date. If the lot's full row is not found, the result is nullopt
    // even though the schedule matched.
    std::optional<LinhaLote> lote = loteDoDia(idLote, empresa, data);
    if (lote) {
        lote->minimaSeq = minima;
        lote->maximaSeqLote = maxima;
        lote->sequenciaLida = lida;
    }
    return lote;
}

std::optional<LinhaLote> CarregaLote(const QVariant& idLote, int empresa) {
    if (idLote.isNull())
        return std::nullopt;
    // Keeps ABATIDOS_SEMPRE, so the head count covers every date and no data parameter is bound.
    Consulta c(sqlLotes(false, true));
    c.mantemPreparada();
    c.param(QStringLiteral("lote"), idLote).param(QStringLiteral("empresa"), empresa);
    if (!c.abrePrimeira())
        return std::nullopt;
    return leLote(c);
}

void copiaLote(const LinhaLote& lote, TRegistroAbate& r) {
    r.idOrdemCompraGado = lote.idOrdemCompraGado;
    r.ImprimirEtiquetaCouro = lote.imprimirEtiquetaCouro;
    // A Null id becomes 0, which temLote still treats as having no lot.
    r.idLoteAbate = lote.idLoteAbate.isNull() ? QVariant(0) : lote.idLoteAbate;
    r.numeroLoteAbate = lote.numeroLote;
    r.quantidadeCbLote = lote.quantidadeCabecas;
    r.quantidadeCbAbatidaLote = lote.quantidadeAbatida;
    r.sequenciaLote = lote.sequenciaLote;
    // Both codes take the effective destination, and the lot's own siglaDestino is not copied.
    r.destino.siglaDestinoAbate = lote.siglaDestinoRebaixada;
    r.destino.siglaDestinoRebaixada = lote.siglaDestinoRebaixada;
    r.destino.exigenciaCronologia = lote.exigenciaCronologia;
    r.destino.mesMinimoCronologia = lote.mesMinimoCronologia;
    r.destino.mesMaximoCronologia = lote.mesMaximoCronologia;
    r.destino.motivoDesclassCronologia = lote.motivoDesclassCronologia;
    r.qtdeMachoRecebimento = lote.quantidadeMachoRecebimento;
    r.qtdeFemeaRecebimento = lote.quantidadeFemeaRecebimento;
}

// Resets the same fields copiaLote sets. With both counts at 0, loteEncerrado then reports true (0
// >= 0).
void limpaLote(TRegistroAbate& r) {
    r.idOrdemCompraGado = QVariant();
    r.idLoteAbate = QVariant();
    r.numeroLoteAbate = QVariant();
    r.quantidadeCbLote = 0;
    r.quantidadeCbAbatidaLote = 0;
    r.sequenciaLote = QVariant();
    // Replacing the whole TDestino clears all six destination fields together.
    r.destino = TDestino{};
    r.qtdeMachoRecebimento = 0;
    r.qtdeFemeaRecebimento = 0;
    r.ImprimirEtiquetaCouro = 0;
}

TGta CarregaGta(const QVariant& idLote, int cadastrarGtaLoteAbate) {
    // Each GTA once, however many of its items lie in the lot's pens; only the receptions of the
    // lot's own purchase order (a pen also held other orders' animals on other days).
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_gta_do_lote.sql")));
    c.mantemPreparada();
    // A Null lot is bound as 0.
    c.param(QStringLiteral("lote"), idLote.isNull() ? 0 : idLote.toLongLong())
        .param(QStringLiteral("modo"), cadastrarGtaLoteAbate);
    TGta gta;
    // No row leaves every count at zero.
    if (!c.abrePrimeira())
        return gta;
    // Sums the five bands per sex from columns faixa1_m..faixa5_m and faixa1_f..faixa5_f. For
    // example, faixa1_m = 3 and faixa3_m = 2 with the others 0 give qtdMacho = 5. Each value is
    // narrowed from qint64 to qint32.
    for (int faixa = 0; faixa < 5; ++faixa) {
        const QString n = QString::number(faixa + 1);
        gta.faixaM[faixa] = static_cast<qint32>(c.inteiro(QStringLiteral("faixa") + n + QStringLiteral("_m")));
        gta.faixaF[faixa] = static_cast<qint32>(c.inteiro(QStringLiteral("faixa") + n + QStringLiteral("_f")));
        gta.qtdMacho += gta.faixaM[faixa];
        gta.qtdFemea += gta.faixaF[faixa];
    }
    gta.qtdDIAGTA = c.real(QStringLiteral("quantidade_dia"));
    return gta;
}

QVector<SequenciaGerada> SequenciasGeradas(int empresa, QDate data) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_sequencias_geradas.sql")));
    c.mantemPreparada();
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data"), data);
    c.executa();
    QVector<SequenciaGerada> linhas;
    // Rows keep the query's order, one SequenciaGerada per record.
    while (c.proximo()) {
        SequenciaGerada s;
        s.idRegistroAbate = c.valor(QStringLiteral("id_registro_abate"));
        s.sequenciaAbate = c.valor(QStringLiteral("sequencia_abate"));
        s.sequenciaLote = c.valor(QStringLiteral("sequencia_lote"));
        s.brinco = c.texto(QStringLiteral("numero_brinco"));
        s.habilitacao = c.texto(QStringLiteral("habilitacao"));
        s.idade = c.texto(QStringLiteral("idade"));
        s.sexo = c.texto(QStringLiteral("sexo"));
        linhas.append(s);
    }
    return linhas;
}
