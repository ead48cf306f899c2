#pragma once

#include <QString>

// Everything a screen's logic asks of the operator goes through this seam: the module shows real
// dialogs, tests answer with a scripted implementation.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A warning box with a single OK button.
    virtual void aviso(const QString& texto, const QString& titulo = {}) = 0;
};

// The dialogs in force for the module (the real ones unless a test put its own in place).
Dialogs& dialogos();
// Puts another implementation in place; nullptr restores the real dialogs. Not owned.
void defineDialogos(Dialogs* outros);
