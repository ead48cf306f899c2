/*
 * Drives the weighing-based final classification against a test database, first through badge
 * reads and then by calling the write directly. The fixture builds the test day, gives the three
 * weighings of lot 9901 the scale's classification and points station CLASSIF-TESTE at a loopback
 * printer. Each badge read goes through ClassificacaoFinalPesagem, and the tests check the
 * registro_abate row, the printer bytes, the counted OK sounds and the scripted dialogs. The later
 * tests call GravaClassificacaoPesagem directly to check that linking, copying and occurrences
 * share one transaction and that two stations racing in separate sessions and threads never take
 * the same weighing.
 */
#include "classification/classificacao_final_pesagem.h"
#include "classification/gravacao_pesagem.h"
#include "classification/som_ok.h"
#include "devices/codigos_campo.h"
#include "module/consulta.h"
#include "module/global_library.h"
#include "tests/classification/fixture_classificacao.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <future>
#include <latch>
#include <mutex>

namespace {
// Classification day shared by every test; sqlDiaClassificacao(kDia) seeds the records, badges and
// weighings the reads below rely on.
const QDate kDia(2030, 3, 1);

// Dialog stub: any list of reasons is declined with nullopt, and every text prompt is answered
// with the test day written as dd/MM/yyyy, so a typed date matches kDia.
class DialogosData : public DialogosClassificacao {
public:
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>&) override { return std::nullopt; }
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        return QStringLiteral("01/03/2030");
    }
};

// The station "CLASSIF-TESTE" on the test day after weighing: the three weighings of lot 9901
// carry the scale's classification; labels go to a loopback printer with layout 3 (the demo's
// fixed-width carcass label).
class ClassificacaoPesagemTeste : public TesteComBanco {
protected:
    // Order matters: the base SetUp provides banco, the day data must exist before the UPDATEs
    // touch its rows, and weighing 99002 gets tipificação 9902 so the second badge's record can be
    // told apart from the first.
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(sqlDiaClassificacao(kDia));
        admin(QStringLiteral(
                  "UPDATE velta_pec.carcaca_pesagem SET id_especie_gado = 1, id_tipificacao_gado = 9901,\n"
                  "       id_tipificacao_carcaca = 1, id_qualidade_carcaca = 3, id_endereco_almoxarifado = 9901\n"
                  " WHERE id_carcaca_pesagem IN (99001, 99002, 99003);\n"
                  "UPDATE velta_pec.carcaca_pesagem SET id_tipificacao_gado = 9902 WHERE id_carcaca_pesagem = 99002;\n"
                  "UPDATE velta_pcp.parametro_balanca SET porta_impressora_1 = '%1' WHERE estacao = 'CLASSIF-TESTE';\n"
                  "UPDATE velta_pec.parametros SET layout_etiqueta_classificacao = 3, modo_classificacao_final = 2")
                  .arg(impressora.porta()));
        // Selects the station whose parametro_balanca row was just pointed at the loopback
        // printer.
        ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("CLASSIF-TESTE"));
        // Replaces the OK-sound player with a counter of this fixture; TearDown clears it, because
        // the lambda captures this and would dangle in a later test.
        SomOk::defineTocador([this] { ++sons; });
    }
    void TearDown() override {
        SomOk::defineTocador({});
        TesteComBanco::TearDown();
    }
    // Opens the screen, then sets the slaughter date (a text prompt gets the DialogosData answer),
    // then installs a print wait callback that ignores its argument and returns at once.
    void abre() {
        logica.abre();
        logica.alteraDataAbate();
        logica.impressao().defineEspera([](int) {});
    }
    void admin(const QString& sql) { banco->executaComoAdministrador(sql); }
    QString valor(const QString& sql) { return banco->valorComoAdministrador(sql); }
    // concat_ws joins the chosen columns with '|' so one string compares a whole row; it skips
    // NULLs, which is why callers wrap nullable columns in coalesce or IS NULL.
    QString registro(qint64 id, const char* colunas) {
        return valor(QStringLiteral("SELECT concat_ws('|', %1) FROM velta_pec.registro_abate WHERE id_registro_abate = %2")
                         .arg(QLatin1String(colunas))
                         .arg(id));
    }
    // Collects only the text of each message shown, in the order it was shown.
    QStringList mensagens() const {
        QStringList m;
        for (const PedidoMensagem& p : avisos.mensagens)
            m << p.texto;
        return m;
    }

    AmbienteDispositivos ambiente;
    ImpressoraRede impressora;
    DialogosRoteirizados avisos;
    DialogosData dialogos;
    // Declared after dialogos, so member initialisation order hands it an already constructed
    // dialog object.
    ClassificacaoFinalPesagem logica{dialogos};
    int sons = 0;
};
}  // namespace

