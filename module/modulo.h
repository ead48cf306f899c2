#pragma once

#include <QString>
#include <functional>

// The module's life inside the host: started on first use (the host's application object is
// used, one is created only when the host has none), ended by LibExit.
namespace Modulo {

void inicia();
void encerra();

// What the windows layer adds to the module's life: the application object with windows (when
// the host has none) and the module-wide windows made at the start and freed at the end.
struct PartesJanelas {
    std::function<void(int& argc, char** argv)> criaAplicacao;
    std::function<void()> inicia;
    std::function<void()> encerra;
};
void definePartesJanelas(PartesJanelas partes);

// The text of the last failure inside an export, empty after a successful call.
QString ultimoErro();
void defineUltimoErro(const QString& texto);

}  // namespace Modulo

// Runs the body of an export: no exception leaves it; a failure is kept as the last error.
bool protegeExportacao(const char* exportacao, const std::function<void()>& corpo);
