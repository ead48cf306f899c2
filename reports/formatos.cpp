/*
 * Turns report values into printed text: numbers with Brazilian Portuguese separators and a fixed
 * count of decimals, and dates and date-times in day/month/year order.
 */
#include "reports/formatos.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

QString formataNumero(double valor, int casas) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // "-0" never prints.
    const double escala = std::pow(10.0, casas);
    // Compared after scaling, so -0.0004 with 3 decimals counts as zero and prints as 0,000.
    if (std::round(valor * escala) == 0)
        valor = 0;
    return brasil.toString(valor, 'f', casas);
}

QString formata(const QVariant& valor, Mascara mascara) {
    // Null or invalid values print as an empty string, whatever the mask.
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (mascara) {
    case Mascara::Nenhuma:
        if (valor.typeId() == QMetaType::QDateTime)
            return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        if (valor.typeId() == QMetaType::QDate)
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Even without a mask, dates keep the day/month/year form; any other type uses QVariant's
        // own conversion.
        return valor.toString();
    case Mascara::Quantidade: return formataNumero(valor.toDouble(), 0);
    case Mascara::Peso: return formataNumero(valor.toDouble(), 3);
    case Mascara::Valor: return formataNumero(valor.toDouble(), 2);
    case Mascara::Data: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Mascara::DataHora: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Mascara::DataHoraMinuto: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    }
    return valor.toString();
}
