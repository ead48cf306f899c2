/*
 * Tests for the second traceability checkpoint, which binds a badge or printed label to each
 * slaughter record of the day still without one, walking the records by sequence. The fixture
 * loads the first checkpoint's day plus a chronology setup, builds the checkpoint logic over
 * scripted dialogs, and checks results by querying the database directly as administrator. Every
 * test first calls abre(), or presses Ctrl+Shift+D, with the day's date queued, because changing
 * the date consumes one queued text answer. The window tests drive the same logic through key
 * clicks sent to whichever widget holds focus.
 */
#include "checkpoints/janela_cronologia.h"
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "checkpoints/ponto_controle_rastreabilidade2.h"
#include "checkpoints/tf_ponto_controle_rastreabilidade2.h"
#include "devices/codigos_campo.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "tests/checkpoints/fixture_ponto1.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <algorithm>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QElapsedTimer>
#include <QQueue>
#include <gtest/gtest.h>

namespace {
// The same day in two forms: kDia feeds the day's SQL, and kDiaTexto is the typed answer queued
// whenever the date prompt is expected.
const QDate kDia(2030, 3, 1);
const QString kDiaTexto = QStringLiteral("01/03/2030");
// Short aliases for the field codes, used both as function keys passed to teclaFuncao and as the
// value atalho() reports.
constexpr int kF4 = CodigoCampo::F4;
constexpr int kF5 = CodigoCampo::F5;
constexpr int kF6 = CodigoCampo::F6;
constexpr int kF12 = CodigoCampo::F12;

// Answers the label questions without a person: only the single-port choice succeeds, returning
// whatever porta holds, which stays empty unless a test sets it first.
class PerguntasPorta : public PerguntasEtiquetasPonto1 {
public:
    void selecionaEtiquetas(bool&, bool&) override {}
    bool escolhePorta(QString& p) override {
        p = porta;
        return true;
    }
    bool escolhePortas(QString&, QString&) override { return false; }
    void abreImpressaoGRF() override {}
    QString porta;
};

// Scripted checkpoint dialogs: lot choice always declines, and each text prompt takes the next
// queued answer in order, or nullopt once the queue is empty.
class DialogosPonto2Roteirizados : public DialogosPonto1 {
public:
    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>&) override { return std::nullopt; }
    // Both arguments are ignored, so tests must enqueue exactly one answer per prompt they expect,
    // in the order the prompts come.
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        if (textos.isEmpty())
            return std::nullopt;
        return textos.dequeue();
    }
    // Returns the member by reference so a test setting perguntas.porta changes what the logic
    // itself is asked.
    PerguntasEtiquetasPonto1& perguntasEtiquetas() override { return perguntas; }
    QQueue<QString> textos;
    PerguntasPorta perguntas;
};

// The first checkpoint's test day, with three records of lot 9901 left without badge
// (sequences 3, 1 and 2 inserted out of order) and one of another date. Record 9812 had its sex
// disqualified at the first checkpoint. The destination TST asks for a chronology window of 24 to
// 30 months (motive "CRONO", which disqualifies there), evaluated at this checkpoint with a
// tolerance of 2 months.
class Ponto2Teste : public TesteComBanco {
public:
    void SetUp() override {
        // The base setup runs first, then the day's script, then this scenario; the UPDATEs below
        // only change rows that already exist by then.
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(sqlDiaPonto1(kDia));
        // Records 9813, 9811, 9812 are inserted in sequence order 3, 1, 2 so a walk following
        // insertion order would fail; 9819 sits on the previous date. Age bands 9921 to 9924 end
        // at 21, 22, 32 and 33 months, the edges of the window 24 to 30 widened by tolerance 2 to
        // 22 to 32. ON CONFLICT keeps the CRONO motive active even if it already exists.
        banco->executaComoAdministrador(QStringLiteral(R"SQL(
INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, ativo)
    VALUES ('CRONO', 'CR', 'Cronologia', 1) ON CONFLICT (codigo) DO UPDATE SET ativo = 1;
INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)
    VALUES (9901, 'CRONO', 1);
UPDATE velta_pec.destino_abate SET exigencia_cronologia = 1, mes_minimo_cronologia = 24,
       mes_maximo_cronologia = 30, motivo_desclass_cronologia = 'CRONO' WHERE id_destino_abate = 9901;
INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim) VALUES
    (9921, 71, 'Até 21', 21, 21), (9922, 72, 'Até 22', 22, 22),
    (9923, 73, 'Até 32', 32, 32), (9924, 74, 'Até 33', 33, 33);
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
                                      sequencia_abate, numero_brinco, id_dia, sexo, id_idade)
