/*
 * Exercises the animal identification station logic against a test database: each test opens
 * IdentificacaoAnimal, usually on a chosen lot, feeds it reader packets, typed codes and function
 * keys, then checks the message state and the rows written to velta_pec.registro_abate. SetUp
 * points VELTA_CONFIG_DIR at a temporary folder so the reader configuration is written there, and
 * deletes today's slaughter records so each test starts numbering from what it inserts itself.
 * registraSequencia raises the day's highest number, and registro reads back the newest row of a
 * tag. Parameterised suites cover the kinds of reading and typed sequence numbers; other tests
 * cover F9, the canaleta answer, two concurrent sessions, a serial reader over a pseudo-terminal,
 * the F6 button, the lot's unread DIA grid and the lot taken from the day's schedule.
 */
#include "checkpoints/identificacao_animal.h"
#include "checkpoints/identificacao_gravacao.h"
#include "checkpoints/leitor_da_tela.h"
#include "checkpoints/tf_identificacao_animal.h"
#include "checkpoints/ponto1_lote.h"
#include "devices/codigos_campo.h"
#include "devices/configuracao_porta_serial.h"
#include "devices/leitor_serial.h"
#include "module/conexao_banco.h"
#include "module/consulta.h"
#include "module/global_library.h"
#include "module/rotinas_banco.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTableWidget>
#include <QToolButton>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <future>

#include <gtest/gtest.h>

namespace {
// Demo lots of today: 12 (UE, traced, 10 heads, DIAs 105504807701001..010) and 13 (MI, not
// traced, 5 heads).
constexpr int kLoteRastreado = 7701;
constexpr int kLoteNaoRastreado = 7702;

// Builds the tag of head n of the traced lot by padding n to two digits, so dia(4) is
// "105504807701004"; the field width is a minimum, so n above 99 would give a longer string.
QString dia(int n) {
    return QStringLiteral("1055048077010%1").arg(n, 2, 10, QLatin1Char('0'));
}

using Cor = MensagemIdentificacao::Cor;

class IdentificacaoAnimalTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Kept so TearDown can restore it and so DuasEstacoesNumerosDistintos can switch back to
        // it for its sessions.
        configuracaoAnterior_ = qgetenv("VELTA_CONFIG_DIR");
        qputenv("VELTA_CONFIG_DIR", pasta_.path().toUtf8());
        // Taken once at setup and compared with data_abate, which the rows get from current_date.
        hoje_ = DataHoraServidor().date();
        // The day starts unnumbered: the demo's records of today are not this station's.
        banco->executaComoAdministrador(QStringLiteral(
            "DELETE FROM velta_pec.registro_abate WHERE CAST(data_abate AS date) = current_date"));
    }
    void TearDown() override {
        // Closes the station before the environment is restored and the base fixture tears the
        // database down.
        logica_.fecha();
        qputenv("VELTA_CONFIG_DIR", configuracaoAnterior_);
        TesteComBanco::TearDown();
    }

    // The chooser is installed before abre and F3, so it is in place when the lot list is offered;
    // it picks the row whose idLoteAbate equals lote.
    void abreNoLote(int lote) {
        logica_.defineEscolheLote([lote](const QVector<LinhaLote>& lotes) -> std::optional<LinhaLote> {
            for (const LinhaLote& l : lotes)
                if (l.idLoteAbate.toInt() == lote)
                    return l;
            // A lot that is not in the list yields no choice.
            return std::nullopt;
        });
        logica_.abre();
        logica_.teclaFuncao(CodigoCampo::F3);
    }

    // Needed before F6 can change the sequence (see SequenciaInformadaTeste).
    void permiteAlterarSequencia() {
        banco->executaComoAdministrador(QStringLiteral(
            "UPDATE velta_pec.parametros SET permite_alterar_seq_abate = 1 WHERE codigo_empresa = 1"));
    }

    // The day's highest number of company 1 made n by a record of another lot.
    void registraSequencia(int n) {
        // The row has no lot and the tag 'SB', so it only moves the day's highest number: after
        // registraSequencia(40) the next reading is expected to get 41.
        banco->executaComoAdministrador(
            QStringLiteral("INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa,"
                           "  sequencia_abate, numero_brinco) VALUES (nextval('velta_pec.sq_registro_abate'),"
                           "  current_date, 1, %1, 'SB')")
                .arg(n));
    }

    // Ordering by id descending returns the newest row of the tag, which matters for 'SB', where
    // registraSequencia already inserted a row; no row gives an empty string, which the tests use
    // to mean nothing was written.
    QString registro(const QString& colunas, const QString& brinco) const {
        return banco->valorComoAdministrador(
            QStringLiteral("SELECT %1 FROM velta_pec.registro_abate WHERE numero_brinco = '%2' "
                           "ORDER BY id_registro_abate DESC LIMIT 1")
                .arg(colunas, brinco));
    }

    QString mensagem() const { return logica_.estado().mensagem.texto; }

    QTemporaryDir pasta_;
    QByteArray configuracaoAnterior_;
    QDate hoje_;
    DialogosRoteirizados dialogos_;
    // Declared after pasta_ and dialogos_, so it is built after them and destroyed before them.
    IdentificacaoAnimal logica_;
};

