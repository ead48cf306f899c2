// The ear-tag maintenance's lot view over a large day: 1,200 lots of one company (each with its
// purchase order, owner, farm, pen, reception and GTA item, traced and closed), opened as the
// screen's search does (list, running-slaughter check, undo check). Target: under a second.
// Also the routines after a correction over the whole day (one record per lot, each with an
// anomaly: result and reason recomputed in one statement) and the DIA pick list of a lot with
// 1,000 DIAs of which half are taken.
// Runs on a private cluster it brings up and removes, with production durability (fsync and
// synchronous commit on) while measuring.
#include "bench/ambiente_bench.h"
#include "eartags/manutencao_brincos.h"
#include "eartags/manutencao_brincos_detalhe.h"
#include "module/consulta.h"
#include "framework/conjunto_editavel.h"
#include "tests/support/banco_teste.h"

#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
// Number of lots created for the day, and so also of pens, GTAs, records and anomaly rows;
// BM_ListaDeLotesDoDia expects exactly this many rows.
constexpr int kLotes = 1200;
// Set by main's body before preparaDia and the benchmarks use it.
BancoTeste* banco = nullptr;

// Each %1 becomes kLotes. Lot n's rows in every table use id 960000 + n, so one n ties together
// the order, owner, farm, lot, pen, GTA, reception, record and anomaly, and anomaly results
// alternate with the parity of n. All 1,000 DIAs belong to GTA 960001, which is lot 1's GTA.
// Records 960001 to 960500 take DIAs 96000001 to 96000500 (record 960042 gets 96000042), leaving
// 500 free.
void preparaDia() {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_ven.entidade (id_entidade, nome)\n"
        "  SELECT 960000 + n, 'Pecuarista ' || n FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade)\n"
        "  SELECT 960000 + n, 'Fazenda ' || n, 960000 + n FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,\n"
        "  data, id_entidade_proprietario, id_propriedade_rural)\n"
        "  SELECT 960000 + n, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), '2026-10-04',\n"
        "         960000 + n, 960000 + n FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,\n"
        "  id_destino_abate, rastreado, data_encerramento, usuario_encerramento)\n"
        "  SELECT 960000 + n, 1, '2026-10-06', n, 960000 + n, 1, 1, '2026-10-06 20:00', 'SUPERVISOR'\n"
        "    FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao)\n"
        "  SELECT 960000 + n, 1, 'B' || n FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)\n"
        "  SELECT 960000 + n, 960000 + n, 30, 'C' FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, faixa3_m)\n"
        "  SELECT 960000 + n, 'B' || n, '', 30 FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada,\n"
        "  id_propriedade_rural) SELECT 960000 + n, 960000 + n, '2026-10-05', 960000 + n\n"
        "    FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta,\n"
        "  id_curral, id_especie_gado, quantidade)\n"
        "  SELECT 960000 + n, 960000 + n, 960000 + n, 960000 + n, 1, 30 FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,\n"
        "  sequencia_abate, cracha, numero_brinco, sexo)\n"
        "  SELECT 960000 + n, '2026-10-06', 1, 960000 + n, n, lpad(n::text, 4, '0'), 'T' || n, 'M'\n"
        "    FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao,\n"
        "  motivo_desclassificacao, ponto_controle, banda)\n"
        "  SELECT 960000 + n, CASE WHEN n % 2 = 0 THEN 'NE' ELSE 'EX' END, 'HEMAT', 'DIF', 'AB'\n"
        "    FROM generate_series(1, %1) n;\n"
        "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)\n"
        "  SELECT 96000000 + n, '1055' || lpad((96000000 + n)::text, 11, '0'), 960001, 'M'\n"
        "    FROM generate_series(1, 1000) n;\n"
        "UPDATE velta_pec.registro_abate r SET id_dia = 96000000 + (r.id_registro_abate - 960000)\n"
        " WHERE r.id_registro_abate BETWEEN 960001 AND 960500;\n"
        "ANALYZE")
                                        .arg(kLotes));
}

// Both statements run inside the timed loop, so each sample includes the reset UPDATE as well as
// the recomputation of all the day's records, passed in one array.
void BM_ReprocessaAnomaliasDoDia(benchmark::State& state) {
    for (auto _ : state) {
        Consulta(QStringLiteral(
                     "SELECT velta_pec.pkg_historico_anomalia__reprocessa_registros(array_agg(r.id_registro_abate))\n"
                     "  FROM velta_pec.registro_abate r WHERE r.data_abate = '2026-10-06'"))
            .executa();
        // The next round recomputes again rather than finding everything already in step.
        Consulta(QStringLiteral("UPDATE velta_pec.registro_abate SET resultado_classificacao = NULL\n"
                                " WHERE data_abate = '2026-10-06'"))
            .executa();
    }
    // preparaDia creates one record per lot, so this equals the number of records recomputed each
    // round.
    state.counters["registros"] = kLotes;
}
// Twenty rounds, each rewriting every record of the day.
BENCHMARK(BM_ReprocessaAnomaliasDoDia)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opens the detail for 960001 once, outside the loop, so each round times only building the DIA
// options.
void BM_ListaDeDIAsLivres(benchmark::State& state) {
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(960001);
    qsizetype livres = 0;
    for (auto _ : state)
        livres = detalhe.opcoesDia().size();
    // Reports the size of the last list built.
    state.counters["opcoes"] = static_cast<double>(livres);
}
BENCHMARK(BM_ListaDeDIAsLivres)->Unit(benchmark::kMillisecond)->Iterations(20);

// The date and company select the day's lots, and permissions are read once before the loop.
void BM_ListaDeLotesDoDia(benchmark::State& state) {
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos tela(&lotes);
    tela.data = QDate(2026, 10, 6);
    tela.empresa = 1;
    tela.LePermissoes();
    for (auto _ : state) {
        tela.pesquisa();
        // Every search must leave all kLotes lots in the set; otherwise the run stops.
        if (lotes.quantidade() != kLotes) {
            state.SkipWithError("a lista não tem todos os lotes");
            break;
        }
    }
    state.counters["lotes"] = lotes.quantidade();
}
BENCHMARK(BM_ListaDeLotesDoDia)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

int main(int argc, char** argv) {
    return ExecutaBenchComBanco(argc, argv, "manutencao_brincos_bench", "/tmp/velta-bench-manutencao", "5453",
                                [](BancoTeste& b, SimuladorTeste&) {
                                    // Set before preparaDia, which reads it.
                                    banco = &b;
                                    preparaDia();
                                    // Production durability while measuring.
                                    b.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET fsync = on"));
                                    b.executaComoAdministrador(
                                        QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"));
                                    b.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
                                    // Gives the server time to apply the reloaded settings before
                                    // they are read back.
                                    QThread::msleep(300);
                                    // Reads the settings back with SHOW, so the output shows what
                                    // was actually in effect during measurement.
                                    std::printf("manutencao_brincos: fsync %s, synchronous_commit %s\n",
                                                qPrintable(b.valorComoAdministrador(QStringLiteral("SHOW fsync"))),
                                                qPrintable(b.valorComoAdministrador(
                                                    QStringLiteral("SHOW synchronous_commit"))));
                                    benchmark::RunSpecifiedBenchmarks();
                                    return 0;
                                });
}
