// The reports of a large day: for each, the query, the layout and the PDF painting timed apart
// and together, with the page count, the time per page and the peak memory of the process. The corral
// reception report (R01) is also painted through the general PDF engine, for the ratio.
//
// Needs a database with the large data set: bench/reports_bench.sh makes one and runs this.

#include "module/configuracao_modulo.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "reports/pdf_relatorio.h"
#include "reports/pintor_relatorio.h"

#include <QApplication>
#include <QDate>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sys/resource.h>

extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
// One report of the day: its name in the benchmark, its export and its filters.
struct Caso {
    const char* nome;
    const char* exportacao;
    const char* filtros;  // "name=value" lines; the date is today's
};
const Caso casos[] = {
    {"R01", "Ex_F_RMonitoramentoDiarioRastreabilidadeV8", "linha=1"},
    {"R26", "Ex_F_REscalaAbateV7", "linha=1\nempresa=1\ndescontar=1\nassinatura=1"},
    {"R26_Previsao", "Ex_F_REscalaAbateV7", "linha=1\nempresa=1\nprevisao=1"},
    {"R24", "Ex_F_RConferenciaDocumentacao", "linha=1"},
    {"R09", "Ex_F_RResumoExportaveisPosAbateV6", "linha=1"},
    {"R100", "Ex_F_RComunicacaoEscalaAbate", "linha=1"},
    {"R03_Calha", "Ex_F_RRastreabilidade_CalhaSangriaV6", "linha=2\nassinatura=1"},
    {"R21_Medulas", "Ex_F_RRastreabilidade_CalhaSangriaClassificacao", "linha=2\nmedula=2"},
    {"R23_Cronologia", "Ex_F_RRastreabilidadeCronologiaPonto2", "linha=2"},
    {"R03_Curral", "Ex_F_RRastreabilidadeCurral", "linha=2"},
    {"R04_DIF", "Ex_F_RDesclassificacoesDIFV6", "linha=3\nassinatura=1"},
    {"R07_Desclassificadas", "Ex_F_RCarcacasHabilitadasDesclassificadasV6", "linha=3"},
    {"R05_Analitico", "Ex_F_RRastreabilidadeAbateAnaliticoV6", "linha=2"},
    {"Habilitacao_Rebaixada", "Ex_F_RConferenciaHabilitacaoRebaixada", "linha=2"},
};

struct Estado {
    std::unique_ptr<LogicaRelatorio> logica;
    std::shared_ptr<Relatorio> relatorio;
    DocumentoRelatorio documento;
};
std::map<std::string, Estado> estados;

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

// The layout cases read what the report's _Consulta case left behind.
bool semConsulta(benchmark::State& s, const Estado& e) {
    if (e.relatorio)
        return false;
    s.SkipWithError("run with the report's _Consulta case (include it in the filter)");
    return true;
}

void consulta(benchmark::State& s, const Caso& c) {
    Estado& e = estados[c.nome];
    e.logica = RegistroRelatorios::cria(QString::fromLatin1(c.exportacao));
    e.logica->defineParametro(QStringLiteral("data"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (const QString& linha : QString::fromUtf8(c.filtros).split(QLatin1Char('\n'))) {
        const int igual = linha.indexOf(QLatin1Char('='));
        e.logica->defineParametro(linha.left(igual), linha.mid(igual + 1));
    }
    for (auto _ : s)
        e.logica->roda();
    s.counters["linhas"] = e.logica->dadosPrincipais().linhas();
    s.counters["pico_mb"] = picoMb();
    e.relatorio = e.logica->relatorio();
}

void montagem(benchmark::State& s, const Caso& c) {
    Estado& e = estados[c.nome];
    if (semConsulta(s, e))
        return;
    for (auto _ : s) {
        e.documento = DocumentoRelatorio();
        e.documento = MontadorRelatorio().monta(*e.relatorio);
    }
    porPagina(s, e.documento.paginas.size());
}

// Layout and PDF one after the other, as a report is exported.
void montagemEPdf(benchmark::State& s, const Caso& c) {
    Estado& e = estados[c.nome];
    if (semConsulta(s, e))
        return;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    int paginas = 0;
    for (auto _ : s) {
        const DocumentoRelatorio doc = MontadorRelatorio().monta(*e.relatorio);
        exportaPdf(doc, arquivo, {});
        paginas = doc.paginas.size();
    }
    porPagina(s, paginas);
}

using GravaPdf = void (*)(const DocumentoRelatorio&, const QString&, const std::function<void(int, int)>&);

void pinturaPdf(benchmark::State& s, const Caso& c, GravaPdf grava) {
    Estado& e = estados[c.nome];
    if (semConsulta(s, e))
        return;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    for (auto _ : s) {
        // Each time from a fresh layout, as a report is printed: what the layout shaped comes
        // with it, nothing more.
        s.PauseTiming();
        e.documento = DocumentoRelatorio();
        e.documento = MontadorRelatorio().monta(*e.relatorio);
        s.ResumeTiming();
        grava(e.documento, arquivo, {});
    }
    porPagina(s, e.documento.paginas.size());
    // The next report starts from a clean slate; the peak stays in the counters.
    if (grava == exportaPdf && std::string(c.nome) != "R01")
        estados.erase(c.nome);
}

void registra() {
    for (const Caso& c : casos) {
        const std::string nome = std::string("BM_") + c.nome;
        benchmark::RegisterBenchmark((nome + "_Consulta").c_str(), consulta, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((nome + "_Montagem").c_str(), montagem, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((nome + "_MontagemEPdf").c_str(), montagemEPdf, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((nome + "_PinturaPdf").c_str(),
                                     [c](benchmark::State& s) { pinturaPdf(s, c, exportaPdf); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        if (std::string(c.nome) == "R01")
            benchmark::RegisterBenchmark("BM_R01_PinturaPdfMotorGeral",
                                         [c](benchmark::State& s) {
                                             pinturaPdf(s, c, exportaPdfPeloPintor);
                                             estados.erase(c.nome);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
}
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
    registra();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    estados.clear();
    return 0;
}
