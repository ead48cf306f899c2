/*
 * gtest suite for the chronology classification point, run over the first checkpoint's test day.
 * CronologiaTeste loads sqlDiaPonto1, adds the chronology motives, the 24–30 window on destination
 * 9901, bands 95 and 96, a genus with two male species, two slaughter records and the company's
 * tolerance parameters. Each test opens the logic with abre, drives it through ProcessaCodigoLido,
 * textoDigitado and teclaFuncao, and then checks state or reads back registro_abate and
 * historico_anomalia as administrator. Parameterized suites cover label readings and the F4
 * message for each identification method. Other tests cover the window edges, a cyclic destination
 * chain, genera taken from the purchase order, a serial reader behind a pseudo-terminal, and the
 * window driven by the keyboard.
 */
#include "checkpoints/classificacao_cronologia.h"
#include "checkpoints/cronologia_consultas.h"
#include "checkpoints/leitor_da_tela.h"
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "checkpoints/tf_classificacao_cronologia.h"
#include "devices/codigos_campo.h"
#include "devices/configuracao_porta_serial.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "tests/checkpoints/fixture_ponto1.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Must match QDate(2030, 3, 1) used in SetUp and the records' data_abate, because DialogosData
// answers every date prompt with it.
const QString kDiaTexto = QStringLiteral("01/03/2030");
constexpr int kF6 = CodigoCampo::F6;
constexpr int kF9 = CodigoCampo::F9;
constexpr int kF12 = CodigoCampo::F12;

// Declines every port question (false) and leaves the label flags untouched.
class SemPerguntas : public PerguntasEtiquetasPonto1 {
public:
    void selecionaEtiquetas(bool&, bool&) override {}
    bool escolhePorta(QString&) override { return false; }
    bool escolhePortas(QString&, QString&) override { return false; }
    void abreImpressaoGRF() override {}
};

class DialogosData : public DialogosPonto1 {
public:
    // No lot is ever chosen; both answers are fixed whatever the prompt, so any number of date
    // prompts land on the fixture day.
    std::optional<LinhaLote> escolheLote(const QVector<LinhaLote>&) override { return std::nullopt; }
    std::optional<QString> pedeTexto(const QString&, const QString&) override { return kDiaTexto; }
    PerguntasEtiquetasPonto1& perguntasEtiquetas() override { return perguntas; }
    SemPerguntas perguntas;
};

// The first checkpoint's test day with two carcasses already through the line checkpoints:
// 9831 (sequence 12, badge "0501", DIA of 20 months, band 92) and 9832 (sequence 13, badge
// "0502/13", band 93). The destination TST asks for 24 to 30 months (motive "CRONO"); bands 95
// (ending at 30) and 96 (ending at 31). Genus records 9951 and 9952 for males, of a genus of any
// band; the company slaughters genera not negotiated.
class CronologiaTeste : public TesteComBanco {
public:
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(sqlDiaPonto1(QDate(2030, 3, 1)));
        // ON CONFLICT reactivates CRONO and CRON2 if they already exist instead of failing the
        // insert. Only CRONO is bound to 9901 as disqualifying; CRON2 is used by the cyclic chain
        // test. The two records carry kBoi's and kSemIdade's DIA numbers as brinco.
        // ponto_desclass_cronologia 'CRO' is the point expected in the history pairs and in
        // ultimo_ponto_atualizado. Tolerance 2 with utiliza_tolerancia_descl_idade = 1 is what
        // IdadeComparadaAoDiaComTolerancia relies on.
        banco->executaComoAdministrador(QStringLiteral(R"SQL(
INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, ativo)
    VALUES ('CRONO', 'CR', 'Cronologia', 1), ('CRON2', 'C2', 'Cronologia 2', 1)
    ON CONFLICT (codigo) DO UPDATE SET ativo = 1;
INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)
    VALUES (9901, 'CRONO', 1);
UPDATE velta_pec.destino_abate SET exigencia_cronologia = 1, mes_minimo_cronologia = 24,
       mes_maximo_cronologia = 30, motivo_desclass_cronologia = 'CRONO' WHERE id_destino_abate = 9901;
INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim) VALUES
    (9905, 95, 'Até 30', 30, 30), (9906, 96, 'Até 31', 31, 31);
INSERT INTO velta_pec.genero (id_genero, descricao) VALUES (9951, 'Gênero teste');
INSERT INTO velta_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, id_genero)
    VALUES (9951, 'Boi teste', 'M', 1, 9951), (9952, 'Novilho teste', 'M', 1, 9951);
INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,
        sequencia_abate, cracha, numero_brinco, id_dia, sexo, id_idade, id_especie)