// One reading case: the raw text, the tag it should be stored as and the expected message, colour
// and tamanho.
struct Leitura {
    const char* lido;      // as the reader sends it
    const char* gravado;   // NUMERO_BRINCO of the record
    const char* mensagem;
    Cor cor;
    int tamanho;
};

class LeituraIdentificacaoTeste : public IdentificacaoAnimalTeste,
                                  public ::testing::WithParamInterface<Leitura> {};

// Checks that a reading is written at once with today's date, the next sequence and the open lot,
// and that the state shows that sequence and the lot count.
TEST_P(LeituraIdentificacaoTeste, GravaNaHoraComDataEBrinco) {
    const Leitura& l = GetParam();
    abreNoLote(kLoteRastreado);
    // Inserted after the lot is opened, yet the reading still gets 41, so the number is drawn when
    // the record is written.
    registraSequencia(40);
    logica_.pacoteLeitor(QString::fromUtf8(l.lido));
    EXPECT_EQ(mensagem(), QString::fromUtf8(l.mensagem));
    EXPECT_EQ(logica_.estado().mensagem.cor, l.cor);
    EXPECT_EQ(logica_.estado().mensagem.tamanho, l.tamanho);
    const QString gravado = QString::fromUtf8(l.gravado);
    // Date, sequence and lot are joined into one string so a single query checks all three, e.g.
    // "<today>|41|7701".
    EXPECT_EQ(registro(QStringLiteral("to_char(data_abate, 'YYYY-MM-DD') || '|' || sequencia_abate || '|' || "
                                      "id_lote_abate"),
                       gravado),
              hoje_.toString(Qt::ISODate) + QStringLiteral("|41|7701"));
    EXPECT_EQ(logica_.estado().sequenciaAbate, QStringLiteral("41"));
    EXPECT_EQ(logica_.estado().quantidade, QStringLiteral("1 de 10"));
}

// The stored tag can differ from the text read: "SB 0042" is stored as "SB" with a red message,
// "NRX" as "NR", and only SB-EX expects tamanho 36.
INSTANTIATE_TEST_SUITE_P(
    Identificacao, LeituraIdentificacaoTeste,
    ::testing::Values(Leitura{"105504807701003", "105504807701003", "Brinco OK", Cor::Verde, 50},
                      Leitura{"SB 0042", "SB", "Animal Sem Brinco!", Cor::Vermelha, 50},
                      Leitura{"NRX", "NR", "Animal Não Rastreado!", Cor::Verde, 50},
                      Leitura{"SB-EX", "SB-EX", "Animal sem Brinco - Exportável!", Cor::Verde, 36}));

