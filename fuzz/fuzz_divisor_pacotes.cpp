// The packet splitter never yields a packet longer than its maximum or holding its stop string
// (or a start string when neither string holds the other), and, when nothing was too long, the
// packets do not depend on how the stream was cut into reads.

#include "devices/divisor_pacotes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QByteArray pedaco(const uint8_t*& dados, size_t& tamanho, size_t limite) {
    if (tamanho == 0)
        return {};
    size_t n = dados[0] % (limite + 1);
    ++dados;
    --tamanho;
    n = n < tamanho ? n : tamanho;
    QByteArray b(reinterpret_cast<const char*>(dados), qsizetype(n));
    dados += n;
    tamanho -= n;
    return b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho < 2)
        return 0;
    const int maximo = 1 + dados[0] % 32;
    const uint8_t semente = dados[1];
    dados += 2;
    tamanho -= 2;
    const QByteArray inicio = pedaco(dados, tamanho, 3);
    const QByteArray fim = pedaco(dados, tamanho, 3);
    const QByteArray fluxo(reinterpret_cast<const char*>(dados), qsizetype(tamanho));

    DivisorPacotes inteiro, picado;
    for (DivisorPacotes* d : {&inteiro, &picado}) {
        d->defineInicio(inicio);
        d->defineFim(fim);
        d->defineTamanhoMaximo(maximo);
    }
    QList<QByteArray> deUmaVez = inteiro.recebe(fluxo);
    QList<QByteArray> emPedacos;
    for (qsizetype i = 0, passo = 1; i < fluxo.size(); i += passo) {
        passo = 1 + (semente + i) % 7;
        emPedacos += picado.recebe(fluxo.mid(i, passo));
    }
    for (const QList<QByteArray>* lista : {&deUmaVez, &emPedacos})
        for (const QByteArray& p : *lista) {
            if (p.size() > maximo)
                abort();
            if (!fim.isEmpty() && p.contains(fim))
                abort();
            if (!inicio.isEmpty() && !fim.isEmpty() && !fim.contains(inicio) &&
                !inicio.contains(fim) && p.contains(inicio))
                abort();
        }
    if (!fim.isEmpty() && inicio != fim && inteiro.descartados() == 0 &&
        picado.descartados() == 0 && deUmaVez != emPedacos)
        abort();
    return 0;
}
