// Two first-checkpoint stations, two processes, recording into one lot of one day with production
// durability (fsync and synchronous commit on), each confirmation sending its correlation to the
// EcoTrace simulator over TLS. Phase 1 (VELTA_BENCH_FASE1_S seconds, 60 by default): both stations
// confirm as fast as they can; confirmations per second and the median and p99 of each station.
// Phase 2 (VELTA_BENCH_FASE2_S, 15 by default): every EcoTrace answer comes 800 ms late (still
// within the 1000 ms read limit), the first station goes on with EcoTrace while the second
// confirms without it: what the second station waits for the day's numbering while the first one
// holds it across its slow exchange. Afterwards the database is checked: no tag or DIA twice, no
// sequence twice, the lot not overfilled, no badge equal to another animal's tag, and every
// correlation EcoTrace accepted backed by a record or a removal row. The load average is printed
// at the start and the end.
#include "bench/ambiente_bench.h"
#include "checkpoints/ponto1_gravacao.h"
#include "module/modulo.h"
#include "tests/ecotrace/simulador_teste.h"
#include "tests/support/banco_teste.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

extern "C" void DBSyncXE(void*, void*, const char*);
extern "C" void LibExit();

namespace {

// The same day appears as the literal '2026-10-06' in preparaLote and in the checks at the end, so
// changing it means changing all three places.
const QDate kDia(2026, 10, 6);
// The value 9511 is also written into the SQL of preparaLote as the id of the destination,
// purchase order, lot and GTA. The records are counted by this id at the end.
constexpr int kLote = 9511;
// This number sets the corral quantity, the number of DIA rows and the lot size sent with each
// record. It is also the ceiling for the final record count. Odd n goes to station 1 and even n to
// station 2, so each station has 30000 animals.
constexpr int kCabecas = 60000;

using Relogio = std::chrono::system_clock;

// This uses the wall clock rather than the steady clock. Parent and child compare the same
// instants, and those instants are passed as plain numbers on the child's command line.
qint64 agoraMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now().time_since_epoch())
        .count();
}

int segundos(const char* variavel, int padrao) {
    // An unset, non-numeric, zero or negative value reads as 0 or less, so the default is used
    // instead.
    const int v = qEnvironmentVariableIntValue(variavel);
    return v > 0 ? v : padrao;
}

QString carga() {
    // The result is the first three fields of /proc/loadavg, which are the 1, 5 and 15 minute
    // averages. If the file cannot be opened, the result is an empty string.
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QString();
}

void preparaLote(const BancoTeste& banco) {
    // The DIA numbers are '1055011' followed by n padded to 8 digits, with id 2000000 + n.
    // Estacao::confirma builds the same tag and id, so for n = 7 the tag is 105501100000007 and
    // the DIA is 2000007.
    banco.executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao)\n"
        "  VALUES (9511, 'UED', 'Destino das duas estações');\n"
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,\n"
        "  id_linha_producao, data, id_entidade_proprietario)\n"
        "  SELECT 9511, 1, min(id_linha_producao), '2026-10-06', NULL FROM velta_pcp.linha_producao;\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
        "  id_ordem_compra_gado, id_destino_abate) VALUES (9511, 1, '2026-10-06', 1, 9511, 9511);\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade)\n"
        "  VALUES (9511, 1, %1);\n"
        "INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (9511, 'D9511');\n"
        "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)\n"
        "  SELECT 2000000 + n, '1055011' || lpad(n::text, 8, '0'), 9511, 'M'\n"
        "    FROM generate_series(1, %1) n;\n")
                                       .arg(kCabecas));
    banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET fsync = on"));
    banco.executaComoAdministrador(QStringLiteral("ALTER SYSTEM SET synchronous_commit = on"));
    // Settings written with ALTER SYSTEM only apply after the reload. The reload only signals the
    // server, which is why the pause below gives it time before main reads the settings back with
    // SHOW.
    banco.executaComoAdministrador(QStringLiteral("SELECT pg_reload_conf()"));
    // This gives the planner statistics for the 60000 DIA rows that were just inserted.
    banco.executaComoAdministrador(QStringLiteral("ANALYZE"));
    QThread::msleep(300);
}

TParametros parametros() {
    // A new set of parameters is built for every confirmation.
    TParametros p;
    p.defaultCompany = 1;
    p.pontoLeituraCracha = 1;
    p.metodoIdentificaAnimalAbate = QStringLiteral("E");
    p.tipo_sequencia_abate = QStringLiteral("E");
    return p;
}