// Six typed digits "701004" resolve to the lot's DIA dia(4), whose id_dia is 7701004; the same tag
// read in full afterwards is refused, and the count proves no second row.
TEST_F(IdentificacaoAnimalTeste, DiaDoLoteComSeisDigitosEDiaRepetido) {
    abreNoLote(kLoteRastreado);
    logica_.codigoDigitado(QStringLiteral("701004"));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK"));
    EXPECT_EQ(registro(QStringLiteral("id_dia"), dia(4)), QStringLiteral("7701004"));
    logica_.pacoteLeitor(dia(4));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
    EXPECT_EQ(banco->valorComoAdministrador(
                  QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate WHERE id_dia = 7701004")),
              QStringLiteral("1"));
}

// In the untraced lot 7702 both a no-tag code and a DIA are refused with the same message; NR and
// SB-EX are written in that order, so ordering by sequence gives "NR,SB-EX".
TEST_F(IdentificacaoAnimalTeste, LoteNaoRastreadoSoAceitaNrESbEx) {
    abreNoLote(kLoteNaoRastreado);
    for (const char* recusado : {"SB 1", "105504807701005"}) {
        logica_.pacoteLeitor(QString::fromUtf8(recusado));
        EXPECT_EQ(mensagem(), QStringLiteral("Lote Não Rastreado! Informe NR ou SB-EX")) << recusado;
        EXPECT_EQ(logica_.estado().mensagem.tamanho, 26);
    }
    logica_.pacoteLeitor(QStringLiteral("NR"));
    logica_.pacoteLeitor(QStringLiteral("SB-EX"));
    EXPECT_EQ(banco->valorComoAdministrador(QStringLiteral(
                  "SELECT string_agg(numero_brinco, ',' ORDER BY sequencia_abate) FROM velta_pec.registro_abate "
                  "WHERE id_lote_abate = 7702 AND data_abate = current_date")),
              QStringLiteral("NR,SB-EX"));
}

// An unknown 15-digit code is held until F9; another reading discards it, so only the second code,
// confirmed with F9, is written, as manual with no id_dia.
TEST_F(IdentificacaoAnimalTeste, BrincoSemDiaEsperaF9) {
    abreNoLote(kLoteRastreado);
    logica_.codigoDigitado(QStringLiteral("999999999999999"));
    EXPECT_EQ(mensagem(), QStringLiteral("D.I.A. Não Localizado! <F9> Confirma"));
    // Another reading drops the waiting tag.
    logica_.pacoteLeitor(QStringLiteral("NR"));
    EXPECT_EQ(registro(QStringLiteral("id_registro_abate"), QStringLiteral("999999999999999")), QString());
    logica_.codigoDigitado(QStringLiteral("999999999999998"));
    logica_.teclaFuncao(CodigoCampo::F9);
    EXPECT_EQ(mensagem(), QStringLiteral("D.I.A. Não Localizado!"));
    EXPECT_EQ(registro(QStringLiteral("manual || '|' || (id_dia IS NULL) || '|' || (data_abate = current_date)"),
                       QStringLiteral("999999999999998")),
              QStringLiteral("1|true|true"));
    logica_.codigoDigitado(QStringLiteral("999999999999998"));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
}

// With canaleta classification on, each reading waits for the answer: F5 is expected to store NR
// with motive DC and F7 EX with no motive, both with classificou_canaleta 1.
TEST_F(IdentificacaoAnimalTeste, RespostaDaCanaleta) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.parametros SET utiliza_classificacao_canaleta = 1 WHERE codigo_empresa = 1"));
    abreNoLote(kLoteRastreado);
    for (const auto& [brinco, tecla, esperado] :
         {std::tuple{dia(1), CodigoCampo::F5, "NR|DC|1"}, std::tuple{dia(2), CodigoCampo::F7, "EX||1"}}) {
        logica_.pacoteLeitor(brinco);
        EXPECT_TRUE(logica_.estado().aguardandoCanaleta);
        logica_.pacoteLeitor(dia(9));  // ignored while the answer is pending
        logica_.teclaFuncao(tecla);
        EXPECT_FALSE(logica_.estado().aguardandoCanaleta);
        EXPECT_EQ(registro(QStringLiteral("resultado_classificacao || '|' || coalesce(motivo_desclassificacao, '') "
                                          "|| '|' || classificou_canaleta"),
                           brinco),
                  QString::fromUtf8(esperado));
    }
    // dia(9), read twice while an answer was pending, never got a row.
    EXPECT_EQ(registro(QStringLiteral("id_registro_abate"), dia(9)), QString());
}

