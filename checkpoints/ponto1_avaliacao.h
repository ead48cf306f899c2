#pragma once

#include "checkpoints/ponto1_consultas_animal.h"
#include "checkpoints/ponto1_modelo.h"

#include <QString>
#include <QVector>

// Evaluation of the animal at the first line checkpoint against its DIA, its lot's GTA and
// reception counts and its lot's destination. Each anomaly item says whether the animal has it
// (desclassificado) and whether its motive disqualifies for the destination (validar).
//
// With the comparison mode (modoDesclassificacaoRastreab 2) the anomalies of sex, age and breed
// are computed; in any other mode each evaluation of them flips the item, so that the operator
// sets or clears the anomaly by activating the field again (sex only under form "DIA").
// The age and breed evaluations are meant to run only once the tag is accepted.

// The fixed motive codes of the DIA, sex, age, breed and reception-count items.
void DefineMotivosAnomalias(TAnomalia& anomalias);

// After each lot load: which items disqualify for the lot's destination (the chronology item with
// the destination's chronology motive); the form is "DIA" when a missing DIA disqualifies, else
// "GTA". Without lot or destination nothing disqualifies.
void ValidaMotivosDestino(TRegistroAbate& registro);

// The DIA's sex, age and breed become the animal's (after reading a real tag).
void AssumeDadosDoDia(TRegistroAbate& registro);

// Whether one more animal of the animal's sex exceeds the GTA count of that sex.
bool SexoExcede(const TGta& gta, const QString& sexo, const ContagemSexo& abatidos);
// The same, with the lot's records counted in the database.
bool SexoExcedeGta(const TRegistroAbate& registro);

// The sex as typed becomes the animal's and is evaluated: under form "GTA" against the GTA count,
// under form "DIA" against the DIA (or flipped); without DIA, the reception-count anomaly.
void ValidaSexo(TRegistroAbate& registro, const TParametros& parametros,
                const QString& sexoDigitado);
// The same with the lot's records by sex already counted.
void AvaliaSexo(TRegistroAbate& registro, const TParametros& parametros,
                const ContagemSexo& abatidos);

// The age band code as typed: codigoFaixa (Null when blank) and the band's id and months range
// (all Null when the code does not exist). The genera the band admits are loaded under key 10 of
// the session's filter; the caller then reloads the genus list.
void BuscaIdadeInformada(TRegistroAbate& registro, const QString& idadeDigitada);

// BuscaIdadeInformada, then the age and chronology anomalies (AvaliaIdade).
void ValidaIdade(TRegistroAbate& registro, const TParametros& parametros,
                 const QString& idadeDigitada);
// Age: flipped outside the comparison mode; with the tolerance, the DIA's months outside the typed
// band widened by the tolerance disqualify when the DIA has a band; without it, a band other than
// the DIA's. Chronology (evaluated at this checkpoint, destination requiring it with a motive): a
// band starting at or above the destination's maximum month disqualifies with that motive.
void AvaliaIdade(TRegistroAbate& registro, const TParametros& parametros);

// The breed chosen becomes the animal's and is evaluated against the DIA (or flipped); then the
// slaughter line.
void ValidaRaca(TRegistroAbate& registro, const TParametros& parametros,
                const TRaca& racaEscolhida);
void AvaliaRaca(TRegistroAbate& registro, const TParametros& parametros);

// The breed's slaughter line, or the default line; unchanged when there is none.
void BuscaLinhaAbate(TRegistroAbate& registro);

// Leaving the genus lookup: when the age band does not admit the chosen genus, the animal's age
// band, code and months are cleared. Returns whether the pair was admitted.
bool ConfereIdadeDoGenero(TRegistroAbate& registro);

// After the genus list is reloaded: a chosen genus no longer offered is cleared.
void RetiraGeneroForaDaLista(TRegistroAbate& registro, const QVector<OpcaoLista>& generos);