VALUES (9813, '2030-03-01', 1, 9901, 3, '105500000000003', 9903, 'M', 9903),
       (9811, '2030-03-01', 1, 9901, 1, '105500000000001', 9901, 'M', 9902),
       (9812, '2030-03-01', 1, 9901, 2, '105500000000002', 9902, 'F', 9903),
       (9819, '2030-02-28', 1, 9901, 1, '105500000000009', NULL, 'M', 9902);
INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao,
                                          motivo_desclassificacao, ponto_controle)
VALUES (9812, 'NE', 'S#D.I.A.', 'CAL');
UPDATE velta_pec.parametros SET ponto_leitura_cracha_rastreab = 2, ponto_desclass_cronologia = 'CRO',
       tolerancia_mes = 2 WHERE codigo_empresa = 1;
)SQL"));
        // The serial-reader test keys its reader row by this same station name.
        ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("PONTO2-TESTE"));
    }

    // Both helpers bypass the checkpoint logic, so they see or change exactly what is stored.
    void admin(const QString& sql) { banco->executaComoAdministrador(sql); }
    QString valor(const QString& sql) { return banco->valorComoAdministrador(sql); }

    // Shows the screen and moves it to the test day.
    void abre() {
        logica.abre();
        // Queued before alteraDataAbate because that call asks for the date through pedeTexto; an
        // empty queue would answer nullopt.
        dialogos.textos.enqueue(kDiaTexto);
        logica.alteraDataAbate();
    }
    QString mensagem() const { return logica.estado().mensagens.mensagem; }
    // NULL becomes "-", so "-" means the record has no badge.
    QString cracha(int id) {
        return valor(QStringLiteral("SELECT coalesce(cracha, '-') FROM velta_pec.registro_abate "
                                    "WHERE id_registro_abate = %1").arg(id));
    }
    // Joins motive/point pairs sorted by motive, or "-" with no rows; for example 9812 with both
    // entries gives "CRONO/CRO,S#D.I.A./CAL" since C sorts before S.
    QString historico(int id) {
        return valor(QStringLiteral("SELECT coalesce(string_agg(motivo_desclassificacao || '/' || "
                                    "ponto_controle, ',' ORDER BY motivo_desclassificacao), '-') "
                                    "FROM velta_pec.historico_anomalia WHERE id_registro_abate = %1")
                         .arg(id));
    }

    // logica is declared after dialogos, so the dialogs it holds by reference are built before it
    // and destroyed after it.
    AmbienteDispositivos ambiente;
    // Collects the warnings shown during a test, checked by the label failure test.
    DialogosRoteirizados avisos;
    DialogosPonto2Roteirizados dialogos;
    PontoControleRastreabilidade2 logica{dialogos};
};

TEST_F(Ponto2Teste, CrachaLigadoAMenorSequenciaSemCrachaEOProximoCarregado) {
    abre();
    // Sequence 1 comes first despite being inserted second; "3 - 3" shows three records still
    // without badge out of three on the day, the other date's 9819 not counted.
    ASSERT_TRUE(logica.achouProxSequencia());
    EXPECT_EQ(logica.registro().sequenciaAbate.toInt(), 1);
    EXPECT_EQ(logica.estado().quantidade, QStringLiteral("3 - 3"));
    logica.codigoLido(QStringLiteral("0501"));
    EXPECT_TRUE(logica.leuCracha());
    // F12 confirms; the badge lands on 9811, the last updated point becomes the parameter's "CRO",
    // and the first count drops to 2.
    logica.teclaFuncao(kF12);
    EXPECT_EQ(cracha(9811), QStringLiteral("0501"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_ponto_atualizado FROM velta_pec.registro_abate "
                                   "WHERE id_registro_abate = 9811")),
              QStringLiteral("CRO"));
    EXPECT_EQ(logica.registro().sequenciaAbate.toInt(), 2);
    EXPECT_EQ(logica.estado().quantidade, QStringLiteral("2 - 3"));
    EXPECT_EQ(cracha(9819), QStringLiteral("-"));  // the other date's record is not touched
}

