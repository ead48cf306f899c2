// One animal confirmed at the first line checkpoint, end to end: the record, its history and the
// EcoTrace correlation committed in one transaction (simulator over TLS on loopback), then the
// identification label of the demo layout printed through the label engine to a raw TCP printer
// on loopback, timed until the printer has received the whole label. 1,000 animals of one lot,
// each with its DIA; median and p99 per confirmation, with and without the correlation. Before
// that, the SQL statements one confirmation sends, counted from the server's statement log. Runs on
// a private cluster it brings up and removes, with production durability (fsync and synchronous
// commit on) while measuring. The station keeps its TLS connection to EcoTrace between animals.
#include "bench/ambiente_bench.h"
#include "checkpoints/ponto1_gravacao.h"
#include "devices/etiqueta_zpl.h"
#include "module/consulta.h"
#include "tests/ecotrace/simulador_teste.h"
#include "tests/support/banco_teste.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QDate kDia(2026, 10, 5);
constexpr int kAnimais = 1000;
constexpr int kLayoutIdentificacao = 2;  // the demo identification label

// A raw TCP label printer on loopback: counts the labels ("^XZ") it has received.
class ImpressoraLoopback {
public:
    ImpressoraLoopback() {
        escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
        ::listen(escuta_, 16);
        socklen_t tamanho = sizeof endereco;
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
        porta_ = ntohs(endereco.sin_port);
        linha_ = std::thread([this] { atende(); });
    }
    ~ImpressoraLoopback() {
        parar_ = true;
        ::shutdown(escuta_, SHUT_RDWR);
        ::close(escuta_);
        linha_.join();
    }

    QString porta() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }
    int etiquetas() {
        const std::lock_guard<std::mutex> trava(mutex_);
        return etiquetas_;
    }
    // Waits until the printer holds at least n labels; false after 5 s.
    bool espera(int n) {
        std::unique_lock<std::mutex> trava(mutex_);
        return chegou_.wait_for(trava, std::chrono::seconds(5), [&] { return etiquetas_ >= n; });
    }

private:
    void atende() {
        while (!parar_) {
            const int cliente = ::accept(escuta_, nullptr, nullptr);
            if (cliente < 0)
                continue;
            QByteArray resto;
            char bloco[4096];
            for (ssize_t lidos; (lidos = ::read(cliente, bloco, sizeof bloco)) > 0;) {
                resto.append(bloco, int(lidos));
                int fim;
                while ((fim = resto.indexOf("^XZ")) >= 0) {
                    resto.remove(0, fim + 3);
                    {
                        const std::lock_guard<std::mutex> trava(mutex_);
                        ++etiquetas_;
                    }
                    chegou_.notify_all();
                }
            }
            ::close(cliente);
        }
    }

    int escuta_ = -1;
    quint16 porta_ = 0;
    std::atomic<bool> parar_{false};
    std::mutex mutex_;
    std::condition_variable chegou_;
    int etiquetas_ = 0;
    std::thread linha_;
};

ImpressoraLoopback* impressora = nullptr;
int proximoAnimal = 0;

void preparaLote(const BancoTeste& banco) {
    banco.executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao)\n"
        "  VALUES (9501, 'UEB', 'Destino do benchmark');\n"
        "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo)\n"
        "  VALUES (9501, 'B#D.I.A.'), (9501, 'S#D.I.A.'), (9501, 'I#D.I.A.'), (9501, 'R#D.I.A.');\n"
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,\n"
        "  id_linha_producao, data, id_entidade_proprietario)\n"
        "  SELECT 9501, 1, min(id_linha_producao), '2026-10-05', NULL\n"
        "    FROM velta_pcp.linha_producao;\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
        "  id_ordem_compra_gado, id_destino_abate) VALUES (9501, 1, '2026-10-05', 1, 9501, 9501);\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade)\n"
        "  VALUES (9501, 1, 2000);\n"
        "INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (9501, 'B9501');\n"
        "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)\n"
        "  SELECT 950000 + n, '1055009' || lpad(n::text, 8, '0'), 9501, 'M'\n"
        "    FROM generate_series(1, 3000) n;\n"
        "ANALYZE"));
}

