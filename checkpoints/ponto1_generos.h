#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QString>
#include <QVariant>
#include <QVector>

// The genus of the animal at the first line checkpoint: which genera an age band admits, the
// genus records offered for a lot and sex, and the checks made before a record is written.

// Key of the session's filter rows (velta.clausula_in) that hold the genera the age band admits.
inline constexpr int kChaveGenerosDaIdade = 10;

// Adds under key 10 every genus the age band admits among the genera of the genus record: those
// linked to the band (band 0: to any band), plus those linked to no band at all. Genus record 0:
// every genus. The caller empties the key first (LimpaClausulaIn).
void CarregaGenerosPorIdade(const QVariant& idFaixa, const QVariant& idEspecieGado);

// Whether the age band admits the genus of the genus record (the same rule).
bool GeneroAdmiteIdade(const QVariant& idFaixa, const QVariant& idEspecieGado);

// The genus records offered for the lot: active, of the sex ("X" or blank: any), whose genus is
// under key 10; only those of the lot's purchase order unless the company slaughters genera not
// negotiated (abateGeneroNaoNegociado 1). By description; id is id_especie_gado.
QVector<OpcaoLista> Generos(const QVariant& idLote, const QString& sexo, int empresa,
                            int abateGeneroNaoNegociado);

// Whether the company has a weighing classification for the genus record.
bool ExisteClassificacaoPesagem(int empresa, const QVariant& idEspecieGado);

// Whether the genus record is of the sex (a record that does not exist passes).
bool SexoConfereGenero(const QVariant& idEspecieGado, const QString& sexo);