TEST_F(Ponto2Teste, CrachaRepetidoNaDataRecusadoEmOutraDataAceito) {
    // 9813 shares the test day, 9819 does not, so only 0777 counts as repeated.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET cracha = '0777' WHERE id_registro_abate = 9813;"
                         "UPDATE velta_pec.registro_abate SET cracha = '0888' WHERE id_registro_abate = 9819"));
    abre();
    logica.codigoLido(QStringLiteral("0777"));
    EXPECT_FALSE(logica.leuCracha());
    EXPECT_EQ(mensagem(), QStringLiteral("Crachá já lido nesta data de abate (01/03/2030) !"));
    // After a refused read there is nothing to confirm, so F12 writes nothing and asks for the
    // badge.
    logica.teclaFuncao(kF12);
    EXPECT_EQ(mensagem(), QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!"));
    EXPECT_EQ(cracha(9811), QStringLiteral("-"));
    logica.codigoLido(QStringLiteral("0888"));
    EXPECT_TRUE(logica.leuCracha());
    logica.teclaFuncao(kF12);
    EXPECT_EQ(cracha(9811), QStringLiteral("0888"));
}

TEST_F(Ponto2Teste, SexoEIdadeAntesDoCrachaLevamAoCracha) {
    abre();
    // Both sex (F5) and age (F6) are refused before a badge and send the shortcut back to F4.
    for (int tecla : {kF5, kF6}) {
        logica.teclaFuncao(tecla);
        EXPECT_EQ(mensagem(), QStringLiteral("É necessário LER O CRACHÁ antes !"));
        EXPECT_EQ(logica.atalho(), kF4);
    }
}

TEST_F(Ponto2Teste, SexoClassificadoNoPrimeiroPontoNaoMuda) {
    // With 9811 already badged the walk starts at 9812, whose sex was disqualified at the first
    // checkpoint (point CAL).
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET cracha = '0001' WHERE id_registro_abate = 9811"));
    abre();
    ASSERT_EQ(logica.registro().sequenciaAbate.toInt(), 2);
    logica.codigoLido(QStringLiteral("0502"));
    logica.teclaFuncao(kF5);
    EXPECT_EQ(mensagem(), QStringLiteral("SEXO CLASSIFICADO NO 1º PONTO!\rNão é permitido alterar aqui!"));
    // A sex code read afterwards must also leave the record's F untouched, not only the F5 key.
    logica.codigoLido(QStringLiteral("S1"));
    EXPECT_EQ(logica.registro().sexo.toString(), QStringLiteral("F"));
}

TEST_F(Ponto2Teste, SexoEIdadeCorrigidosPeloLeitor) {
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    logica.codigoLido(QStringLiteral("S2"));
    logica.codigoLido(QStringLiteral("I93"));
    // No F12 here: the test expects the record saved once this code is read, with S2 stored as F
    // and I93 as band 9903.
    logica.codigoLido(QStringLiteral("900000"));
    EXPECT_EQ(valor(QStringLiteral("SELECT sexo || '/' || id_idade FROM velta_pec.registro_abate "
                                   "WHERE id_registro_abate = 9811")),
              QStringLiteral("F/9903"));
}

// The chronology window 24–30 widened by the tolerance of 2: bands ending at 22 and 32 are in,
// 21 and 33 out. The band is the one the record came with (nothing typed here).
struct CasoCronologia {
    int idIdade;
    bool desclassifica;
};
// Reuses the whole checkpoint fixture, so each parameter runs on a fresh copy of the scenario.
class Ponto2CronologiaTeste : public Ponto2Teste, public ::testing::WithParamInterface<CasoCronologia> {};

