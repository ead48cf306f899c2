#pragma once

#include <QString>

struct ConfiguracaoPortaSerial;

// Everything a screen's logic asks of the operator goes through this seam: the module shows real
// dialogs, tests answer with a scripted implementation.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A warning box with a single OK button.
    virtual void aviso(const QString& texto, const QString& titulo = {}) = 0;

    // Devices and labels (real versions in devices/dialogs_dispositivos.cpp)
    // An error box with a single OK button.
    virtual void erro(const QString& texto, const QString& titulo = {});
    // An information box with a single OK button.
    virtual void informacao(const QString& texto, const QString& titulo = {});
    // A reader's serial settings dialog; true when the operator confirmed the changes.
    virtual bool configuraPortaSerial(ConfiguracaoPortaSerial& configuracao);
};

// The dialogs in force for the module (the real ones unless a test put its own in place).
Dialogs& dialogos();
// Puts another implementation in place; nullptr restores the real dialogs. Not owned.
void defineDialogos(Dialogs* outros);
