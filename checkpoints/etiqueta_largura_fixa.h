#pragma once

#include "devices/etiqueta_zpl.h"

#include <QString>

// A fixed-width label: one line per register of each row of the layout's query, written in the
// printer's code page, one copy. The layout's use is recorded also when the port fails. False
// when the query gave no row (nothing is sent).
bool imprimeLarguraFixa(const QString& sql, const ParametrosEtiqueta& parametros,
                        const QString& porta, int layout);
