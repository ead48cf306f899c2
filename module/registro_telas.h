#pragma once

#include <functional>
#include <vector>

#include <QString>

class QWidget;

// The screens the module exports: export name, caption, kind (as the launcher groups them) and the
// factory that creates the form.
struct TelaRegistrada {
    QString exportacao;
    QString legenda;
    QString tipo;
    std::function<QWidget*()> cria;
};

class RegistroTelas {
public:
    static std::vector<TelaRegistrada>& todas();
    static const TelaRegistrada* busca(const QString& exportacao);
    static bool registra(TelaRegistrada tela);
};

// Creates the screen of an export and shows it (the body of every screen export).
void abreTela(const char* exportacao, bool modal);

#define VELTA_EXPORTA extern "C" __attribute__((visibility("default")))

// One line per screen: defines the C export Ex_F_<Nome>(ignored, modal) and registers it.
#define VELTA_TELA(Nome, Classe, Legenda, Tipo)                                            \
    VELTA_EXPORTA void Ex_F_##Nome(void*, bool modal) { abreTela("Ex_F_" #Nome, modal); } \
    static const bool registrada_##Nome = RegistroTelas::registra(                        \
        {QStringLiteral("Ex_F_" #Nome), QStringLiteral(Legenda), QStringLiteral(Tipo),     \
         [] { return static_cast<QWidget*>(new Classe()); }});
