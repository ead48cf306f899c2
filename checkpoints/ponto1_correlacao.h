#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QSqlDatabase>
#include <QVariant>

// The EcoTrace side of the first line checkpoint's record.

// Whether the EcoTrace integration is configured (velta_mat.integracao_api holds "ECOTRACE").
bool EcoTraceConfigurado(const QSqlDatabase& banco = QSqlDatabase());

// Sends the slaughter correlation of the record reg.idRegistroAbate of lot reg.idLoteAbate, read
// on banco (the main connection when invalid) so that a record not yet committed is seen. Each
// attempt is logged on the log's own session. Raises ErroVelta (or ErroBanco) when it could not
// be delivered. Returns the service's message when it answered refusing the correlation
// ("success": false), empty when it accepted. identificador, when given, receives the
// correlation's identifier in the log once it was delivered.
QString EnviaCorrelacionamentoEcoTrace(const TRegistroAbate& reg, int empresa,
                                       const QSqlDatabase& banco = QSqlDatabase(),
                                       QString* identificador = nullptr);

// Notes in the EcoTrace log, on banco and inside the caller's transaction, that the correlated
// record is being removed from this system (the service offers no way to undo a correlation).
// Writes nothing when the integration is not configured or the record does not exist.
void RegistraRetiradaCorrelacionamento(const QVariant& idRegistroAbate, const QSqlDatabase& banco);

// Notes in the EcoTrace log, on the log's own session, that the correlation logged as
// identificador has no record: its transaction did not commit. Never raises.
void RegistraCorrelacaoSemRegistro(const QString& identificador);
