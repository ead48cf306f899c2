#pragma once

#include <QString>

// The audit log of a badge read (velta.log_velta), written in a session of its own so that it
// stays when the classification is rolled back and never joins its transaction. Written when the
// configuration item "ativa_log_auditoria" says the log is active ("S" or 1). Failures are logged
// and ignored.
void RegistraLogAuditoria(const QString& cracha, const QString& lote, const QString& registro);
