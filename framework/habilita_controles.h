#pragma once

class QWidget;

// Locks or unlocks every control of a container: text edits become read-only, the rest disabled.
void HabilitaControles(QWidget* container, bool habilitar);
