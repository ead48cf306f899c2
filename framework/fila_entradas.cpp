/*
 * Serialises input steps: an Ocupa guard holds the busy flag through the whole drain, so steps
 * arriving meanwhile queue up in order, and a step that throws still clears the flag.
 */
#include "framework/fila_entradas.h"

namespace {
struct Ocupa {
    bool& ocupada;
    explicit Ocupa(bool& o) : ocupada(o) { ocupada = true; }
    ~Ocupa() { ocupada = false; }
};
}  // namespace

void FilaEntradas::roda(const Passo& passo) {
    if (executor_)
        executor_(passo);
    else
        passo();
}

void FilaEntradas::executa(Passo passo) {
    if (ocupada_) {
        pendentes_.append(std::move(passo));
        return;
    }
    const Ocupa ocupa(ocupada_);
    roda(passo);
    while (!pendentes_.isEmpty())
        roda(pendentes_.takeFirst());
}