// One station's animals: station 1 the odd DIAs, station 2 the even ones.
struct Estacao {
    // This is 1 or 2 and sets the parity of the animals the station takes.
    int numero = 1;
    // The station's own counter, turned into the animal number n by confirma.
    int proximo = 0;
    // This counts RecusaConfirmacao and any other std::exception together. Only the last message
    // is kept.
    int recusas = 0;
    QString ultimaRecusa;

    // Milliseconds of one confirmation (refusals included).
    double confirma(bool ecoTrace) {
        // For example, with proximo 0 station 1 takes n = 1 and station 2 takes n = 2; the next
        // calls give 3 and 4. The two stations never ask for the same animal.
        const int n = 2 * proximo++ + numero;
        TRegistroAbate r;
        r.idLoteAbate = kLote;
        r.destino.siglaDestinoAbate = QStringLiteral("UED");
        r.numeroBrinco = QStringLiteral("1055011") + QString::number(n).rightJustified(8, QLatin1Char('0'));
        r.DIA.idDIA = 2000000 + n;
        r.sexo = QStringLiteral("M");
        r.quantidadeCbLote = kCabecas;
        const auto inicio = std::chrono::steady_clock::now();
        try {
            // A refused confirmation still returns its elapsed time, so refusals are part of the
            // timings. Exceptions that are not std::exception are not caught and end the run.
            GravaRegistroAbate(r, parametros(), TSiglaRastreabilidade(), kDia, ecoTrace, {}, 0);
        } catch (const RecusaConfirmacao& recusa) {
            ++recusas;
            ultimaRecusa = recusa.mensagem + QStringLiteral(" ") + recusa.tecnica;
        } catch (const std::exception& erro) {
            ++recusas;
            ultimaRecusa = QString::fromUtf8(erro.what());
        }
        // The steady clock is used here so a change of the wall clock cannot distort a single
        // measurement.
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }
};

// Confirms until the wall-clock instant fim (ms since the epoch).
std::vector<double> confirmaAte(Estacao& e, qint64 fim, bool ecoTrace) {
    std::vector<double> tempos;
    // The deadline is checked only before each confirmation. The last one may therefore end after
    // fim, and a confirmation in progress is never cut short.
    while (agoraMs() < fim)
        tempos.push_back(e.confirma(ecoTrace));
    return tempos;
}

double quantil(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // The index is floor(size × q), clamped to the last element. With 200 values, q = 0.99 gives
    // index 198; q = 1.0 gives 200, clamped to 199, which is the maximum. With 4 values, q = 0.5
    // gives index 2. The vector is taken by value, so the caller's order is kept.
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

void mostra(const char* rotulo, const std::vector<double>& v, double duracaoS) {
    // The rate divides the count by the nominal phase length, not by the time actually spent.
    std::printf("  %-44s %6zu confirmações  %6.1f/s  mediana %7.1f ms  p99 %7.1f ms  máx %7.1f ms\n",
                rotulo, v.size(), double(v.size()) / duracaoS, quantil(v, 0.5), quantil(v, 0.99),
                quantil(v, 1.0));
}

// The second station, run by the first as a child process: waits for the start instant, then
// phase 1 with EcoTrace and phase 2 without it; one line per confirmation ("fase ms") in a file.
int segundaEstacao(int argc, char** argv) {
    // This must be set before QApplication is built so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The arguments are: [1] --estacao2, [2] the start instant in ms, [3] and [4] the phase
    // lengths in seconds, and [5] the output file. The process exits with 2 if any are missing.
    if (argc < 6)
        return 2;
    const qint64 inicio = QByteArray(argv[2]).toLongLong();
    const qint64 fimFase1 = inicio + QByteArray(argv[3]).toLongLong() * 1000;
    const qint64 fimFase2 = fimFase1 + QByteArray(argv[4]).toLongLong() * 1000;
    // The parent passes the connection text through the environment.
    DBSyncXE(nullptr, nullptr, qgetenv("VELTA_BENCH_PARAMETROS").constData());
    if (!Modulo::ultimoErro().isEmpty()) {
        std::fprintf(stderr, "estação 2: %s\n", qPrintable(Modulo::ultimoErro()));
        return 1;
    }
    Estacao e;
    e.numero = 2;
    // With 60000 heads this warms up with n = 2 × 29800 + 2 = 59602. The counter is then reset, so
    // measured work starts at n = 2.
    e.proximo = kCabecas / 2 - 200;  // warm-up animals far from the measured ones
    e.confirma(true);
    e.proximo = 0;
    // The station polls every millisecond until the shared start instant. If it is already past,
    // it starts at once and its phase 1 is shorter.
    while (agoraMs() < inicio)
        QThread::msleep(1);
    const std::vector<double> fase1 = confirmaAte(e, fimFase1, true);
    // The parent delays EcoTrace only after its own phase 1, so this phase overlaps station 1's
    // slow exchanges. This station never calls EcoTrace during it.
    const std::vector<double> fase2 = confirmaAte(e, fimFase2, false);
    // Nothing is written until both phases end. An earlier exit leaves no file, and the parent
    // fails when the file is missing.
    QFile saida(QString::fromLocal8Bit(argv[5]));
    if (!saida.open(QIODevice::WriteOnly))
        return 1;
    for (double t : fase1)
        saida.write(QByteArray("1 ") + QByteArray::number(t) + '\n');
    for (double t : fase2)
        saida.write(QByteArray("2 ") + QByteArray::number(t) + '\n');
    // The last line gives the refusal count and the last message. The parent prints it as it is.
    saida.write(QByteArray("R ") + QByteArray::number(e.recusas) + ' ' + e.ultimaRecusa.toUtf8() + '\n');
    saida.close();
    LibExit();
    return 0;
}

qint64 conta(const BancoTeste& banco, const QString& sql) {
    return banco.valorComoAdministrador(sql).toLongLong();
}

}  // namespace

