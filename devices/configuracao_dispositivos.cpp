/*
 * Resolves workstation settings from an INI file: arquivo picks the file, valor reads one key, and
 * the other functions layer those settings over environment values, the host name, standard paths
 * and fixed port-name rules.
 */
#include "devices/configuracao_dispositivos.h"

#include "module/configuracao_modulo.h"

#include <QDir>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace ConfiguracaoDispositivos {

QString arquivo() {
    const QString definido = qEnvironmentVariable("VELTA_DISPOSITIVOS");
    if (!definido.isEmpty())
        return definido;
    return ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/dispositivos.ini");
}

QVariant valor(const QString& chave, const QVariant& padrao) {
    // The file is opened again on every call, so edits to it apply to the next lookup without a
    // restart.
    const QSettings ini(arquivo(), QSettings::IniFormat);
    return ini.value(chave, padrao);
}

}  // namespace ConfiguracaoDispositivos

QString escolheNomeEstacao(const QString& definido, const QString& clientName,
                           const QString& nomeComputador) {
    if (!definido.trimmed().isEmpty())
        return definido.trimmed().toUpper();
    const QString aparado = clientName.trimmed();
    // Example: a trimmed client name "PC1" is under four characters, so the host name is used; the
    // '?' and U+00FF tests look at the untrimmed text.
    const bool semCliente = aparado.isEmpty() || aparado == QLatin1String("Console") ||
                            aparado == QLatin1String("MS Sans Serif") || aparado.size() < 4 ||
                            clientName.contains(QLatin1Char('?')) ||
                            clientName.contains(QChar(0x00FF));
    return (semCliente ? nomeComputador : aparado).toUpper();
}

QString NomeEstacaoTrabalho() {
    return escolheNomeEstacao(
        ConfiguracaoDispositivos::valor(QStringLiteral("Estacao/Nome")).toString(),
        qEnvironmentVariable("ClientName"), QHostInfo::localHostName());
}

QString PastaTemporariaModulo() {
    QString pasta = ConfiguracaoDispositivos::valor(QStringLiteral("Pastas/Temporaria")).toString();
    if (pasta.trimmed().isEmpty()) {
        // Per user and kept across sessions, as the serial settings must survive a restart.
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        // Without a cache location, a fixed subfolder of the system temp folder is used.
        pasta = pasta.isEmpty() ? QDir::tempPath() + QStringLiteral("/velta-cache")
                                : pasta + QStringLiteral("/velta");
    }
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // Created with any missing parents on each call.
    QDir().mkpath(pasta);
    return pasta;
}

QString CaminhoDispositivo(const QString& portaOriginal) {
    const QString porta = portaOriginal.trimmed();
    // Absolute paths skip the [Portas] map entirely.
    if (porta.startsWith(QLatin1Char('/')))
        return porta;
    // Upper case so "com1" looks up the Portas/COM1 key.
    const QString nome = porta.toUpper();
    const QString mapeado =
        ConfiguracaoDispositivos::valor(QStringLiteral("Portas/") + nome).toString().trimmed();
    if (!mapeado.isEmpty())
        return mapeado;
    static const QRegularExpression numerada(QStringLiteral("^(COM|LPT)([1-9][0-9]?)$"));
    const auto m = numerada.match(nome);
    // Example: COM3 gives /dev/ttyS2 and LPT1 gives /dev/usb/lp0; COM0 and three-digit numbers do
    // not match and come back unchanged.
    if (m.hasMatch()) {
        const int n = m.captured(2).toInt() - 1;
        return (m.captured(1) == QLatin1String("COM") ? QStringLiteral("/dev/ttyS%1")
                                                      : QStringLiteral("/dev/usb/lp%1"))
            .arg(n);
    }
    if (nome == QLatin1String("PRN"))
        return QStringLiteral("/dev/usb/lp0");
    return porta;
}
