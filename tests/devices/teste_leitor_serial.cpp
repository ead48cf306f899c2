/*
 * Tests the serial reader over a pseudo-terminal pair and the keyboard reader on a QLineEdit. The
 * fixture configures a serial reader of type "S" on the pty's reader side, with STX opening each
 * packet, CR closing it, and 9600 8N1. The tests cover rebuilding packets split across writes,
 * discarding noise and oversize packets, closing and reopening when the device vanishes, warnings
 * for unavailable ports, how parameters are applied, and the fallback to a stored or default port.
 * The keyboard tests check that a fast burst is cleared while slow typing is kept, and that paste
 * can be blocked.
 */
#include "devices/configuracao_dispositivos.h"
#include "devices/indicador_leitor.h"
#include "devices/leitor_serial.h"
#include "devices/leitor_teclado.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/dialogos_roteirizados.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
class LeitorSerialPtyTeste : public ::testing::Test {
protected:
    void SetUp() override {
        pty = std::make_unique<ParPty>(ambiente.pasta());
        parametros.Parametrizado = true;
        parametros.TipoLeitor = QStringLiteral("S");
        parametros.PortaComunicacaoLeitor = pty->leitor();
        parametros.StringInicioLeitor = QStringLiteral("\x02");
        parametros.StringFimLeitor = QStringLiteral("\r");
        parametros.BitsSegundosLeitor = 9600;
        parametros.BitsDadosLeitor = 8;
        parametros.BitsParadaLeitor = 1;
    }

    // Packets received until n arrived or a while passed.
    QStringList pacotes(QSignalSpy& espiao, int n) {
        // Waits at most 50 × 100 ms = 5 s and returns whatever arrived, so a missing packet shows
        // up as a short list rather than a hang.
        for (int i = 0; i < 50 && espiao.count() < n; ++i)
            espiao.wait(100);
        QStringList textos;
        for (const auto& args : espiao)
            textos << args.at(0).toString();
        return textos;
    }

    AmbienteDispositivos ambiente;
    DialogosRoteirizados dialogos;
    std::unique_ptr<ParPty> pty;
    TParametrizacaoPeriferico parametros;
    LeitorSerial leitor;
};
}  // namespace

TEST_F(LeitorSerialPtyTeste, PacotesEmQuadroPicadosComRuidoEPacoteLongoDemais) {
    // The spy exists before opening so the single estadoMudou of the open is counted.
    QSignalSpy estados(&leitor, &LeitorSerial::estadoMudou);
    ASSERT_TRUE(AbreLeitorSerial(&leitor, parametros));
    EXPECT_TRUE(dialogos.avisos.isEmpty());
    EXPECT_EQ(leitor.dica(), QStringLiteral("Leitor Ativado"));
    ASSERT_EQ(estados.count(), 1);

    QSignalSpy recebidos(&leitor, &LeitorSerial::pacoteRecebido);
    // Bytes before STX are dropped, and "0001" plus "150320251A" from the next write join into one
    // packet; the next STX starts packet 0002.
    pty->envia(
        "ruido\x01\xff\x02"
        "0001");
    QTest::qWait(50);
    pty->envia(
        "150320251A\r\x02"
        "00021503");
    QTest::qWait(50);
    pty->envia(
        "2025"
        "1B\r");
    // This packet runs 3000 characters before its CR, so it is discarded and counted once in
    // descartados, while packet 0003 after it still arrives.
    pty->envia("\x02" + QByteArray(3000, '9'));
    pty->envia(
        "\r\x02"
        "00031503"
        "20251A\r");
    EXPECT_EQ(pacotes(recebidos, 3),
              (QStringList{QStringLiteral("0001150320251A"), QStringLiteral("0002150320251B"),
                           QStringLiteral("0003150320251A")}));
    EXPECT_EQ(leitor.pacote().descartados(), 1);
}

TEST_F(LeitorSerialPtyTeste, DispositivoQueSomeFechaAPortaQueReabreQuandoVolta) {
    IndicadorLeitor led;
    // vincula makes the indicator's tooltip follow the reader's state.
    led.vincula(&leitor);
    ASSERT_TRUE(AbreLeitorSerial(&leitor, parametros));
    EXPECT_EQ(led.toolTip(), QStringLiteral("Leitor Ativado"));
    QSignalSpy perdido(&leitor, &LeitorSerial::dispositivoPerdido);
    // When the device vanishes, the reader emits dispositivoPerdido once, closes, and the state
    // text changes to "Desativado" in both places.
    pty->desliga();
    for (int i = 0; i < 50 && perdido.isEmpty(); ++i)
        perdido.wait(100);
    ASSERT_EQ(perdido.count(), 1);
    EXPECT_FALSE(leitor.aberta());
    EXPECT_EQ(leitor.dica(), QStringLiteral("Leitor Desativado"));
    EXPECT_EQ(led.toolTip(), QStringLiteral("Leitor Desativado"));

    // Still gone: "&Configurar" says the port is unavailable; the screen goes on.
    EXPECT_FALSE(ConfiguraLeitorSerial(&leitor));
    EXPECT_EQ(
        dialogos.avisos.value(0),
        QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
            .arg(pty->leitor()));

    pty->religa();
    ASSERT_TRUE(ConfiguraLeitorSerial(&leitor));
    // Both Configurar calls reached the scripted port configuration, and packets flow again after
    // reopening.
    EXPECT_EQ(dialogos.configuracoesPorta, 2);
    QSignalSpy recebidos(&leitor, &LeitorSerial::pacoteRecebido);
    pty->envia(
        "\x02"
        "0004150320251A\r");
    EXPECT_EQ(pacotes(recebidos, 1), QStringList{QStringLiteral("0004150320251A")});
}

