#pragma once

#include <functional>
#include <vector>

#include <QString>

class QWidget;

// The screens the module exports: export name, caption, kind (as the launcher groups them), the
// factory that creates the form and what creates and shows it, modally or not.
struct TelaRegistrada {
    QString exportacao;
    QString legenda;
    QString tipo;
    std::function<QWidget*()> cria;
    std::function<void(bool modal)> abre;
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
