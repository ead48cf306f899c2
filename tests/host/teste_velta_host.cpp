/*
 * Runs the built velta-host launcher as a child process with the display variables removed and
 * checks its command-line behaviour. It covers help, the screen list, a report's filter help, the
 * refusal to open a screen without a display, a report written to CSV against the test database,
 * and the start hint given when no database server is running. Every run goes through rodaHost,
 * which builds the environment, waits, and folds timeout, crash and exit code into one Execucao.
 * conexao supplies the connection arguments both tests share.
 */
#include "module/configuracao_modulo.h"
#include "tests/support/banco_teste.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Outcome of one launcher run. codigo stays -1 when the run timed out and becomes -2 when the
// process crashed, so neither can be mistaken for a real exit code.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};

// The built launcher, as someone runs it from a terminal without a display.
Execucao rodaHost(const QStringList& argumentos, const QStringList& ambienteExtra = {}) {
    // Removing these three variables makes the child see no display even when the test itself runs
    // under one, which the no-display checks rely on.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(nome));
    // Each extra entry is NAME=value split at the first '='. section(1) keeps any later '=' in the
    // value, so "QT_QPA_PLATFORM=offscreen" sets QT_QPA_PLATFORM to offscreen.
    for (const QString& par : ambienteExtra)
        ambiente.insert(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
    QProcess host;
    host.setProcessEnvironment(ambiente);
    // The launcher is expected next to the test executable.
    host.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velta-host"), argumentos);
    Execucao e;
    // Two minutes at most. On timeout the child is killed and waited for so it is reaped, and the
    // result keeps codigo -1 with a message in erros.
    if (!host.waitForFinished(120000)) {
        host.kill();
        host.waitForFinished();
        e.erros = QStringLiteral("velta-host não terminou");
        return e;
    }
    e.codigo = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    e.saida = QString::fromUtf8(host.readAllStandardOutput());
    e.erros += QString::fromUtf8(host.readAllStandardError());
    return e;
}

// Shared connection arguments: the server given, user operador, the password read from the
// senha-banco file in the module's configuration folder, and company 1.
QStringList conexao(const QString& servidor) {
    return {QStringLiteral("--server"), servidor, QStringLiteral("--user"), QStringLiteral("operador"),
            QStringLiteral("--password-file"),
            ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/senha-banco"),
            QStringLiteral("--company"), QStringLiteral("1")};
}

// Report used by both tests, both for its filter help and for real runs.
const QString relatorio = QStringLiteral("Ex_F_RMonitoramentoDiarioRastreabilidadeV8");
}  // namespace

TEST(VeltaHostTeste, AjudaListaERelatorioSemTela) {
    const Execucao ajuda = rodaHost({QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0) << ajuda.erros.toStdString();
    EXPECT_TRUE(ajuda.saida.contains(QStringLiteral("--list"))) << ajuda.saida.toStdString();

    const Execucao lista = rodaHost({QStringLiteral("--list")});
    EXPECT_EQ(lista.codigo, 0) << lista.erros.toStdString();
    // The trailing tab checks that the screen name is printed as its own tab-separated field, not
    // merely as part of other text.
    EXPECT_TRUE(lista.saida.contains(QStringLiteral("Ex_F_ConsultaResultadoDesossa\t"))) << lista.saida.toStdString();

    // A report's filters come from its declaration, without a database.
    const Execucao filtros = rodaHost({QStringLiteral("report"), relatorio, QStringLiteral("--help")});
    EXPECT_EQ(filtros.codigo, 0) << filtros.erros.toStdString();
    // Both the column name with its short alias and the option list of a choice filter must appear
    // in the help.
    EXPECT_TRUE(filtros.saida.contains(QStringLiteral("id_linha_producao (ou linha)"))) << filtros.saida.toStdString();
    EXPECT_TRUE(filtros.saida.contains(QStringLiteral("GTA: 0 = Por Faixa, 1 = Toda Numeração"))) << filtros.saida.toStdString();

    // The screens need a display: said in words instead of the platform's abort.
    const Execucao tela = rodaHost({QStringLiteral("--open"), QStringLiteral("Ex_F_ConsultaResultadoDesossa")});
    // Exit code 1 and a readable message on stderr, not a crash, which rodaHost would report as
    // -2.
    EXPECT_EQ(tela.codigo, 1);
    EXPECT_TRUE(tela.erros.contains(QStringLiteral("sem tela gráfica"))) << tela.erros.toStdString();

    BancoTeste banco;
    QTemporaryDir pasta;
    const QString csv = pasta.filePath(QStringLiteral("r.csv"));
    // Runs the report against the test database with today's date as data_abate in dd/MM/yyyy,
    // writing to a CSV inside a temporary folder removed when the test ends.
    const Execucao r = rodaHost(QStringList{QStringLiteral("report"), relatorio} + conexao(banco.servidor()) +
                                QStringList{QStringLiteral("--param"), QStringLiteral("id_linha_producao=1"),
                                            QStringLiteral("--param"),
                                            QStringLiteral("data_abate=%1").arg(
                                                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                                            QStringLiteral("--csv"), csv});
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    // The CSV file existing is the proof that the report produced output.
    EXPECT_TRUE(QFile::exists(csv)) << r.erros.toStdString();
}

TEST(VeltaHostTeste, BancoParadoDizComoIniciar) {
    QTemporaryDir semServidor;
    // The host part is the path of a new, empty temporary folder, where no server can be running,
    // so the launcher meets a database that is not running.
    const QString servidor = semServidor.path() + QStringLiteral(":5499/velta");
    const Execucao r = rodaHost(QStringList{QStringLiteral("report"), relatorio} + conexao(servidor) +
                                QStringList{QStringLiteral("--param"), QStringLiteral("id_linha_producao=1"),
                                            QStringLiteral("--csv"), semServidor.filePath(QStringLiteral("r.csv"))});
    // Exit 1 with both the plain statement and the command that starts the database.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("não está em execução")) &&
                r.erros.contains(QStringLiteral("tools/velta-db start")))
        << r.erros.toStdString();

    // The launcher itself, opening a screen.
    const Execucao tela = rodaHost(QStringList{QStringLiteral("--open"), QStringLiteral("Ex_F_ConsultaResultadoDesossa")} +
                                       conexao(servidor),
                                   {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    // With the offscreen platform the display check passes, so opening the screen reaches the
    // connection and must give the same start hint.
    EXPECT_EQ(tela.codigo, 1);
    EXPECT_TRUE(tela.erros.contains(QStringLiteral("tools/velta-db start"))) << tela.erros.toStdString();
}
