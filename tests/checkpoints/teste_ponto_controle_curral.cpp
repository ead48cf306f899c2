/*
 * Exercises the corral checkpoint logic against a test database. Each test opens the logic and
 * presses F3 so a scripted dialog picks lot kLote. It then feeds tags and reader commands through
 * pacoteLeitor, teclaFuncao, codigoBarrasManual or a serial pty, and checks both the screen state
 * and the rows saved in registro_curral and historico_anomalia_curral. The fixture points
 * VELTA_CONFIG_DIR at a temporary directory for the whole test and restores the previous value
 * afterwards. The last test hands a corral record over to the first line checkpoint.
 */
#include "checkpoints/leitor_da_tela.h"
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto_controle_curral.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "devices/codigos_campo.h"
#include "devices/configuracao_porta_serial.h"
#include "devices/leitor_serial.h"
#include "module/rotinas_banco.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQueue>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Demo: lot 7703 of tomorrow (sequence 1, UE, 12 heads in pen C28) with DIAs 105504807703001..012:
// males up to 8, 18 + n months (band 2 up to n = 6), Nelore (1) or, every fourth, Angus (2).
constexpr int kLote = 7703;

// Pads n to two digits after the lot prefix, so dia(1) gives "105504807703001" and dia(12) gives
// "105504807703012".
QString dia(int n) {
    return QStringLiteral("1055048077030%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The lot dialog takes lot kLote; the input boxes answer from the queue (cancelled when empty).
class DialogosCurralRoteirizados : public DialogosEstacaoLinha {
public:
    // Keeps every lot offered so tests can inspect the list, then returns the one whose
    // idLoteAbate is kLote. It returns nullopt when that lot is not among those offered.
    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>& lotes) override {
        oferecidos = lotes;
        for (const LinhaLote& l : lotes)
            if (l.idLoteAbate.toInt() == kLote)
                return l;
        return std::nullopt;
    }
    // Logs each box title and answers with the next queued text. An empty queue acts as a
    // cancelled box, and a queued empty QString acts as a blank answer.
    std::optional<QString> pedeTexto(const QString& titulo, const QString&) override {
        titulos << titulo;
        if (textos.isEmpty())
            return std::nullopt;
        return textos.dequeue();
    }
    QVector<LinhaLote> oferecidos;
    QQueue<QString> textos;
    QStringList titulos;
};

class PontoControleCurralTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The previous value is kept so TearDown can put it back and later tests see the
        // environment unchanged.
        configuracaoAnterior_ = qgetenv("VELTA_CONFIG_DIR");
        qputenv("VELTA_CONFIG_DIR", pasta_.path().toUtf8());
    }
    void TearDown() override {
        // The logic is closed first, then the variable is restored, then the base class tears
        // down, which is the reverse of SetUp.
        logica_.fecha();
        qputenv("VELTA_CONFIG_DIR", configuracaoAnterior_);
        TesteComBanco::TearDown();
    }

    // F3 is the key that makes the logic offer lots to perguntas_, which picks kLote. Without it
    // no lot is selected (see SemLoteNadaGravado).
    void abreNoLote() {
        logica_.abre();
        logica_.teclaFuncao(CodigoCampo::F3);
    }

    // Returns the given column expression, which may use alias r, for the newest corral row of a
    // tag. It returns an empty QString when the tag has no row.
    QString linha(const QString& colunas, const QString& brinco) const {
        return banco->valorComoAdministrador(
            QStringLiteral("SELECT %1 FROM velta_pec.registro_curral r WHERE numero_brinco = '%2' "
                           "ORDER BY id_registro_curral DESC LIMIT 1")
                .arg(colunas, brinco));
    }
    // Joins the tag's anomaly history as "result:motive" pairs, sorted by motive. For example,
    // race and sex give "NC:R#D.I.A.,NC:S#D.I.A.". With no history, coalesce yields ''.
    QString historico(const QString& brinco) const {
        return banco->valorComoAdministrador(
            QStringLiteral("SELECT coalesce(string_agg(h.resultado_classificacao || ':' || h.motivo_desclassificacao, ',' "
                           "ORDER BY h.motivo_desclassificacao), '') FROM velta_pec.historico_anomalia_curral h "
                           "JOIN velta_pec.registro_curral r USING (id_registro_curral) WHERE r.numero_brinco = '%1'")
                .arg(brinco));
    }
    QString mensagem() const { return logica_.estado().mensagem.mensagem; }

    QTemporaryDir pasta_;
    QByteArray configuracaoAnterior_;
    DialogosRoteirizados dialogos_;
    DialogosCurralRoteirizados perguntas_;
    // Binds to perguntas_, which is declared earlier and so already constructed.
    const QVector<LinhaLote>& lotesOferecidos_ = perguntas_.oferecidos;
    // Declared after perguntas_ so the dialogs it is built on exist before it and outlive it.
    PontoControleCurral logica_{perguntas_};
};

