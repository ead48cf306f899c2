// velta-host: loads the traceability module, connects it and opens its screens.
//
//   velta-host                       the screen list
//   velta-host --list                prints the screen exports
//   velta-host --open NAME [--modal] opens one screen
//   velta-host report EXPORT --param name=value ... [--pdf FILE] [--csv FILE]
//                                    renders a report screen without a display

#include "host/configuracao_host.h"
#include "host/janela_telas.h"
#include "host/modulo_carregado.h"
#include "host/servidor_banco.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

namespace {
// Any of these variables being non-empty counts as a display, including an explicitly chosen Qt
// platform plugin.
bool temTela() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Help, the screen list and a report run show no window.
bool semJanela(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "report") == 0)
        return true;
    // Options are matched by exact string anywhere in argv, so --list still runs without a window
    // when it follows other options.
    for (int i = 1; i < argc; ++i)
        for (const char* opcao : {"-h", "-?", "--help", "--help-all", "-v", "--version", "--list"})
            if (qstrcmp(argv[i], opcao) == 0)
                return true;
    return false;
}

// Errors always go to stderr; the message box is added only in graphical mode, and the returned 1
// becomes the exit code.
int falha(const QString& texto, bool grafico) {
    std::fprintf(stderr, "velta-host: %s\n", qPrintable(texto));
    if (grafico)
        QMessageBox::critical(nullptr, QStringLiteral("VELTA"), texto);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    // A report run needs no display (scheduled runs, tests), nor do help and the screen list.
    const bool relatorio = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (semJanela(argc, argv)) {
        // Offscreen is forced for a report even when a display exists, but for help or --list only
        // when none exists; an explicit QT_QPA_PLATFORM is never overridden.
        if ((relatorio || !temTela()) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!temTela()) {
        // Interactive modes need a real display, so the program exits with a hint before
        // QApplication is built.
        std::fprintf(stderr, "velta-host: sem tela gráfica (DISPLAY não definido). Sem tela funcionam "
                             "--help, --list e report; para as telas, defina DISPLAY.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velta-host"));

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Carrega o módulo de rastreabilidade e abre suas telas."));
    opcoes.addHelpOption();
    opcoes.addOptions({
        {QStringLiteral("config"), QStringLiteral("Arquivo de conexão (conexao.ini)."), QStringLiteral("arquivo")},
        {QStringLiteral("server"), QStringLiteral("Servidor: banco, ou host:porta/banco."), QStringLiteral("servidor")},
        {QStringLiteral("user"), QStringLiteral("Usuário do banco."), QStringLiteral("usuario")},
        {QStringLiteral("password-file"), QStringLiteral("Arquivo com a senha (só o dono pode ler)."), QStringLiteral("arquivo")},
        {QStringLiteral("company"), QStringLiteral("Empresa de trabalho."), QStringLiteral("codigo")},
        {QStringLiteral("module"), QStringLiteral("Caminho do módulo."), QStringLiteral("arquivo")},
        {QStringLiteral("list"), QStringLiteral("Lista as telas exportadas e sai.")},
        {QStringLiteral("open"), QStringLiteral("Abre uma tela."), QStringLiteral("exportacao")},
        {QStringLiteral("modal"), QStringLiteral("Com --open: abre modal.")},
        {QStringLiteral("param"), QStringLiteral("Com report: filtro nome=valor (repetível)."), QStringLiteral("nome=valor")},
        {QStringLiteral("pdf"), QStringLiteral("Com report: arquivo PDF a gravar."), QStringLiteral("arquivo")},
        {QStringLiteral("csv"), QStringLiteral("Com report: planilha CSV dos dados principais."), QStringLiteral("arquivo")},
    });
    opcoes.addPositionalArgument(QStringLiteral("report"), QStringLiteral("report EXPORTACAO: gera o relatório sem tela."));
    // "report EXPORT --help" lists the report's filters instead of the launcher's options.
    const bool ajudaRelatorio = relatorio && (app.arguments().contains(QStringLiteral("--help")) ||
                                              app.arguments().contains(QStringLiteral("-h")));
    // parse, unlike process, does not print the launcher's help and exit, so the report's own
    // filter help can be printed once the module is loaded.
    if (ajudaRelatorio)
        opcoes.parse(app.arguments());
    else
        opcoes.process(app);

    ModuloCarregado modulo;
    // An empty --module value makes carrega search its default locations.
    if (!modulo.carrega(opcoes.value(QStringLiteral("module"))))
        return falha(modulo.erroCarga(), false);
    if (ajudaRelatorio) {
        // Index 1 because index 0 is the literal word report; value returns an empty string when
        // no export was given.
        const QString exportacao = opcoes.positionalArguments().value(1);
        const QString ajuda = modulo.ajudaRelatorio(exportacao);
        if (ajuda.isEmpty())
            return falha(modulo.ultimoErro(), false);
        std::fputs(ajuda.toUtf8().constData(), stdout);
        return 0;
    }

    if (opcoes.isSet(QStringLiteral("list"))) {
        for (const auto& t : modulo.telas())
            std::printf("%s\t%s\t%s\n", qPrintable(t.exportacao), qPrintable(t.legenda), qPrintable(t.tipo));
        return 0;
    }

    // Message boxes appear only for the screen-list window; --open and report runs report errors
    // on stderr alone.
    const bool grafico = !opcoes.isSet(QStringLiteral("open")) && !relatorio;
    QString exportacaoRelatorio;
    if (relatorio) {
        const QStringList posicionais = opcoes.positionalArguments();
        // Exactly two positionals are required: the word report and the export name.
        if (posicionais.size() != 2)
            return falha(QStringLiteral("Uso: velta-host report EXPORTACAO --param nome=valor ... --pdf ARQUIVO [--csv ARQUIVO]"), false);
        exportacaoRelatorio = posicionais.at(1);
        if (!opcoes.isSet(QStringLiteral("pdf")) && !opcoes.isSet(QStringLiteral("csv")))
            return falha(QStringLiteral("Informe --pdf e/ou --csv."), false);
    }
    // Settings come from --config or the default file, and command-line options then override
    // individual fields.
    ConfiguracaoHost config = ConfiguracaoHost::carrega(
        opcoes.isSet(QStringLiteral("config")) ? opcoes.value(QStringLiteral("config"))
                                               : arquivoConfiguracaoPadrao());
    config.aplicaOpcoes(opcoes);
    if (config.servidor.isEmpty())
        return falha(QStringLiteral("Servidor não informado: use --server ou o arquivo %1 "
                                    "(tools/velta-db init o cria).")
                         .arg(arquivoConfiguracaoPadrao()),
                     grafico);

    QString erro;
    QString senha = config.senhaSemPerguntar(&erro);
    // A non-empty error means a configured password file could not be used; that is fatal rather
    // than a fallback to prompting.
    if (!erro.isEmpty())
        return falha(erro, grafico);
    // A report run cannot prompt, so it ends here without a password.
    if (senha.isEmpty() && relatorio)
        return falha(QStringLiteral("Sem senha: use VELTA_PASSWORD ou --password-file."), false);
    if (senha.isEmpty()) {
        bool ok = false;
        senha = QInputDialog::getText(nullptr, QStringLiteral("VELTA"),
                                      QStringLiteral("Senha de %1:").arg(config.usuario),
                                      QLineEdit::Password, {}, &ok);
        // Cancelling the prompt exits with 1 and no message.
        if (!ok)
            return 1;
    }

    if (!modulo.conecta(config.textoParametros(senha))) {
        const QString erroConexao = modulo.ultimoErro();
        // After a failed login, a probe of the server separates a server that does not answer,
        // which gets its own message, from a refused login, which shows the module's error.
        if (!servidorBancoResponde(config.servidor))
            return falha(mensagemServidorParado(config.servidor), grafico);
        return falha(QStringLiteral("Falha ao conectar: %1").arg(erroConexao), grafico);
    }

    const double empresa = config.empresa.toDouble();
    if (!config.empresa.isEmpty() && !modulo.defineEmpresa(empresa))
        return falha(modulo.ultimoErro(), grafico);

    int resultado = 0;
    if (relatorio) {
        if (!modulo.geraRelatorio(exportacaoRelatorio, opcoes.values(QStringLiteral("param")),
                                  opcoes.value(QStringLiteral("pdf")), opcoes.value(QStringLiteral("csv"))))
            resultado = falha(modulo.ultimoErro(), false);
    } else if (opcoes.isSet(QStringLiteral("open"))) {
        const QString exportacao = opcoes.value(QStringLiteral("open"));
        const bool modal = opcoes.isSet(QStringLiteral("modal"));
        // The event loop runs only for a non-modal screen; after a modal call the program goes
        // straight to shutdown.
        if (!modulo.abreTela(exportacao, modal)) {
            resultado = falha(modulo.ultimoErro(), false);
        } else if (!modal) {
            resultado = app.exec();
        }
    } else {
        JanelaTelas janela(modulo, empresa,
                           QStringLiteral("Conectado a %1 como %2").arg(config.servidor, config.usuario));
        janela.show();
        resultado = app.exec();
    }
    // encerra runs on every path that gets this far, including failed reports and opens, so the
    // module's LibExit is called before exit.
    modulo.encerra();
    return resultado;
}