VALUES (9831, '2030-03-01', 1, 9901, 12, '0501', '105500000000001', 9901, 'M', 9902, 9951),
       (9832, '2030-03-01', 1, 9901, 13, '0502/13', '105500000000003', 9903, 'M', 9903, 9951);
UPDATE velta_pec.parametros SET ponto_desclass_cronologia = 'CRO', tolerancia_mes = 2,
       utiliza_tolerancia_descl_idade = 1, modo_desclassificacao_rastreab = 2 WHERE codigo_empresa = 1;
)SQL"));
    }
    void admin(const QString& sql) { banco->executaComoAdministrador(sql); }
    QString valor(const QString& sql) { return banco->valorComoAdministrador(sql); }
    // Every test calls this before reading anything; alteraDataAbate gets kDiaTexto from
    // DialogosData.
    void abre() {
        logica.abre();
        logica.alteraDataAbate();
    }
    // Reads the carcass, types the band and confirms.
    void classifica(const QString& leitura, const QString& faixa) {
        // The band must be typed into F6 before F12 confirms, so the order of these three calls
        // matters.
        logica.ProcessaCodigoLido(leitura);
        logica.textoDigitado(kF6, faixa);
        logica.teclaFuncao(kF12);
    }
    QString historico(int id) {
        // Returns the "motive/point" pairs sorted by motive and joined by commas, e.g.
        // "CRONO/CRO,I#D.I.A./CRO", or "-" when the record has no history rows.
        return valor(QStringLiteral("SELECT coalesce(string_agg(motivo_desclassificacao || '/' || "
                                    "ponto_controle, ',' ORDER BY motivo_desclassificacao), '-') "
                                    "FROM velta_pec.historico_anomalia WHERE id_registro_abate = %1")
                         .arg(id));
    }
    QString mensagem() const { return logica.estado().mensagens.mensagem; }

    DialogosRoteirizados avisos;
    DialogosData dialogos;
    ClassificacaoCronologia logica{dialogos};
};

TEST_F(CronologiaTeste, CrachaCarregaEGravaIdadeGeneroECarimbo) {
    abre();
    logica.ProcessaCodigoLido(QStringLiteral("0502"));  // the badge part of "0502/13"
    ASSERT_TRUE(logica.encontrado());
    EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), 9832);
    EXPECT_EQ(mensagem(), QStringLiteral("Por Favor informe a Idade!"));
    logica.textoDigitado(kF6, QStringLiteral("92"));
    logica.teclaFuncao(kF12);
    // In PostgreSQL, || with a NULL operand yields NULL, so the comparison also requires every
    // column to be filled. Expected parts: 9902 from the typed band 92, 9903 from the line
    // checkpoint, CRO, the upper-case session user, species 9951, and true for data_cronologia.
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT id_idade || '/' || id_idade_ponto1 || '/' || ultimo_ponto_atualizado || '/' || "
                  "usuario_cronologia || '/' || id_especie || '/' || (data_cronologia IS NOT NULL) "
                  "FROM velta_pec.registro_abate WHERE id_registro_abate = 9832")),
              QStringLiteral("9902/9903/CRO/") + Consulta::escalar(QStringLiteral("SELECT upper(session_user)")).toString() +
                  QStringLiteral("/9951/true"));
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join(QLatin1Char('|')).toStdString();
    // A second confirmation with another band keeps the line checkpoint's band.
    classifica(QStringLiteral("0502"), QStringLiteral("93"));
    // id_idade follows the latest confirmation (93 becomes 9903) while id_idade_ponto1 is
    // untouched.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_idade || '/' || id_idade_ponto1 FROM velta_pec.registro_abate "
                                   "WHERE id_registro_abate = 9832")),
              QStringLiteral("9903/9903"));
}

TEST_F(CronologiaTeste, CrachaDesconhecido) {
    abre();
    logica.ProcessaCodigoLido(QStringLiteral("0599"));
    EXPECT_FALSE(logica.encontrado());
    EXPECT_EQ(mensagem(), QStringLiteral("Crachá Não Encontrado!"));
}

struct CasoEtiqueta {
    const char* etiqueta;
    int registro;  // 0: not found
};
// Combines the database fixture with gtest's parameter so each CasoEtiqueta runs on a freshly
// built day.
class CronologiaEtiquetaTeste : public CronologiaTeste, public ::testing::WithParamInterface<CasoEtiqueta> {};

