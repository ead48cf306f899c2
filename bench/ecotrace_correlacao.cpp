// One successful correlation round trip (token-header login + POST + log row on the log's own
// session) against the EcoTrace simulator over TLS, on a private database cluster this program
// brings up and removes. Reports the median and p99 of one call and the database round trips
// per call (server transactions counted by pg_stat_database).
#include "bench/ambiente_bench.h"
#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "module/conjunto_dados.h"
#include "module/consulta.h"
#include "tests/ecotrace/simulador_teste.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// A one-row dataset from a constant SELECT, with the column names and values the correlation call
// is given; no table is read.
ConjuntoDados linhaCorrelacao() {
    Consulta q(QStringLiteral(
        "SELECT DATE '2024-03-05' AS data_abate, '12345678000195'::varchar AS st_forn_cpf_cnpj, "
        "       '283.991.004'::varchar AS st_forn_ie, '1001/1'::varchar AS forn_nfs, "
        "       '4512-3'::varchar AS nr_lote_abate, 17 AS nr_sequencial, "
        "       40 AS nr_sequencial_final, 3 AS id_escala_abate"));
    q.executa();
    return ConjuntoDados::deConsulta(q);
}

// Constructs the account and the client anew on each call, so every sample includes their setup.
// primeiro rewinds the row before it is sent, and the method's result is returned as is.
bool correlaciona(ConjuntoDados& linha) {
    const TFMXAutenticacao conta(conexaoPrincipal(), 0, QStringLiteral("ECOTRACE"), 1);
    TFMXEcoTrace cliente(conta.HOST(), conta.portaServico());
    cliente.setCodigoEmpresaAutenticacao(1);
    cliente.setSQLConexao(conexaoPrincipal());
    cliente.setIdentificador(QStringLiteral("Lote 4512-3 - Sequêncial 17"));
    linha.primeiro();
    return cliente.EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
}

void BM_CorrelacaoEcoTrace(benchmark::State& state) {
    ConjuntoDados linha = linhaCorrelacao();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        // A failed call marks the benchmark skipped, but the loop goes on and its time is still
        // recorded.
        if (!correlaciona(linha))
            state.SkipWithError("correlação falhou");
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                .count());
    }
    // With 200 samples the median is index 100 and p99 is index 198.
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["mediana_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    }
}
BENCHMARK(BM_CorrelacaoEcoTrace)->Unit(benchmark::kMillisecond)->Iterations(200);

// Server transactions of the database (each autocommit statement, PREPARE/EXECUTE/DEALLOCATE of
// the client library included), after making both sessions publish their counters.
double transacoesDoBanco(const BancoTeste& banco) {
    // Forces this session's statistics out so that pg_stat_database includes its latest
    // transactions.
    QSqlQuery(conexaoPrincipal()).exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
    double total = 0;
    {
        // Kept in an inner block so db is destroyed before removeDatabase, which Qt expects once
        // no handle to the connection remains.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
        db.setHostName(BancoTeste::pastaSocket());
        db.setPort(BancoTeste::porta());
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(
                QStringLiteral(
                    "SELECT xact_commit + xact_rollback FROM pg_stat_database WHERE datname = '%1'")
                    .arg(banco.nome()));
            if (q.next())
                total = q.value(0).toDouble();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    return ExecutaBenchComBanco(
        argc, argv, "ecotrace_bench", "/tmp/velta-bench-ecotrace", "5497",
        [](BancoTeste& banco, SimuladorTeste&) {
            ConjuntoDados linha = linhaCorrelacao();
            constexpr int chamadas = 20;
            // Two back-to-back measurements give the transactions that measuring adds by itself;
            // that amount is subtracted from the loop's total.
            const double antes = transacoesDoBanco(banco);
            const double vazio = transacoesDoBanco(banco) - antes;  // cost of measuring itself
            const double inicio = transacoesDoBanco(banco);
            for (int i = 0; i < chamadas; ++i)
                correlaciona(linha);
            // Example: antes 100 and a second reading of 102 give vazio 2; inicio 104 and fim 186
            // over 20 calls then print (186 − 104 − 2) / 20 = 4.0.
            const double fim = transacoesDoBanco(banco);
            std::printf(
                "ecotrace: transações do banco por correlação: %.1f "
                "(instruções SQL do cliente: conta 2, recurso 1, log 1; a sessão do log abre uma "
                "vez)\n",
                (fim - inicio - vazio) / chamadas);

            benchmark::RunSpecifiedBenchmarks();
            return 0;
        });
}