TEST_P(Ponto2CronologiaTeste, JanelaComTolerancia) {
    // Only the band of the first record changes, so the walk still loads 9811 first.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET id_idade = %1 WHERE id_registro_abate = 9811")
              .arg(GetParam().idIdade));
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    logica.teclaFuncao(kF12);
    // The badge is written whether or not the record is disqualified; only the history differs.
    EXPECT_EQ(cracha(9811), QStringLiteral("0501"));
    EXPECT_EQ(historico(9811), GetParam().desclassifica ? QStringLiteral("CRONO/CRO") : QStringLiteral("-"));
}
// Bands end at 21, 22, 32, 33 against the widened window 22 to 32: 21 < 22 and 33 > 32 disqualify,
// both edges are inside. Test names become e.g. "faixa9921".
INSTANTIATE_TEST_SUITE_P(Bordas, Ponto2CronologiaTeste,
                         ::testing::Values(CasoCronologia{9921, true}, CasoCronologia{9922, false},
                                           CasoCronologia{9923, false}, CasoCronologia{9924, true}),
                         [](const auto& caso) { return "faixa" + std::to_string(caso.param.idIdade); });

TEST_F(Ponto2Teste, CronologiaSemDesclassificarNoDestinoNaoGravaHistorico) {
    // With desclassifica set to 0 on the destination's CRONO motive, band 9924 (33 months) is
    // still outside the window, yet no history may be written.
    admin(QStringLiteral("UPDATE velta_pec.destino_abate_motivo SET desclassifica = 0 "
                         " WHERE codigo_motivo = 'CRONO';"
                         "UPDATE velta_pec.registro_abate SET id_idade = 9924 WHERE id_registro_abate = 9811"));
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    logica.teclaFuncao(kF12);
    EXPECT_EQ(cracha(9811), QStringLiteral("0501"));
    EXPECT_EQ(historico(9811), QStringLiteral("-"));
}

TEST_F(Ponto2Teste, IdadeDigitadaDaOsLimitesDaJanela) {
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    logica.teclaFuncao(kF6);
    // Typed code 74 is band 9924 ending at 33 months, past the widened upper limit 32, so the
    // confirmation writes CRONO at point CRO.
    logica.textoDigitado(kF6, QStringLiteral("74"));
    logica.teclaFuncao(kF12);
    EXPECT_EQ(historico(9811), QStringLiteral("CRONO/CRO"));
}

// Arguments are band end, window minimum, maximum and tolerance; with tolerance 0 the limits 24
// and 30 are themselves inside and 23 and 31 are outside.
TEST(JanelaCronologia, BordasSemTolerancia) {
    struct {
        int fim;
        bool fora;
    } casos[] = {{23, true}, {24, false}, {30, false}, {31, true}};
    for (const auto& c : casos)
        EXPECT_EQ(foraDaJanelaCronologia(c.fim, 24, 30, 0), c.fora) << c.fim;
    // A missing band end, or missing limits, never counts as outside.
    EXPECT_FALSE(foraDaJanelaCronologia(QVariant(), 24, 30, 0));
    EXPECT_FALSE(foraDaJanelaCronologia(99, QVariant(), QVariant(), 0));
}

// Another station bound the loaded record meanwhile: this one keeps the other's badge, writes
// nothing and moves to the next record.
TEST_F(Ponto2Teste, DuasEstacoesNuncaLigamOMesmoRegistro) {
    abre();
    ASSERT_EQ(logica.registro().idRegistroAbate.toInt(), 9811);
    logica.codigoLido(QStringLiteral("0501"));
    // Simulates another station binding 9811 between this station's read and its confirmation.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET cracha = '0601' WHERE id_registro_abate = 9811"));
    logica.teclaFuncao(kF12);
    EXPECT_EQ(cracha(9811), QStringLiteral("0601"));
    EXPECT_EQ(mensagem(), QStringLiteral("A sequência 1 já foi identificada em outra estação!"));
    EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), 9812);
    // 0501 must appear on no record, not even moved to the next one.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate WHERE cracha = '0501'")),
              QStringLiteral("0"));
}

