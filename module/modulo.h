#pragma once

#include <QString>
#include <functional>

class QCoreApplication;
class QObject;

// The module's life inside the host: started on first use (the host's application object is
// used, one is created only when the host has none), ended by LibExit, which frees what the
// module created: the non-modal screens still open, the lookups, the session and its own
// application object.
namespace Modulo {

void inicia();
void encerra();

// What the windows layer adds to the module's life: the application object with windows (when
// the host has none) and the module-wide windows made at the start and freed at the end.
struct PartesJanelas {
    std::function<QCoreApplication*(int& argc, char** argv)> criaAplicacao;
    std::function<void()> inicia;
    std::function<void()> encerra;
};
void definePartesJanelas(PartesJanelas partes);

// A non-modal screen the module showed: freed by encerra() when still open.
void guardaTela(QObject* tela);

// The text of the last failure inside an export, empty after a successful call.
QString ultimoErro();
void defineUltimoErro(const QString& texto);

}  // namespace Modulo

// Runs the body of an export, the module started first unless iniciaModulo is false: no exception
// leaves it; a failure is kept as the last error.
bool protegeExportacao(const char* exportacao, const std::function<void()>& corpo,
                       bool iniciaModulo = true);