// Badge 0501 takes weighing 99001 with the full classification copied and a printed label; 0502
// then takes 99002 with its own tipificação 9902.
TEST_F(ClassificacaoPesagemTeste, DoisCrachasTomamAPrimeiraEASegundaPesagemDoLote) {
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(avisos.perguntas.isEmpty());
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem, id_tipificacao, id_tipificacao_carcaca, id_qualidade, "
                             "id_endereco_almoxarifado, id_especie, ultimo_ponto_atualizado, imprimiu, "
                             "data_classificacao IS NOT NULL"),
              QStringLiteral("1|99001|9901|1|3|9901|1|FIN|1|t"));
    EXPECT_TRUE(impressora.tudo(1).contains("0001"));
    logica.codigoLido(QStringLiteral("0502"));
    EXPECT_EQ(registro(9812, "classificado, id_carcaca_pesagem, id_tipificacao, imprimiu"),
              QStringLiteral("1|99002|9902|1"));
    // One OK sound per saved badge: two reads, two sounds.
    EXPECT_EQ(sons, 2);
    ASSERT_EQ(logica.estado().classificadas.size(), 2);
    // The classified list keeps the newest first: after sequences 1 and 2 its head is 2.
    EXPECT_EQ(logica.estado().classificadas.first().sequencia, 2);
    EXPECT_TRUE(logica.estado().cracha.isEmpty());
    // The badge read again is not open any more.
    logica.codigoLido(QStringLiteral("0501"));
    EXPECT_EQ(mensagens().last(), QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
}

// A stored badge of '0501/1' does not match the read '0501', so the read is refused and the record
// stays unclassified.
TEST_F(ClassificacaoPesagemTeste, CrachaComparadoPorInteiro) {
    abre();
    admin("UPDATE velta_pec.registro_abate SET cracha = '0501/1' WHERE id_registro_abate = 9811");
    logica.codigoLido(QStringLiteral("0501"));
    EXPECT_EQ(mensagens().value(0), QStringLiteral("Crachá inexistente ou Já foi Lido ! "));
    EXPECT_EQ(registro(9811, "classificado"), QStringLiteral("0"));
}

