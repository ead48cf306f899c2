// The ear-tag maintenance's lot view over a large day: 1,200 lots of one company (each with its
// purchase order, owner, farm, pen, reception and GTA item, traced and closed), opened as the
// screen's search does (list, running-slaughter check, undo check). Target: under a second.
// Runs on a private cluster it brings up and removes.
#include "bench/ambiente_bench.h"
#include "eartags/manutencao_brincos.h"
#include "framework/conjunto_editavel.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kLotes = 1200;
BancoTeste* banco = nullptr;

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
        "ANALYZE")
                                        .arg(kLotes));
}

void BM_ListaDeLotesDoDia(benchmark::State& state) {
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos tela(&lotes);
    tela.data = QDate(2026, 10, 6);
    tela.empresa = 1;
    tela.LePermissoes();
    for (auto _ : state) {
        tela.pesquisa();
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
                                    banco = &b;
                                    preparaDia();
                                    benchmark::RunSpecifiedBenchmarks();
                                    return 0;
                                });
}