TEST_F(Ponto2Teste, SemRegistrosLotesEncerrados) {
    // Every record gets its own id as badge, so no sequence is left on any date.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET cracha = id_registro_abate::text"));
    abre();
    EXPECT_FALSE(logica.achouProxSequencia());
    EXPECT_EQ(mensagem(), QStringLiteral("LOTES ENCERRADOS!"));
    logica.teclaFuncao(kF12);
    EXPECT_EQ(mensagem(), QStringLiteral("As \"SEQUÊNCIAS DE ABATE\" sem crachá ESGOTARAM!"));
}

TEST_F(Ponto2Teste, AnimalSemDiaRecebeSexoEIdadeDoAnterior) {
    // 9812 loses day, sex and age, so it can only take them from the record confirmed before it.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET id_dia = NULL, sexo = NULL, id_idade = NULL "
                         " WHERE id_registro_abate = 9812"));
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    logica.codigoLido(QStringLiteral("S2"));
    logica.codigoLido(QStringLiteral("I74"));
    logica.teclaFuncao(kF12);
    ASSERT_EQ(logica.registro().idRegistroAbate.toInt(), 9812);
    EXPECT_EQ(logica.registro().sexo.toString(), QStringLiteral("F"));
    // 9924 is the band of the typed code 74 carried over from 9811, along with sex F from S2.
    EXPECT_EQ(logica.registro().idade.idFaixa.toInt(), 9924);
    logica.codigoLido(QStringLiteral("0502"));
    logica.teclaFuncao(kF12);
    // Binding 9812 with the carried band of 33 months adds CRONO/CRO beside the first checkpoint's
    // entry, which stays.
    EXPECT_EQ(historico(9812), QStringLiteral("CRONO/CRO,S#D.I.A./CAL"));
}

TEST_F(Ponto2Teste, CrachaPeloLeitorSerial) {
    // A pseudo-terminal pair in the environment's folder; the logic opens the reader side named in
    // the row below.
    ParPty pty(ambiente.pasta());
    // E'\\r' reaches the database as an escape string, so a carriage return ends each read,
    // matching the data sent below.
    admin(QStringLiteral("INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, porta_leitor, "
                         "  tipo_leitor, string_inicio_leitor, string_fim_leitor) "
                         "VALUES ('PONTO2-TESTE', 1, '%1', 'S', NULL, E'\\r')")
              .arg(pty.leitor()));
    abre();
    ASSERT_NE(logica.leitor(), nullptr);
    ASSERT_TRUE(logica.leitor()->aberta());
    // The badge and the confirming code arrive as two reads, with no key pressed.
    pty.envia("0501\r900000\r");
    QElapsedTimer relogio;
    relogio.start();
    // Polls for up to 5000 ms, handing events to Qt in 50 ms slices so the serial reads are
    // delivered between queries.
    while (cracha(9811) == QLatin1String("-") && relogio.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(cracha(9811), QStringLiteral("0501"));
    logica.fecha();
}

// Label mode: the label is printed inside the transaction and the record takes its slaughter
// sequence as badge, so that it is bound once and the walk moves on.
class Ponto2EtiquetaTeste : public Ponto2Teste {
public:
    // Switches the company to label identification with layout 9820, whose query returns the
    // record's sequence and the badge passed as :CRACHA, and whose ZPL template prints them as
    // sequence/badge.
    void SetUp() override {
        Ponto2Teste::SetUp();
        admin(QStringLiteral(
            "INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta) "
            "VALUES (9820, 'Identificação', 1, 1, 'SELECT r.sequencia_abate AS sequencia, "
            "  CAST(:CRACHA AS varchar) AS cracha FROM velta_pec.registro_abate r "
            "  WHERE r.id_registro_abate = :ID_REGISTRO_ABATE', '^XA^FD<<sequencia>>/<<cracha>>^FS^XZ');"
            "UPDATE velta_pec.parametros SET metodo_identifica_animal_abate = 'E', "
            "  id_layout_etq_identifica_abate = 9820 WHERE codigo_empresa = 1"));
    }
    // The port is set before logica.impressora() because that call asks for it through
    // escolhePorta.
    void abreComImpressora() {
        abre();
        dialogos.perguntas.porta = impressora.porta();
        logica.impressora();
    }
    ImpressoraRede impressora;
};

TEST_F(Ponto2EtiquetaTeste, EtiquetaLigaORegistroUmaVez) {
    abreComImpressora();
    EXPECT_EQ(logica.estado().rotuloCracha, QStringLiteral("Etiqueta"));
    EXPECT_EQ(mensagem(), QString());
    logica.teclaFuncao(kF12);
    // Sequence 1 becomes badge "0001", and the label printed for it carries field "1/0001".
    EXPECT_EQ(cracha(9811), QStringLiteral("0001"));
    const QList<QByteArray> trabalhos = impressora.trabalhos(1);
    ASSERT_EQ(trabalhos.size(), 1);
    EXPECT_TRUE(trabalhos[0].contains("^FD1/0001^FS")) << trabalhos[0].toStdString();
    EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), 9812);
    // The second confirmation binds sequence 2 as "0002" and moves on to 9813.
    logica.teclaFuncao(kF12);
    EXPECT_EQ(cracha(9812), QStringLiteral("0002"));
    EXPECT_EQ(impressora.trabalhos(2).size(), 2);
    EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), 9813);
}

