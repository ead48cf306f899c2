/*
 * Runs the EcoTrace simulator binary as a child process inside a temporary folder and gives tests
 * the files around it. The constructor first runs the binary once to make a second CA, then writes
 * an empty script, then starts the server on port 0 and reads the port it reports. roteiro
 * rewrites the script file the running server was started with, diario parses the journal it
 * appends to, and limpaDiario deletes that journal. The destructor kills the process.
 */
#include "tests/ecotrace/simulador_teste.h"

#include <QFile>
#include <QJsonDocument>
#include <stdexcept>

SimuladorTeste::SimuladorTeste(const QString& senhaArquivo) {
    const QString dir = pasta_.path();
    QProcess certificados;
    // A separate run with --so-certificados only makes certificates in outra-ca, so tests get a CA
    // that did not sign the server's certificate.
    certificados.start(QStringLiteral(VELTA_ECOTRACE_SIM),
                       {QStringLiteral("--so-certificados"), QStringLiteral("--pasta"),
                        dir + QStringLiteral("/outra-ca")});
    // A 60 s timeout or a nonzero exit aborts construction before the server is started.
    if (!certificados.waitForFinished(60000) || certificados.exitCode() != 0)
        throw std::runtime_error("simulador: não criou a segunda CA");
    // The script file has to exist before the server is started with --roteiro pointing at it.
    roteiro({});
    processo_.setProcessChannelMode(QProcess::SeparateChannels);
    processo_.start(
        QStringLiteral(VELTA_ECOTRACE_SIM),
        {QStringLiteral("--pasta"), dir + QStringLiteral("/ca"), QStringLiteral("--porta"),
         QStringLiteral("0"), QStringLiteral("--roteiro"), dir + QStringLiteral("/roteiro.json"),
         QStringLiteral("--diario"), dir + QStringLiteral("/diario.jsonl"),
         QStringLiteral("--senha-arquivo"), senhaArquivo});
    // Waits for the first complete stdout line; only a line like 'porta 43817' sets porta_, taking
    // the text after the six-character prefix. Any other first line, or 60 s of silence, leaves
    // porta_ at 0.
    while (processo_.waitForReadyRead(60000)) {
        if (!processo_.canReadLine())
            continue;
        const QByteArray linha = processo_.readLine().trimmed();
        if (linha.startsWith("porta "))
            porta_ = linha.mid(6).toInt();
        break;
    }
    // Without a port, the stderr gathered so far goes into the exception text.
    if (porta_ <= 0)
        throw std::runtime_error("simulador não iniciou: " +
                                 processo_.readAllStandardError().toStdString());
}

SimuladorTeste::~SimuladorTeste() {
    // The wait lets the process end before the temporary folder, destroyed after this body, is
    // removed.
    processo_.kill();
    processo_.waitForFinished(5000);
}

QString SimuladorTeste::ca() const {
    return pasta_.path() + QStringLiteral("/ca/ca.pem");
}

QString SimuladorTeste::outraCa() const {
    return pasta_.path() + QStringLiteral("/outra-ca/ca.pem");
}

QString SimuladorTeste::sqlApontaContas(const QString& url) {
    return QStringLiteral(
               "UPDATE velta_mat.integracao_api SET url = '%1';"
               "UPDATE velta_mat.integracao_recurso SET stored_procedure = '%1' || "
               "substr(stored_procedure, strpos(stored_procedure, '/Ecotrace/')) "
               "WHERE strpos(stored_procedure, '/Ecotrace/') > 0")
        .arg(url);
}

// Truncates and rewrites the whole file, so each call replaces the earlier replies instead of
// adding to them.
void SimuladorTeste::roteiro(const QJsonObject& respostas) const {
    QFile arquivo(pasta_.path() + QStringLiteral("/roteiro.json"));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("roteiro ilegível");
    // A counter makes every script differ from the previous one, so the simulator restarts its
    // reply counts even when the same replies are written again.
    static int versao = 0;
    // The counter is static, so it keeps rising across every instance in the process.
    QJsonObject comVersao = respostas;
    comVersao.insert(QStringLiteral("_versao"), ++versao);
    arquivo.write(QJsonDocument(comVersao).toJson(QJsonDocument::Compact));
}

// One object per non-empty journal line, in file order; a missing file gives an empty vector and a
// line that is not a JSON object gives an empty object.
QVector<QJsonObject> SimuladorTeste::diario() const {
    QVector<QJsonObject> linhas;
    QFile arquivo(pasta_.path() + QStringLiteral("/diario.jsonl"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return linhas;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine().trimmed();
        if (!linha.isEmpty())
            linhas.append(QJsonDocument::fromJson(linha).object());
    }
    return linhas;
}

void SimuladorTeste::limpaDiario() const {
    QFile::remove(pasta_.path() + QStringLiteral("/diario.jsonl"));
}