TEST_P(CronologiaEtiquetaTeste, EtiquetaCarregaASequenciaDoDia) {
    // Switches identification from badges to labels. The UPDATE has no WHERE, so every company's
    // parameters change for this test.
    admin(QStringLiteral("UPDATE velta_pec.parametros SET metodo_identifica_animal_abate = 'E'"));
    abre();
    logica.ProcessaCodigoLido(QString::fromUtf8(GetParam().etiqueta));
    EXPECT_EQ(logica.encontrado(), GetParam().registro != 0);
    if (GetParam().registro != 0)
        EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), GetParam().registro);
    else
        EXPECT_EQ(mensagem(), QStringLiteral("Etiqueta não encontrada!"));
}
// The generator names the cases caso0 to caso3 from their index, because the struct carries no
// printable name.
INSTANTIATE_TEST_SUITE_P(Etiquetas, CronologiaEtiquetaTeste,
                         ::testing::Values(CasoEtiqueta{"  1215022029", 9831},  // another day's date
                                           CasoEtiqueta{"001301032030XYZ", 9832},
                                           CasoEtiqueta{"  1232012030", 0},      // day 32
                                           CasoEtiqueta{"0012", 0}),
                         [](const auto& caso) { return "caso" + std::to_string(caso.index); });

struct CasoMensagemF4 {
    const char* metodo;
    const char* leitura;
    const char* mensagem;  // after F4 with the carcass loaded
    // A reading of the same method that finds no record, used to check the message when F4 is
    // pressed without a carcass.
    const char* semRegistro;
};
class CronologiaMensagemF4Teste : public CronologiaTeste, public ::testing::WithParamInterface<CasoMensagemF4> {};

