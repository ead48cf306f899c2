/*
 * Builds the setting that every benchmark program here shares, then runs a body inside it.
 * ExecutaBenchComBanco sets the data, config and port variables, starts an offscreen QApplication
 * and Google Benchmark, and brings the cluster up through the test script. It then passes the
 * database's parameter text to DBSyncXE. Only when Modulo then reports no error does it start the
 * EcoTrace simulator, export its CA and point the accounts at its URL before calling the body.
 * Teardown runs in reverse: LibExit while banco is still alive, then the script's down action,
 * then benchmark shutdown.
 */
#include "bench/ambiente_bench.h"

#include "module/configuracao_modulo.h"
#include "module/modulo.h"
#include "tests/ecotrace/simulador_teste.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" void LibExit();

namespace {

// Runs the cluster script with the action as its argument and its output discarded; the caller
// treats any nonzero std::system status as failure.
int sobeBanco(const char* acao) {
    return std::system((QStringLiteral(VELTA_SOURCE_ROOT "/tests/support/banco_teste.sh ") +
                        QLatin1String(acao) + QStringLiteral(" >/dev/null 2>&1"))
                           .toLocal8Bit()
                           .constData());
}

}  // namespace

int ExecutaBenchComBanco(int argc, char** argv, const char* nome, const char* pastaPadrao,
                         const char* portaPadrao,
                         const std::function<int(BancoTeste&, SimuladorTeste&)>& corpo) {
    // These are set before the cluster script runs, so the shell started by std::system inherits
    // them; an existing VELTA_BENCH_DIR or VELTA_DB_PORT wins over the defaults.
    const QByteArray dir = qEnvironmentVariableIsSet("VELTA_BENCH_DIR") ? qgetenv("VELTA_BENCH_DIR")
                                                                        : QByteArray(pastaPadrao);
    qputenv("VELTA_DATA_DIR", dir + "/cluster");
    qputenv("VELTA_CONFIG_DIR", dir + "/config");
    if (!qEnvironmentVariableIsSet("VELTA_DB_PORT"))
        qputenv("VELTA_DB_PORT", portaPadrao);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (sobeBanco("up") != 0) {
        std::fprintf(stderr, "%s: o cluster de teste não subiu\n", nome);
        return 1;
    }
    int resultado = 0;
    {
        BancoTeste banco;
        DBSyncXE(nullptr, nullptr, banco.textoParametros().toLocal8Bit().constData());
        if (!Modulo::ultimoErro().isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", nome, qPrintable(Modulo::ultimoErro()));
            resultado = 1;
        } else {
            SimuladorTeste simulador(ConfiguracaoModulo::pastaConfiguracao() +
                                     QStringLiteral("/senha-ecotrace-simulador"));
            qputenv("VELTA_ECOTRACE_CA_BUNDLE", simulador.ca().toLocal8Bit());
            banco.executaComoAdministrador(SimuladorTeste::sqlApontaContas(simulador.url()));
            try {
                resultado = corpo(banco, simulador);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", nome, e.what());
                resultado = 1;
            }
        }
        LibExit();
    }
    sobeBanco("down");
    benchmark::Shutdown();
    return resultado;
}
