#include "ecotrace/sessao_log.h"

#include "module/erro_banco.h"
#include "module/global_library.h"

#include <QString>

namespace SessaoLogEcoTrace {

namespace {
const QString nomeSessao = QStringLiteral("velta_ecotrace_log");
// Server, user and company of the open session; empty when none is open.
QString destinoAberto;

void fecha() {
    ConexaoBanco::fechaSessaoSeparada(nomeSessao);
    destinoAberto.clear();
}
}  // namespace

void executa(const std::function<void(const QSqlDatabase&)>& trabalho) {
    if (!Global_Library)
        throw ErroVelta(QStringLiteral("O módulo não está conectado ao banco."));
    const ParametrosConexao& p = Global_Library->DBXConnection.parametros();
    const QString destino =
        p.servidor + QLatin1Char('\n') + p.usuario + QLatin1Char('\n') + p.empresaPadrao;
    if (destino != destinoAberto)
        fecha();
    for (int tentativa = 0;; ++tentativa) {
        try {
            const QSqlDatabase sessao =
                Global_Library->DBXConnection.abreSessaoSeparada(nomeSessao);
            destinoAberto = destino;
            trabalho(sessao);
            return;
        } catch (...) {
            // A session the server ended (restart, idle time-out) is opened again once.
            fecha();
            if (tentativa > 0)
                throw;
        }
    }
}

}  // namespace SessaoLogEcoTrace
