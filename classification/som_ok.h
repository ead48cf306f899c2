#pragma once

#include <functional>

// The OK sound of the classification screens after a carcass is saved: "ok.wav" in the settings
// folder (or VELTA_SOM_OK) when it exists, otherwise the system beep. Never raises.
namespace SomOk {

void toca();
// Puts another player in place (tests count the sounds); an empty one restores the real one.
void defineTocador(std::function<void()> tocador);

}  // namespace SomOk