// The questions about the sequence read against the last printed one.
TEST_F(ClassificacaoPesagemTeste, PerguntasDaSequencia) {
    // One row per situation: which records are marked printed, which badge is read, the question
    // expected (empty for none) and the answer scripted for it.
    struct Caso {
        const char* nome;
        const char* impressas;  // records marked printed before the read
        const char* cracha;
        qint64 id;
        const char* pergunta;   // empty: no question
        bool resposta;
    };
    const Caso casos[] = {
        {"nada impresso, primeira", "", "0501", 9811, "", true},
        {"já impressa", "9811", "0501", 9811, "A sequência 1 já foi impressa.\rDeseja realmente continuar?", true},
        {"posterior já impressa", "9812", "0501", 9811,
         "Existe a sequência 2 posterior já impressa.\rDeseja realmente continuar?", false},
        {"anterior não impressa", "", "0503", 9813,
         "Existe sequência anterior a 3 não impressa.\rDeseja realmente continuar?", false},
        {"anterior não impressa, confirmada", "9811", "0503", 9813,
         "Existe sequência anterior a 3 não impressa.\rDeseja realmente continuar?", true},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from all three records open, unlinked and unprinted; with nothing to
        // mark the list becomes IN (0) so the SQL stays valid.
        admin(QStringLiteral("UPDATE velta_pec.registro_abate SET imprimiu = 0, classificado = 0, data_classificacao = NULL, "
                             "id_carcaca_pesagem = NULL WHERE id_registro_abate IN (9811, 9812, 9813);"
                             "UPDATE velta_pec.registro_abate SET imprimiu = 1 WHERE id_registro_abate IN (%1)")
                  .arg(*c.impressas ? QString::fromUtf8(c.impressas) : QStringLiteral("0")));
        avisos.perguntas.clear();
        const QString pergunta = QString::fromUtf8(c.pergunta);
        // An answer is queued only when a question is expected, so an unexpected question finds
        // the queue empty.
        if (!pergunta.isEmpty())
            avisos.respostasSimNao.enqueue(c.resposta);
        logica.codigoLido(QString::fromUtf8(c.cracha));
        EXPECT_EQ(avisos.perguntas, pergunta.isEmpty() ? QStringList() : QStringList{pergunta});
        // A declined question leaves the record open, so the answer doubles as the expected
        // classificado value; cases without a question use true.
        EXPECT_EQ(registro(c.id, "classificado"), c.resposta ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The labels fail (no printer answers): the carcass is saved and linked but not marked printed,
// and the operator is told.
TEST_F(ClassificacaoPesagemTeste, ImpressaoQueFalhaNaoMarcaImprimiu) {
    // Set before abre so the station's printer port already points at the loopback address with
    // port 1.
    admin("UPDATE velta_pcp.parametro_balanca SET porta_impressora_1 = '127.0.0.1:1' WHERE estacao = 'CLASSIF-TESTE'");
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    // coalesce keeps imprimiu as 0 when it is NULL; concat_ws would otherwise drop the field and
    // shift the row.
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem, coalesce(imprimiu, 0)"), QStringLiteral("1|99001|0"));
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_TRUE(logica.estado().mensagens.mensagemVermelha);
}

// Layout 3 inactive: the carcass is still classified, imprimiu stays unset, the warning names the
// layout and no byte reaches the printer.
TEST_F(ClassificacaoPesagemTeste, LayoutInativoNaoMarcaImprimiu) {
    admin("UPDATE velta_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 3");
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    EXPECT_EQ(registro(9811, "classificado, coalesce(imprimiu, 0)"), QStringLiteral("1|0"));
    EXPECT_EQ(avisos.avisos.value(0),
              QStringLiteral("O Layout (3) parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", "
                             "alterar o Layout no cadastro de Parâmetros de Compra Gado!"));
    EXPECT_TRUE(impressora.nadaRecebido());
}

TEST_F(ClassificacaoPesagemTeste, SemPesagemNadaEhGravado) {
    abre();
    avisos.respostasSimNao.enqueue(true);  // sequence 4 with nothing printed yet
    logica.codigoLido(QStringLiteral("0504"));  // lot 9902 has no weighing
    // The refusal text comes first, and the record must stay open and unlinked.
    EXPECT_EQ(mensagens().value(0), QStringLiteral("Não existe pesagem para relacionar o crachá! "));
    EXPECT_EQ(registro(9821, "classificado, id_carcaca_pesagem IS NULL"), QStringLiteral("0|t"));
}

// A weighing of a single-weighing species needs only its first weight; others need both; a DIF
// scale's weighing is not for a line station.
TEST_F(ClassificacaoPesagemTeste, PesagensElegiveis) {
    // 99001 loses its second weight and 99002 moves to a DIF scale, so while species 1 needs both
    // weights only 99003 fits badge 0501; once the species is 'U', 99001 fits badge 0502.
    admin("UPDATE velta_pec.carcaca_pesagem SET peso2 = NULL WHERE id_carcaca_pesagem = 99001;"
          "UPDATE velta_pec.carcaca_pesagem SET nome_terminal = 'BALANCA-DIF' WHERE id_carcaca_pesagem = 99002");
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    EXPECT_EQ(registro(9811, "id_carcaca_pesagem"), QStringLiteral("99003"));
    admin("UPDATE velta_pec.especie_gado SET pesagem = 'U' WHERE id_especie_gado = 1");
    logica.codigoLido(QStringLiteral("0502"));
    EXPECT_EQ(registro(9812, "id_carcaca_pesagem"), QStringLiteral("99001"));
}

// The link, the copy and the occurrences commit together: an occurrence the database refuses
// leaves the record open and the weighing free.
TEST_F(ClassificacaoPesagemTeste, OcorrenciasNaMesmaTransacao) {
    // First request cites an occurrence that does not exist; the throw must leave the record open
    // and the weighing unlinked, showing one transaction.
    PedidoGravacaoPesagem p;
    p.idRegistroAbate = 9811;
    p.empresa = 1;
    p.estacao = QStringLiteral("CLASSIF-TESTE");
    p.ocorrencias = {{987654, QStringLiteral("A"), QStringLiteral("NAO-EXISTE")}};
    EXPECT_ANY_THROW(GravaClassificacaoPesagem(p));
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem IS NULL"), QStringLiteral("0|t"));
    // min() picks any real occurrence; the ASSERT stops the test if the table has none.
    const QString ocorrencia = valor("SELECT min(id_ocorrencia_qualidade) FROM velta_pec.ocorrencia_qualidade");
    ASSERT_FALSE(ocorrencia.isEmpty());
    // The same occurrence twice on sides A and B is accepted, and both rows are stored.
    p.ocorrencias = {{ocorrencia.toInt(), QStringLiteral("A"), QString()},
                     {ocorrencia.toInt(), QStringLiteral("B"), QString()}};
    const ResultadoGravacaoPesagem r = GravaClassificacaoPesagem(p);
    ASSERT_TRUE(r.gravou) << r.recusa.toStdString();
    EXPECT_EQ(valor("SELECT string_agg(banda, ',' ORDER BY banda) FROM velta_pec.registro_abate_ocorrencia "
                    "WHERE id_registro_abate = 9811"),
              QStringLiteral("A,B"));
}

TEST_F(ClassificacaoPesagemTeste, PesagemTravadaPorOutraEstacaoEPulada) {
    // A second session locks 99001 inside an open transaction; the write in the default session
    // must skip it and link 99002 rather than wait or fail.
    QSqlDatabase outra = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("outra_estacao"));
    ASSERT_TRUE(outra.transaction());
    Consulta(outra, QStringLiteral("SELECT 1 FROM velta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 99001 FOR UPDATE"))
        .executa();
    PedidoGravacaoPesagem p;
    p.idRegistroAbate = 9811;
    p.empresa = 1;
    p.estacao = QStringLiteral("CLASSIF-TESTE");
    const ResultadoGravacaoPesagem r = GravaClassificacaoPesagem(p);
    // Roll back first, then drop the handle, because the named session is closed only after no
    // QSqlDatabase copy of it remains.
    outra.rollback();
    outra = QSqlDatabase();
    ConexaoBanco::fechaSessaoSeparada(QStringLiteral("outra_estacao"));
    ASSERT_TRUE(r.gravou) << r.recusa.toStdString();
    EXPECT_EQ(registro(9811, "id_carcaca_pesagem"), QStringLiteral("99002"));
}

namespace {
// Simulates one station: opens its own named session under a static mutex so sessions are created
// one at a time, waits on the latch so both writes start together, and turns an exception into
// recusa so the future always yields a result.
ResultadoGravacaoPesagem estacao(const QString& sessao, PedidoGravacaoPesagem p, std::latch* largada) {
    static std::mutex abertura;
    ResultadoGravacaoPesagem r;
    {
        // The inner scope destroys banco before fechaSessaoSeparada closes the named session.
        QSqlDatabase banco;
        {
            const std::lock_guard<std::mutex> trava(abertura);
            banco = Global_Library->DBXConnection.abreSessaoSeparada(sessao);
        }
        largada->arrive_and_wait();
        try {
            r = GravaClassificacaoPesagem(p, banco);
        } catch (const std::exception& e) {
            r.recusa = QString::fromUtf8(e.what());
        }
    }
    ConexaoBanco::fechaSessaoSeparada(sessao);
    return r;
}
}  // namespace

TEST_F(ClassificacaoPesagemTeste, DuasEstacoesNuncaVinculamAMesmaPesagem) {
    // Five rounds give the race several chances; each round reopens records 9811 and 9813.
    for (int rodada = 0; rodada < 5; ++rodada) {
        admin("UPDATE velta_pec.registro_abate SET classificado = 0, data_classificacao = NULL, "
              "id_carcaca_pesagem = NULL WHERE id_registro_abate IN (9811, 9813)");
        PedidoGravacaoPesagem a;
        a.idRegistroAbate = 9811;
        a.empresa = 1;
        a.estacao = QStringLiteral("CLASSIF-TESTE");
        PedidoGravacaoPesagem b = a;
        b.idRegistroAbate = 9813;
        std::latch largada(2);
        auto fa = std::async(std::launch::async, estacao, QStringLiteral("estacao_a"), a, &largada);
        auto fb = std::async(std::launch::async, estacao, QStringLiteral("estacao_b"), b, &largada);
        const ResultadoGravacaoPesagem ra = fa.get();
        const ResultadoGravacaoPesagem rb = fb.get();
        ASSERT_TRUE(ra.gravou) << ra.recusa.toStdString();
        ASSERT_TRUE(rb.gravou) << rb.recusa.toStdString();
        // Both writes must succeed, and the weighings they report and store must differ.
        EXPECT_NE(ra.idCarcacaPesagem, rb.idCarcacaPesagem);
        EXPECT_NE(registro(9811, "id_carcaca_pesagem"), registro(9813, "id_carcaca_pesagem"));
    }
}

// The same badge saved by two stations at once: one links a weighing, the other is told the
// badge is read already.
TEST_F(ClassificacaoPesagemTeste, MesmoCrachaEmDuasEstacoes) {
    PedidoGravacaoPesagem p;
    p.idRegistroAbate = 9811;
    p.empresa = 1;
    p.estacao = QStringLiteral("CLASSIF-TESTE");
    std::latch largada(2);
    auto fa = std::async(std::launch::async, estacao, QStringLiteral("estacao_a"), p, &largada);
    auto fb = std::async(std::launch::async, estacao, QStringLiteral("estacao_b"), p, &largada);
    const ResultadoGravacaoPesagem ra = fa.get();
    const ResultadoGravacaoPesagem rb = fb.get();
    // Same badge in both threads: gravou must differ, so exactly one succeeds.
    EXPECT_NE(ra.gravou, rb.gravou) << ra.recusa.toStdString() << rb.recusa.toStdString();
    // Only one record ends linked to any of the three weighings.
    EXPECT_EQ(valor("SELECT count(*) FROM velta_pec.registro_abate WHERE id_carcaca_pesagem IN (99001, 99002, 99003)"),
              QStringLiteral("1"));
}

TEST_F(ClassificacaoPesagemTeste, ManualPedeLoginEDesligaAposGravar) {
    // Login is required for manual entry; the user is the first employee allowed to type badges,
    // and F2 switches manual mode on after the login.
    admin("UPDATE velta_pec.parametros SET solicita_senha_class_final = 1;"
          "UPDATE velta_rh.funcionario SET permite_digit_manual_cracha = 1");
    abre();
    avisos.usuariosLogin.enqueue(valor("SELECT usuario FROM velta_rh.funcionario WHERE permite_digit_manual_cracha = 1 "
                                       "ORDER BY usuario LIMIT 1"));
    logica.teclaFuncao(CodigoCampo::F2);
    ASSERT_TRUE(logica.estado().manual) << mensagens().join(QLatin1Char('\n')).toStdString();
    logica.textoCracha(QStringLiteral("0501"));
    // The typed badge is saved, and manual mode switches itself off afterwards.
    logica.LeCrachaDigitado();
    EXPECT_EQ(registro(9811, "classificado"), QStringLiteral("1"));
    EXPECT_FALSE(logica.estado().manual);
}

TEST_F(ClassificacaoPesagemTeste, SegundaViaDoCrachaClassificado) {
    abre();
    logica.codigoLido(QStringLiteral("0501"));
    // Output received after the first label, kept to compare with the reprint.
    const QByteArray primeira = impressora.tudo(1);
    // The reprint sends more bytes than the first label alone.
    EXPECT_TRUE(logica.segundaViaDoCracha(QStringLiteral("0501")));
    EXPECT_GT(impressora.tudo(2).size(), primeira.size());
    // An unknown badge still returns true, but shows the "not found" error.
    EXPECT_TRUE(logica.segundaViaDoCracha(QStringLiteral("0777")));
    EXPECT_EQ(avisos.erros.value(0), QStringLiteral("Cracha não encontrado!"));
}