// F4 with a carcass loaded asks for the next badge or label in the text of its method; without
// one it clears the message line.
TEST_P(CronologiaMensagemF4Teste, TextoDoMetodo) {
    const CasoMensagemF4& c = GetParam();
    admin(QStringLiteral("UPDATE velta_pec.parametros SET metodo_identifica_animal_abate = '%1'")
              .arg(QString::fromLatin1(c.metodo)));
    abre();
    logica.ProcessaCodigoLido(QString::fromLatin1(c.leitura));
    ASSERT_TRUE(logica.encontrado());
    logica.teclaFuncao(CodigoCampo::F4);
    EXPECT_EQ(mensagem(), QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(logica.estado().mensagens.mensagemVermelha);
    EXPECT_EQ(logica.estado().campoAtivo, CodigoCampo::F4);
    logica.ProcessaCodigoLido(QString::fromLatin1(c.semRegistro));
    ASSERT_FALSE(logica.encontrado());
    logica.teclaFuncao(CodigoCampo::F4);
    EXPECT_EQ(mensagem(), QString());
    EXPECT_TRUE(logica.estado().mensagens.mensagemVermelha);
}
// The cases are named after the method letter, "C" and "E".
INSTANTIATE_TEST_SUITE_P(Metodos, CronologiaMensagemF4Teste,
                         ::testing::Values(CasoMensagemF4{"C", "0501", "Aguardando Leitura do CRACHÁ!", "0599"},
                                           CasoMensagemF4{"E", "001201032030", "Aguardando Leitura da Etiqueta!",
                                                          "009901032030"}),
                         [](const auto& caso) { return std::string(caso.param.metodo); });

// The window 24–30 without tolerance: a band ending at 30 is in, 31 out.
TEST_F(CronologiaTeste, JanelaSemToleranciaNasBordas) {
    abre();
    struct {
        const char* faixa;
        const char* historico;
    } casos[] = {{"95", "-"}, {"96", "CRONO/CRO"}, {"95", "-"}};
    for (const auto& c : casos) {
        classifica(QStringLiteral("0501"), QString::fromLatin1(c.faixa));
        // Both sides are normalized. The actual history loses every "I#D.I.A./CRO" pair and the
        // commas, so for 96 "CRONO/CRO,I#D.I.A./CRO" becomes "CRONO/CRO". An expected "-" becomes
        // an empty string.
        EXPECT_EQ(historico(9831).remove(QStringLiteral("I#D.I.A./CRO")).remove(QLatin1Char(',')),
                  QString::fromLatin1(c.historico).remove(QLatin1Char('-')).isEmpty()
                      ? QString()
                      : QString::fromLatin1(c.historico))
            << c.faixa;
    }
}

// TST moves a "CRONO" animal to TS2 (24–28, motive "CRON2"), which moves a "CRON2" animal back
// to TST: the walk ends at the motive seen before and records the next destination's motive.
TEST_F(CronologiaTeste, CadeiaDeDestinosCiclicaTermina) {
    // TS2 allows 24–28 months with motive CRON2. The next-destination rows form a loop: 9901 with
    // CRONO goes to 9902, and 9902 with CRON2 goes back to 9901.
    admin(QStringLiteral(
        "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade, exigencia_cronologia,"
        "  mes_minimo_cronologia, mes_maximo_cronologia, motivo_desclass_cronologia)"
        "  VALUES (9902, 'TS2', 'Segundo destino', 2, 1, 24, 28, 'CRON2');"
        "INSERT INTO velta_pec.destino_abate_proximo (id_destino_abate, codigo_motivo, id_destino_proximo)"
        "  VALUES (9901, 'CRONO', 9902), (9902, 'CRON2', 9901)"));
    // Trace for 31 months: CRONO at TST leads to TS2, where 31 is above 28, so the motive is
    // CRON2. Its next destination leads back to TST, whose CRONO was already seen, so the walk
    // stops with CRON2.
    EXPECT_EQ(BuscaMotivoCronologia(QStringLiteral("CRONO"), 9901, 9831, 31), QStringLiteral("CRON2"));
    abre();
    classifica(QStringLiteral("0501"), QStringLiteral("96"));
    EXPECT_TRUE(historico(9831).contains(QStringLiteral("CRON2/CRO")));
    EXPECT_FALSE(historico(9831).contains(QStringLiteral("CRONO/CRO")));
}

TEST_F(CronologiaTeste, GenerosDaOrdemDeCompraDoLote) {
    // Adds species 9952 to purchase order 9901 and turns off slaughtering genera that were not
    // negotiated. With that setting, only what the order lists is offered.
    admin(QStringLiteral(
        "INSERT INTO velta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        "  id_especie_gado, quantidade) VALUES (9951, 9901, 9952, 3);"
        "UPDATE velta_pec.parametros SET abate_genero_nao_negociado = 0 WHERE codigo_empresa = 1"));
    auto generos = [this] {
        QStringList ids;
        for (const OpcaoLista& o : logica.estado().generos)
            ids << o.id.toString();
        return ids;
    };
    abre();
    logica.ProcessaCodigoLido(QStringLiteral("0501"));
    EXPECT_EQ(generos(), QStringList{QStringLiteral("9952")});
    // The record's genus is not negotiated: the order's one takes its place.
    EXPECT_EQ(logica.estado().generoSelecionado.toInt(), 9952);
    // Reloading the list with F9 after the band is typed still offers only the order's entry.
    logica.textoDigitado(kF6, QStringLiteral("92"));
    logica.teclaFuncao(kF9);
    EXPECT_EQ(generos(), QStringList{QStringLiteral("9952")});

    // The second half repeats the reading with non-negotiated genera allowed. Then both entries
    // are offered and the record's own 9951 stays selected.
    admin(QStringLiteral("UPDATE velta_pec.parametros SET abate_genero_nao_negociado = 1 WHERE codigo_empresa = 1"));
    abre();
    logica.ProcessaCodigoLido(QStringLiteral("0501"));
    EXPECT_TRUE(generos().contains(QStringLiteral("9951")));
    EXPECT_TRUE(generos().contains(QStringLiteral("9952")));
    EXPECT_EQ(logica.estado().generoSelecionado.toInt(), 9951);
}

TEST_F(CronologiaTeste, GeneroEscolhidoSobreviveAoFecharALista) {
    abre();
    logica.ProcessaCodigoLido(QStringLiteral("0501"));
    logica.textoDigitado(kF6, QStringLiteral("92"));
    logica.teclaFuncao(kF9);
    // The choice made in the list must survive the F9 reload, and F12 then stores it as
    // id_especie.
    logica.escolheGenero(9952);
    logica.teclaFuncao(kF9);  // the list reloads
    EXPECT_EQ(logica.estado().generoSelecionado.toInt(), 9952);
    logica.teclaFuncao(kF12);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_especie FROM velta_pec.registro_abate WHERE id_registro_abate = 9831")),
              QStringLiteral("9952"));
}

