#pragma once

#include "devices/leitor_teclado_rajada.h"
#include "framework/fila_entradas.h"

#include <QChar>
#include <QString>

// What every station window passes on to its logic, whatever its fields. The station's own
// interface derives from this one. It holds the station's one input queue and its keyboard-wedge
// reader, so the logic runs every input through the same queue whether a window is there or not.
class EntradasEstacao {
public:
    virtual ~EntradasEstacao() = default;

    virtual void abre() = 0;   // the window is shown
    virtual void fecha() = 0;  // the window closes

    // F1..F12 (CodigoCampo::F1..F12) wherever the focus is.
    virtual void teclaFuncao(int codigo) = 0;
    // A character typed while no text field has the focus; true when the keyboard-wedge reader
    // swallows it. A complete burst reaches codigoLido through the queue.
    virtual bool teclaLeitor(QChar tecla);
    // A reading of the keyboard-wedge reader.
    virtual void codigoLido(const QString&) {}
    // Ctrl+Shift+B (a barcode typed by hand) and Ctrl+Shift+D (the slaughter date changed).
    virtual void codigoBarrasManual() {}
    virtual void alteraDataAbate() {}
    // The message-clearing timer fired.
    virtual void tempoMensagemEsgotado() {}

    FilaEntradas& fila() { return fila_; }
    LeitorTecladoRajada& leitorTeclado() { return rajada_; }

private:
    FilaEntradas fila_;
    LeitorTecladoRajada rajada_;
};
