// The final classification after weighing, end to end as the operator drives it: a badge read by
// the keyboard-wedge reader, timed until the lot's next weighing is linked and committed and the
// carcass label is at the loopback printer (and marked printed). 1,000 carcasses of one lot, each
// with its weighing; median and p99 per carcass, and the SQL statements of one save's transaction.
// Production durability (fsync and synchronous commit on) while measuring.
#include "bench/ambiente_bench.h"
#include "classification/classificacao_final_pesagem.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>

#include <QThread>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// Iteration count: the badges read run from 0001 up to kCarcacas, which stays inside the records
// preparaLote creates.
constexpr int kCarcacas = 1000;

// Answers the station's dialogs without a user: no reasons are ever chosen, and every text prompt
// gets the same fixed text.
class DialogosBench : public DialogosClassificacao {
public:
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>&) override { return std::nullopt; }
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        return QStringLiteral("05/10/2026");
    }
};

// Set by main's body to objects on that lambda's stack; they are valid only while
// RunSpecifiedBenchmarks runs inside it.
BancoTeste* banco = nullptr;
ImpressoraRede* impressora = nullptr;

// Lot 9702 with kCarcacas + 10 records of 2026-10-05 (badges 0001...), one classified weighing
// each at the line scale, the station "CLASSIF-BENCH" printing the demo's fixed-width carcass
// label (layout 3) to the loopback printer.
void preparaLote() {
    // One administrator call runs the whole script. %1 takes the loopback printer's port, and the
    // closing ANALYZE gives the planner statistics for the new rows before anything is timed.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data)\n"
        "  SELECT 9702, 1, min(id_linha_producao), '2026-10-05' FROM velta_pcp.linha_producao;\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
        "  id_ordem_compra_gado, id_destino_abate)\n"
        "  SELECT 9702, 1, '2026-10-05', 1, 9702, id_destino_abate FROM velta_pec.destino_abate WHERE sigla = 'MI';\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) VALUES (9702, 1, 1010);\n"
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,\n"
        "  sequencia_abate, cracha, sexo, id_especie, id_idade)\n"
        "  SELECT 9700000 + n, '2026-10-05', 1, 9702, n, lpad(n::text, 4, '0'), 'M', 7001, 2\n"
        "    FROM generate_series(1, 1010) n;\n"
        "INSERT INTO velta_pec.carcaca_pesagem (id_lote_abate, nome_terminal, peso1, peso2, id_especie_gado,\n"
        "  id_tipificacao_gado, id_tipificacao_carcaca, id_qualidade_carcaca)\n"
        "  SELECT 9702, 'BALANCA-BENCH', 120 + n % 30, 121 + n % 30, 7001, 1, 1, 3 FROM generate_series(1, 1010) n;\n"
        "INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, tipo_leitor, porta_impressora_1)\n"
        "  VALUES ('CLASSIF-BENCH', 1, 'L', '%1'), ('BALANCA-BENCH', 1, NULL, NULL);\n"
        "UPDATE velta_pec.parametros SET layout_etiqueta_classificacao = 3, quantidade_etiquetas = 1,\n"
        "  utiliza_apontamento_ocorrencia = 0, utiliza_etiquetas_simultaneas = 0\n"
        " WHERE codigo_empresa = 1;\n"
        "ANALYZE")
                                        .arg(impressora->porta()));
}

// Takes a copy, sorts it and picks index floor(n·q), clamped to the last element. For 1,000
// samples, q = 0.5 picks index 500 and q = 0.99 picks index 990; an empty vector gives 0.
double quantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

ClassificacaoFinalPesagem* estacao = nullptr;
// Badges read so far; it is also the sequence the next read must produce.
int lidas = 0;

void BM_CarcacaVinculada(benchmark::State& state) {
    std::vector<double> tempos;
    int instrucoes = 0;
    for (auto _ : state) {
        // Zero-padded to four digits, so read 7 becomes "0007", the same form lpad gives in
        // preparaLote.
        const QString cracha = QStringLiteral("%1").arg(++lidas, 4, 10, QLatin1Char('0'));
        const auto inicio = std::chrono::steady_clock::now();
        estacao->codigoLido(cracha);
        // Inside the timed region, so each sample ends only after this printer call returns.
        impressora->trabalhos(lidas);
        tempos.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        // Overwritten every round, so the counter reports the last save's count.
        instrucoes = estacao->instrucoesUltimaGravacao();
        // The newest classified entry must carry this read's sequence; otherwise the run stops
        // with an error.
        if (estacao->estado().classificadas.isEmpty() ||
            estacao->estado().classificadas.first().sequencia != lidas) {
            state.SkipWithError("a carcaça não foi vinculada");
            break;
        }
    }
    state.counters["mediana_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["sql_por_gravacao"] = instrucoes;
}
// A fixed number of iterations keeps the reads within the lot's records.
BENCHMARK(BM_CarcacaVinculada)->Unit(benchmark::kMillisecond)->Iterations(kCarcacas);
}  // namespace

int main(int argc, char** argv) {
    return ExecutaBenchComBanco(argc, argv, "classificacao_pesagem_bench", "/tmp/velta-bench-classificacao-pesagem",
                                "5461", [](BancoTeste& b, SimuladorTeste&) {
                                    banco = &b;
                                    ImpressoraRede rede;
                                    impressora = &rede;
                                    AmbienteDispositivos ambiente;
                                    ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("CLASSIF-BENCH"));
                                    preparaLote();
                                    // Durability is switched on only after preparaLote, so the
                                    // setup inserts run without it; pg_reload_conf applies the
                                    // settings and the pause gives the server time to take them.
                                    b.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET fsync = on"));
                                    b.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"));
                                    b.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
                                    QThread::msleep(300);
                                    DialogosBench dialogos;
                                    // Created after ambiente defines the station name; it is
                                    // opened and its slaughter date set before any read is timed.
                                    ClassificacaoFinalPesagem logica(dialogos);
                                    estacao = &logica;
                                    logica.abre();
                                    logica.alteraDataAbate();
                                    logica.impressao().defineEspera([](int) {});
                                    benchmark::RunSpecifiedBenchmarks();
                                    // Closed while logica, rede and ambiente are still alive,
                                    // before the lambda returns.
                                    logica.fecha();
                                    return 0;
                                });
}