// A DIA of 20 months with the tolerance of 2: band 93 (25–36) is an age anomaly (and out of the
// chronology window), 92 is neither.
TEST_F(CronologiaTeste, IdadeComparadaAoDiaComTolerancia) {
    abre();
    // Band 93 both triggers the CRONO entry and gives an age anomaly against the 20-month DIA. The
    // second classification with 92 replaces this point's history, leaving no rows.
    classifica(QStringLiteral("0501"), QStringLiteral("93"));
    EXPECT_EQ(historico(9831), QStringLiteral("CRONO/CRO,I#D.I.A./CRO"));
    classifica(QStringLiteral("0501"), QStringLiteral("92"));
    EXPECT_EQ(historico(9831), QStringLiteral("-"));
}
TEST_F(CronologiaTeste, CrachaPeloLeitorSerial) {
    QTemporaryDir pasta;
    // The configuration directory is pointed at a temporary folder, so the port file written below
    // does not touch the real configuration. The previous value is restored after the block, once
    // ParPty has been destroyed.
    const QByteArray configuracaoAnterior = qgetenv("VELTA_CONFIG_DIR");
    qputenv("VELTA_CONFIG_DIR", pasta.path().toUtf8());
    {
        ParPty pty(pasta.path());
        ConfiguracaoPortaSerial c;
        c.porta = pty.leitor();
        ASSERT_TRUE(gravaConfiguracaoPorta(arquivoLeitorDaTela(ClassificacaoCronologia::telaLeitor()), c));
        abre();
        ASSERT_NE(logica.leitor(), nullptr);
        EXPECT_TRUE(logica.estado().leitorAtivo);
        // The trailing carriage return ends the reading. The stored badge must be "0502" without
        // it.
        pty.envia("0502\r");
        QElapsedTimer relogio;
        relogio.start();
        // The reading arrives through the event loop, so events are processed in 50 ms slices for
        // up to 5 seconds before giving up.
        while (!logica.encontrado() && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(logica.encontrado());
        EXPECT_EQ(logica.registro().idRegistroAbate.toInt(), 9832);
        EXPECT_EQ(logica.estado().cracha, QStringLiteral("0502"));
        // Closing must also switch the reader off, as leitorAtivo shows.
        logica.fecha();
        EXPECT_FALSE(logica.estado().leitorAtivo);
    }
    qputenv("VELTA_CONFIG_DIR", configuracaoAnterior);
}

// The window over the chronology point's logic: keys, focus and wiring.
TEST_F(CronologiaTeste, JanelaCrachaIdadeEGeneroPeloTeclado) {
    TF_ClassificacaoCronologia janela(logica);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
    // Keys go to whichever widget holds focus, so each step depends on the focus left by the one
    // before.
    auto foco = [] { return QApplication::focusWidget(); };
    auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(foco(), k, m); };
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Ponto de Classificação de Cronologia"));
    EXPECT_EQ(janela.atalhoDoCampo(CodigoCampo::F4)->text(), QStringLiteral("F4"));
    EXPECT_EQ(janela.B_Porta->text(), QStringLiteral("&Leitor CodBar"));
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Aguardando leitura do Crachá!"));
    ASSERT_EQ(foco(), janela.edtCracha);

    tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);  // the box answers the test day
    EXPECT_EQ(janela.edtDataAbate->text(), kDiaTexto);
    janela.edtCracha->selectAll();
    QTest::keyClicks(janela.edtCracha, QStringLiteral("0502"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela.lblSeqAbate->text(), QStringLiteral("13"));
    EXPECT_EQ(janela.lblNumeroLote->text(), QStringLiteral("9901"));
    EXPECT_EQ(janela.lblQuantidade->text(), QStringLiteral("2 - 3"));
    EXPECT_EQ(janela.edtSexo->text(), QStringLiteral("M"));
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Por Favor informe a Idade!"));
    ASSERT_EQ(foco(), janela.edtIdade);
    // The age field is prefilled with the record's current band, 93, so it is selected and
    // overwritten with 92.
    EXPECT_EQ(janela.edtIdade->text(), QStringLiteral("93"));
    janela.edtIdade->selectAll();
    QTest::keyClicks(janela.edtIdade, QStringLiteral("92"));

    tecla(Qt::Key_F9);
    ASSERT_EQ(foco(), janela.DBLkGenero);
    EXPECT_GE(janela.DBLkGenero->count(), 2);
    EXPECT_EQ(janela.DBLkGenero->currentText(), QStringLiteral("Boi teste"));
    EXPECT_TRUE(janela.btnConfirma->isEnabled());
    tecla(Qt::Key_F12);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_idade || '/' || id_especie || '/' || (data_cronologia IS NOT NULL) "
                                   "FROM velta_pec.registro_abate WHERE id_registro_abate = 9832")),
              QStringLiteral("9902/9951/true"));
    // After confirming, the screen is reset for the next carcass: the badge field shows "?", the
    // sequence is cleared, and focus returns to the badge.
    EXPECT_EQ(janela.edtCracha->text(), QStringLiteral("?"));
    EXPECT_EQ(janela.lblSeqAbate->text(), QString());
    EXPECT_EQ(foco(), janela.edtCracha);
    janela.close();
}
}  // namespace
