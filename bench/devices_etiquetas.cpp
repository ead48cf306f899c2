// Label template filling and reader packet splitting at line speed: one carcass label of the
// demo layout (ten columns, a field with data that needs the field-hex escape) and a stream of
// badge reads cut into packets.

#include "devices/divisor_pacotes.h"
#include "devices/modelo_zpl.h"

#include <benchmark/benchmark.h>

namespace {
// Nine of the ten columns below appear here as <<name>> placeholders; origem has none.
const QString kModelo = QStringLiteral(
    "^XA^CI28^PW812^LL609\n^FO20,20^XGR:LOGO.GRF,1,1^FS\n^FO220,25^A0N,34,34^FD<<empresa>>^FS\n"
    "^FO220,65^A0N,26,26^FDS.I.F. <<sif>>^FS\n^FO20,130^A0N,60,60^FDSEQ <<sequencia>>^FS\n"
    "^FO430,130^A0N,60,60^FDBANDA <<banda>>^FS\n^FO20,210^A0N,44,44^FD<<peca>>^FS\n"
    "^FO20,270^A0N,28,28^FDABATE: <<data_abate>>^FS\n^FO430,270^A0N,28,28^FDDESTINO: <<destino>>^FS\n"
    "^FO20,310^A0N,24,24^FDBRINCO: <<brinco>>^FS\n^FO60,360^BY3^BCN,140,Y,N,N^FD<<codigo_barras>>^FS\n^XZ");

void PreencheEtiquetaCarcaca(benchmark::State& estado) {
    const QList<ColunaEtiqueta> colunas = {
        {QStringLiteral("sequencia"), QStringLiteral("0042")},
        {QStringLiteral("data_abate"), QStringLiteral("15/03/2025")},
        {QStringLiteral("origem"), QStringLiteral("1")},
        {QStringLiteral("peca"), QStringLiteral("TRASEIRO")},
        {QStringLiteral("banda"), QStringLiteral("A")},
        {QStringLiteral("destino"), QStringLiteral("UE")},
        {QStringLiteral("brinco"), QStringLiteral("BR^105350012345678")},
        {QStringLiteral("codigo_barras"), QStringLiteral("000115032025A")},
        {QStringLiteral("empresa"), QStringLiteral("Frigosul Matriz")},
        {QStringLiteral("sif"), QStringLiteral("1234")}};
    for (auto _ : estado)
        benchmark::DoNotOptimize(preencheModeloZPL(kModelo, colunas));
}
BENCHMARK(PreencheEtiquetaCarcaca);

void DivideLeiturasDeCracha(benchmark::State& estado) {
    // Builds 1,000 packets once, outside the timed loop: each is STX, a number from 1000 to 1999,
    // a fixed suffix and CR.
    QByteArray fluxo;
    for (int i = 0; i < 1000; ++i)
        fluxo += "\x02" + QByteArray::number(1000 + i) + "150320251A\r";
    for (auto _ : estado) {
        // A fresh divisor each round, so no partial packet carries over between iterations.
        DivisorPacotes divisor;
        divisor.defineInicio("\x02");
        divisor.defineFim("\r");
        int pacotes = 0;
        // Seven-byte slices make packets straddle chunk boundaries; mid returns a shorter last
        // slice when fewer bytes remain.
        for (qsizetype i = 0; i < fluxo.size(); i += 7)
            pacotes += static_cast<int>(divisor.recebe(fluxo.mid(i, 7)).size());
        benchmark::DoNotOptimize(pacotes);
    }
    // Each iteration splits 1,000 packets, so the items-per-second figure counts packets.
    estado.SetItemsProcessed(estado.iterations() * 1000);
}
BENCHMARK(DivideLeiturasDeCracha);
}  // namespace
