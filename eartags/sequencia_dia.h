#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QVariant>

// The database routines that change a day's slaughter sequence. Each runs in one transaction of
// its own on the given session (the main one when none is given) and is rolled back as a whole on
// failure; each waits for the day's numbering lock the stations take, so it never renumbers while
// a station's confirmation is open.

// The company's records of the day renumbered in slaughter order; history rows with
// REORGANIZAR_SEQUENCIA = 1.
void ReorganizaSequenciaDia(const QDate& data, int empresa, const QSqlDatabase& banco = {});
// The last reorganisation of the day not yet undone is put back.
void DesfazReorganizacaoDia(const QDate& data, int empresa, const QSqlDatabase& banco = {});
// One record swapped with the record of its lot just before (adianta) or after (retarda) it.
void AdiantaSequencia(qint64 registro, const QDate& data, int empresa, int lote,
                      const QSqlDatabase& banco = {});
void RetardaSequencia(qint64 registro, const QDate& data, int empresa, int lote,
                      const QSqlDatabase& banco = {});
// Whether a reorganisation of the day is recorded that can still be undone.
bool PossuiReorganizacao(const QDate& data, int empresa, const QSqlDatabase& banco = {});
