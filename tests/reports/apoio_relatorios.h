#pragma once

// Helpers the report tests share: the server's day, a report run headless on the demo's night line,
// and data-set rows as text.

#include "module/consulta.h"
#include "reports/logica_relatorio.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The server's date, diasAtras days back, as the filters take it.
inline QString dataServidor(int diasAtras = 0) {
    return Consulta::escalar(QStringLiteral("SELECT current_date - CAST(:dias AS integer)"),
                             {{QStringLiteral("dias"), diasAtras}})
        .toDate()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

inline QString hoje() {
    return dataServidor(0);
}

// A family member's report run with its filters on the given line and day.
template <class Logica>
std::unique_ptr<Logica> rodaRelatorio(const QString& exportacao, QMap<QString, QString> parametros,
                                      const QString& dia = hoje(), const QString& linha = QStringLiteral("2")) {
    auto l = std::make_unique<Logica>(RegistroRelatorios::variante(exportacao));
    parametros.insert(QStringLiteral("linha"), linha);
    parametros.insert(QStringLiteral("data"), dia);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        l->defineParametro(it.key(), it.value());
    EXPECT_TRUE(l->valida());
    l->roda();
    return l;
}

// Column values of the rows, "|"-joined per row.
inline QStringList linhas(const ConjuntoDados& d, const QStringList& colunas) {
    QStringList r;
    for (int i = 0; i < d.linhas(); ++i) {
        QStringList v;
        for (const QString& c : colunas)
            v << (d.valor(i, c).isNull() ? QString() : d.valor(i, c).toString());
        r << v.join(QLatin1Char('|'));
    }
    return r;
}