TEST_F(Ponto2EtiquetaTeste, FalhaDaEtiquetaDesfazORegistro) {
    // An inactive layout makes printing fail, which must undo the badge write in the same
    // transaction.
    admin(QStringLiteral("UPDATE velta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 9820"));
    abreComImpressora();
    logica.teclaFuncao(kF12);
    EXPECT_EQ(cracha(9811), QStringLiteral("-"));
    ASSERT_EQ(avisos.avisosGrandes.size(), 1);
    EXPECT_TRUE(avisos.avisosGrandes[0].contains(QStringLiteral("\"Inativo\"")));
    ASSERT_EQ(avisos.avisos.size(), 1);
    EXPECT_TRUE(avisos.avisos[0].startsWith(QStringLiteral("Problemas ao salvar dados.\r")));
    // The walk stays on 9811 so the same record can be retried, and no bytes reached the printer.
    EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), 9811);
    EXPECT_TRUE(impressora.nadaRecebido());
}
// The window over the checkpoint's logic: keys, focus and wiring.
class JanelaPonto2Teste : public Ponto2Teste {
protected:
    // Showing, activating and processing events gives the window real focus, so key clicks sent to
    // the focus widget land as a user's would.
    void mostra(TF_PontoControleRastreabilidade2& janela) {
        janela.show();
        QApplication::setActiveWindow(&janela);
        QApplication::processEvents();
    }
    static QWidget* foco() { return QApplication::focusWidget(); }
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(foco(), k, m); }
    // Matches whole label texts across all child labels, so "Crachá" and "Etiqueta" are told apart
    // exactly.
    static bool temRotulo(QWidget& janela, const QString& texto) {
        const auto rotulos = janela.findChildren<QLabel*>();
        return std::any_of(rotulos.cbegin(), rotulos.cend(), [&](const QLabel* l) { return l->text() == texto; });
    }
};

