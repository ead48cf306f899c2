#pragma once

#include "checkpoints/ponto1_lote.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// What every station of the line asks the operator: the lot of the day and a typed text.
class DialogosEstacaoLinha {
public:
    virtual ~DialogosEstacaoLinha() = default;
    // The lot search dialog over the day's lots; nothing when cancelled.
    virtual std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>& lotes) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo) = 0;
};

// Ctrl+Shift+B: the barcode typed in "Código de Barras - MANUAL"; nothing when cancelled or blank.
std::optional<QString> pedeCodigoBarrasManual(DialogosEstacaoLinha& dialogos);

// Ctrl+Shift+D: the date typed in "Alteração Data Abate"; nothing when cancelled or blank, an
// invalid date when the text is no date.
std::optional<QDate> pedeDataAbate(DialogosEstacaoLinha& dialogos);

// An age band code as typed: letters never reach it.
QString semLetras(const QString& texto);
