/*
 * Holds the module-wide instance, null until created, and names its main connection
 * "DBXConnection".
 */
#include "module/global_library.h"

TGlobal_Library* Global_Library = nullptr;

TGlobal_Library::TGlobal_Library() : DBXConnection(QStringLiteral("DBXConnection")) {}
