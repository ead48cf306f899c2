#pragma once

#include "framework/exibe_formulario.h"
#include "module/registro_telas.h"
#include "reports/logica_relatorio.h"
#include "reports/tf_relatorio_declarado.h"

// Registers a report export for the launcher (its declared window) and for the headless command.
template <class Logica>
bool registraRelatorio(const VarianteRelatorio& v) {
    RegistroRelatorios::registraVariante<Logica>(v);
    const auto cria = [v] { return new TF_RelatorioDeclarado(std::make_unique<Logica>(v)); };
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
