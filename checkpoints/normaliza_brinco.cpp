#include "checkpoints/normaliza_brinco.h"

#include "module/dialogs.h"
#include "module/consulta.h"
#include "module/sql_recurso.h"

namespace {
struct Completado {
    QString numero;
    bool ambiguo = false;
};

// Tags of 14 characters whose characters 8 to 13, or of 16 whose characters 10 to 15, are the
// short number; among the candidates of the latest slaughter date.
std::optional<Completado> pelaDataMaisRecente(const QString& curto) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/brinco_pela_data_recente.sql")));
    c.param(QStringLiteral("curto"), curto);
    if (!c.abrePrimeira())
        return std::nullopt;
    return Completado{c.texto(QStringLiteral("numero_dia")), c.inteiro(QStringLiteral("quantidade")) > 1};
}

// Characters 10 to 15 among the documents of the day's receptions of the company; with several,
// the one received into the lot's pens when there is one.
std::optional<QString> pelasRecepcoesDoDia(const QString& curto, const ContextoLeituraBrinco& ctx) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/brinco_pelas_recepcoes_do_dia.sql")));
    c.param(QStringLiteral("curto"), curto)
        .param(QStringLiteral("data"), ctx.dataAbate)
        .param(QStringLiteral("empresa"), ctx.empresa)
        .param(QStringLiteral("lote"), ctx.idLoteAbate.isNull() ? 0 : ctx.idLoteAbate.toInt());
    c.executa();
    std::optional<QString> primeiro;
    std::optional<QString> doLote;
    while (c.proximo()) {
        const QString numero = c.texto(QStringLiteral("numero_dia"));
        if (!primeiro)
            primeiro = numero;
        if (!doLote && c.valor(QStringLiteral("do_lote")).toBool())
            doLote = numero;
    }
    return doLote ? doLote : primeiro;
}
}  // namespace

std::optional<QString> NormalizaBrinco(const QString& lido, bool campoBrincoAtivo,
                                       const SiglasRastreabilidade& siglas,
                                       const ContextoLeituraBrinco& contexto) {
    QString texto = lido.trimmed();
    if (!campoBrincoAtivo)
        return texto;
    // A no-tag code is final: it is never completed as a short number.
    if (texto.left(3) == QLatin1String("SB "))
        return siglas.SB;
    if (!siglas.SB_EX.isEmpty() && texto.left(5) == siglas.SB_EX)
        return siglas.SB_EX;
    if (!siglas.NR.isEmpty() && texto.left(2) == siglas.NR)
        return siglas.NR;

    if (texto.size() == 6) {
        if (const auto completado = pelaDataMaisRecente(texto)) {
            if (completado->ambiguo) {
                dialogos().MostraAviso(
                    QStringLiteral("Operação não permitida! \nIdentificado mais de um brinco com o "
                                   "número informado.\nInforme o brinco inteiro."),
                    15, true);
                return std::nullopt;
            }
            texto = completado->numero;
        } else if (const auto doDia = pelasRecepcoesDoDia(texto, contexto)) {
            texto = *doDia;
        }
    }
    if (texto.size() == 16 && texto.startsWith(QLatin1Char('0')))
        texto.remove(0, 1);
    return texto;
}
