/*
 * Builds a small test PKI by running the openssl command in the target folder. It makes an EC
 * P-256 CA key and a self-signed CA certificate, then a server key, a signing request and a server
 * certificate signed by that CA, with the host name as DNS subjectAltName. Each step runs only if
 * the one before it returned an empty error, so the first failure's message is what the caller
 * gets back. The request and extension files are deleted at the end.
 */
#include "certificados.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace {

// Relative file names in the arguments resolve against pasta. A timeout after 60 s, a crash or a
// non-zero exit all count as failure. The message names the first argument, which is the openssl
// subcommand, and appends openssl's stderr.
QString roda(const QString& pasta, const QStringList& argumentos) {
    QProcess openssl;
    openssl.setWorkingDirectory(pasta);
    openssl.start(QStringLiteral("openssl"), argumentos);
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return QStringLiteral("openssl %1: %2")
            .arg(argumentos.value(0), QString::fromLocal8Bit(openssl.readAllStandardError()));
    return {};
}

QString chaveEc(const QString& pasta, const QString& arquivo) {
    const QString erro =
        roda(pasta, {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("EC"),
                     QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                     QStringLiteral("-out"), arquivo});
    // The new private key is limited to owner read and write, and only once openssl has written
    // it.
    if (erro.isEmpty())
        QFile::setPermissions(QDir(pasta).filePath(arquivo),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return erro;
}

}  // namespace

QString geraCertificados(const QString& pasta, const QString& nomeHost) {
    QDir dir(pasta);
    // mkpath(".") creates pasta and any missing parents. It also succeeds when the folder already
    // exists.
    if (!dir.mkpath(QStringLiteral(".")))
        return QStringLiteral("não foi possível criar a pasta %1").arg(pasta);
    // If any of these three files is missing, the whole set is generated again, including a new
    // CA. Clients that trusted the old ca.pem then need the new one.
    if (dir.exists(QStringLiteral("servidor.pem")) && dir.exists(QStringLiteral("servidor.key")) &&
        dir.exists(QStringLiteral("ca.pem")))
        return {};
    QString erro = chaveEc(pasta, QStringLiteral("ca.key"));
    // The CA certificate is valid for 3650 days and is marked as a critical CA that may sign
    // certificates and CRLs.
    if (erro.isEmpty())
        erro = roda(
            pasta,
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-new"),
             QStringLiteral("-key"), QStringLiteral("ca.key"), QStringLiteral("-sha256"),
             QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
             QStringLiteral("/O=VELTA/CN=Simulador EcoTrace - CA de teste"),
             QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
             QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"),
             QStringLiteral("-out"), QStringLiteral("ca.pem")});
    if (erro.isEmpty())
        erro = chaveEc(pasta, QStringLiteral("servidor.key"));
    // The subject CN is the host name. The same name goes into subjectAltName through the
    // extension file written below.
    if (erro.isEmpty())
        erro = roda(pasta, {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-key"),
                            QStringLiteral("servidor.key"), QStringLiteral("-subj"),
                            QStringLiteral("/O=VELTA/CN=") + nomeHost, QStringLiteral("-out"),
                            QStringLiteral("servidor.csr")});
    if (erro.isEmpty()) {
        QFile extensoes(dir.filePath(QStringLiteral("servidor.ext")));
        if (!extensoes.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("não foi possível escrever %1").arg(extensoes.fileName());
        extensoes.write(QStringLiteral("subjectAltName=DNS:%1\nbasicConstraints=CA:FALSE\n"
                                       "keyUsage=critical,digitalSignature\n"
                                       "extendedKeyUsage=serverAuth\n")
                            .arg(nomeHost)
                            .toUtf8());
        extensoes.close();
        // The serial is 64 random bits from the system generator, written as 16 zero-padded hex
        // digits. For example, the value 255 becomes 0x00000000000000ff.
        const QString serie = QStringLiteral("0x%1").arg(QRandomGenerator::system()->generate64(),
                                                         16, 16, QLatin1Char('0'));
        // The server certificate is valid for 825 days, and the extensions come from servidor.ext.
        erro =
            roda(pasta,
                 {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                  QStringLiteral("servidor.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                  QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-set_serial"),
                  serie, QStringLiteral("-days"), QStringLiteral("825"), QStringLiteral("-sha256"),
                  QStringLiteral("-extfile"), QStringLiteral("servidor.ext"),
                  QStringLiteral("-out"), QStringLiteral("servidor.pem")});
    }
    // This cleanup runs whether or not signing succeeded.
    dir.remove(QStringLiteral("servidor.csr"));
    dir.remove(QStringLiteral("servidor.ext"));
    return erro;
}