TParametros parametros() {
    TParametros p;
    p.defaultCompany = 1;
    p.pontoLeituraCracha = 1;
    p.metodoIdentificaAnimalAbate = QStringLiteral("E");
    p.tipo_sequencia_abate = QStringLiteral("E");
    p.idLayoutEtqIdentificaAbate = kLayoutIdentificacao;
    return p;
}

// The next animal: its DIA, one anomaly that counts (so history is written too).
TRegistroAbate proximo() {
    const int n = ++proximoAnimal;
    TRegistroAbate r;
    r.idLoteAbate = 9501;
    r.destino.siglaDestinoAbate = QStringLiteral("UEB");
    r.numeroBrinco =
        QStringLiteral("1055009") + QString::number(n).rightJustified(8, QLatin1Char('0'));
    r.DIA.idDIA = 950000 + n;
    r.sexo = QStringLiteral("M");
    r.anomalias.validarPreAbate = true;
    r.anomalias.sexo = {QStringLiteral("S#D.I.A."), true, n % 7 == 0, {}};
    return r;
}

double desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

// One confirmation as the screen runs it: write and commit, then the identification label.
// Milliseconds of the write and of the label.
std::pair<double, double> confirma(const TParametros& p, bool ecoTrace) {
    TRegistroAbate reg = proximo();
    const auto inicio = std::chrono::steady_clock::now();
    GravaRegistroAbate(reg, p, TSiglaRastreabilidade(), kDia, ecoTrace, {}, 0);
    const double gravacao = desde(inicio);
    const auto inicioEtiqueta = std::chrono::steady_clock::now();
    const int antes = impressora->etiquetas();
    ImprimirEtiquetaZPL({{QStringLiteral("ID_REGISTRO_ABATE"), reg.idRegistroAbate.toDouble()},
                         {QStringLiteral("CRACHA"), QString()},
                         {QStringLiteral("DATA_ABATE"), QDateTime(kDia, QTime(0, 0))},
                         {QStringLiteral("EMPRESA"), double(p.defaultCompany)}},
                        impressora->porta(), QString(), kLayoutIdentificacao);
    if (!impressora->espera(antes + 1))
        throw std::runtime_error("a impressora não recebeu a etiqueta");
    return {gravacao, desde(inicioEtiqueta)};
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double p99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

// Whole confirmation (write + label received), and its two parts. The argument: 1 with the
// EcoTrace correlation, 0 without.
void BM_ConfirmacaoPonto1(benchmark::State& state) {
    const TParametros p = parametros();
    const bool ecoTrace = state.range(0) == 1;
    std::vector<double> total, gravacao, etiqueta;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        try {
            const auto [g, e] = confirma(p, ecoTrace);
            gravacao.push_back(g);
            etiqueta.push_back(e);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        total.push_back(desde(inicio));
    }
    state.counters["mediana_ms"] = mediana(total);
    state.counters["p99_ms"] = p99(total);
    state.counters["gravacao_mediana_ms"] = mediana(gravacao);
    state.counters["gravacao_p99_ms"] = p99(gravacao);
    state.counters["etiqueta_mediana_ms"] = mediana(etiqueta);
}
BENCHMARK(BM_ConfirmacaoPonto1)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1)
    ->Iterations(kAnimais)
    ->ArgName("ecotrace");
BENCHMARK(BM_ConfirmacaoPonto1)
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Iterations(kAnimais / 4)
    ->ArgName("ecotrace");

// Statement lines the server logged after the marker, per session: (main session, others).
struct Instrucoes {
    int principal = 0, outras = 0, transacao = 0;
    // Every message the station's session sent and waited for: statements, prepares, releases,
    // BEGIN and COMMIT.
    int idasEVoltas = 0;
};