TEST_F(JanelaPonto2Teste, CrachaSexoEIdadePeloTecladoEConfirmaComF12) {
    TF_PontoControleRastreabilidade2 janela(logica);
    mostra(janela);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Ponto de Controle da Rastreabilidade #2"));
    EXPECT_EQ(janela.atalhoDoCampo(kF4)->text(), QStringLiteral("F4"));
    EXPECT_TRUE(temRotulo(janela, QStringLiteral("Crachá")));
    dialogos.textos.enqueue(kDiaTexto);
    // Ctrl+Shift+D changes the date, taking the queued date text.
    tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(janela.edtDataAbate->text(), kDiaTexto);
    EXPECT_EQ(janela.lblSeqAbate->text(), QStringLiteral("1"));
    EXPECT_EQ(janela.lblNumeroLote->text(), QStringLiteral("9901"));
    EXPECT_EQ(janela.lblQuantidade->text(), QStringLiteral("3 - 3"));
    EXPECT_EQ(janela.lblProcedencia->text(), QStringLiteral("TST"));
    // Confirmation stays disabled until a badge is read.
    EXPECT_FALSE(janela.btnConfirma->isEnabled());

    tecla(Qt::Key_F4);
    ASSERT_EQ(foco(), janela.edtCracha);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Aguardando Leitura do CRACHÁ!"));
    janela.edtCracha->selectAll();
    QTest::keyClicks(janela.edtCracha, QStringLiteral("0501"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(logica.leuCracha());
    EXPECT_TRUE(janela.btnConfirma->isEnabled());

    // F5 toggles the sex, here from M to F.
    tecla(Qt::Key_F5);  // the sex turns from the record's "M"
    ASSERT_EQ(foco(), janela.edtSexo);
    EXPECT_EQ(janela.edtSexo->text(), QStringLiteral("F"));
    tecla(Qt::Key_F6);
    ASSERT_EQ(foco(), janela.edtIdade);
    janela.edtIdade->selectAll();
    // The age box drops the letter, keeping only 93, the code stored as band 9903.
    QTest::keyClicks(janela.edtIdade, QStringLiteral("a93"));  // letters never reach the band
    EXPECT_EQ(janela.edtIdade->text(), QStringLiteral("93"));
    tecla(Qt::Key_F12);
    EXPECT_EQ(valor(QStringLiteral("SELECT cracha || '/' || sexo || '/' || id_idade FROM velta_pec.registro_abate "
                                   "WHERE id_registro_abate = 9811")),
              QStringLiteral("0501/F/9903"));
    // The next record without badge is on screen.
    EXPECT_EQ(janela.lblSeqAbate->text(), QStringLiteral("2"));
    EXPECT_EQ(janela.lblQuantidade->text(), QStringLiteral("2 - 3"));
    // The badge box of the next record is reset to "?".
    EXPECT_EQ(janela.edtCracha->text(), QStringLiteral("?"));
}

TEST_F(JanelaPonto2Teste, CodigoManualEBotoesDaBarra) {
    // 9813 already holds 0777 on the test day, so typing it must be refused.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET cracha = '0777' WHERE id_registro_abate = 9813"));
    TF_PontoControleRastreabilidade2 janela(logica);
    mostra(janela);
    dialogos.textos.enqueue(kDiaTexto);
    tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    tecla(Qt::Key_F4);
    // Ctrl+Shift+B reads what is typed in the box as the reader would.
    dialogos.textos.enqueue(QStringLiteral("0777"));
    // Ctrl+Shift+B asks for text through pedeTexto and reads the answer as the reader would, so
    // each press takes one queued entry.
    tecla(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Crachá já lido nesta data de abate (01/03/2030) !"));
    EXPECT_FALSE(logica.leuCracha());
    dialogos.textos.enqueue(QStringLiteral("0778"));
    tecla(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(logica.leuCracha());
    // "Impressora" asks for the label printer's port.
    dialogos.perguntas.porta = QStringLiteral("127.0.0.1:9");
    janela.B_Impressora->click();
    // The port answered by escolhePorta is stored unchecked, as typed.
    EXPECT_EQ(logica.portaImpressora(), QStringLiteral("127.0.0.1:9"));
    // The confirmation button confirms as F12 does.
    janela.btnConfirma->click();
    EXPECT_EQ(cracha(9811), QStringLiteral("0778"));
}

TEST_F(JanelaPonto2Teste, ModoEtiquetaSemAtalhoNoPainelDaEtiqueta) {
    // Label mode needs no layout here, since only labels, messages and the button are checked, not
    // printing.
    admin(QStringLiteral("UPDATE velta_pec.parametros SET metodo_identifica_animal_abate = 'E' WHERE codigo_empresa = 1"));
    TF_PontoControleRastreabilidade2 janela(logica);
    mostra(janela);
    EXPECT_TRUE(temRotulo(janela, QStringLiteral("Etiqueta")));
    EXPECT_FALSE(temRotulo(janela, QStringLiteral("Crachá")));
    // The label is printed, not read: its panel shows no key, while F4 still retries the walk.
    EXPECT_EQ(janela.atalhoDoCampo(kF4)->text(), QString());
    dialogos.textos.enqueue(kDiaTexto);
    tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    tecla(Qt::Key_F4);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("A Etiqueta será impressa ao CONFIRMAR com F12!"));
    EXPECT_EQ(janela.lblSeqAbate->text(), QStringLiteral("1"));
    EXPECT_TRUE(janela.btnConfirma->isEnabled());
}
}  // namespace
