/*
 * Finds the module's settings folder and the application role's password, each from an environment
 * variable first and otherwise from a default location. senhaPapel falls back from its variable to
 * a named file and then to the settings folder, reading the file through leSegredo.
 */
#include "module/configuracao_modulo.h"

#include "module/erro_banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ConfiguracaoModulo {

QString pastaConfiguracao() {
    const QString definida = qEnvironmentVariable("VELTA_CONFIG_DIR");
    if (!definida.isEmpty())
        return definida;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velta");
}

QString leSegredo(const QString& arquivo) {
    const QFileInfo info(arquivo);
    if (!info.exists())
        throw ErroVelta(QStringLiteral("Arquivo de senha não encontrado: %1").arg(arquivo));
    // Any group or other read or write bit refuses the file; mode 640, for example, has ReadGroup
    // set.
    const auto abertas = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                         QFileDevice::WriteOther;
    if (info.permissions() & abertas)
        throw ErroVelta(
            QStringLiteral("O arquivo de senha %1 pode ser lido por outros usuários; "
                           "restrinja-o ao dono (chmod 600).")
                .arg(arquivo));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroVelta(QStringLiteral("Não foi possível ler o arquivo de senha %1.").arg(arquivo));
    QString texto = QString::fromUtf8(f.readAll());
    // Only trailing line breaks are dropped, so "abc\r\n" gives "abc"; spaces are kept.
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
        texto.chop(1);
    return texto;
}

QString senhaPapel() {
    // A variable that is set but empty still wins here and yields an empty password.
    if (qEnvironmentVariableIsSet("VELTA_ROLE_PASSWORD"))
        return qEnvironmentVariable("VELTA_ROLE_PASSWORD");
    QString arquivo = qEnvironmentVariable("VELTA_ROLE_PASSWORD_FILE");
    // An empty VELTA_ROLE_PASSWORD_FILE is treated as unset.
    if (arquivo.isEmpty())
        arquivo = pastaConfiguracao() + QStringLiteral("/senha-papel");
    return leSegredo(arquivo);
}

}  // namespace ConfiguracaoModulo
