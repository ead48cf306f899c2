#include "checkpoints/normaliza_brinco.h"

#include "module/dialogs.h"
#include "module/consulta.h"

namespace {
// DIA documents that no slaughter record used yet, with the reception they arrived in.
const char* kDiaNaoAbatido =
    "FROM velta_pec.dia d\n"
    "JOIN velta_pec.item_recebimento_gado i ON i.id_gta = d.id_gta\n"
    "JOIN velta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado\n"
    "JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = r.id_ordem_compra_gado\n"
    "WHERE NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate ra WHERE ra.id_dia = d.id_dia)\n";

struct Completado {
    QString numero;
    bool ambiguo = false;
};

// Tags of 14 characters whose characters 8 to 13, or of 16 whose characters 10 to 15, are the
// short number; among the candidates of the latest slaughter date.
std::optional<Completado> pelaDataMaisRecente(const QString& curto) {
    Consulta c(QStringLiteral(
                   "WITH candidatos AS (SELECT DISTINCT d.numero_dia, oc.data ") +
               QString::fromUtf8(kDiaNaoAbatido) +
               QStringLiteral(
                   "  AND ((length(d.numero_dia) = 14 AND substr(d.numero_dia, 8, 6) = :curto)\n"
                   "    OR (length(d.numero_dia) = 16 AND substr(d.numero_dia, 10, 6) = :curto)))\n"
                   "SELECT numero_dia,\n"
                   "       (SELECT count(*) FROM candidatos c2 WHERE c2.data = c.data) AS quantidade\n"
                   "  FROM candidatos c ORDER BY data DESC, numero_dia LIMIT 1"));
    c.param(QStringLiteral("curto"), curto);
    if (!c.abrePrimeira())
        return std::nullopt;
    return Completado{c.texto(QStringLiteral("numero_dia")), c.inteiro(QStringLiteral("quantidade")) > 1};
}

// Characters 10 to 15 among the documents of the day's receptions of the company; with several,
// the one received into the lot's pens when there is one.
std::optional<QString> pelasRecepcoesDoDia(const QString& curto, const ContextoLeituraBrinco& ctx) {
    Consulta c(QStringLiteral("SELECT d.numero_dia, bool_or(EXISTS (\n"
                              "    SELECT 1 FROM velta_pec.item_recebimento_gado i2\n"
                              "      JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i2.id_curral\n"
                              "     WHERE i2.id_recebimento_gado = r.id_recebimento_gado\n"
                              "       AND lc.id_lote_abate = :lote)) AS do_lote, min(d.id_dia) AS id\n") +
               QString::fromUtf8(kDiaNaoAbatido) +
               QStringLiteral("  AND CAST(oc.data AS date) = :data AND oc.codigo_empresa = :empresa\n"
                              "  AND substr(d.numero_dia, 10, 6) = :curto\n"
                              "GROUP BY d.numero_dia ORDER BY id"));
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
