/*
 * Exercises the module from the host's side. Its exports are called directly by their C names, or
 * through function pointers resolved with QLibrary from the shared library beside the test
 * executable. ExibeFormulario runs with screens that close themselves, so the modal and non-modal
 * paths need no user, and with a replaceable clock reading that forces a refusal. Fixture tests
 * start connected. Plain TEST cases start from nothing and end with LibExit, which also releases
 * open non-modal windows and clears Global_Library.
 */
#include "framework/exibe_formulario.h"
#include "module/global_library.h"
#include "module/modulo.h"
#include "module/rotinas_banco.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QLibrary>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

// These are called directly by their C names, without QLibrary, so the calls bind when the test
// binary is linked.
extern "C" void Ex_F_ConsultaResultadoDesossa(void*, bool);
extern "C" void LibExit();
extern "C" const char* VeltaTelas();

namespace {
// A screen that closes itself as soon as it is shown, and says so.
class TelaQueFecha : public QDialog {
public:
    explicit TelaQueFecha(bool* mostrada) : mostrada_(mostrada) {}

protected:
    void showEvent(QShowEvent*) override {
        *mostrada_ = true;
        // A zero-delay single shot queues accept until control returns to the event loop, so a
        // modal run started by ExibeFormulario finishes by itself instead of waiting for a user.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    // Owned by the caller and written only on a show event, so false afterwards means the screen
    // was never shown.
    bool* mostrada_;
};
}  // namespace

TEST(ExportacoesTeste, ABibliotecaExportaASessaoEAsTelas) {
    QLibrary modulo(QStringLiteral("velta_rastreabilidade"));
    modulo.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/libvelta_rastreabilidade.so"));
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    for (const char* nome : {"DBSyncXE", "SetEmpresa", "LibExit", "VeltaUltimoErro", "VeltaTelas",
                             "Ex_F_ConsultaResultadoDesossa"})
        EXPECT_NE(modulo.resolve(nome), nullptr) << nome;
    // The listing must hold the export name and its window title separated by tabs, with a tab
    // after the title as well.
    EXPECT_TRUE(QString::fromUtf8(VeltaTelas()).contains(
        QStringLiteral("Ex_F_ConsultaResultadoDesossa\tResultado da Desossa\t")));
}

// Called before any connection exists, the export must return normally rather than throw across
// the C boundary, leaving its message for Modulo::ultimoErro; LibExit then releases what the call
// started.
TEST(ExportacoesTeste, TelaAntesDeConectarFalhaSemExcecaoEGuardaOErro) {
    Ex_F_ConsultaResultadoDesossa(nullptr, true);
    EXPECT_EQ(Modulo::ultimoErro(), QStringLiteral("A conexão com o banco de dados não está aberta."));
    LibExit();
}

using ExibeFormularioTeste = TesteComBanco;

// The third argument replaces the server-clock reading: 5 × 3600 = 18000 seconds ahead is too far,
// so the modal screen gets one warning, is never shown and is still deleted, which the QPointer
// turning null proves.
TEST_F(ExibeFormularioTeste, ModalComRelogioDiferenteAvisaENaoMostra) {
    DialogosRoteirizados dialogos;
    bool mostrada = false;
    QPointer<QDialog> tela = new TelaQueFecha(&mostrada);
    ExibeFormulario(tela, true, [] { return QDateTime::currentDateTime().addSecs(5 * 3600); });
    EXPECT_FALSE(mostrada);
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(dialogos.avisos,
              QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});
}

// Without a third argument the real server clock is read; being in step, the screen is shown,
// closes itself through accept and is deleted once the modal run ends.
TEST_F(ExibeFormularioTeste, ModalComRelogioCertoMostraEDestroiAoFechar) {
    DialogosRoteirizados dialogos;
    bool mostrada = false;
    QPointer<QDialog> tela = new TelaQueFecha(&mostrada);
    ExibeFormulario(tela, true);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(tela.isNull());
    EXPECT_TRUE(dialogos.avisos.isEmpty());
}

// A non-modal screen is shown even with the clock two days off and raises no warning; it is not
// deleted on close, so the test deletes it at the end.
TEST_F(ExibeFormularioTeste, NaoModalMostraQualquerQueSejaORelogio) {
    DialogosRoteirizados dialogos;
    bool mostrada = false;
    QPointer<QDialog> tela = new TelaQueFecha(&mostrada);
    ExibeFormulario(tela, false, [] { return QDateTime::currentDateTime().addDays(-2); });
    EXPECT_TRUE(mostrada);
    EXPECT_FALSE(tela.isNull());
    EXPECT_TRUE(dialogos.avisos.isEmpty());
    delete tela;
}

