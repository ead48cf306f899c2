/*
 * Builds the launcher's connection settings. carrega reads the conexao group of an INI file,
 * aplicaOpcoes then overwrites only the fields whose command-line options were given,
 * senhaSemPerguntar finds a password without prompting, and textoParametros formats everything as
 * the KEY=value lines handed to the module.
 */
#include "host/configuracao_host.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QFile>

QString arquivoConfiguracaoPadrao() {
    // A non-empty VELTA_CONFIG_DIR replaces the user's generic config location plus /velta; the
    // file name is conexao.ini either way.
    QString pasta = qEnvironmentVariable("VELTA_CONFIG_DIR");
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/velta");
    return pasta + QStringLiteral("/conexao.ini");
}

ConfiguracaoHost ConfiguracaoHost::carrega(const QString& arquivoIni) {
    ConfiguracaoHost c;
    // A missing file leaves every field empty, so main reports the server as not informed unless
    // --server supplies it.
    if (!QFileInfo::exists(arquivoIni))
        return c;
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("conexao"));
    c.servidor = ini.value(QStringLiteral("servidor")).toString();
    c.usuario = ini.value(QStringLiteral("usuario")).toString();
    c.empresa = ini.value(QStringLiteral("empresa")).toString();
    c.arquivoSenha = ini.value(QStringLiteral("senha_arquivo")).toString();
    return c;
}

void ConfiguracaoHost::aplicaOpcoes(const QCommandLineParser& opcoes) {
    if (opcoes.isSet(QStringLiteral("server")))
        servidor = opcoes.value(QStringLiteral("server"));
    if (opcoes.isSet(QStringLiteral("user")))
        usuario = opcoes.value(QStringLiteral("user"));
    if (opcoes.isSet(QStringLiteral("company")))
        empresa = opcoes.value(QStringLiteral("company"));
    if (opcoes.isSet(QStringLiteral("password-file")))
        arquivoSenha = opcoes.value(QStringLiteral("password-file"));
}

QString ConfiguracaoHost::senhaSemPerguntar(QString* erro) const {
    // The environment variable wins even when a password file is set; erro is written only on the
    // failing file paths, so the pointer must be non-null.
    if (qEnvironmentVariableIsSet("VELTA_PASSWORD"))
        return qEnvironmentVariable("VELTA_PASSWORD");
    if (arquivoSenha.isEmpty())
        return {};
    const QFileInfo info(arquivoSenha);
    if (!info.exists()) {
        *erro = QStringLiteral("Arquivo de senha não encontrado: %1").arg(arquivoSenha);
        return {};
    }
    // Any group or other read bit rejects the file, e.g. mode 644 fails while 600 or 400 passes.
    if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        *erro = QStringLiteral("O arquivo de senha %1 pode ser lido por outros usuários; "
                               "restrinja-o ao dono (chmod 600).")
                    .arg(arquivoSenha);
        return {};
    }
    QFile f(arquivoSenha);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("Não foi possível ler o arquivo de senha %1.").arg(arquivoSenha);
        return {};
    }
    // Trimming drops the trailing newline an editor usually leaves, so a password cannot start or
    // end with whitespace.
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString ConfiguracaoHost::textoParametros(const QString& senha) const {
    return QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=%4\n")
        .arg(servidor, usuario, senha, empresa);
}
