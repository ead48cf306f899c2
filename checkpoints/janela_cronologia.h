#pragma once

#include <QVariant>

// Whether an age band ending at faixaFinal months lies outside a destination's chronology window
// widened by the tolerance on both sides; the widened bounds belong to the window. A bound that
// is not set does not limit; a band without an end is never judged out.
inline bool foraDaJanelaCronologia(const QVariant& faixaFinal, const QVariant& mesMinimo,
                                   const QVariant& mesMaximo, int toleranciaMes) {
    if (faixaFinal.isNull())
        return false;
    const int fim = faixaFinal.toInt();
    return (!mesMinimo.isNull() && fim < mesMinimo.toInt() - toleranciaMes) ||
           (!mesMaximo.isNull() && fim > mesMaximo.toInt() + toleranciaMes);
}
