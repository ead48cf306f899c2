#pragma once

#include "module/conexao_banco.h"

// The module's data module: owns the main connection through which every screen, dialog and
// shared routine reaches the database.
class TGlobal_Library {
public:
    TGlobal_Library();
    ConexaoBanco DBXConnection;
};

// The module-wide instance, created when the module starts and freed by LibExit.
extern TGlobal_Library* Global_Library;
