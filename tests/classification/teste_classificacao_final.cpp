/*
 * Exercises the final classification station logic against a test database, the EcoTrace simulator
 * and a loopback network printer. SetUp loads the classification day with the EcoTrace accounts
 * kept, points them at the simulator, sends station printing to the loopback port with label
 * layout 3 and names the station. Each test first calls abre() to open the station on the test day
 * with lists chosen. It then drives the logic with badge reads, function keys and barcode
 * commands, and checks the database rows, the simulator's received requests, the printed bytes and
 * the scripted dialog messages.
 */
#include "classification/campos_classificacao.h"
#include "classification/classificacao_final.h"
#include "classification/som_ok.h"
#include "devices/codigos_campo.h"
#include "devices/leitor_serial.h"
#include "module/configuracao_modulo.h"
#include "module/consulta.h"
#include "tests/classification/fixture_classificacao.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"
#include "tests/support/suite_simulador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQueue>

namespace {
// Must match kDiaTexto and the date inside the label codes. In "050101032030", the badge is 0501
// (record 9811) and the date is 01032030, that is, this day.
const QDate kDia(2030, 3, 1);
// The text typed into the date prompt of alteraDataAbate, in day/month/year form.
const QString kDiaTexto = QStringLiteral("01/03/2030");
using namespace CodigoCampo;

// Scripted answers for the classification dialogs. Reason lists are always declined, text prompts
// pop the queue in order, and layout requests are recorded before being answered from their own
// queue.
class DialogosClassificacaoRoteirizados : public DialogosClassificacao {
public:
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>&) override { return std::nullopt; }
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        // An empty queue answers nullopt, the same result the code receives when a prompt yields
        // nothing.
        if (textos.isEmpty())
            return std::nullopt;
        return textos.dequeue();
    }
    std::optional<RespostaLayoutBranco> escolheLayoutBranco(const PedidoLayoutBranco& pedido) override {
        // The request is recorded even when no answer is queued, so a test can inspect what the
        // station asked for.
        layoutsPedidos << pedido;
        if (layouts.isEmpty())
            return std::nullopt;
        return layouts.dequeue();
    }
    QQueue<QString> textos;
    QQueue<RespostaLayoutBranco> layouts;
    QVector<PedidoLayoutBranco> layoutsPedidos;
};

// The station "CLASSIF-TESTE" on the test day, printing to a loopback printer with layout 3 (the
// fixed-width carcass label of the demo), the EcoTrace accounts pointed at the simulator.
class ClassificacaoFinalTeste : public ComSimuladorEcoTrace<TesteComBanco> {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // true keeps the EcoTrace rows, so that apontaSimulador has accounts to redirect.
        banco->executaComoAdministrador(sqlDiaClassificacao(kDia, true));
        apontaSimulador();
        // Runs after the fixture and overwrites its 'TSPRN' port and NULL label layout for this
        // station only.
        admin(QStringLiteral("UPDATE velta_pcp.parametro_balanca SET porta_impressora_1 = '%1' "
                             "WHERE estacao = 'CLASSIF-TESTE';"
                             "UPDATE velta_pec.parametros SET layout_etiqueta_classificacao = 3")
                  .arg(impressora.porta()));
        ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("CLASSIF-TESTE"));
    }
    void admin(const QString& sql) { banco->executaComoAdministrador(sql); }
    QString valor(const QString& sql) { return banco->valorComoAdministrador(sql); }
    // concat_ws skips NULL values, so a NULL column would simply vanish from the result. Tests
    // therefore ask "x IS NULL", which yields 't' or 'f'. For example, "classificado,
    // id_carcaca_pesagem" of a saved 9811 gives "1|99001".
    QString registro(qint64 id, const char* colunas) {
        return valor(QStringLiteral("SELECT concat_ws('|', %1) FROM velta_pec.registro_abate WHERE id_registro_abate = %2")
                         .arg(QLatin1String(colunas))
                         .arg(id));
    }

    // Shows the station, moves it to the test day and chooses destination, typing and quality
    // (each list opened takes its first row), the focus back on the badge.
    void abre() {
        logica.abre();
        // Queued before the call because alteraDataAbate reads the date through pedeTexto during
        // the call.
        dialogos.textos.enqueue(kDiaTexto);
        logica.alteraDataAbate();
        logica.teclaFuncao(F6);
        logica.teclaFuncao(F7);
        logica.teclaFuncao(F8);
        logica.teclaFuncao(F3);
    }
    // The texts of every message shown through avisos, oldest first.
    QStringList mensagens() const {
        QStringList m;
        for (const PedidoMensagem& p : avisos.mensagens)
            m << p.texto;
        return m;
    }
    AmbienteDispositivos ambiente;
    ImpressoraRede impressora;
    DialogosRoteirizados avisos;
    DialogosClassificacaoRoteirizados dialogos;
    // Declared after dialogos, and members are initialised in declaration order, so the dialogs
    // exist when they are handed to the logic.
    ClassificacaoFinal logica{dialogos};
};
}  // namespace

