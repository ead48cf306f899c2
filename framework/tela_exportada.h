#pragma once

#include "framework/exibe_formulario.h"
#include "module/registro_telas.h"

#include <QWidget>

// One line per screen, in the registration file of the screen's folder: defines the C export
// Ex_F_<Nome>(ignored, modal) and registers the screen under its caption and kind.
#define VELTA_TELA(Nome, Classe, Legenda, Tipo)                                            \
    VELTA_EXPORTA void Ex_F_##Nome(void*, bool modal) { abreTela("Ex_F_" #Nome, modal); } \
    static const bool registrada_##Nome = RegistroTelas::registra(                        \
        {QStringLiteral("Ex_F_" #Nome), QStringLiteral(Legenda), QStringLiteral(Tipo),     \
         [] { return static_cast<QWidget*>(new Classe()); },                            \
         [](bool modal) { ExibeFormulario(new Classe(), modal); }});
