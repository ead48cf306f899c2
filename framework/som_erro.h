#pragma once

#include <QString>

// The error sound of the warning and message dialogs: the sound file of the setting when it
// exists, otherwise the system beep. Never raises.
namespace SomErro {

// VELTA_SOM_ERRO, else "erro.wav" in the settings folder.
QString arquivo();
void toca();

}  // namespace SomErro
