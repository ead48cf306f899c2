#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QStringList>
#include <QVariant>

// The checkpoint's parameters, read once when the screen is shown: the session's company, the
// workstation's name, the configuration items, the company's row of velta_pec.parametros with its
// two label layouts, and the station's reader kind. A failure reading the company's row or the
// station's row is ignored: the screen then runs on the defaults (no layout, port "TSPRN", Null
// flags, which behave as "off").
TParametros CarregaParametros();

// The no-tag codes of the lot's destination (a Null lot counts as none). Without any code for the
// destination the three defaults; otherwise each code the destination names replaces the
// current one and the others stay as they were.
TSiglaRastreabilidade CarregaSiglasRastreabilidade(const QVariant& idLote, TSiglaRastreabilidade atuais);

