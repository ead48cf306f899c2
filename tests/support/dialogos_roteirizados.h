#pragma once

#include "devices/configuracao_porta_serial.h"
#include "framework/dialogs.h"

#include <optional>

#include <QStringList>

// Dialogs for tests: records what the operator was told and answers from a script.
class DialogosRoteirizados : public Dialogs {
public:
    DialogosRoteirizados() { defineDialogos(this); }
    ~DialogosRoteirizados() override { defineDialogos(nullptr); }

    void aviso(const QString& texto, const QString&) override { avisos << texto; }

    QStringList avisos;

    // Devices and labels
    void erro(const QString& texto, const QString&) override { erros << texto; }
    void informacao(const QString& texto, const QString&) override { informacoes << texto; }
    bool configuraPortaSerial(ConfiguracaoPortaSerial& configuracao) override {
        ++configuracoesPorta;
        if (!novaConfiguracaoPorta)
            return false;
        configuracao = *novaConfiguracaoPorta;
        return true;
    }

    QStringList erros;
    QStringList informacoes;
    int configuracoesPorta = 0;
    std::optional<ConfiguracaoPortaSerial> novaConfiguracaoPorta;  // nothing: the dialog is cancelled
};
