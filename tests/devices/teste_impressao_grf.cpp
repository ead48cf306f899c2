/*
 * Tests sending GRF files to a printer. ImpressaoGRF loads the packages of the layouts listed
 * under clausula_in key 99 and marks them. Its arquivos() needs a stored printer port and at least
 * one marked package with a file, and returns the port and files as the input for an EnvioGRF.
 * EnvioGRF::envia sends each selected file through the configured command, logs one line per file
 * and records a row in arquivos_grf_impressao. Files that failed stay selected for the next envia.
 * The last test drives the same flow through TF_ImpressaoGRF7 and its modal send dialog against a
 * network printer.
 */
#include "devices/impressao_grf.h"
#include "devices/porta_impressao.h"
#include "devices/tf_impressao_grf.h"
#include "devices/tf_impressora.h"
#include "module/consulta.h"
#include "module/rotinas_banco.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
class ImpressaoGRFTeste : public TesteComBanco {
protected:
    // The printer-port file setting points into the test environment, so GravaPortaImpressao,
    // LePortaImpressao and the port dialog share a file that each test starts with afresh.
    void SetUp() override {
        TesteComBanco::SetUp();
        ambiente.define(QStringLiteral("Impressora/ArquivoPorta"),
                        ambiente.arquivo(QStringLiteral("PORT.INI")));
    }
    // Every file of every package, for the port "PRN" of the printer-port file.
    EnvioGRF envioDeTodos() {
        // The port is written first because arquivos() refuses to build an envio while no port is
        // stored.
        GravaPortaImpressao(QStringLiteral("PRN"));
        ImpressaoGRF grf;
        grf.carrega();
        grf.marcaTodos(true);
        const auto envio = grf.arquivos();
        EXPECT_TRUE(envio);
        // On failure this returns an empty EnvioGRF, so the test reports through EXPECT_TRUE
        // instead of dereferencing an empty optional.
        return envio ? EnvioGRF(envio->porta, envio->arquivos) : EnvioGRF(QString(), {});
    }
    // Descriptions follow the order of grf.pacotes(), so the comparisons below also check that
    // order.
    QStringList marcados(ImpressaoGRF& grf) {
        QStringList d;
        for (const PacoteGRF& p : grf.pacotes())
            if (p.marcado)
                d << p.descricao;
        return d;
    }
    AmbienteDispositivos ambiente;
    DialogosRoteirizados dialogos;
};
}  // namespace

TEST_F(ImpressaoGRFTeste, PacotesDosLayoutsDaTelaChamadoraVemMarcados) {
    // Layout 1 needs both packages, layout 2 only the logo.
    InsereClausulaIn(99, 1);
    // Key 99 lists the calling screen's layouts; carrega marks every package used by any listed
    // layout, so two layouts give two packages and two layouts.
    InsereClausulaIn(99, 2);
    ImpressaoGRF grf;
    grf.carrega();
    ASSERT_EQ(grf.pacotes().size(), 2);
    EXPECT_EQ(marcados(grf), (QStringList{QStringLiteral("Logotipo Frigosul"),
                                          QStringLiteral("Carimbo S.I.F. e habilitações")}));
    EXPECT_EQ(grf.layouts().size(), 2);

    // After replacing the list with layout 2 alone, a second carrega recomputes the marks rather
    // than adding to the earlier ones.
    LimpaClausulaIn(99);
    InsereClausulaIn(99, 2);
    grf.carrega();
    EXPECT_EQ(marcados(grf), QStringList{QStringLiteral("Logotipo Frigosul")});
    // inverteSelecao flips each mark: with only the logo marked among two packages, only the stamp
    // package remains marked.
    grf.inverteSelecao();
    EXPECT_EQ(marcados(grf), QStringList{QStringLiteral("Carimbo S.I.F. e habilitações")});
    // sair removes the key 99 rows, which the count of 0 confirms.
    grf.sair();
    EXPECT_EQ(
        Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta.clausula_in WHERE chave = 99"))
            .toInt(),
        0);
}

