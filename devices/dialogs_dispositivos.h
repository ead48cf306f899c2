#pragma once

struct ConfiguracaoPortaSerial;

// What the devices ask of the operator: the real dialogs are registered by this folder's windows,
// tests answer with a scripted implementation.
class DialogsDispositivos {
public:
    virtual ~DialogsDispositivos() = default;

    // A reader's serial settings dialog; true when the operator confirmed the changes.
    virtual bool configuraPortaSerial(ConfiguracaoPortaSerial& configuracao) = 0;
};

// The device dialogs in force: the real ones unless a test put its own in place.
DialogsDispositivos& dialogosDispositivos();
// Puts another implementation in place; nullptr restores the real dialogs. Not owned.
void defineDialogosDispositivos(DialogsDispositivos* outros);
