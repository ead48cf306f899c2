#include "module/restabelece_conexao.h"

#include "module/global_library.h"

bool RestabeleceConexaoPrincipal() {
    return Global_Library && Global_Library->DBXConnection.restabeleceSePerdida();
}
