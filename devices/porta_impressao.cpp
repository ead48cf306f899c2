/*
 * Lists the label printer ports and reads and writes the one-line file that stores the chosen
 * port.
 */
#include "devices/porta_impressao.h"

#include "devices/configuracao_dispositivos.h"
#include "module/configuracao_modulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList PortasImpressao(bool generico) {
    QStringList portas = {QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                          QStringLiteral("LPT2"), QStringLiteral("LPT3")};
    if (generico)
        portas << QStringLiteral("LPT4");
    portas << QStringLiteral("COM1") << QStringLiteral("COM2") << QStringLiteral("COM3");
    if (generico)
        portas << QStringLiteral("COM4");
    return portas;
}

QString ArquivoPortaImpressao() {
    const QString definido =
        ConfiguracaoDispositivos::valor(QStringLiteral("Impressora/ArquivoPorta"))
            .toString()
            .trimmed();
    return definido.isEmpty()
               ? ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/PORT.INI")
               : definido;
}

std::optional<QString> LePortaImpressao() {
    QFile f(ArquivoPortaImpressao());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString linha =
        QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // Skips the first seven characters of "[PORTA] ", leaving its space for trim to remove. An
    // empty file or a shorter line gives an empty port, not nothing.
    return linha.mid(7).trimmed();
}

bool GravaPortaImpressao(const QString& porta) {
    const QString caminho = ArquivoPortaImpressao();
    // The folder is created first so a new settings path can be written, and any old file is
    // removed before writing.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile::remove(caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // Success means at least one byte was written.
    return f.write((QStringLiteral("[PORTA] ") + porta + QLatin1Char('\n')).toUtf8()) > 0;
}
