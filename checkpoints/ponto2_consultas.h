#pragma once

#include "checkpoints/ponto2_modelo.h"

#include <QDate>
#include <optional>

// The database side of the second line checkpoint.

// The company's parameters; no row or a failed read leaves them unset (no badge required,
// nothing printed, no chronology).
TParametrosPonto2 CarregaParametrosPonto2(int empresa);

class Consulta;

// The record query of the line's stations with one station's block (PROXIMO: the second
// checkpoint, CRONOLOGIA: the chronology point) switched on and the other off.
QString sqlRegistroLinha(const QString& bloco);
// The columns both stations read, from the query's current row.
void leRegistroLinha(Consulta& c, TRegistroLinha& r);

// The first record of the date without badge (slaughter order) of the company's lots.
std::optional<TRegistroAbatePonto2> ProximoRegistroSemCracha(QDate data, int empresa);

// The badge a record gets in label mode: its slaughter sequence, at least four digits.
QString crachaDaSequencia(const QVariant& sequenciaAbate);

// Writes the record inside the caller's transaction, provided it is still without badge: false
// when another station bound it meanwhile (nothing written).
bool GravaRegistroPonto2(const TRegistroAbatePonto2& registro);

// Replaces the record's history rows of the motive with one "NE" row of this checkpoint.
void GravaDesclassificacaoCronologia(const QVariant& idRegistroAbate, const QString& motivo);
