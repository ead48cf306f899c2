// One reading at the animal identification station, from the reading delivered to the station
// until its slaughter record is committed: the DIA looked up in the lot's pens, the day's
// numbering lock, the next number, the insert and the lot's count. 1,000 readings of one lot, each
// with its DIA; median and p99. No EcoTrace on this path. The private cluster runs with production
// durability (fsync and synchronous commit on) while measuring.
#include "bench/ambiente_bench.h"
#include "checkpoints/identificacao_animal.h"
#include "devices/codigos_campo.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// Timed readings; preparaLote's 3,000 DIAs cover them plus the warm-up.
constexpr int kLeituras = 1000;

IdentificacaoAnimal* estacao = nullptr;
// Shared by the warm-up and the timed loop, so the first timed reading uses DIA 2.
int proximaLeitura = 0;

// Creates lot 9601, dated current_date and traced, with its pen, GTA, reception item and 3,000
// DIAs. Each DIA number is the prefix proximoBrinco uses plus n padded to eight digits, and
// ANALYZE refreshes statistics before timing.
void preparaLote(const BancoTeste& banco) {
    banco.executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,\n"
        "  id_linha_producao, data) SELECT 9601, 1, min(id_linha_producao), current_date\n"
        "    FROM velta_pcp.linha_producao;\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
        "  id_ordem_compra_gado, id_destino_abate, rastreado)\n"
        "  SELECT 9601, 1, current_date, 96, 9601, id_destino_abate, 1 FROM velta_pec.destino_abate\n"
        "   WHERE sigla = 'UE';\n"
        "INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao) VALUES (9601, 1, 'B96');\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade)\n"
        "  VALUES (9601, 9601, 3000);\n"
        "INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (9601, 'B9601');\n"
        "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada)\n"
        "  VALUES (9601, 9601, current_date);\n"
        "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,\n"
        "  id_gta, id_curral, id_especie_gado, quantidade)\n"
        "  SELECT 9601, 9601, 9601, 9601, min(id_especie_gado), 3000 FROM velta_pec.especie_gado;\n"
        "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)\n"
        "  SELECT 960000 + n, '1055096' || lpad(n::text, 8, '0'), 9601, 'M'\n"
        "    FROM generate_series(1, 3000) n;\n"
        "ANALYZE"));
}

// Each call uses up the next DIA: reading 1 gives the prefix plus "00000001", matching numero_dia
// of DIA 960001.
QString proximoBrinco() {
    return QStringLiteral("1055096") + QString::number(++proximaLeitura).rightJustified(8, QLatin1Char('0'));
}

double desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Sorts a copy and picks index floor(q·n), clamped to the last one, or 0 when empty; with 1,000
// samples, p99 is index 990.
double quantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * double(v.size())))];
}

void BM_LeituraIdentificacao(benchmark::State& state) {
    std::vector<double> tempos;
    // Reserved so that push_back never reallocates inside the loop.
    tempos.reserve(kLeituras);
    for (auto _ : state) {
        const QString brinco = proximoBrinco();
        const auto inicio = std::chrono::steady_clock::now();
        estacao->pacoteLeitor(brinco);
        tempos.push_back(desde(inicio));
        // Any other message text means the reading was not accepted; the run stops with that text
        // as its error.
        if (estacao->estado().mensagem.texto != QLatin1String("Brinco OK")) {
            state.SkipWithError(estacao->estado().mensagem.texto.toStdString().c_str());
            break;
        }
    }
    state.counters["mediana_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
}
BENCHMARK(BM_LeituraIdentificacao)->Unit(benchmark::kMillisecond)->Iterations(kLeituras);
}  // namespace

int main(int argc, char** argv) {
    return ExecutaBenchComBanco(
        argc, argv, "identificacao_bench", "/tmp/velta-bench-identificacao", "5497",
        [](BancoTeste& banco, SimuladorTeste&) {
            preparaLote(banco);
            // Durability goes on after the setup inserts; the reload applies it, and the pause
            // lets it take effect before the station opens.
            banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET fsync = on"));
            banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"));
            banco.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
            QThread::msleep(300);
            IdentificacaoAnimal logica;
            estacao = &logica;
            // Whenever the station asks for a lot, picks 9601 from those offered, or none if it is
            // absent.
            logica.defineEscolheLote([](const QVector<LinhaLote>& lotes) -> std::optional<LinhaLote> {
                for (const LinhaLote& l : lotes)
                    if (l.idLoteAbate.toInt() == 9601)
                        return l;
                return std::nullopt;
            });
            logica.abre();
            logica.teclaFuncao(CodigoCampo::F3);
            logica.pacoteLeitor(proximoBrinco());  // warm-up: sessions and plans
            benchmark::RunSpecifiedBenchmarks();
            logica.fecha();
            // Cleared because logica is destroyed when the lambda returns.
            estacao = nullptr;
            return 0;
        });
}
