#pragma once

#include <QSqlDatabase>
#include <functional>

// The EcoTrace log's own database session (autocommit, apart from the screen's transaction, so a
// rolled-back confirmation keeps its log rows). Opened on first use with the main connection's
// parameters and kept for the next operations; opened again when the module was connected
// elsewhere or the session broke.
namespace SessaoLogEcoTrace {

// Runs trabalho on the session; raises what the database raised.
void executa(const std::function<void(const QSqlDatabase&)>& trabalho);

}  // namespace SessaoLogEcoTrace
