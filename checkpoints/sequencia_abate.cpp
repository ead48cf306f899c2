/*
 * Computes the next slaughter sequence number. It first tries the lot's range query, which applies
 * only under per-company numbering when the configuration asks for it, and otherwise takes the
 * day's highest number plus one.
 */
#include "checkpoints/sequencia_abate.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"

bool configuracaoLigada(const QVariant& valor) {
    // For example, " s " and "1" are on, and "N" or an empty value are off.
    const QString texto = valor.toString().trimmed().toUpper();
    return texto == QLatin1String("S") || texto == QLatin1String("1") || texto == QLatin1String("T");
}

qint64 CalculaSequenciaAbate(const ContextoSequenciaAbate& ctx) {
    return CalculaSequenciaAbate(ctx, conexaoPrincipal());
}

std::optional<qint64> SequenciaAbateDaFaixaDoLote(const ContextoSequenciaAbate& ctx,
                                                  const QSqlDatabase& banco) {
    if (!ctx.buscaSequenciaLote || ctx.tipoSequencia != QLatin1String("E"))
        return std::nullopt;
    Consulta c(banco, sqlRecurso(QStringLiteral(":/pontos_controle/sequencia_abate_lote.sql")));
    c.mantemPreparada()
        .param(QStringLiteral("empresa"), ctx.empresa)
        .param(QStringLiteral("data"), ctx.dataAbate)
        .param(QStringLiteral("lote"), ctx.idLoteAbate.isNull() ? 0 : ctx.idLoteAbate.toInt());
    if (!c.abrePrimeira())
        return std::nullopt;
    const qint64 lida = c.inteiro(QStringLiteral("seq_lida_lote"));
    // For example, a last read of 41 in the lot gives 42. With nothing read yet (0), the lot's
    // lowest number is used.
    return lida != 0 ? lida + 1 : c.inteiro(QStringLiteral("minima_seq"));
}

qint64 CalculaSequenciaAbate(const ContextoSequenciaAbate& ctx, const QSqlDatabase& banco) {
    const bool porEmpresa = ctx.tipoSequencia == QLatin1String("E");
    if (const auto daFaixa = SequenciaAbateDaFaixaDoLote(ctx, banco))
        return *daFaixa;
    // The company bound as 0 stands for every company.
    Consulta maior(banco, QStringLiteral(
        "SELECT max(r.sequencia_abate) FROM velta_pec.registro_abate r\n"
        " WHERE CAST(r.data_abate AS date) = :data\n"
        "   AND (CAST(:empresa AS integer) = 0 OR r.codigo_empresa = CAST(:empresa AS integer))"));
    maior.mantemPreparada()
        .param(QStringLiteral("data"), ctx.dataAbate)
        .param(QStringLiteral("empresa"), porEmpresa ? ctx.empresa : 0);
    // With no row, or a null maximum because the day has no records, numbering starts at 1.
    if (!maior.abrePrimeira() || maior.valor(0).isNull())
        return 1;
    return maior.valor(0).toLongLong() + 1;
}
