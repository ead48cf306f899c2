/*
 * Turns any caught exception into its message text, checking the known failure kinds first and
 * falling back to what() read as UTF-8.
 */
#include "ecotrace/falhas_ecotrace.h"

#include "ecotrace/transporte_http.h"
#include "module/erro_banco.h"

QString textoDaFalha(const std::exception& e) {
    if (const auto* v = dynamic_cast<const ErroVelta*>(&e))
        return v->mensagem();
    if (const auto* b = dynamic_cast<const ErroBanco*>(&e))
        return b->mensagem();
    if (const auto* t = dynamic_cast<const FalhaTransporte*>(&e))
        return t->texto();
    return QString::fromUtf8(e.what());
}