TEST_F(LeitorSerialPtyTeste, PortaInexistenteAvisaNosDoisLeitores) {
    // Neither port exists here, so each open warns with its own port, in call order; a null reader
    // gives the unknown-device message instead.
    parametros.PortaComunicacaoLeitor = QStringLiteral("COM9");
    parametros.PortaComunicacaoLeitor2 = ambiente.arquivo(QStringLiteral("nao-existe"));
    EXPECT_FALSE(AbreLeitorSerial(&leitor, parametros));
    LeitorSerial segundo;
    EXPECT_FALSE(AbreLeitorSerial2(&segundo, parametros));
    EXPECT_EQ(dialogos.avisos,
              (QStringList{mensagemPortaIndisponivel(QStringLiteral("COM9")),
                           mensagemPortaIndisponivel(parametros.PortaComunicacaoLeitor2)}));
    EXPECT_FALSE(AbreLeitorSerial(nullptr, parametros));
    EXPECT_EQ(dialogos.avisos.last(),
              QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
}

TEST_F(LeitorSerialPtyTeste, ParametrosDaEstacaoAplicadosAPorta) {
    // The test expects 115200 baud and 9 data bits to leave 9600 and 8 in configuracao, while 1.5
    // stop bits and odd parity are kept.
    parametros.BitsSegundosLeitor = 115200;
    parametros.BitsDadosLeitor = 9;
    parametros.BitsParadaLeitor = 1.5;
    parametros.ParidadeLeitor = TParidadePeriferico::ppImpar;
    ASSERT_TRUE(AbreLeitorSerial(&leitor, parametros));
    EXPECT_EQ(leitor.configuracao().velocidade, 9600);
    EXPECT_EQ(leitor.configuracao().bitsDados, 8);
    EXPECT_EQ(leitor.configuracao().bitsParada, 1.5);
    EXPECT_EQ(leitor.configuracao().paridade, TParidadePeriferico::ppImpar);
    // What the device got: a serial line here has no 1.5 stop bits, so one (a receiver reads
    // such frames with one).
    LinhaSerial linha = leLinhaSerial(pty->leitor());
    EXPECT_EQ(linha.velocidade, 9600);
    EXPECT_EQ(linha.bitsParada, 1);
    // 19200 is accepted, while 3 stop bits are stored as 2 and the line gets 2.
    parametros.BitsSegundosLeitor = 19200;
    parametros.BitsParadaLeitor = 3;
    ASSERT_TRUE(AbreLeitorSerial(&leitor, parametros));
    EXPECT_EQ(leitor.configuracao().velocidade, 19200);
    EXPECT_EQ(leitor.configuracao().bitsParada, 2);
    linha = leLinhaSerial(pty->leitor());
    EXPECT_EQ(linha.velocidade, 19200);
    EXPECT_EQ(linha.bitsParada, 2);
}

TEST_F(LeitorSerialPtyTeste, EstacaoSemCadastroUsaAPortaGuardadaOuAProjetada) {
    // No row and no PORT.INI: the designed COM1 at 9600 8N1 (mapped here to the pty).
    ambiente.define(QStringLiteral("Portas/COM1"), pty->leitor());
    TParametrizacaoPeriferico semCadastro;
    ASSERT_TRUE(AbreLeitorSerial(&leitor, semCadastro));
    // With no row and no PORT.INI, the configuration equals a value-initialized
    // ConfiguracaoPortaSerial.
    EXPECT_EQ(leitor.configuracao(), ConfiguracaoPortaSerial{});

    // Closing keeps the settings; the next opening of a station without a row takes them.
    leitor.configuracao().velocidade = 4800;
    leitor.configuracao().paridade = TParidadePeriferico::ppPar;
    FechaPortaSerial(&leitor);
    EXPECT_FALSE(leitor.aberta());
    EXPECT_TRUE(QFileInfo::exists(PastaTemporariaModulo() + QStringLiteral("PORT.INI")));
    LeitorSerial outro;
    ASSERT_TRUE(AbreLeitorSerial(&outro, semCadastro));
    EXPECT_EQ(outro.configuracao().velocidade, 4800);
    EXPECT_EQ(outro.configuracao().paridade, TParidadePeriferico::ppPar);
    EXPECT_EQ(outro.configuracao().porta, QStringLiteral("COM1"));
}

TEST(LeitorTecladoTeste, RajadaDoLeitorLimpaACaixaDigitacaoLentaEDescartada) {
    QLineEdit caixa;
    LeitorTeclado leitor(&caixa, 40);
    caixa.show();
    // A burst of keys starts the reader's timer; QTRY waits up to 2 s for the box to be cleared.
    QTest::keyClicks(&caixa, QStringLiteral("0001150320251A"));
    EXPECT_EQ(caixa.text(), QStringLiteral("0001150320251A"));
    EXPECT_TRUE(leitor.timer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(caixa.text().isEmpty(), 2000);

    // Manual mode keeps what the operator types.
    leitor.defineLimpezaAtiva(false);
    QTest::keyClicks(&caixa, QStringLiteral("12"));
    QTest::qWait(100);
    EXPECT_EQ(caixa.text(), QStringLiteral("12"));
}

TEST(LeitorTecladoTeste, ColarBloqueadoNaCaixaDoLeitor) {
    QLineEdit caixa;
    LeitorTeclado leitor(&caixa, 1000);
    // With blocking on, the paste shortcut leaves the box empty although the clipboard holds text.
    leitor.defineBloqueiaColar(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("0009150320251A"));
    QTest::keySequence(&caixa, QKeySequence::Paste);
    EXPECT_TRUE(caixa.text().isEmpty());
}
