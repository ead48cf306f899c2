/*
 * Plays the confirmation sound. It uses a player installed with defineTocador if there is one;
 * otherwise it runs aplay on the configured wave file, and it falls back to the system beep.
 */
#include "classification/som_ok.h"

#include "module/configuracao_modulo.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(logSomOk, "velta.som")

namespace SomOk {
namespace {
std::function<void()>& tocadorDefinido() {
    // A function-local static, created on first use, so the player exists before toca or
    // defineTocador first touches it.
    static std::function<void()> tocador;
    return tocador;
}

void tocaReal() {
    QString som = qEnvironmentVariable("VELTA_SOM_OK");
    if (som.isEmpty())
        som = ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/ok.wav");
    const QString tocador = QStandardPaths::findExecutable(QStringLiteral("aplay"));
    // A missing file, no aplay on the PATH or a failed start each fall through to the beep.
    // startDetached does not wait for playback to end.
    if (QFileInfo(som).isFile() && !tocador.isEmpty() &&
        QProcess::startDetached(tocador, {QStringLiteral("-q"), som}))
        return;
    QApplication::beep();
}
}  // namespace

void toca() {
    // Only exceptions derived from std::exception are caught; they are logged and not passed on.
    try {
        if (tocadorDefinido())
            tocadorDefinido()();
        else
            tocaReal();
    } catch (const std::exception& e) {
        // A sound is a courtesy: nothing about it may stop the operator's work.
        qCWarning(logSomOk) << "Som de confirmação não tocado:" << e.what();
    }
}

void defineTocador(std::function<void()> tocador) {
    tocadorDefinido() = std::move(tocador);
}

}  // namespace SomOk
