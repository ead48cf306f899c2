/*
 * Passes wedge-reader keystrokes to the burst reader and queues each completed code for
 * codigoLido.
 */
#include "framework/entradas_estacao.h"

bool EntradasEstacao::teclaLeitor(QChar tecla) {
    const LeitorTecladoRajada::Resultado r = rajada_.recebe(tecla);
    if (r.codigo) {
        const QString codigo = *r.codigo;
        fila_.executa([this, codigo] { codigoLido(codigo); });
    }
    return r.engolida;
}