TEST_F(PontoControleCurralTeste, LotesDeAmanhaNaDataDeHoje) {
    abreNoLote();
    // The reading date stays today even though only tomorrow's lots are offered. Lot 7701 is
    // today's lot and must not be offered.
    EXPECT_EQ(logica_.estado().dataLeitura, DataHoraServidor().date());
    ASSERT_FALSE(lotesOferecidos_.isEmpty());
    for (const LinhaLote& l : lotesOferecidos_)
        EXPECT_NE(l.idLoteAbate.toInt(), 7701) << "lote de hoje oferecido ao curral";
    // Counts read against the lot's 12 heads: nothing read yet.
    EXPECT_EQ(logica_.estado().quantidade, QStringLiteral("0 - 12"));
    EXPECT_EQ(logica_.estado().procedencia, QStringLiteral("UE"));
    EXPECT_EQ(logica_.estado().seqLeitura, QStringLiteral("1"));
    EXPECT_EQ(mensagem(), QStringLiteral("Aguardando Leitura do BRINCO!"));
}

// One corral finding: the demo animal read, the commands played after its tag, and the expected
// result, history and saved fields.
struct Achado {
    const char* caso;
    int animal;
    QStringList leituras;  // after the tag: reader commands
    const char* resultado;
    const char* historico;
    const char* gravado;   // sexo|codigo da faixa|raca
};

class AchadoCurralTeste : public PontoControleCurralTeste, public ::testing::WithParamInterface<Achado> {};