int main(int argc, char** argv) {
    // The same executable acts as the second station. The parent restarts itself through
    // applicationFilePath with this first argument.
    if (argc > 1 && QByteArray(argv[1]) == "--estacao2")
        return segundaEstacao(argc, argv);
    // The lambda returns 1 when any of the database checks at the end fails.
    return ExecutaBenchComBanco(
        argc, argv, "ponto1_duas_estacoes_bench", "/tmp/velta-bench-ponto1-duas", "5493",
        [](BancoTeste& banco, SimuladorTeste& simulador) {
            const int fase1S = segundos("VELTA_BENCH_FASE1_S", 60);
            const int fase2S = segundos("VELTA_BENCH_FASE2_S", 15);
            preparaLote(banco);
            std::printf("ponto1 duas estações: fsync %s, synchronous_commit %s, carga no início %s\n",
                        qPrintable(banco.valorComoAdministrador(QStringLiteral("SHOW fsync"))),
                        qPrintable(banco.valorComoAdministrador(QStringLiteral("SHOW synchronous_commit"))),
                        qPrintable(carga()));
            std::fflush(stdout);

            Estacao e;
            // The parent is station 1, since numero keeps its default of 1. Its warm-up animal is
            // n = 2 × 29900 + 1 = 59801, and proximo is then reset so measured work starts at n =
            // 1.
            e.proximo = kCabecas / 2 - 100;
            e.confirma(true);  // warm-up: sessions, plans, TLS
            e.proximo = 0;

            const QString arquivo = qEnvironmentVariable("VELTA_DATA_DIR") + QStringLiteral("/estacao2.txt");
            // The 5 s margin lets the child start, connect and warm up, so both stations begin at
            // the same instant.
            const qint64 inicio = agoraMs() + 5000;
            QProcess filho;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("VELTA_BENCH_PARAMETROS"), banco.textoParametros());
            filho.setProcessEnvironment(ambiente);
            // The child's error messages appear on the parent's stderr.
            filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            filho.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--estacao2"), QString::number(inicio), QString::number(fase1S),
                         QString::number(fase2S), arquivo});
            if (!filho.waitForStarted(10000))
                throw std::runtime_error("a segunda estação não começou");
            while (agoraMs() < inicio)
                QThread::msleep(1);
            // Both processes compute the phase ends from the same start instant and lengths, so
            // the phases line up.
            const qint64 fimFase1 = inicio + qint64(fase1S) * 1000;
            const std::vector<double> fase1 = confirmaAte(e, fimFase1, true);
            // The delay is switched on only when the parent's phase 1 ends. Its last confirmation
            // may run slightly past fimFase1.
            simulador.roteiro(
                {{QStringLiteral("/Ecotrace/EnviaCorrelacionamentoAbate"),
                  QJsonArray{QJsonObject{{QStringLiteral("atraso_ms"), 800}, {QStringLiteral("padrao"), true}}}}});
            // The end is counted from fimFase1, not from now, so both stations stop phase 2 at the
            // same instant.
            const std::vector<double> fase2 = confirmaAte(e, fimFase1 + qint64(fase2S) * 1000, true);
            // The script is cleared before waiting for the child.
            simulador.roteiro({});
            // The parent waits up to 120 s. A timeout or a nonzero exit code fails the run.
            if (!filho.waitForFinished(120000) || filho.exitCode() != 0)
                throw std::runtime_error("a segunda estação falhou");

            std::vector<double> fase1b, fase2b;
            QString recusas2;
            QFile saida(arquivo);
            if (!saida.open(QIODevice::ReadOnly))
                throw std::runtime_error("sem os tempos da segunda estação");
            while (!saida.atEnd()) {
                const QByteArray linha = saida.readLine().trimmed();
                // Only lines starting with "1 ", "2 " or "R " are read; other lines are ignored.
                if (linha.startsWith("1 "))
                    fase1b.push_back(linha.mid(2).toDouble());
                else if (linha.startsWith("2 "))
                    fase2b.push_back(linha.mid(2).toDouble());
                else if (linha.startsWith("R "))
                    recusas2 = QString::fromUtf8(linha.mid(2));
            }

            std::printf("Fase 1 (%d s, as duas estações com EcoTrace):\n", fase1S);
            mostra("estação 1", fase1, fase1S);
            mostra("estação 2", fase1b, fase1S);
            // The combined rate is the total confirmations of both stations divided by the phase 1
            // length.
            std::vector<double> juntas = fase1;
            juntas.insert(juntas.end(), fase1b.begin(), fase1b.end());
            mostra("as duas", juntas, fase1S);
            std::printf("Fase 2 (%d s, cada resposta do EcoTrace 800 ms atrasada):\n", fase2S);
            mostra("estação 1 (com EcoTrace lento)", fase2, fase2S);
            mostra("estação 2 (sem EcoTrace: espera a numeração)", fase2b, fase2S);
            std::printf("Recusas: estação 1 %d (%s); estação 2 %s\n", e.recusas, qPrintable(e.ultimaRecusa),
                        qPrintable(recusas2));

            const QString dia = QStringLiteral("'2026-10-06'");
            const qint64 registros = conta(banco, QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate "
                                                                 "WHERE id_lote_abate = %1").arg(kLote));
            // This checks the whole day across all lots, not just kLote.
            const qint64 brincosDobrados = conta(
                banco, QStringLiteral("SELECT count(*) FROM (SELECT numero_brinco FROM velta_pec.registro_abate "
                                      " WHERE data_abate = %1 GROUP BY numero_brinco HAVING count(*) > 1) x")
                           .arg(dia));
            const qint64 diasDobrados = conta(
                banco, QStringLiteral("SELECT count(*) FROM (SELECT id_dia FROM velta_pec.registro_abate "
                                      " WHERE data_abate = %1 AND id_dia IS NOT NULL GROUP BY id_dia "
                                      "HAVING count(*) > 1) x")
                           .arg(dia));
            // Sequences are checked per day for company 1.
            const qint64 sequenciasDobradas = conta(
                banco, QStringLiteral("SELECT count(*) FROM (SELECT sequencia_abate FROM velta_pec.registro_abate "
                                      " WHERE data_abate = %1 AND codigo_empresa = 1 GROUP BY sequencia_abate "
                                      "HAVING count(*) > 1) x")
                           .arg(dia));
            const qint64 crachaDeOutro = conta(
                banco, QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate a "
                                      "  JOIN velta_pec.registro_abate b ON b.data_abate = a.data_abate "
                                      "   AND b.id_registro_abate <> a.id_registro_abate "
                                      "   AND velta_pec.parte_cracha(a.cracha) = b.numero_brinco "
                                      " WHERE a.data_abate = %1")
                           .arg(dia));
            // This check is not limited to the day. Each row in correlacao_sem_registro must have
            // an integracao_log row with the same identifier and the situation 'Registro
            // Removido'.
            const qint64 correlacoesSemRegistro = conta(
                banco, QStringLiteral("SELECT count(*) FROM velta_mat.correlacao_sem_registro c "
                                      " WHERE NOT EXISTS (SELECT 1 FROM velta_mat.integracao_log l "
                                      "                    WHERE l.identificador = c.identificador "
                                      "                      AND l.situacao = 'Registro Removido')"));
            std::printf("Banco: %lld registros no lote de %d cabeças; brincos repetidos %lld, DIAs repetidos %lld, "
                        "sequências repetidas %lld, crachás iguais ao brinco de outro animal %lld, "
                        "correlações aceitas sem registro nem remoção %lld\n",
                        registros, kCabecas, brincosDobrados, diasDobrados, sequenciasDobradas, crachaDeOutro,
                        correlacoesSemRegistro);
            std::printf("Carga no fim: %s\n", qPrintable(carga()));
            // The run passes only when the lot is not overfilled and every duplicate and mismatch
            // count is zero.
            const bool ok = registros <= kCabecas && brincosDobrados == 0 && diasDobrados == 0 &&
                            sequenciasDobradas == 0 && crachaDeOutro == 0 && correlacoesSemRegistro == 0;
            return ok ? 0 : 1;
        });
}
