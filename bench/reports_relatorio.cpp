// The corral reception report (R01) of a large day: query, layout and PDF painting timed apart,
// with the page count, the time per page and the peak memory of the process.
//
// Needs a database with the large data set: bench/reports_bench.sh makes one and runs this.

#include "module/configuracao_modulo.h"
#include "reports/monitoramento_curral.h"
#include "reports/montador_relatorio.h"
#include "reports/pdf_relatorio.h"
#include "reports/pintor_relatorio.h"

#include <QApplication>
#include <QDate>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
MonitoramentoCurral* logica = nullptr;
std::shared_ptr<Relatorio> relatorio;
DocumentoRelatorio documento;

double picoMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

void porPagina(benchmark::State& s, int paginas) {
    s.counters["paginas"] = paginas;
    // Seconds per page over all iterations.
    s.counters["s_por_pagina"] = benchmark::Counter(static_cast<double>(paginas) * s.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    s.counters["pico_mb"] = picoMb();
}

void BM_R01_Consulta(benchmark::State& s) {
    for (auto _ : s)
        logica->executa();
    s.counters["linhas"] = logica->dadosPrincipais().linhas();
    s.counters["pico_mb"] = picoMb();
    relatorio = logica->relatorio();
}
BENCHMARK(BM_R01_Consulta)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_R01_Montagem(benchmark::State& s) {
    for (auto _ : s) {
        documento = DocumentoRelatorio();
        documento = MontadorRelatorio().monta(*relatorio);
    }
    porPagina(s, documento.paginas.size());
}
BENCHMARK(BM_R01_Montagem)->Unit(benchmark::kMillisecond)->Iterations(3);

using GravaPdf = void (*)(const DocumentoRelatorio&, const QString&, const std::function<void(int, int)>&);

void pintaPdf(benchmark::State& s, GravaPdf grava) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r01.pdf"));
    for (auto _ : s)
        grava(documento, arquivo, {});
    porPagina(s, documento.paginas.size());
}

void BM_R01_PinturaPdf(benchmark::State& s) { pintaPdf(s, exportaPdf); }
BENCHMARK(BM_R01_PinturaPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pages through the general PDF engine (fonts the report's writer cannot embed go that
// way), for the ratio between the two.
void BM_R01_PinturaPdfMotorGeral(benchmark::State& s) { pintaPdf(s, exportaPdfPeloPintor); }
BENCHMARK(BM_R01_PinturaPdfMotorGeral)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The connection the database tool wrote for the demo user.
    QSettings ini(ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/conexao.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("conexao"));
    const QString senha = ConfiguracaoModulo::leSegredo(ini.value(QStringLiteral("senha_arquivo")).toString());
    const QByteArray parametros = QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1")
                                      .arg(ini.value(QStringLiteral("servidor")).toString(),
                                           ini.value(QStringLiteral("usuario")).toString(), senha)
                                      .toUtf8();
    DBSyncXE(nullptr, nullptr, parametros.constData());
    if (*VeltaUltimoErro()) {
        std::fprintf(stderr, "reports_bench: %s\n", VeltaUltimoErro());
        return 1;
    }
    MonitoramentoCurral r01;
    r01.defineLinha(1);
    r01.defineDataAbate(QDate::currentDate());
    logica = &r01;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    relatorio.reset();
    return 0;
}
