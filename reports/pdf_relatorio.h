#pragma once

#include "reports/documento_relatorio.h"

#include <QString>
#include <functional>

// The whole report as PDF: fonts embedded (the glyphs used), text extractable. Raises ErroVelta
// when the file cannot be written. The callback hears each page written.
void exportaPdf(const DocumentoRelatorio& doc, const QString& arquivo,
                const std::function<void(int, int)>& progresso = {});