namespace {
// The visible "Resultado da Desossa" windows.
QList<QPointer<QWidget>> telasDesossa() {
    QList<QPointer<QWidget>> telas;
    // Only visible top-level windows with the exact title count, so hidden leftovers are ignored;
    // QPointer entries turn null when a window is deleted instead of dangling.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QStringLiteral("Resultado da Desossa") && w->isVisible())
            telas << w;
    return telas;
}
}  // namespace

// Two non-modal calls must give two separate windows, and deleting the first must not take the
// second with it.
TEST_F(ExibeFormularioTeste, CadaChamadaNaoModalAbreUmaJanelaIndependente) {
    Ex_F_ConsultaResultadoDesossa(nullptr, false);
    Ex_F_ConsultaResultadoDesossa(nullptr, false);
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty()) << Modulo::ultimoErro().toStdString();
    const auto telas = telasDesossa();
    ASSERT_EQ(telas.size(), 2);
    // Closing one leaves the other open.
    delete telas[0];
    ASSERT_FALSE(telas[1].isNull());
    EXPECT_TRUE(telas[1]->isVisible());
    delete telas[1];
}

// After LibExit the open non-modal window has been deleted and Global_Library is back to nullptr.
TEST_F(ExibeFormularioTeste, LibExitLiberaAsTelasNaoModaisAbertas) {
    Ex_F_ConsultaResultadoDesossa(nullptr, false);
    ASSERT_TRUE(Modulo::ultimoErro().isEmpty()) << Modulo::ultimoErro().toStdString();
    const auto telas = telasDesossa();
    ASSERT_EQ(telas.size(), 1);
    LibExit();
    EXPECT_TRUE(telas[0].isNull());
    EXPECT_EQ(Global_Library, nullptr);
}

// Started with Modulo::inicia and no connection, reading the server clock throws; ExibeFormulario
// lets the exception out but still deletes the widget it was given.
TEST(ExportacoesTeste, NaoModalCujaLeituraDoRelogioFalhaEhLiberada) {
    // The module started without a connection: the server clock cannot be read.
    Modulo::inicia();
    QPointer<QWidget> tela = new QWidget;
    EXPECT_ANY_THROW(ExibeFormulario(tela, false));
    EXPECT_TRUE(tela.isNull());
    LibExit();
}

TEST(ExportacoesTeste, BotoesPadraoDasCaixasEmPortugues) {
    // The input boxes and questions use Qt's own buttons: once the module has started they speak
    // Portuguese.
    Modulo::inicia();
    const QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                  QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(botoes.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));
    QInputDialog caixa;
    caixa.show();
    // The QInputDialog's own button box, found among its children after show, must carry the
    // translated Cancel text too.
    const auto* caixaBotoes = caixa.findChild<QDialogButtonBox*>();
    ASSERT_NE(caixaBotoes, nullptr);
    EXPECT_EQ(caixaBotoes->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    caixa.hide();
    LibExit();
}

TEST(ExportacoesTeste, LibExitAntesDeQualquerChamadaNaoCriaNada) {
    // The test binary already has an application object, so the check reruns only this test in a
    // child process started with VELTA_TESTE_SEM_APLICACAO=1.
    if (QCoreApplication::instance()) {
        // The tests' process has its application object: the check runs in a process without
        // one.
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VELTA_TESTE_SEM_APLICACAO"), QStringLiteral("1"));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ExportacoesTeste.LibExitAntesDeQualquerChamadaNaoCriaNada")});
        ASSERT_TRUE(filho.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(filho.readAll());
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        // Requiring the passed-count line makes a filter that ran no test count as a failure,
        // since an empty run still exits with 0.
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        return;
    }
    // Without an application object, LibExit as the first call must create neither a
    // QCoreApplication nor Global_Library.
    ASSERT_EQ(Global_Library, nullptr);
    LibExit();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(Global_Library, nullptr);
}

namespace {
// The module as the host sees it: loaded by name, called through its C exports only.
struct ModuloCarregado {
    QLibrary biblioteca;
    void (*dbSync)(void*, void*, const char*) = nullptr;
    const char* (*ultimoErro)() = nullptr;
    void (*libExit)() = nullptr;

