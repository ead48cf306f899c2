#pragma once

#include "framework/dialogs.h"

#include <QStringList>

// Dialogs for tests: records what the operator was told and answers from a script.
class DialogosRoteirizados : public Dialogs {
public:
    DialogosRoteirizados() { defineDialogos(this); }
    ~DialogosRoteirizados() override { defineDialogos(nullptr); }

    void aviso(const QString& texto, const QString&) override { avisos << texto; }

    QStringList avisos;
};