TEST_F(ImpressaoGRFTeste, ArquivosSemPortaEscolhidaOuSemArquivo) {
    ImpressaoGRF grf;
    grf.carrega();
    grf.marcaTodos(true);
    // With no port in the file, arquivos returns nothing and shows the "port not selected" error.
    EXPECT_FALSE(grf.arquivos());
    EXPECT_EQ(dialogos.erros,
              QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});

    // The generic dialog keeps the port in the file; the next opening preselects it.
    {
        TF_PortaImpressao7 porta;
        // OK with no port chosen adds a second error; choosing LPT1 and pressing OK again writes
        // the port file.
        porta.B_OKClick();
        EXPECT_EQ(dialogos.erros.size(), 2);
        porta.cbPorta()->setCurrentText(QStringLiteral("LPT1"));
        porta.B_OKClick();
    }
    EXPECT_EQ(LePortaImpressao(), std::optional<QString>(QStringLiteral("LPT1")));
    QFile f(ArquivoPortaImpressao());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[PORTA] LPT1\n"));
    // A fresh dialog reads the file on show and preselects the stored port.
    TF_PortaImpressao7 outra;
    outra.show();
    EXPECT_EQ(outra.cbPorta()->currentText(), QStringLiteral("LPT1"));

    // grf still has every package marked, and the port is now read from the file: 3 files across
    // two packages, the first one selected, with a 254-character status.
    const auto envio = grf.arquivos();
    ASSERT_TRUE(envio);
    EXPECT_EQ(envio->porta, QStringLiteral("LPT1"));
    EXPECT_EQ(envio->arquivos.size(), 3);
    EXPECT_TRUE(envio->arquivos.first().selecionado);
    EXPECT_EQ(envio->arquivos.first().status.size(), 254);

    // Unmarking everything triggers a warning rather than the error, since a port now exists.
    grf.marcaTodos(false);
    EXPECT_FALSE(grf.arquivos());
    EXPECT_EQ(
        dialogos.avisos,
        QStringList{QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")});
}

TEST_F(ImpressaoGRFTeste, FalhaNoSegundoArquivoEReenvioSoDoQueFalhou) {
    // The default queue refuses its second job.
    const QString saida = ambiente.arquivo(QStringLiteral("fila"));
    const QString contador = ambiente.arquivo(QStringLiteral("n"));
    // Each call appends a line to the counter file and fails when it holds exactly 2 lines: call 1
    // gives 1 line and succeeds, call 2 gives 2 and exits 1, call 3 gives 3 and succeeds; a
    // successful call appends stdin to the queue file.
    ambiente.define(
        QStringLiteral("Impressora/Comando"),
        QStringLiteral("sh -c \"echo x >> %1; test $(wc -l < %1) -ne 2 || exit 1; cat >> %2\"")
            .arg(contador, saida));
    EnvioGRF enviar = envioDeTodos();
    // One failed file makes envia return false; the log keeps one line per file in send order:
    // LOGO, SIF, UE.
    EXPECT_FALSE(enviar.envia());
    ASSERT_EQ(enviar.log().size(), 3);
    EXPECT_EQ(enviar.log()[0], QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"));
    EXPECT_TRUE(enviar.log()[1].startsWith(QStringLiteral("FALHA: ")))
        << enviar.log()[1].toStdString();
    EXPECT_TRUE(enviar.log()[1].endsWith(QStringLiteral(". Arquivo SIF.GRF")));
    EXPECT_EQ(enviar.log()[2], QStringLiteral("SUCESSO: Arquivo UE.GRF OK!"));
    EXPECT_EQ(enviar.arquivos()[1].status, QStringLiteral("Falhou"));
    EXPECT_EQ(enviar.arquivos()[2].status, QStringLiteral("Enviado com sucesso!"));
    EXPECT_EQ(
        dialogos.avisos.last(),
        QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));

    // Only SIF.GRF is still selected; the fourth call finds 4 lines and succeeds, so the log holds
    // that single line and an information message replaces the warning.
    EXPECT_TRUE(enviar.envia());
    EXPECT_EQ(enviar.log(), QStringList{QStringLiteral("SUCESSO: Arquivo SIF.GRF OK!")});
    EXPECT_EQ(dialogos.informacoes,
              QStringList{QStringLiteral("Procedimento de Envio concluído!")});
    // Rows appear in send order and the failed attempt left none: LOGO, UE, then SIF after the
    // resend, each with port PRN, station and user.
    EXPECT_EQ(Consulta::escalar(
                  QStringLiteral("SELECT string_agg(nome_arquivo || '@' || porta_impressao || '@' "
                                 "|| estacao_trabalho || '@' || "
                                 "usuario_impressao, ',' ORDER BY id_arquivos_grf_impressao) FROM "
                                 "velta_pcp.arquivos_grf_impressao")),
              QVariant(QStringLiteral("LOGO.GRF@PRN@TESTE01@OPERADOR,UE.GRF@PRN@TESTE01@OPERADOR,"
                                      "SIF.GRF@PRN@TESTE01@OPERADOR")));
    // Files go to the printer unchanged, one after the other.
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // ARRAY[1,3,2] orders file ids 1, 3, 2 to match the order LOGO, UE, SIF, so the concatenation
    // must equal the queue's bytes exactly.
    const QString todos =
        Consulta::escalar(QStringLiteral("SELECT string_agg(arquivo, '' ORDER BY "
                                         "array_position(ARRAY[1,3,2], id_arquivos_grf::int)) "
                                         "FROM velta_pcp.arquivos_grf"))
            .toString();
    EXPECT_EQ(f.readAll(), todos.toUtf8());

    // A third envia finds nothing selected, warns and returns false.
    EXPECT_FALSE(enviar.envia());
    EXPECT_EQ(dialogos.avisos.last(),
              QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
}

TEST_F(ImpressaoGRFTeste, RegistroDoEnvioQueFalhaDeixaOArquivoParaEnviarDeNovo) {
    const QString saida = ambiente.arquivo(QStringLiteral("fila"));
    // The command always succeeds, so only the trigger below can make a file fail.
    ambiente.define(QStringLiteral("Impressora/Comando"),
                    QStringLiteral("sh -c \"cat >> %1\"").arg(saida));
    // The upload log refuses the logo's row.
    banco->executaComoAdministrador(QStringLiteral(
        "CREATE FUNCTION velta_pcp.recusa_logo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "  IF NEW.nome_arquivo = 'LOGO.GRF' THEN RAISE EXCEPTION 'log indisponível'; END IF; "
        "  RETURN NEW; END $$;"
        "CREATE TRIGGER recusa_logo BEFORE INSERT ON velta_pcp.arquivos_grf_impressao "
        "  FOR EACH ROW EXECUTE FUNCTION velta_pcp.recusa_logo();"));
    EnvioGRF enviar = envioDeTodos();
    // The logo reaches the printer, but the failed insert counts as a failure: it gets its own
    // status and stays selected.
    EXPECT_FALSE(enviar.envia());
    ASSERT_EQ(enviar.log().size(), 3);
    EXPECT_TRUE(enviar.log()[0].startsWith(QStringLiteral(
        "FALHA: Arquivo LOGO.GRF enviado à impressora, mas o registro do envio não foi "
        "gravado: ")))
        << enviar.log()[0].toStdString();
    EXPECT_TRUE(enviar.log()[0].contains(QStringLiteral("log indisponível")));
    const ArquivoGRF& logo = enviar.arquivos()[0];
    EXPECT_EQ(logo.status, QStringLiteral("Enviado, mas o registro do envio não foi gravado"));
    EXPECT_TRUE(logo.selecionado);
    EXPECT_EQ(
        dialogos.avisos.last(),
        QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));

    // The log back: sending again sends the logo once more and logs it.
    banco->executaComoAdministrador(
        QStringLiteral("DROP TRIGGER recusa_logo ON velta_pcp.arquivos_grf_impressao"));
    // With the trigger dropped, the resend covers only the logo, so its row is inserted last,
    // after SIF and UE.
    EXPECT_TRUE(enviar.envia());
    EXPECT_EQ(enviar.log(), QStringList{QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!")});
    EXPECT_EQ(enviar.arquivos()[0].status, QStringLiteral("Enviado com sucesso!"));
    EXPECT_EQ(Consulta::escalar(
                  QStringLiteral("SELECT string_agg(nome_arquivo, ',' ORDER BY "
                                 "id_arquivos_grf_impressao) FROM "
                                 "velta_pcp.arquivos_grf_impressao"))
                  .toString(),
              QStringLiteral("SIF.GRF,UE.GRF,LOGO.GRF"));
}

TEST_F(ImpressaoGRFTeste, TelaAbertaComoATelaChamadoraAbreEnviaParaImpressoraDeRede) {
    ImpressoraRede impressora;
    GravaPortaImpressao(impressora.porta());
    // Key 99 holds only layout 2, so the grid shows both packages with only the logo checked and
    // one layout row.
    LimpaClausulaIn(99);
    InsereClausulaIn(99, 2);
    TF_ImpressaoGRF7 tela;
    tela.show();
    ASSERT_EQ(tela.gridPacotes()->rowCount(), 2);
    EXPECT_EQ(tela.gridPacotes()->item(0, 2)->text(), QStringLiteral("Logotipo Frigosul"));
    EXPECT_EQ(tela.gridPacotes()->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(tela.gridPacotes()->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(tela.gridLayouts()->rowCount(), 1);

    // Screenshots are saved only when this environment variable is set.
    const QString captura = qEnvironmentVariable("VELTA_CAPTURA_GRF");
    if (!captura.isEmpty())
        tela.grab().save(captura + QStringLiteral("-pacotes.png"));
    QStringList logEnvio;
    // Clicking btnArquivos blocks in the modal send dialog; this zero-delay timer runs inside that
    // dialog's event loop, clicks Enviar, copies the log memo and accepts, which lets the click
    // return.
    QTimer::singleShot(0, [&] {
        auto* enviar = qobject_cast<TF_ImpressaoGRF7_Enviar*>(QApplication::activeModalWidget());
        if (!enviar)
            return;
        QTest::mouseClick(enviar->btnEnviar(), Qt::LeftButton);
        logEnvio = enviar->memoLog()->toPlainText().split(QLatin1Char('\n'));
        if (!captura.isEmpty())
            enviar->grab().save(captura + QStringLiteral("-envio.png"));
        enviar->accept();
    });
    QTest::mouseClick(tela.btnArquivos(), Qt::LeftButton);
    EXPECT_EQ(logEnvio, QStringList{QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!")});
    const QString logo =
        Consulta::escalar(
            QStringLiteral(
                "SELECT arquivo FROM velta_pcp.arquivos_grf WHERE nome_arquivo = 'LOGO.GRF'"))
            .toString();
    // The network printer got exactly one job, byte for byte the stored logo.
    EXPECT_EQ(impressora.trabalhos(1), QList<QByteArray>{logo.toUtf8()});
}
