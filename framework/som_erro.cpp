/*
 * Plays the error sound. The file is the one named by VELTA_SOM_ERRO, else erro.wav in the
 * settings folder, played by a detached aplay process so the caller does not wait. If the file is
 * missing, aplay is not on the PATH or the process fails to start, the system beep sounds instead.
 * Any exception is logged under "velta.som" and swallowed.
 */
#include "framework/som_erro.h"

#include "module/configuracao_modulo.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(logSom, "velta.som")

namespace SomErro {

QString arquivo() {
    const QString definido = qEnvironmentVariable("VELTA_SOM_ERRO");
    if (!definido.isEmpty())
        return definido;
    return ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/erro.wav");
}

void toca() {
    try {
        const QString som = arquivo();
        const QString tocador = QStandardPaths::findExecutable(QStringLiteral("aplay"));
        // startDetached is evaluated last, so aplay starts only when both the file and the player
        // exist.
        if (QFileInfo(som).isFile() && !tocador.isEmpty() &&
            QProcess::startDetached(tocador, {QStringLiteral("-q"), som}))
            return;
        QApplication::beep();
    } catch (const std::exception& e) {
        // A sound is a courtesy: nothing about it may stop the operator's work.
        qCWarning(logSom) << "Som de erro não tocado:" << e.what();
    } catch (...) {
        qCWarning(logSom) << "Som de erro não tocado.";
    }
}

}  // namespace SomErro
