#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The lookup lists of the first line checkpoint, each read whole on the main connection.

// Breeds: id_raca, descricao, codigo_raca (the reader's "R" command looks breeds up by code);
// by description.
QVector<OpcaoLista> Racas();
// Active carcass typifications, by description.
QVector<OpcaoLista> Tipificacoes();
// Carcass qualities, by description.
QVector<OpcaoLista> Qualidades();
// Motives the operator may tick at the line (visible at the line and active): the motive code as
// id and codigo, the first 20 characters of its description; by code.
QVector<OpcaoLista> MotivosManuais();
// The same motives' codes by the code the reasons sheet prints after "MD" (their sigla); motives
// without sigla are left out.
QHash<QString, QString> MotivosManuaisPorSigla();
// Reception stamps of the lot: each stamp of the vehicles that delivered receptions with items in
// the lot's pens, with the lowest of those receptions as id; by stamp.
QVector<OpcaoLista> Carimbos(const QVariant& idLote);
// One line per age band by starting month: its code, " - " and its description; empty when
// it cannot be read.
QStringList LegendaIdades();
