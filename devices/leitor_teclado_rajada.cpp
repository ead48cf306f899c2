#include "devices/leitor_teclado_rajada.h"

LeitorTecladoRajada::Resultado LeitorTecladoRajada::recebe(QChar tecla) {
    Resultado r;
    const bool fim = tecla == QLatin1Char('\r') || tecla == QLatin1Char('\n') || tecla.isNull();
    // A lower-case "x" (caps lock off) starts a burst as well, and does not restart one.
    const bool inicio = tecla.toUpper() == QLatin1Char('X');
    if (inicio && !buffer_.startsWith(QLatin1Char('X'), Qt::CaseInsensitive)) {
        buffer_ = tecla;
        r.engolida = true;
        return r;
    }
    if (buffer_.isEmpty())
        return r;
    r.engolida = true;
    if (!fim) {
        buffer_ += tecla;
        return r;
    }
    r.codigo = buffer_.mid(1).toUpper();
    buffer_.clear();
    return r;
}
