#pragma once

class QWidget;

// Where no window manager runs (kiosk stations), nobody gives the keyboard back to a window when
// the dialog or preview over it closes, nor to a window or dialog that has just opened. These make the
// module's windows do it themselves; with a window manager they change nothing.
void ativaAoMostrar(QWidget* janela);
void instalaRetornoDeFoco();
