#pragma once

#include <QString>
#include <QVariant>

// The printed masks of the reports, with Brazilian separators: quantities "#,0", weights
// "#,0.000", money and percentages "#,0.00", dates "dd/mm/yyyy", date-times with seconds or
// minutes. A null value prints nothing.
enum class Mascara { Nenhuma, Quantidade, Peso, Valor, Data, DataHora, DataHoraMinuto };

QString formata(const QVariant& valor, Mascara mascara);
QString formataNumero(double valor, int casas);
