/*
 * Re-runs a read-only step after the main session is lost, reopening the main connection first.
 */
#include "module/restabelece_conexao.h"

#include "module/erro_banco.h"
#include "module/global_library.h"

bool RestabeleceConexaoPrincipal() {
    return Global_Library && Global_Library->DBXConnection.restabeleceSePerdida();
}

void RepeteSeConexaoPerdida(const std::function<void()>& passo) {
    try {
        passo();
        return;
    } catch (const ErroBanco&) {
        bool restabelecida = false;
        try {
            restabelecida = RestabeleceConexaoPrincipal();
        } catch (const std::exception&) {
            throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados! Verifique a rede e o servidor e "
                                           "tente novamente."));
        }
        if (!restabelecida)
            throw;
    }
    // The second attempt runs outside the try, so a second failure reaches the caller unchanged.
    passo();
}
