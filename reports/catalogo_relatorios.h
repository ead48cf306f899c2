#pragma once

#include "framework/exibe_formulario.h"
#include "module/registro_telas.h"
#include "reports/logica_relatorio.h"
#include "reports/tf_relatorio_declarado.h"

#include <type_traits>

// Registers a report export for the launcher and for the headless command. The launcher opens the
// declared window, or the screen's own form class when it has one (built from the same variant).
template <class Logica, class Tela = void>
bool registraRelatorio(const VarianteRelatorio& v) {
    RegistroRelatorios::registraVariante<Logica>(v);
    const auto cria = [v]() -> TF_RelatorioDeclarado* {
        if constexpr (std::is_void_v<Tela>)
            return new TF_RelatorioDeclarado(std::make_unique<Logica>(v));
        else
            return new Tela();
    };
    return RegistroTelas::registra({v.exportacao, v.legenda, QStringLiteral("Relatórios"),
                                    [cria] { return static_cast<QWidget*>(cria()); },
                                    [cria](bool modal) { ExibeFormulario(cria(), modal); }});
}

// One catalogue line per report or family member: export, logic class, caption ("R01 - title"),
// then optionally the filters shown ({} for all) and the fixed values of the others.
#define VELTA_RELATORIO(Nome, Logica, Legenda, ...)                                          \
    VELTA_EXPORTA void Ex_F_##Nome(void*, bool modal) { abreTela("Ex_F_" #Nome, modal); }   \
    static const bool relatorio_##Nome = registraRelatorio<Logica>(                         \
        variante(QStringLiteral("Ex_F_" #Nome), QStringLiteral(Legenda) __VA_OPT__(, ) __VA_ARGS__));

// A catalogue line for a report that has its own form class (a subclass of the declared window).
#define VELTA_RELATORIO_TELA(Nome, Logica, Tela, Legenda, ...)                                  \
    VELTA_EXPORTA void Ex_F_##Nome(void*, bool modal) { abreTela("Ex_F_" #Nome, modal); }      \
    static const bool relatorio_##Nome = registraRelatorio<Logica, Tela>(                      \
        variante(QStringLiteral("Ex_F_" #Nome), QStringLiteral(Legenda) __VA_OPT__(, ) __VA_ARGS__));