// Reads the tag, plays the case's commands, then sends "900000", which the test expects to confirm
// the record.
TEST_P(AchadoCurralTeste, RegistroEHistorico) {
    const Achado& a = GetParam();
    abreNoLote();
    logica_.pacoteLeitor(dia(a.animal));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK"));
    EXPECT_EQ(logica_.estado().campoAtivo, CampoCurral::Sexo);
    for (const QString& l : a.leituras)
        logica_.pacoteLeitor(l);
    logica_.pacoteLeitor(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    // The joined warnings are printed so a failing case shows which warning appeared.
    EXPECT_TRUE(dialogos_.avisos.isEmpty()) << dialogos_.avisos.join(QLatin1Char('|')).toStdString();
    // Checks the result, sequence 1, a reading date of today and a user set on the saved row.
    EXPECT_EQ(linha(QStringLiteral("resultado_classificacao || '|' || sequencia || '|' || "
                                   "(CAST(data_leitura AS date) = current_date) || '|' || (usuario_leitura IS NOT NULL)"),
                    dia(a.animal)),
              QString::fromUtf8(a.resultado) + QStringLiteral("|1|true|true"));
    EXPECT_EQ(linha(QStringLiteral("r.sexo || '|' || (SELECT codigo_idade FROM velta_pec.idade i "
                                   "WHERE i.id_idade = r.id_idade) || '|' || r.id_raca"),
                    dia(a.animal)),
              QString::fromUtf8(a.gravado));
    EXPECT_EQ(historico(dia(a.animal)), QString::fromUtf8(a.historico));
    // After one confirmation the counter becomes "1 - 12" and the next reading sequence is 2.
    EXPECT_EQ(logica_.estado().quantidade, QStringLiteral("1 - 12"));
    EXPECT_EQ(logica_.estado().seqLeitura, QStringLiteral("2"));
}

// Animal 1 matches its DIA (male, band 2, breed 1) and is OK. S2 makes animal 2 female, and I3
// moves animal 3 to band 3. For animal 5, R2 changes the breed and F5 turns the male to F, giving
// two history entries.
INSTANTIATE_TEST_SUITE_P(
    Curral, AchadoCurralTeste,
    ::testing::Values(Achado{"igual_ao_dia", 1, {}, "OK", "", "M|2|1"},
                      Achado{"sexo", 2, {QStringLiteral("S2")}, "NC", "NC:S#D.I.A.", "F|2|1"},
                      Achado{"idade", 3, {QStringLiteral("I3")}, "NC", "NC:I#D.I.A.", "M|3|1"},
                      Achado{"raca_e_sexo_pela_tecla", 5, {QStringLiteral("R2"), QStringLiteral("F5")}, "NC",
                             "NC:R#D.I.A.,NC:S#D.I.A.", "F|2|2"}),
    [](const ::testing::TestParamInfo<Achado>& i) { return std::string(i.param.caso); });

// An unknown tag can still be confirmed with F12. It is saved as NC with no id_dia and history
// "NC:B#D.I.A.".
TEST_F(PontoControleCurralTeste, BrincoSemDiaEDiaRepetido) {
    abreNoLote();
    logica_.pacoteLeitor(QStringLiteral("999999999999999"));
    EXPECT_EQ(mensagem(), QStringLiteral("D.I.A. Não Localizado!"));
    logica_.teclaFuncao(CodigoCampo::F12);
    EXPECT_EQ(linha(QStringLiteral("resultado_classificacao || '|' || (id_dia IS NULL)"),
                    QStringLiteral("999999999999999")),
              QStringLiteral("NC|true"));
    EXPECT_EQ(historico(QStringLiteral("999999999999999")), QStringLiteral("NC:B#D.I.A."));

    // Animal 4 is confirmed once. A second read of it is refused and leaves no tag to confirm, so
    // F12 asks for the tag and only one row exists.
    logica_.pacoteLeitor(dia(4));
    logica_.teclaFuncao(CodigoCampo::F12);
    logica_.pacoteLeitor(dia(4));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
    logica_.teclaFuncao(CodigoCampo::F12);
    EXPECT_EQ(mensagem(), QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"));
    EXPECT_EQ(banco->valorComoAdministrador(QStringLiteral(
                  "SELECT count(*) FROM velta_pec.registro_curral WHERE id_dia = 7703004")),
              QStringLiteral("1"));
}

TEST_F(PontoControleCurralTeste, CodigoDeBarrasManualComoOLeitor) {
    abreNoLote();
    // Queued answers in order: a blank, animal 6's tag, the sex command in lower case. The fourth
    // call finds the queue empty and is cancelled.
    perguntas_.textos << QString() << dia(6) << QStringLiteral("s2");
    logica_.codigoBarrasManual();  // a blank answer reads nothing
    // Only one title is logged after the first call, so a blank answer does not open a second box.
    EXPECT_EQ(perguntas_.titulos, QStringList{QStringLiteral("Código de Barras - MANUAL")});
    EXPECT_EQ(logica_.estado().brinco, QString());
    logica_.codigoBarrasManual();
    EXPECT_EQ(logica_.estado().brinco, dia(6));
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK"));
    logica_.codigoBarrasManual();  // the reader's sex command, typed in lower case
    EXPECT_EQ(logica_.estado().sexo, QStringLiteral("F"));
    logica_.codigoBarrasManual();  // cancelled
    logica_.teclaFuncao(CodigoCampo::F12);
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    // Animal 6 is a male in the demo, so the typed F makes the record NC.
    EXPECT_EQ(linha(QStringLiteral("sexo || '|' || resultado_classificacao"), dia(6)), QStringLiteral("F|NC"));
}

TEST_F(PontoControleCurralTeste, DataDeLeituraPeloCtrlShiftD) {
    abreNoLote();
    const QDate hoje = DataHoraServidor().date();
    ASSERT_FALSE(logica_.estado().seqLote.isEmpty());
    // Yesterday's date, in the dd/MM/yyyy form the box expects.
    perguntas_.textos << hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    logica_.alteraDataAbate();
    EXPECT_EQ(perguntas_.titulos, QStringList{QStringLiteral("Alteração Data Abate")});
    EXPECT_EQ(logica_.estado().dataLeitura, hoje.addDays(-1));
    // Another date lists other lots: the one chosen is let go.
    EXPECT_EQ(logica_.estado().seqLote, QString());
    // With the lot released, a tag read is refused until a lot is chosen again.
    logica_.pacoteLeitor(dia(1));
    EXPECT_EQ(mensagem(), QStringLiteral("Selecione o Lote para informar o Brinco!"));
    // A text that is no date gives the server's date; a cancelled box changes nothing.
    perguntas_.textos << QStringLiteral("32/13/2026");
    logica_.alteraDataAbate();
    EXPECT_EQ(logica_.estado().dataLeitura, hoje);
    logica_.alteraDataAbate();
    EXPECT_EQ(logica_.estado().dataLeitura, hoje);
}

// Only abre, without F3, so no lot is chosen and neither a read nor F12 saves anything.
TEST_F(PontoControleCurralTeste, SemLoteNadaGravado) {
    logica_.abre();
    logica_.pacoteLeitor(dia(1));
    EXPECT_EQ(mensagem(), QStringLiteral("Selecione o Lote para informar o Brinco!"));
    logica_.teclaFuncao(CodigoCampo::F12);
    EXPECT_EQ(mensagem(), QStringLiteral("Selecione o LOTE para poder CONFIRMAR!"));
    EXPECT_EQ(linha(QStringLiteral("id_registro_curral"), dia(1)), QString());
}

TEST_F(PontoControleCurralTeste, LeitorSerialComConfiguracaoDoUsuario) {
    // A pseudo-terminal pair; the logic opens its reader end as the screen's serial reader.
    ParPty pty(pasta_.path());
    ConfiguracaoPortaSerial c;
    c.porta = pty.leitor();
    // The port settings for the "ponto_controle_curral" screen are saved before abre so that
    // opening the logic picks them up.
    ASSERT_TRUE(gravaConfiguracaoPorta(arquivoLeitorDaTela(QStringLiteral("ponto_controle_curral")), c));
    abreNoLote();
    ASSERT_NE(logica_.leitor(), nullptr);
    ASSERT_TRUE(logica_.leitor()->aberta());
    // Tag, sex command and confirmation, each ended by a carriage return, as the reader sends
    // them.
    pty.envia(dia(7).toLatin1() + "\rS2\r900000\r");
    QElapsedTimer relogio;
    relogio.start();
    // Serial data arrives through the event loop, so events are pumped in 50 ms slices until the
    // row appears or 5 s pass.
    while (linha(QStringLiteral("id_registro_curral"), dia(7)).isEmpty() && relogio.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(linha(QStringLiteral("sexo || resultado_classificacao"), dia(7)), QStringLiteral("FNC"));
}

// The first line checkpoint, reading the animal on its slaughter day, proposes the corral's sex.
class PerguntasSemEtiqueta : public PerguntasEtiquetasPonto1 {
public:
    // Chooses neither label and declines both port choices, so the first checkpoint prints
    // nothing.
    void selecionaEtiquetas(bool& identificacao, bool& couro) override { identificacao = couro = false; }
    bool escolhePorta(QString&) override { return false; }
    bool escolhePortas(QString&, QString&) override { return false; }
    void abreImpressaoGRF() override {}
};

class DialogosPrimeiroPonto : public DialogosPonto1 {
public:
    // Picks lot kLote from the offered lots, as the corral dialog does.
    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>& lotes) override {
        for (const LinhaLote& l : lotes)
            if (l.idLoteAbate.toInt() == kLote)
                return l;
        return std::nullopt;
    }
    // Answers text boxes from the queue; an empty queue cancels.
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        if (textos.isEmpty())
            return std::nullopt;
        return textos.dequeue();
    }
    PerguntasEtiquetasPonto1& perguntasEtiquetas() override { return perguntas; }

    QQueue<QString> textos;
    PerguntasSemEtiqueta perguntas;
};

// Animal 6 is saved as F in the corral, and then the corral logic is closed before the first
// checkpoint opens.
TEST_F(PontoControleCurralTeste, PrimeiroPontoPropoeOSexoDoCurral) {
    abreNoLote();
    logica_.pacoteLeitor(dia(6));
    logica_.pacoteLeitor(QStringLiteral("S2"));
    logica_.pacoteLeitor(QStringLiteral("900000"));
    ASSERT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    logica_.fecha();

    AmbienteDispositivos ambiente;
    ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("PONTO1-CURRAL"));
    DialogosPrimeiroPonto dialogos;
    PontoControleRastreabilidade1 ponto1(dialogos);
    ponto1.abre();
    // The first checkpoint is moved to the corral's slaughter date so that F3 can offer lot kLote
    // there.
    dialogos.textos.enqueue(logica_.dataAbateDosLotes().toString(QStringLiteral("dd/MM/yyyy")));
    ponto1.alteraDataAbate();
    ponto1.teclaFuncao(CodigoCampo::F3);
    ponto1.pacoteLeitor1(dia(6));
    // The sex comes from the corral record (F), not from the DIA.
    EXPECT_EQ(ponto1.estado().sexo, QStringLiteral("F"));  // the DIA says "M"
    ponto1.fecha();
}
}  // namespace