// A typed F6 sequence, whether it should be accepted, and the message expected after it.
struct SequenciaInformada {
    qint64 digitada;
    bool aceita;
    const char* mensagem;
};

class SequenciaInformadaTeste : public IdentificacaoAnimalTeste,
                                public ::testing::WithParamInterface<SequenciaInformada> {};

// With the day's highest number at 10, a typed number is refused unless it is still free.
TEST_P(SequenciaInformadaTeste, RecusaNumeroJaUsado) {
    const SequenciaInformada& s = GetParam();
    permiteAlterarSequencia();
    registraSequencia(10);
    abreNoLote(kLoteRastreado);
    // The scripted answer is queued before F6 so it is there when F6 asks for the new number.
    RespostaMensagem resposta;
    resposta.confirmado = true;
    resposta.sequencia = s.digitada;
    dialogos_.respostasMensagem.enqueue(resposta);
    logica_.teclaFuncao(CodigoCampo::F6);
    EXPECT_EQ(mensagem(), QString::fromUtf8(s.mensagem));
    logica_.pacoteLeitor(dia(1));
    logica_.pacoteLeitor(dia(2));
    // For example digitada 8 is refused, so dia(1) gets 11 and dia(2) 12; digitada 12 is accepted,
    // so they get 12 and 13.
    const qint64 primeira = s.aceita ? s.digitada : 11;
    EXPECT_EQ(registro(QStringLiteral("sequencia_abate"), dia(1)), QString::number(primeira));
    EXPECT_EQ(registro(QStringLiteral("sequencia_abate"), dia(2)), QString::number(primeira + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Identificacao, SequenciaInformadaTeste,
    ::testing::Values(
        SequenciaInformada{8, false,
                           "Existe uma sequência lida maior ou igual à informada (8). Neste caso, a próxima "
                           "seq. será a 11."},
        SequenciaInformada{10, false,
                           "Existe uma sequência lida maior ou igual à informada (10). Neste caso, a próxima "
                           "seq. será a 11."},
        SequenciaInformada{11, true, "Próxima sequência será a 11."},
        SequenciaInformada{12, true, "Próxima sequência será a 12."}));

// Two stations reading at once on their own sessions: no number drawn twice.
TEST_F(IdentificacaoAnimalTeste, DuasEstacoesNumerosDistintos) {
    // Two threads each write 25 NR records to lot 7702 through GravaIdentificacao on their own
    // sessions; "50/50/50" means 50 distinct numbers, 50 rows and a highest number of 50, which
    // holds because SetUp removed today's records.
    constexpr int kPorEstacao = 25;
    const QDate hoje = hoje_;
    qputenv("VELTA_CONFIG_DIR", configuracaoAnterior_);  // the sessions log in with its role key
    // Stops at the first exception and returns its message, so an empty string means all 25 writes
    // succeeded; hoje is captured by value, and kPorEstacao is constexpr, so it needs no capture.
    auto estacao = [hoje](const QString& nome) {
        QString erro;
        {
            // The block ends sessao's handle before fechaSessaoSeparada is called with the same
            // name.
            QSqlDatabase sessao = Global_Library->DBXConnection.abreSessaoSeparada(nome);
            for (int i = 0; i < kPorEstacao && erro.isEmpty(); ++i) {
                PedidoIdentificacao p;
                p.dataAbate = hoje;
                p.empresa = 1;
                p.tipoSequencia = QStringLiteral("E");
                p.idLoteAbate = kLoteNaoRastreado;
                p.numeroBrinco = QStringLiteral("NR");
                try {
                    GravaIdentificacao(p, sessao);
                } catch (const std::exception& e) {
                    erro = QString::fromUtf8(e.what());
                }
            }
        }
        ConexaoBanco::fechaSessaoSeparada(nome);
        return erro;
    };
    // std::launch::async makes both stations run on their own threads at the same time.
    auto a = std::async(std::launch::async, estacao, QStringLiteral("identificacao_a"));
    auto b = std::async(std::launch::async, estacao, QStringLiteral("identificacao_b"));
    EXPECT_EQ(a.get(), QString());
    EXPECT_EQ(b.get(), QString());
    EXPECT_EQ(banco->valorComoAdministrador(QStringLiteral(
                  "SELECT count(DISTINCT sequencia_abate) || '/' || count(*) || '/' || max(sequencia_abate) "
                  "FROM velta_pec.registro_abate WHERE data_abate = current_date AND id_lote_abate = 7702")),
              QStringLiteral("50/50/50"));
}

// Writes the reader configuration of the "identificacao_animal" screen into the temporary folder,
// pointing at one end of a pseudo-terminal pair, and checks that opening the lot opens that
// reader.
TEST_F(IdentificacaoAnimalTeste, LeitorSerialComConfiguracaoDoUsuario) {
    ParPty pty(pasta_.path());
    ConfiguracaoPortaSerial c;
    c.porta = pty.leitor();
    ASSERT_TRUE(gravaConfiguracaoPorta(arquivoLeitorDaTela(QStringLiteral("identificacao_animal")), c));
    EXPECT_TRUE(arquivoLeitorDaTela(QStringLiteral("identificacao_animal")).startsWith(pasta_.path()));
    abreNoLote(kLoteRastreado);
    ASSERT_NE(logica_.leitor(), nullptr);
    ASSERT_TRUE(logica_.leitor()->aberta());
    EXPECT_TRUE(logica_.estado().leitorAtivo);
    // Polls the database for up to 5000 ms, processing events in 50 ms slices so the serial data
    // is delivered; it does not fail by itself, the checks after it do.
    const auto esperaRegistro = [this](const QString& brinco) {
        QElapsedTimer relogio;
        relogio.start();
        while (registro(QStringLiteral("id_registro_abate"), brinco).isEmpty() && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    // Each packet ends with CR LF; the two readings get 1 and 2 because the day started empty.
    pty.envia(dia(6).toLatin1() + "\r\n");
    esperaRegistro(dia(6));
    pty.envia("SB 12\r\n");
    esperaRegistro(QStringLiteral("SB"));
    EXPECT_EQ(registro(QStringLiteral("sequencia_abate"), dia(6)), QStringLiteral("1"));
    EXPECT_EQ(registro(QStringLiteral("sequencia_abate"), QStringLiteral("SB")), QStringLiteral("2"));
}
// "<F6> Altera sequência Abate" is in the toolbar only where the sequence may be changed.
TEST_F(IdentificacaoAnimalTeste, BotaoF6SoQuandoASequenciaPodeMudar) {
    // A new window is built after each parameter change, and permiteAlterarSeq is expected to
    // follow the new value without calling abre again.
    for (const bool permite : {false, true}) {
        banco->executaComoAdministrador(
            QStringLiteral("UPDATE velta_pec.parametros SET permite_alterar_seq_abate = %1 WHERE codigo_empresa = 1")
                .arg(permite ? 1 : 0));
        TF_IdentificacaoAnimal janela(logica_);
        janela.show();
        QApplication::processEvents();
        EXPECT_EQ(logica_.estado().permiteAlterarSeq, permite);
        // isVisible is only meaningful after show and the processEvents call.
        EXPECT_EQ(janela.b_AlteraSeq->isVisible(), permite) << permite;
        janela.close();
    }
}
// "DIA's do Lote": the lot's DIAs without a record in the lot, when the configuration shows it.
TEST_F(IdentificacaoAnimalTeste, DiasDoLoteAindaNaoLidos) {
    // With visualizar_grid_rastr 'N' the list stays empty and hidden; with 'S' it holds the lot's
    // 10 DIAs from dia(1), and reading dia(3) removes that one.
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta.config_velta SET visualizar_grid_rastr = 'N'"));
    abreNoLote(kLoteRastreado);
    EXPECT_FALSE(logica_.estado().mostraDiasDoLote);
    EXPECT_TRUE(logica_.estado().diasDoLote.isEmpty());

    banco->executaComoAdministrador(QStringLiteral("UPDATE velta.config_velta SET visualizar_grid_rastr = 'S'"));
    abreNoLote(kLoteRastreado);
    ASSERT_TRUE(logica_.estado().mostraDiasDoLote);
    ASSERT_EQ(logica_.estado().diasDoLote.size(), 10);
    EXPECT_EQ(logica_.estado().diasDoLote.first(), dia(1));
    logica_.pacoteLeitor(dia(3));
    EXPECT_EQ(logica_.estado().diasDoLote.size(), 9);
    EXPECT_FALSE(logica_.estado().diasDoLote.contains(dia(3)));

    // The window's grid shows the same 9 rows as the state, in the same order.
    TF_IdentificacaoAnimal janela(logica_);
    janela.show();
    QApplication::processEvents();
    EXPECT_TRUE(janela.pnlDiasDoLote->isVisible());
    EXPECT_EQ(janela.grdDiasDoLote->rowCount(), 9);
    EXPECT_EQ(janela.grdDiasDoLote->item(0, 0)->text(), dia(1));
    janela.close();
}
// With the lot taken from the day's schedule, a reading goes to the lot whose range of numbers
// holds the next one; when that lot is not traced the reading is refused and nothing is written.
TEST_F(IdentificacaoAnimalTeste, LoteAutomaticoPelaEscalaDoDia) {
    // Turns on taking the lot from the day's schedule; the lot is then never chosen with F3.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.parametros SET utiliza_seq_escala_abate = 1 WHERE codigo_empresa = 1"));
    // The heads of today's lots scheduled before the traced lot.
    const int antes = banco->valorComoAdministrador(QStringLiteral(
        "SELECT coalesce(sum(lc.quantidade), 0) FROM velta_pec.lote_abate la "
        "  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado "
        "  JOIN velta_pec.lote_abate_curral lc ON lc.id_lote_abate = la.id_lote_abate "
        " WHERE o.codigo_empresa = 1 AND CAST(la.data AS date) = current_date "
        "   AND (la.sequencia, la.id_lote_abate) < (SELECT sequencia, id_lote_abate FROM velta_pec.lote_abate "
        "                                           WHERE id_lote_abate = 7701)")).toInt();
    // With 0 no row is needed, since the day's numbering starts empty after SetUp.
    if (antes > 0)
        registraSequencia(antes);
    // Opened without F3, so no lot is chosen by hand.
    logica_.abre();
    logica_.pacoteLeitor(dia(1));
    EXPECT_EQ(registro(QStringLiteral("id_lote_abate || '/' || sequencia_abate"), dia(1)),
              QStringLiteral("7701/%1").arg(antes + 1));
    EXPECT_EQ(logica_.estado().quantidade, QStringLiteral("1 de 10"));

    registraSequencia(antes + 10);  // the traced lot's numbers are used up; lot 13 is not traced
    logica_.pacoteLeitor(dia(2));
    EXPECT_EQ(mensagem(), QStringLiteral("Lote esgotado ou próximo lote não é rastreado!"));
    EXPECT_EQ(logica_.estado().mensagem.cor, Cor::Vermelha);
    EXPECT_EQ(logica_.estado().mensagem.tamanho, 25);
    // The refused reading left no row.
    EXPECT_EQ(registro(QStringLiteral("id_registro_abate"), dia(2)), QString());
}
}  // namespace
