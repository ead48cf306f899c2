/*
 * Turns the station's generic text prompt into two typed questions, a barcode and a slaughter
 * date, where cancel or blank gives nothing; it also strips letters from typed age bands.
 */
#include "checkpoints/dialogos_estacao_linha.h"

#include "checkpoints/data_digitada.h"

std::optional<QString> pedeCodigoBarrasManual(DialogosEstacaoLinha& dialogos) {
    const auto lido = dialogos.pedeTexto(QStringLiteral("Código de Barras - MANUAL"),
                                         QStringLiteral("Código de Barras:"));
    if (!lido || lido->trimmed().isEmpty())
        return std::nullopt;
    return *lido;
}

std::optional<QDate> pedeDataAbate(DialogosEstacaoLinha& dialogos) {
    const auto lido = dialogos.pedeTexto(QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"));
    if (!lido || lido->trimmed().isEmpty())
        return std::nullopt;
    // Non-blank text that is no date still returns a value holding an invalid QDate, so callers
    // must check isValid themselves.
    return dataDigitada(*lido);
}

QString semLetras(const QString& texto) {
    QString resto;
    for (const QChar c : texto)
        if (!c.isLetter())
            resto += c;
    return resto;
}