// Badge 0501 read with automatic printing on. One read saves the record, reports to EcoTrace,
// prints the label and clears the badge for the next carcass.
TEST_F(ClassificacaoFinalTeste, LeituraGravaEnviaAoEcoTraceEImprime) {
    abre();
    // Replaces the printing wait with a callback that does nothing.
    logica.impressao().defineEspera([](int) {});
    logica.codigoLido(QStringLiteral("050101032030"));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    // Sequence 1 of lot 9901 is linked to weighing 99001, the lot's first weighing in the fixture.
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem, id_tipificacao IS NOT NULL"), QStringLiteral("1|99001|t"));
    // The whole carcass: both sides reported.
    const auto classificacoes = envios(QStringLiteral("/Ecotrace/EnviaClassificacaoAbate"));
    // Two sends for one carcass, because the fixture sets modo_classificacao_final = 0 (whole
    // carcass).
    ASSERT_EQ(classificacoes.size(), 2);
    EXPECT_TRUE(classificacoes[0].value(QStringLiteral("corpo")).toString().contains(QStringLiteral("\"in_nr_banda\":1")));
    EXPECT_TRUE(classificacoes[1].value(QStringLiteral("corpo")).toString().contains(QStringLiteral("\"in_nr_banda\":2")));
    const QByteArray etiqueta = impressora.tudo(1);
    EXPECT_TRUE(etiqueta.contains("0001")) << etiqueta.toStdString();
    EXPECT_EQ(registro(9811, "imprimiu"), QStringLiteral("1"));
    EXPECT_EQ(logica.estado().ultimaSequencia, QStringLiteral("1"));
    // The badge box is emptied after a successful save.
    EXPECT_TRUE(logica.estado().cracha.isEmpty());
}

// The EcoTrace URL is made unreachable. The save and the label still happen, and the failure only
// shows as a status message with the "EcoTrace: " prefix.
TEST_F(ClassificacaoFinalTeste, FalhaDoEcoTraceAntesDoClienteNaoTiraAEtiqueta) {
    admin(QStringLiteral("UPDATE velta_mat.integracao_api SET url = 'https://localhost:porta' WHERE nome = 'ECOTRACE'"));
    abre();
    logica.impressao().defineEspera([](int) {});
    logica.codigoLido(QStringLiteral("050101032030"));
    EXPECT_EQ(registro(9811, "classificado"), QStringLiteral("1"));
    EXPECT_FALSE(impressora.tudo(1).isEmpty());
    EXPECT_TRUE(logica.estado().mensagens.mensagem.startsWith(QStringLiteral("EcoTrace: ")))
        << logica.estado().mensagens.mensagem.toStdString();
}

TEST_F(ClassificacaoFinalTeste, ErroDoBancoDesfazENaoEnviaNemImprime) {
    // The database refuses the record's update: nothing is committed, sent or printed.
    abre();
    // Added after abre() so opening the station is unaffected. In PostgreSQL, NOT VALID skips
    // existing rows, so only the update that sets classificado = 1 is refused.
    admin(QStringLiteral("ALTER TABLE velta_pec.registro_abate ADD CONSTRAINT teste_recusa "
                         "CHECK (classificado = 0) NOT VALID"));
    logica.codigoLido(QStringLiteral("050101032030"));
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem IS NULL"), QStringLiteral("0|t"));
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Problemas ao salvar dados.\r")));
    EXPECT_TRUE(envios(QStringLiteral("/Ecotrace/EnviaClassificacaoAbate")).isEmpty());
    EXPECT_TRUE(impressora.nadaRecebido());
}

