// velta-ecotrace-sim: a loopback EcoTrace service for the demo and the tests.
#include "certificados.h"
#include "simulador_ecotrace.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// VELTA_CONFIG_DIR is used when it is non-empty; otherwise the path is .config/velta under the
// home folder. The default certificate folder and the default password file are both built from
// this path.
QString pastaConfiguracao() {
    const QString definida = qEnvironmentVariable("VELTA_CONFIG_DIR");
    return definida.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/velta") : definida;
}

// Returns 1, so main can exit with a failure status by returning falha(...).
int falha(const QString& texto) {
    std::fprintf(stderr, "velta-ecotrace-sim: %s\n", qPrintable(texto));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Provides the event loop that app.exec runs and the argument list that the option parser
    // reads. No GUI is needed.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velta-ecotrace-sim"));

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral(
        "Serviço EcoTrace simulado em HTTPS no endereço local (127.0.0.1), com respostas "
        "roteirizadas e um diário de cada requisição."));
    opcoes.addHelpOption();
    // Read once before the options are declared, because two of their defaults depend on it.
    const QString config = pastaConfiguracao();
    const QCommandLineOption pasta(QStringLiteral("pasta"),
                                   QStringLiteral("Pasta da CA de teste e do certificado (criados "
                                                  "com openssl quando faltam)."),
                                   QStringLiteral("pasta"),
                                   config + QStringLiteral("/ecotrace-sim"));
    const QCommandLineOption host(QStringLiteral("nome-host"),
                                  QStringLiteral("Nome do servidor no certificado."),
                                  QStringLiteral("nome"), QStringLiteral("localhost"));
    const QCommandLineOption soCertificados(QStringLiteral("so-certificados"),
                                            QStringLiteral("Cria a CA e o certificado e termina."));
    // The option description says that 0 lets the system choose the port. The port actually used
    // is printed after listening starts.
    const QCommandLineOption porta(QStringLiteral("porta"),
                                   QStringLiteral("Porta (0: qualquer porta livre)."),
                                   QStringLiteral("n"), QStringLiteral("8443"));
    const QCommandLineOption roteiro(QStringLiteral("roteiro"),
                                     QStringLiteral("Arquivo JSON de respostas por caminho."),
                                     QStringLiteral("arquivo"));
    const QCommandLineOption diario(QStringLiteral("diario"),
                                    QStringLiteral("Arquivo do diário (uma linha JSON por "
                                                   "requisição)."),
                                    QStringLiteral("arquivo"));
    const QCommandLineOption cnpj(QStringLiteral("cnpj"), QStringLiteral("CNPJ da conta."),
                                  QStringLiteral("cnpj"), QStringLiteral("12345678000195"));
    const QCommandLineOption email(QStringLiteral("email"), QStringLiteral("E-mail da conta."),
                                   QStringLiteral("email"),
                                   QStringLiteral("rastreabilidade@frigosul.com.br"));
    const QCommandLineOption senha(
        QStringLiteral("senha-arquivo"), QStringLiteral("Arquivo com a senha da conta."),
        QStringLiteral("arquivo"), config + QStringLiteral("/senha-ecotrace-simulador"));
    const QCommandLineOption validade(QStringLiteral("validade-token"),
                                      QStringLiteral("Validade de um token, em segundos."),
                                      QStringLiteral("s"), QStringLiteral("600"));
    opcoes.addOptions(
        {pasta, host, soCertificados, porta, roteiro, diario, cnpj, email, senha, validade});
    // process handles --help and exits by itself. It also exits on options it does not recognise.
    opcoes.process(app);

    const QString dir = opcoes.value(pasta);
    // Certificates are made or kept before anything else, so --so-certificados can prepare ca.pem
    // for a client to trust before the service is ever started.
    const QString erroCert = geraCertificados(dir, opcoes.value(host));
    if (!erroCert.isEmpty())
        return falha(erroCert);
    if (opcoes.isSet(soCertificados))
        return 0;

    // A password file is required even with the default account. Its contents are trimmed so that
    // a trailing newline does not become part of the password.
    QFile arquivoSenha(opcoes.value(senha));
    if (!arquivoSenha.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("senha da conta ilegível: %1").arg(arquivoSenha.fileName()));
    const QString senhaConta = QString::fromUtf8(arquivoSenha.readAll()).trimmed();

    // The token validity is parsed with toInt, so a non-numeric value becomes 0.
    SimuladorEcoTrace simulador({opcoes.value(cnpj), opcoes.value(email), senhaConta},
                                opcoes.value(roteiro), opcoes.value(diario),
                                opcoes.value(validade).toInt());
    // The certificate and key are both read from the folder that geraCertificados just checked or
    // filled.
    const QString erro = simulador.escuta(QDir(dir).filePath(QStringLiteral("servidor.pem")),
                                          QDir(dir).filePath(QStringLiteral("servidor.key")),
                                          quint16(opcoes.value(porta).toUInt()));
    if (!erro.isEmpty())
        return falha(erro);
    // First line on stdout: the port, for the program that started the simulator.
    std::printf("porta %u\n", unsigned(simulador.porta()));
    // stdout is fully buffered when it is a pipe. Without this flush, the program that started the
    // simulator could keep waiting for the port line.
    std::fflush(stdout);
    // The human-readable notice goes to stderr, so the port line stays the only line a program has
    // to read from stdout.
    std::fprintf(stderr, "velta-ecotrace-sim: https://localhost:%u (CA %s)\n",
                 unsigned(simulador.porta()),
                 qPrintable(QDir(dir).filePath(QStringLiteral("ca.pem"))));
    // Requests are served from the event loop until the application quits.
    return app.exec();
}
