// The second line checkpoint, end to end as the operator drives it: a badge read, then F12, timed
// until the record is committed and the next one loaded; in label mode until the loopback printer
// holds the label. 1,000 records of one lot without badge; median and p99 per animal. Runs on a
// private cluster it brings up and removes (fsync off, as the test cluster).
#include "bench/ambiente_bench.h"
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "checkpoints/ponto_controle_rastreabilidade2.h"
#include "devices/codigos_campo.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// The lot holds 2 × 1000 records, which is enough for the badge run and the label run, each using
// 1000.
constexpr int kAnimais = 1000;

class PortaDaImpressora : public PerguntasEtiquetasPonto1 {
public:
    void selecionaEtiquetas(bool&, bool&) override {}
    // This hands over the loopback printer's port. The two-port question is declined.
    bool escolhePorta(QString& p) override {
        p = porta;
        return true;
    }
    bool escolhePortas(QString&, QString&) override { return false; }
    void abreImpressaoGRF() override {}
    QString porta;
};

class DialogosBench : public DialogosPonto1 {
public:
    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>&) override { return std::nullopt; }
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        // Any text question is answered with the lot's day, 2026-10-05, in dd/MM/yyyy form.
        return QStringLiteral("05/10/2026");
    }
    PerguntasEtiquetasPonto1& perguntasEtiquetas() override { return perguntas; }
    PortaDaImpressora perguntas;
};

// main sets this before any benchmark runs. It points to the lambda's argument, which stays valid
// while RunSpecifiedBenchmarks runs.
BancoTeste* banco = nullptr;

// Lot 9601 with 2 × kAnimais records of 2026-10-05 without badge, a destination with a
// chronology window, and a template identification label.
void preparaLote() {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, exigencia_cronologia,\n"
        "  mes_minimo_cronologia, mes_maximo_cronologia, motivo_desclass_cronologia)\n"
        "  VALUES (9601, 'UEC', 'Destino do benchmark', 1, 0, 30, 'CRONO');\n"
        "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo)\n"
        "  VALUES (9601, 'CRONO');\n"
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data)\n"
        "  SELECT 9601, 1, min(id_linha_producao), '2026-10-05' FROM velta_pcp.linha_producao;\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
        "  id_ordem_compra_gado, id_destino_abate) VALUES (9601, 1, '2026-10-05', 1, 9601, 9601);\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) VALUES (9601, 1, 2000);\n"
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,\n"
        "  sequencia_abate, numero_brinco, sexo, id_idade)\n"
        "  SELECT 9600000 + n, '2026-10-05', 1, 9601, n, 'B' || n, 'M',\n"
        "         (SELECT max(id_idade) FROM velta_pec.idade)\n"
        "    FROM generate_series(1, 2000) n;\n"
        "INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta)\n"
        "  VALUES (9602, 'Identificação', 1, 1, 'SELECT r.sequencia_abate AS sequencia, CAST(:CRACHA AS varchar)\n"
        "    AS cracha FROM velta_pec.registro_abate r WHERE r.id_registro_abate = :ID_REGISTRO_ABATE',\n"
        "    '^XA^FD<<sequencia>>/<<cracha>>^FS^XZ');\n"
        "UPDATE velta_pec.parametros SET ponto_desclass_cronologia = 'CRO', tolerancia_mes = 2,\n"
        "  id_layout_etq_identifica_abate = 9602 WHERE codigo_empresa = 1;\n"
        "ANALYZE"));
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper of the two middle values; for 4 values it takes index
    // 2.
    return v.empty() ? 0 : v[v.size() / 2];
}

double p99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // The index is floor(size × 0.99), clamped to the last element. With 1000 times this is index
    // 990.
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

// Argument 0: badges read ("C"); 1: identification labels printed ("E").
void BM_AnimalPonto2(benchmark::State& state) {
    const bool etiqueta = state.range(0) == 1;
    // The UPDATE has no WHERE clause, so it changes every company's parameters.
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.parametros SET metodo_identifica_animal_abate = '%1'")
                                        .arg(etiqueta ? QLatin1Char('E') : QLatin1Char('C')));
    DialogosBench dialogos;
    PontoControleRastreabilidade2 logica(dialogos);
    ImpressoraRede impressora;
    // The port must be set before abre and impressora, which may ask for it.
    dialogos.perguntas.porta = impressora.porta();
    logica.abre();
    logica.alteraDataAbate();
    logica.impressora();
    std::vector<double> tempos;
    int n = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        // The id is taken before F12 to tell whether a new record was loaded afterwards.
        const QVariant registro = logica.registro().idRegistroAbate;
        if (!etiqueta)
            logica.codigoLido(QStringLiteral("C%1%2").arg(state.range(0)).arg(++n));
        logica.teclaFuncao(CodigoCampo::F12);
        if (etiqueta)
            impressora.trabalhos(++n);
        tempos.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        // If the id is unchanged, nothing was saved. The run stops, and the counters below still
        // cover the times gathered up to that point.
        if (logica.registro().idRegistroAbate == registro) {
            state.SkipWithError("o registro não foi gravado");
            break;
        }
    }
    state.counters["mediana_ms"] = mediana(tempos);
    state.counters["p99_ms"] = p99(tempos);
}
// The runs are fixed at 1000 iterations, one for badge mode (0) and one for label mode (1). Both
// share the single lot set up in main.
BENCHMARK(BM_AnimalPonto2)->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(kAnimais)->ArgName("etiqueta");
BENCHMARK(BM_AnimalPonto2)->Unit(benchmark::kMillisecond)->Arg(1)->Iterations(kAnimais)->ArgName("etiqueta");
}  // namespace

int main(int argc, char** argv) {
    return ExecutaBenchComBanco(argc, argv, "ponto2_bench", "/tmp/velta-bench-ponto2", "5452",
                                [](BancoTeste& b, SimuladorTeste&) {
                                    banco = &b;
                                    // The lot is prepared once, before both modes run.
                                    preparaLote();
                                    benchmark::RunSpecifiedBenchmarks();
                                    return 0;
                                });
}
