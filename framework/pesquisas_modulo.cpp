/*
 * Keeps the module's two lookup windows in module-wide pointers and registers the module's window
 * parts with Modulo while statics initialise. The parts are a factory for the QApplication, a
 * start step that installs the button texts and creates the lookups, and liberaPesquisasModulo as
 * the end step.
 */
#include "framework/pesquisas_modulo.h"

#include "framework/tf_pesquisa_global7.h"
#include "framework/textos_botoes.h"
#include "framework/tf_pesquisa_global7_report.h"
#include "module/modulo.h"

#include <QApplication>

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

// Only null pointers get a new window, so calling this twice leaves the existing windows in place.
void criaPesquisasModulo() {
    if (!F_PesquisaGlobal7)
        F_PesquisaGlobal7 = new TF_PesquisaGlobal7();
    if (!F_PesquisaGlobal7Report)
        F_PesquisaGlobal7Report = new TF_PesquisaGlobal7Report();
}

// Each pointer goes back to null after its delete, so a later criaPesquisasModulo builds fresh
// windows.
void liberaPesquisasModulo() {
    delete F_PesquisaGlobal7;
    F_PesquisaGlobal7 = nullptr;
    delete F_PesquisaGlobal7Report;
    F_PesquisaGlobal7Report = nullptr;
}

namespace {
// The lambda runs once, during static initialisation of this file; the bool only exists to force
// that call.
const bool partesRegistradas = [] {
    Modulo::definePartesJanelas({[](int& argc, char** argv) -> QCoreApplication* { return new QApplication(argc, argv); },
                                 [] {
                                     instalaTextosBotoes();
                                     criaPesquisasModulo();
                                 },
                                 liberaPesquisasModulo});
    return true;
}();
}  // namespace