Instrucoes contaInstrucoes(const QString& log, const QString& marca, qint64 pidPrincipal) {
    QFile arquivo(log);
    Instrucoes n;
    if (!arquivo.open(QIODevice::ReadOnly))
        return n;
    const QString texto = QString::fromUtf8(arquivo.readAll());
    const qsizetype inicio = texto.lastIndexOf(marca);
    if (inicio < 0)
        return n;
    // "... [pid] LOG:  statement: SQL" or "... [pid] LOG:  execute name: SQL"; PREPARE and
    // DEALLOCATE of the client library are protocol, not work.
    static const QRegularExpression linha(
        QStringLiteral("\\[(\\d+)\\] LOG:  (?:statement|execute [^:]*): (\\S+)([^\\n]*)"));
    auto it = linha.globalMatch(texto.mid(inicio));
    while (it.hasNext()) {
        const auto m = it.next();
        const QString verbo = m.captured(2).toUpper();
        if (m.captured(1).toLongLong() == pidPrincipal)
            ++n.idasEVoltas;
        if (verbo == QLatin1String("PREPARE") || verbo == QLatin1String("DEALLOCATE"))
            continue;
        if (m.captured(3).contains(QLatin1String("pg_reload_conf")) ||
            verbo == QLatin1String("ALTER"))
            continue;
        if (verbo == QLatin1String("BEGIN") || verbo == QLatin1String("COMMIT") ||
            verbo == QLatin1String("ROLLBACK")) {
            ++n.transacao;
            continue;
        }
        if (m.captured(1).toLongLong() == pidPrincipal)
            ++n.principal;
        else
            ++n.outras;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    return ExecutaBenchComBanco(
        argc, argv, "ponto1_bench", "/tmp/velta-bench-ponto1", "5496",
        [](BancoTeste& banco, SimuladorTeste&) {
            preparaLote(banco);
            impressora = new ImpressoraLoopback;

            // Warm-up (sessions, first TLS handshake), then the statement count of 20 animals.
            const TParametros p = parametros();
            confirma(p, true);
            const qint64 pid =
                Consulta::escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            banco.executaComoAdministrador(
                QStringLiteral("ALTER SYSTEM SET log_statement = 'all'"));
            banco.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
            QThread::msleep(300);
            const QString marca = QStringLiteral("marca_ponto1_bench_%1").arg(pid);
            banco.executaComoAdministrador(QStringLiteral("SELECT '") + marca +
                                           QStringLiteral("'"));
            constexpr int contadas = 20;
            for (int i = 0; i < contadas; ++i)
                confirma(p, true);
            banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM RESET log_statement"));
            banco.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
            QThread::msleep(300);
            const Instrucoes n = contaInstrucoes(
                qEnvironmentVariable("VELTA_DATA_DIR") + QStringLiteral("/postgresql.log"), marca,
                pid);
            std::printf(
                "ponto1: instruções SQL por confirmação com etiqueta: %.1f na sessão da "
                "estação, %.1f noutras sessões (log do EcoTrace), BEGIN/COMMIT/ROLLBACK "
                "%.1f; idas e voltas da sessão da estação ao servidor (com PREPARE, "
                "DEALLOCATE, BEGIN e COMMIT): %.1f\n",
                double(n.principal) / contadas, double(n.outras) / contadas,
                double(n.transacao) / contadas, double(n.idasEVoltas) / contadas);

            banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET fsync = on"));
            banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"));
            banco.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
            QThread::msleep(300);
            std::printf("ponto1: fsync %s, synchronous_commit %s\n",
                        qPrintable(banco.valorComoAdministrador(QStringLiteral("SHOW fsync"))),
                        qPrintable(banco.valorComoAdministrador(QStringLiteral("SHOW synchronous_commit"))));
            benchmark::RunSpecifiedBenchmarks();
            delete impressora;
            return 0;
        });
}