TEST_F(ClassificacaoFinalTeste, EtiquetaDeOutroDiaRecusada) {
    abre();
    // A raw reader packet with its terminating carriage return. The date 02/03/2030 differs from
    // the station's day, so the read is refused before any save.
    logica.DataPacketLeitorPacket(QStringLiteral("050102032030\r"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Data da Etiqueta Inválida: 02/03/2030")});
    EXPECT_EQ(registro(9811, "classificado"), QStringLiteral("0"));
}

TEST_F(ClassificacaoFinalTeste, BandaNoModoInteiroRecusada) {
    abre();
    // The trailing "A" names a side, which the whole-carcass mode does not accept.
    logica.codigoLido(QStringLiteral("050101032030A"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Código de Barras Inválido!")});
    EXPECT_EQ(registro(9811, "classificado"), QStringLiteral("0"));
}

TEST_F(ClassificacaoFinalTeste, CrachaDigitadoComQuatroDigitosEAuditoriaEmSessaoPropria) {
    admin(QStringLiteral("UPDATE velta.config_velta SET ativa_log_auditoria = 'S'"));
    abre();
    // With automatic printing off, a read only loads the record, so registro() can be checked
    // before saving.
    logica.teclaFuncao(F4);  // automatic printing off: the read waits for F9
    // Three digits typed still find badge "0501".
    logica.textoCracha(QStringLiteral("501"));
    logica.LeCrachaDigitado();
    ASSERT_TRUE(logica.registro().has_value());
    EXPECT_EQ(logica.registro()->idRegistroAbate, 9811);
    // An unknown badge writes the audit log, which survives whatever the station does next.
    logica.textoCracha(QStringLiteral("9999"));
    logica.LeCrachaDigitado();
    EXPECT_EQ(mensagens().last(), QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
    // The audit row is read back through a separate administrator query, so it must have been
    // committed apart from the station's own work.
    EXPECT_EQ(valor("SELECT observacao FROM velta.log_velta"),
              QStringLiteral("ID_LOTE_ABATE:; ID_REGISTRO_ABATE:; Codigo de Barras:9999"));
}

TEST_F(ClassificacaoFinalTeste, BadgeComparadoPorInteiroNaoPorPrefixo) {
    admin(QStringLiteral("UPDATE velta_pec.parametros SET metodo_identifica_animal_abate = 'C';"
                         "UPDATE velta_pec.registro_abate SET cracha = '123/1' WHERE id_registro_abate = 9811"));
    abre();
    logica.teclaFuncao(F4);
    logica.textoCracha(QStringLiteral("12"));
    logica.LeCrachaDigitado();
    EXPECT_FALSE(logica.registro().has_value());
    logica.textoCracha(QStringLiteral("123"));
    logica.LeCrachaDigitado();
    ASSERT_TRUE(logica.registro().has_value());
    EXPECT_EQ(logica.registro()->idRegistroAbate, 9811);
}

TEST_F(ClassificacaoFinalTeste, ComandosDeListaEscolhemPeloId) {
    abre();
    // The prefix X marks a command: "XF6" acts like the F6 key and opens the destination list.
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XF6"));
    EXPECT_EQ(logica.estado().listaAberta, F6);
    // With a list open, a bare number chooses the row whose id it is.
    logica.ExecutaComandoCodigoBarras(QStringLiteral("X9902"));
    EXPECT_EQ(logica.estado().destino.id.toInt(), 9902);
    // The list shown again keeps the row chosen.
    logica.teclaFuncao(F6);
    EXPECT_EQ(logica.estado().destino.id.toInt(), 9902);
    // A key code followed by digits opens that list in one read.
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XF79901"));
    EXPECT_EQ(logica.estado().listaAberta, F7);
}

TEST_F(ClassificacaoFinalTeste, OcorrenciasPorComandoEGravadas) {
    admin(QStringLiteral("UPDATE velta_pec.parametros SET utiliza_apontamento_ocorrencia = 1;"
                         "INSERT INTO velta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo) "
                         "VALUES (9901, 'T-HEMATOMA'), (9902, 'T-FRATURA')"));
    abre();
    // "XF12-B" sets the side for the occurrences that follow.
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XF12-B"));
    EXPECT_EQ(logica.estado().bandaOcorrencia, QStringLiteral("B"));
    // "XALT+F12-" followed by a code adds that occurrence to the pending list, so two codes give
    // two entries.
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XALT+F12-T-HEMATOMA"));
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XALT+F12-T-FRATURA"));
    ASSERT_EQ(logica.estado().pendentes.size(), 2);
    // Removal mode: the next occurrence read leaves the list.
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XF12-EX"));
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XALT+F12-T-FRATURA"));
    ASSERT_EQ(logica.estado().pendentes.size(), 1);
    logica.ExecutaComandoCodigoBarras(QStringLiteral("XALT+F12-NADA"));
    EXPECT_EQ(mensagens().last(), QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."));
    logica.impressao().defineEspera([](int) {});
    logica.codigoLido(QStringLiteral("050101032030"));
    // Saving writes the pending occurrence with side B and empties the list, so only B:9901 is
    // stored.
    EXPECT_EQ(valor("SELECT string_agg(banda || ':' || id_ocorrencia_qualidade, ',') "
                    "FROM velta_pec.registro_abate_ocorrencia WHERE id_registro_abate = 9811"),
              QStringLiteral("B:9901"));
    EXPECT_TRUE(logica.estado().pendentes.isEmpty());
}

TEST_F(ClassificacaoFinalTeste, QualidadeAutomaticaDoServico) {
    // Quality is requested from the service configured as API 2.
    admin(QStringLiteral("UPDATE velta_pec.parametros SET utiliza_class_auto_carcaca = 2, id_api_class_auto_carcaca = 2"));
    abre();
    logica.teclaFuncao(F4);
    // The read only loads the record and asks the service; the save waits for F9.
    logica.codigoLido(QStringLiteral("050301032030"));
    // Sequence 503: the simulator grades it 4.
    EXPECT_EQ(logica.estado().qualidade.id.toInt(), 4);
    const auto consultas = envios(QStringLiteral("/api/carcacas/consulta-sequencial"));
    ASSERT_EQ(consultas.size(), 1);
    // The query carries the four-digit sequence and side 2.
    EXPECT_EQ(consultas[0].value(QStringLiteral("consulta")).toString(),
              QStringLiteral("sequenceNr=0503&sideNr=2&slaughterDt=2030-03-01"));
    logica.teclaFuncao(F9);
    EXPECT_EQ(registro(9813, "classificado, id_qualidade"), QStringLiteral("1|4"));
}

TEST_F(ClassificacaoFinalTeste, QualidadeAutomaticaSemGradeConhecidaEncerraALeitura) {
    // No quality row carries a classification id any more, so grade 4 from the service matches
    // nothing.
    admin(QStringLiteral("UPDATE velta_pec.parametros SET utiliza_class_auto_carcaca = 2, id_api_class_auto_carcaca = 2;"
                         "UPDATE velta_pec.qualidade_carcaca SET id_classificacao = NULL"));
    abre();
    logica.codigoLido(QStringLiteral("050301032030"));
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last(), QStringLiteral("Atenção! Qualidade da carcaça não localizada! 4 - Acabamento 4"));
    // The read is abandoned: nothing is saved and no record stays loaded.
    EXPECT_EQ(registro(9813, "classificado"), QStringLiteral("0"));
    EXPECT_FALSE(logica.registro().has_value());
}

TEST_F(ClassificacaoFinalTeste, EstornoDesfazSoOQueEstaEstacaoGravou) {
    abre();
    logica.impressao().defineEspera([](int) {});
    logica.codigoLido(QStringLiteral("050101032030"));
    ASSERT_EQ(registro(9811, "classificado"), QStringLiteral("1"));
    // A neighbour classifies a carcass after this one: the newest of the day is not ours.
    admin(QStringLiteral("UPDATE velta_pec.registro_abate SET classificado = 1, id_tipificacao = 9902 "
                         "WHERE id_registro_abate = 9813"));
    logica.bEstornoClick();
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem IS NULL"), QStringLiteral("0|t"));
    EXPECT_EQ(registro(9813, "classificado"), QStringLiteral("1"));
    // Nothing more of ours to undo.
    logica.bEstornoClick();
    EXPECT_EQ(mensagens().last(), QStringLiteral("Atenção! Não existem classificações a serem estornadas!"));
    EXPECT_EQ(registro(9813, "classificado"), QStringLiteral("1"));
}

TEST_F(ClassificacaoFinalTeste, CrachaPeloLeitorSerial) {
    // A pseudo-terminal pair in the environment's folder stands in for the serial reader.
    ParPty pty(ambiente.pasta());
    // Serial reader type 'S' with no start string and a carriage return as terminator, so a packet
    // ends at "\r".
    admin(QStringLiteral("UPDATE velta_pcp.parametro_balanca SET porta_leitor = '%1', tipo_leitor = 'S', "
                         "string_inicio_leitor = NULL, string_fim_leitor = E'\\r' WHERE estacao = 'CLASSIF-TESTE'")
              .arg(pty.leitor()));
    abre();
    logica.impressao().defineEspera([](int) {});
    ASSERT_NE(logica.leitor(), nullptr);
    ASSERT_TRUE(logica.leitor()->aberta());
    // With a serial reader attached, the badge box cannot be typed into.
    EXPECT_TRUE(logica.estado().crachaSomenteLeitura);
    pty.envia("0502-01/03/2030\r");
    QElapsedTimer relogio;
    relogio.start();
    // Serial data arrives through the Qt event loop, so events are pumped until record 9812 is
    // saved or 5000 ms pass.
    while (registro(9812, "classificado") == QLatin1String("0") && relogio.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(registro(9812, "classificado"), QStringLiteral("1"));
    // Closing the station before the pty goes out of scope.
    logica.fecha();
}

// "Estornar" asks before anything changes: cancelled, the carcass stays classified.
TEST_F(ClassificacaoFinalTeste, EstornoPerguntaAntesDeDesfazer) {
    abre();
    logica.impressao().defineEspera([](int) {});
    logica.codigoLido(QStringLiteral("050101032030"));
    ASSERT_EQ(registro(9811, "classificado"), QStringLiteral("1"));
    avisos.mensagens.clear();
    // An empty RespostaMensagem is the Cancel answer, so nothing changes.
    avisos.respostasMensagem.enqueue(RespostaMensagem{});  // "&Cancelar"
    logica.bEstornoClick();
    ASSERT_EQ(avisos.mensagens.size(), 1);
    EXPECT_EQ(avisos.mensagens[0].texto, QStringLiteral("Confirma o Estorno da Última Classificação realizada ?"));
    EXPECT_TRUE(avisos.mensagens[0].mostraCancelar);
    // 0 means the question stays open until it is answered.
    EXPECT_EQ(avisos.mensagens[0].fechaAposMs, 0);
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem"), QStringLiteral("1|99001"));
    // Asked again and confirmed.
    logica.bEstornoClick();
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem IS NULL"), QStringLiteral("0|t"));
}

// Blank labels of a layout whose query declares the carcass parameters, which stay null: the
// copies asked for, on the station's port; a query lacking one of them is refused by name.
TEST_F(ClassificacaoFinalTeste, EtiquetaEmBranco) {
    // Layout 9901 declares :CRACHA, :DATA_ABATE and :EMPRESA; layout 9902 lacks :EMPRESA. The
    // single field is 8 characters wide, so "EM-BRANCO" prints as "EM-BRANC".
    admin(QStringLiteral(
        "INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES\n"
        " (9901, 'Branco', 0, 1, 'SELECT 1 AS origem FROM (SELECT CAST(:CRACHA AS integer) c, "
        "CAST(:DATA_ABATE AS timestamp) d, CAST(:EMPRESA AS integer) e) t'),\n"
        " (9902, 'Sem empresa', 0, 1, 'SELECT 1 AS origem FROM (SELECT CAST(:CRACHA AS integer) c, "
        "CAST(:DATA_ABATE AS timestamp) d) t');\n"
        "INSERT INTO velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem) VALUES (9901, 9901, 1);\n"
        "INSERT INTO velta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo, formato,\n"
        "    tamanho, conteudo, nome) VALUES (9901, 9901, 1, 'C', NULL, 8, 'EM-BRANCO', 'Texto')"));
    abre();
    // Replaces the wait between blank labels with a callback that does nothing.
    logica.defineEsperaBranco([](int) {});
    // Answers layout 9901 with 3 copies.
    dialogos.layouts.enqueue({9901, 3, QString()});
    logica.b_EtiquetaBrancoClick();
    ASSERT_EQ(dialogos.layoutsPedidos.size(), 1);
    // The station's label layout 3, set in SetUp, is offered as the default.
    EXPECT_EQ(dialogos.layoutsPedidos[0].layout, 3);
    EXPECT_TRUE(dialogos.layoutsPedidos[0].portas.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    // Three copies give three occurrences of the cut text.
    EXPECT_EQ(impressora.tudo(1).count("EM-BRANC"), 3);
    // Copies 0 print one.
    dialogos.layouts.enqueue({9901, 0, QString()});
    logica.b_EtiquetaBrancoClick();
    // 4 is the earlier three plus the single label printed for 0 copies.
    EXPECT_EQ(impressora.tudo(2).count("EM-BRANC"), 4);
    dialogos.layouts.enqueue({9902, 1, QString()});
    logica.b_EtiquetaBrancoClick();
    // The missing parameter is named, and nothing is printed for layout 9902.
    EXPECT_EQ(mensagens().value(0), QStringLiteral("Atenção! Parametro Empresa, não localizado no Layoult 9902"));
    dialogos.layouts.enqueue({0, 1, QString()});
    // Layout id 0 counts as no layout chosen.
    logica.b_EtiquetaBrancoClick();
    EXPECT_EQ(mensagens().value(1), QStringLiteral("É necessário informar o layout!"));
}

// The occurrence panel reached by Alt+F12 and the OK sound after a save.
TEST_F(ClassificacaoFinalTeste, AltF12ESomDeConfirmacao) {
    admin(QStringLiteral("UPDATE velta_pec.parametros SET utiliza_apontamento_ocorrencia = 1"));
    int sons = 0;
    // Each OK sound increments the counter instead of playing.
    SomOk::defineTocador([&sons] { ++sons; });
    abre();
    logica.impressao().defineEspera([](int) {});
    // kOcorrencia is the Alt+F12 key; the test checks that it focuses the occurrence field and
    // fills its value.
    logica.teclaFuncao(CamposClassificacao::kOcorrencia);
    EXPECT_EQ(logica.estado().focoCampo, CamposClassificacao::kOcorrencia);
    EXPECT_FALSE(logica.estado().ocorrencia.id.isNull());
    logica.codigoLido(QStringLiteral("050101032030"));
    // The player is cleared before sons leaves scope, so later tests cannot call a lambda that
    // holds a dangling reference.
    SomOk::defineTocador({});
    EXPECT_EQ(sons, 1);
    // The keyboard-wedge station empties the badge box after its timer.
    EXPECT_TRUE(logica.estado().limpezaLeitor);
}

// Plants of country code 5860 see per lot the carcasses linked to a weighing (by gender) and those
// still to classify.
TEST_F(ClassificacaoFinalTeste, ContagemPorLote) {
    // Country code 5860 turns on the per-lot panel.
    admin(QStringLiteral("UPDATE velta.config_velta SET codigo_pais_empresa = 5860"));
    abre();
    logica.impressao().defineEspera([](int) {});
    ASSERT_TRUE(logica.estado().painelLotes);
    // Sums every entry of one lot, because a lot's count may be split over several entries by
    // gender.
    const auto doLote = [](const QVector<ContagemLote>& v, const QString& lote) {
        qint64 n = 0;
        for (const ContagemLote& c : v)
            if (c.lote == lote)
                n += c.quantidade;
        return n;
    };
    // Lot 9901 has three weighings and no classified carcass at the start; one read moves one
    // carcass from to-classify to classified.
    EXPECT_EQ(doLote(logica.estado().lotesAClassificar, QStringLiteral("9901")), 3);
    logica.codigoLido(QStringLiteral("050101032030"));
    EXPECT_EQ(doLote(logica.estado().lotesAClassificar, QStringLiteral("9901")), 2);
    EXPECT_EQ(doLote(logica.estado().lotesClassificados, QStringLiteral("9901")), 1);
}