    ModuloCarregado() {
        biblioteca.setFileName(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/libvelta_rastreabilidade.so"));
        if (!biblioteca.load())
            return;
        dbSync = reinterpret_cast<decltype(dbSync)>(biblioteca.resolve("DBSyncXE"));
        ultimoErro = reinterpret_cast<decltype(ultimoErro)>(biblioteca.resolve("VeltaUltimoErro"));
        libExit = reinterpret_cast<decltype(libExit)>(biblioteca.resolve("LibExit"));
    }
    // Passes the text in the local 8-bit encoding with both pointer arguments null and returns the
    // last error text, empty after a clean connection.
    QString conecta(const QString& texto) {
        const QByteArray bytes = texto.toLocal8Bit();
        dbSync(nullptr, nullptr, bytes.constData());
        return QString::fromUtf8(ultimoErro());
    }
};

// Sets libpq's own environment variables for the duration of a test, pointing at the database.
struct AmbienteLibpq {
    // Held as a const list so the destructor unsets exactly the names the constructor set; earlier
    // values of those variables are not restored.
    const QList<QPair<const char*, QByteArray>> valores;
    explicit AmbienteLibpq(const BancoTeste& banco)
        : valores{{"PGHOST", BancoTeste::pastaSocket().toUtf8()},
                  {"PGPORT", QByteArray::number(BancoTeste::porta())},
                  {"PGDATABASE", banco.nome().toUtf8()},
                  {"PGUSER", "operador"},
                  {"PGPASSWORD", BancoTeste::senhaUsuario().toUtf8()}} {
        for (const auto& v : valores)
            qputenv(v.first, v.second);
    }
    ~AmbienteLibpq() {
        for (const auto& v : valores)
            qunsetenv(v.first);
    }
};
}  // namespace

// With libpq's variables set, each text below must still be refused and name the key it lacks:
// Portuguese key names are not read, the server is empty or has no database after the slash, or
// the user is empty.
TEST(ExportacoesTeste, ServidorOuUsuarioAusenteENomeadoSemRecorrerAoAmbiente) {
    ModuloCarregado modulo;
    ASSERT_NE(modulo.dbSync, nullptr) << modulo.biblioteca.errorString().toStdString();
    BancoTeste banco;
    const AmbienteLibpq ambiente(banco);
    const QString senha = BancoTeste::senhaUsuario();
    struct Caso {
        QString texto;
        const char* erro;
    };
    const Caso casos[] = {
        {QStringLiteral("SERVIDOR=%1\nUSUARIO=operador\nSENHA=%2").arg(banco.servidor(), senha),
         "SERVER NAME"},
        {QStringLiteral("SERVER NAME=\nUSER NAME=operador\nPASSWORD=%1").arg(senha), "SERVER NAME"},
        {QStringLiteral("SERVER NAME=%1:%2/\nUSER NAME=operador\nPASSWORD=%3")
             .arg(BancoTeste::pastaSocket())
             .arg(BancoTeste::porta())
             .arg(senha),
         "SERVER NAME"},
        {QStringLiteral("SERVER NAME=%1\nUSER NAME=\nPASSWORD=%2").arg(banco.servidor(), senha),
         "USER NAME"},
    };
    for (const Caso& c : casos) {
        const QString erro = modulo.conecta(c.texto);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro)) && erro.contains(QStringLiteral("não foi informado")))
            << c.texto.toStdString() << ": " << erro.toStdString();
        EXPECT_FALSE(Global_Library->DBXConnection.aberta()) << c.texto.toStdString();
    }
    // Only the database's name: libpq's environment does not supply the server.
    modulo.conecta(QStringLiteral("SERVER NAME=%1\nUSER NAME=operador\nPASSWORD=%2").arg(banco.nome(), senha));
    // A bare database name with no host keeps the connection closed even though PGHOST is set.
    EXPECT_FALSE(Global_Library->DBXConnection.aberta());
    modulo.libExit();
}

// A default company of "1a" is not a number: the connection still opens, the warning lands in the
// last error, and the session runs with company 0.
TEST(ExportacoesTeste, EmpresaPadraoQueNaoENumeroEAvisadaEASessaoUsaAZero) {
    ModuloCarregado modulo;
    ASSERT_NE(modulo.dbSync, nullptr) << modulo.biblioteca.errorString().toStdString();
    BancoTeste banco;
    const QString erro = modulo.conecta(banco.textoParametros(QStringLiteral("1a")));
    EXPECT_EQ(erro, QStringLiteral("A empresa padrão (DEFAULT COMPANY) \"1a\" não é um número; "
                                   "a sessão usa a empresa 0."));
    EXPECT_TRUE(Global_Library->DBXConnection.aberta());
    EXPECT_EQ(RetornaEmpresa().toInt(), 0);
    // Empty is no company at all, not a mistake.
    EXPECT_EQ(modulo.conecta(banco.textoParametros(QString())), QString());
    modulo.libExit();
}
