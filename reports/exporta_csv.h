#pragma once

#include "module/conjunto_dados.h"

#include <QString>

// The data set as a spreadsheet-friendly table: UTF-8 with BOM, ";" between fields, a header
// line, Brazilian decimals ("1234,5"), dates "dd/mm/yyyy", fields quoted when they need it.
QByteArray textoCsv(const ConjuntoDados& dados);
// Raises ErroVelta when the file cannot be written.
void exportaCsv(const ConjuntoDados& dados, const QString& arquivo);
