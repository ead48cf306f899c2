// The EcoTrace client against the simulator over real TLS, with the log read back from the
// database.
#include "module/conjunto_dados.h"
#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "module/configuracao_modulo.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "tests/ecotrace/simulador_teste.h"
#include "tests/support/banco_teste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTcpServer>
#include <memory>

namespace {

// One integracao_log row as logs() reads it: situacao, the sent and returned JSON, the message,
// the identifier and the resource id.
struct Log {
    QString situacao, envio, retorno, mensagem, identificador;
    int recurso = 0;
};

// Builds one scripted reply; json is added only when given, so resposta(401) yields just
// {"status":401}.
QJsonObject resposta(int status, const QJsonValue& json = QJsonValue::Undefined) {
    QJsonObject r{{QStringLiteral("status"), status}};
    if (!json.isUndefined())
        r.insert(QStringLiteral("json"), json);
    return r;
}

// Script with replies for one path only.
QJsonObject roteiroDe(const QString& caminho, const QJsonArray& respostas) {
    return {{caminho, respostas}};
}

// Paths as the simulator writes them in each journal entry's caminho field.
const QString login = QStringLiteral("/Ecotrace/Autenticacao");
const QString pesoResgate = QStringLiteral("/Ecotrace/AtualizaPesoResgate");
const QString correlacao = QStringLiteral("/Ecotrace/EnviaCorrelacionamentoAbate");

// Filled by capturaMensagens while the secrets test has it installed as the Qt message handler;
// that test clears it first.
QStringList capturadas;
void capturaMensagens(QtMsgType, const QMessageLogContext&, const QString& texto) {
    capturadas.append(texto);
}

class EcoTraceSimuladoTeste : public TesteComBanco {
protected:
    // One simulator serves the whole suite; SetUp resets its script, its journal and the account
    // addresses before each test.
    static void SetUpTestSuite() {
        sim = new SimuladorTeste(ConfiguracaoModulo::pastaConfiguracao() +
                                 QStringLiteral("/senha-ecotrace-simulador"));
    }
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
    }

    // The base SetUp comes first because apontaPara uses banco; then the accounts point back at
    // the simulator, undoing tests that redirect them, the script returns to the normal replies
    // and the journal is emptied.
    void SetUp() override {
        TesteComBanco::SetUp();
        apontaPara(sim->url());
        sim->roteiro({});
        sim->limpaDiario();
    }

    void apontaPara(const QString& url) const {
        banco->executaComoAdministrador(SimuladorTeste::sqlApontaContas(url));
    }

    // idApi 0 keeps the client's default account; an empty ca means the simulator's own CA. Host
    // and port come from the account read through TFMXAutenticacao, so they follow what apontaPara
    // last wrote.
    std::unique_ptr<TFMXEcoTrace> cliente(int idApi = 0, QString ca = {}) const {
        if (ca.isEmpty())
            ca = sim->ca();
        const TFMXAutenticacao conta(conexaoPrincipal(), idApi, QStringLiteral("ECOTRACE"), 1);
        auto c = std::make_unique<TFMXEcoTrace>(conta.HOST(), conta.portaServico());
        if (idApi != 0)
            c->setIdApiIntegracao(idApi);
        c->setCodigoEmpresaAutenticacao(1);
        c->setSQLConexao(conexaoPrincipal());
        // Short read time-outs keep the stall cases quick; still far above a loopback answer.
        c->defineTransportes({2000, 800, ca, 2500}, {2000, 800, ca, 2500});
        // Every log row of an operation carries this identifier, and the first test checks it
        // comes back unchanged.
        c->setIdentificador(QStringLiteral("Lote 4512-3 - Sequêncial 17"));
        return c;
    }

    // Empties both the database log and the simulator journal, so each case counts only its own
    // rows and requests.
    void limpaLog() const {
        banco->executaComoAdministrador(QStringLiteral("TRUNCATE velta_mat.integracao_log"));
        sim->limpaDiario();
    }

    // Every log row in insertion order; each row's chave is checked against its resource id in
    // every test that reads the log.
    static QVector<Log> logs() {
        QVector<Log> linhas;
        Consulta q(QStringLiteral(
            "SELECT situacao, json_envio, json_retorno, mensagem_retorno, identificador, "
            "       id_integracao_recurso, chave FROM velta_mat.integracao_log "
            " ORDER BY id_integracao_log"));
        q.executa();
        while (q.proximo()) {
            EXPECT_EQ(q.inteiro(QStringLiteral("chave")),
                      q.inteiro(QStringLiteral("id_integracao_recurso")));
            linhas.append({q.texto(QStringLiteral("situacao")),
                           q.texto(QStringLiteral("json_envio")),
                           q.texto(QStringLiteral("json_retorno")),
                           q.texto(QStringLiteral("mensagem_retorno")),
                           q.texto(QStringLiteral("identificador")),
                           int(q.inteiro(QStringLiteral("id_integracao_recurso")))});
        }
        return linhas;
    }

    // Journal entries for one path, in the order the simulator wrote them.
    static QVector<QJsonObject> pedidos(const QString& caminho) {
        QVector<QJsonObject> saida;
        for (const QJsonObject& p : sim->diario())
            if (p.value(QStringLiteral("caminho")).toString() == caminho)
                saida.append(p);
        return saida;
    }

    // Runs a SELECT on the main connection and keeps its rows as a ConjuntoDados, the input the
    // client methods take.
    static ConjuntoDados dados(const QString& sql) {
        Consulta q(sql);
        q.executa();
        return ConjuntoDados::deConsulta(q);
    }

    // id_registro_abate is selected here but is absent from the body the first test expects.
    static ConjuntoDados linhaCorrelacao() {
        return dados(QStringLiteral(
            "SELECT DATE '2024-03-05' AS data_abate, '12345678000195'::varchar AS "
            "st_forn_cpf_cnpj, "
            "       '283.991.004'::varchar AS st_forn_ie, '1001/1, 1002/1'::varchar AS forn_nfs, "
            "       '4512-3'::varchar AS nr_lote_abate, 17 AS nr_sequencial, "
            "       40 AS nr_sequencial_final, 3 AS id_escala_abate, 99 AS id_registro_abate"));
    }

    static ConjuntoDados linhaPesoResgate() {
        return dados(QStringLiteral(
            "SELECT 17 AS sequencia, '4512-3'::varchar AS numero_lote, 1 AS carcaca, "
            "       TIMESTAMP '2024-03-05 00:00:00' AS data_abate, 251.750::numeric(7,3) AS peso, "
            "       99 AS id_registro_abate, '4512-3'::varchar AS \"ID_LOTE_ECOTRACE\""));
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; null outside the suite.
    static inline SimuladorTeste* sim = nullptr;
};

// One call sends exactly one login and one operation request; the journal records header names in
// lower case, which is how the lookups below spell them.
TEST_F(EcoTraceSimuladoTeste, CorrelacaoEnviaLoginEObjetoNaOrdemEGravaOLog) {
    ConjuntoDados linha = linhaCorrelacao();
    EXPECT_TRUE(cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha));

    const auto logins = pedidos(login);
    ASSERT_EQ(logins.size(), 1);
    // The login body is recorded as raw text and parsed here to check its fields.
    const QJsonObject corpoLogin =
        QJsonDocument::fromJson(logins[0].value(QStringLiteral("corpo")).toString().toUtf8())
            .object();
    EXPECT_EQ(corpoLogin.value(QStringLiteral("cnpj")).toString(),
              QStringLiteral("12345678000195"));
    EXPECT_EQ(corpoLogin.value(QStringLiteral("email")).toString(),
              QStringLiteral("rastreabilidade@frigosul.com.br"));
    EXPECT_EQ(logins[0]
                  .value(QStringLiteral("cabecalhos"))
                  .toObject()
                  .value(QStringLiteral("cache-control"))
                  .toString(),
              QStringLiteral("no-cache"));

    const auto envios = pedidos(correlacao);
    ASSERT_EQ(envios.size(), 1);
    const QString corpo = envios[0].value(QStringLiteral("corpo")).toString();
    // The body is compared as exact text, so key order and number form matter: the sequence
    // numbers stay integers and the date is a plain string.
    EXPECT_EQ(corpo, QStringLiteral(
                         "{\"v_dt_abate\":\"2024-03-05\",\"v_forn_cpf_cnpj\":\"12345678000195\","
                         "\"v_forn_ie\":\"283.991.004\",\"v_forn_nfes\":\"1001/1, 1002/1\","
                         "\"v_nr_lote_abate\":\"4512-3\",\"v_nr_sequencial\":17,"
                         "\"v_nr_sequencial_final\":40,\"v_nr_escala_abate\":3}"));
    const QJsonObject cab = envios[0].value(QStringLiteral("cabecalhos")).toObject();
    EXPECT_EQ(envios[0].value(QStringLiteral("metodo")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(cab.value(QStringLiteral("content-type")).toString(),
              QStringLiteral("application/json"));
    // Only the token's length is checked; its value comes from the simulator.
    EXPECT_EQ(cab.value(QStringLiteral("x-access-token")).toString().size(), 64);

    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Executada"));
    // The log keeps the very text that was sent.
    EXPECT_EQ(l[0].envio, corpo);
    EXPECT_EQ(l[0].mensagem, QStringLiteral("EnviaCorrelacionamentoAbate recebido"));
    EXPECT_EQ(l[0].identificador, QStringLiteral("Lote 4512-3 - Sequêncial 17"));
    EXPECT_EQ(l[0].recurso, 1);
}

TEST_F(EcoTraceSimuladoTeste, RespostasRoteirizadasDaOperacao) {
    // Each case scripts one reply for the weight path and states the return value, the number of
    // log rows, the last row's situacao and message prefix, and the logins expected.
    struct Caso {
        const char* nome;
        QJsonObject resposta;
        bool resultado;
        int linhas;
        QString situacao;  // of the last row
        QString mensagem;  // of the last row (prefix)
        int logins;
        int envios = -1;  // requests to the operation when not one per login
    };
    const QString falha = QStringLiteral("Falha na Execução");
    const QString ok = QStringLiteral("Executada");
    // The 800 ms here is the read time-out set in cliente().
    const QString tempo =
        QStringLiteral("Tempo de espera esgotado: o serviço localhost não respondeu em 800 ms.");
    // A refusal, a missing success or a non-JSON 200 is logged as failed but returns true after
    // one row; error statuses, drops, stalls, oversize and trickling bodies return false after
    // three rows and three logins, since the single scripted reply serves every attempt.
    const QVector<Caso> casos = {
        {"sucesso", resposta(200, QJsonObject{{"msg", "gravado"}, {"success", true}}), true, 1, ok,
         QStringLiteral("gravado"), 1},
        // The service answered and refused: the exchange is done, logged as a failed execution,
        // and not repeated.
        {"success false",
         resposta(200, QJsonObject{{"msg", "lote desconhecido"}, {"success", false}}), true, 1,
         falha, QStringLiteral("lote desconhecido"), 1},
        {"sem success", resposta(200, QJsonObject{{"msg", "recebido"}}), true, 1, falha,
         QStringLiteral("recebido"), 1},
        {"400 error", resposta(400, QJsonObject{{"error", "e400"}, {"message", "m400"}}), false, 3,
         falha, QStringLiteral("e400"), 3},
        {"500 message", resposta(500, QJsonObject{{"message", "m500"}, {"code", "c500"}}), false, 3,
         falha, QStringLiteral("m500"), 3},
        {"503 code", resposta(503, QJsonObject{{"code", "SERVICO_INDISPONIVEL"}}), false, 3, falha,
         QStringLiteral("SERVICO_INDISPONIVEL"), 3},
        {"502 sem membros", resposta(502, QJsonObject{{"detalhe", "x"}}), false, 3, falha,
         QStringLiteral("{\"detalhe\":\"x\"}"), 3},
        {"500 não JSON", QJsonObject{{"status", 500}, {"corpo", "<html>erro interno</html>"}},
         false, 3, falha, QStringLiteral("<html>erro interno</html>"), 3},
        {"401 corpo vazio", resposta(401), false, 3, falha,
         QStringLiteral("O serviço respondeu 401 sem mensagem."), 3},
        {"200 não JSON", QJsonObject{{"corpo", "aceito"}}, true, 1, falha, QStringLiteral("aceito"),
         1},
        {"200 corpo vazio", resposta(200), true, 0, {}, {}, 1},
        // The sending goes on the login's kept connection; dropped before any answer, it is sent
        // once more on a new connection before the attempt counts as failed.
        {"conexão derrubada", QJsonObject{{"derruba", true}}, false, 3, falha,
         QStringLiteral("A conexão com localhost:"), 3, 6},
        {"pausa", QJsonObject{{"pausa", true}}, false, 3, falha, tempo, 3},
        {"cabeçalho tardio", QJsonObject{{"atraso_ms", 2000}}, false, 3, falha, tempo, 3},
        {"cabeçalho a tempo", QJsonObject{{"atraso_ms", 50}, {"padrao", true}}, true, 1, ok,
         QStringLiteral("AtualizaPesoResgate recebido"), 1},
        // An answer past the size limit is a failed attempt; the log keeps its start.
        {"corpo grande", QJsonObject{{"status", 500}, {"corpo", "inicio-do-erro "}, {"tamanho_corpo", 3 * 1024 * 1024}},
         false, 3, falha,
         QStringLiteral("Resposta do serviço localhost maior que o limite de 1048576 bytes: descartada. "
                        "Início: inicio-do-erro xxx"),
         3},
        // A server that sends a byte now and then never stays silent: the exchange has a deadline.
        {"gotejamento", QJsonObject{{"gotejamento_ms", 10}, {"tamanho_corpo", 2000}}, false, 3, falha,
         QStringLiteral("Tempo total esgotado: o serviço localhost não concluiu a resposta em 2500 ms."), 3},
    };
    // Each case starts from an empty log and journal and uses a new client.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaLog();
        sim->roteiro(roteiroDe(pesoResgate, {c.resposta}));
        ConjuntoDados linha = linhaPesoResgate();
        EXPECT_EQ(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha), c.resultado);
        const auto l = logs();
        // An empty 200 body returns true yet writes no row at all.
        ASSERT_EQ(l.size(), c.linhas);
        if (c.linhas > 0) {
            EXPECT_EQ(l.last().situacao, c.situacao);
            // Only a prefix is checked, since port numbers and body text follow the fixed start.
            EXPECT_TRUE(l.last().mensagem.startsWith(c.mensagem))
                << l.last().mensagem.toStdString();
        }
        EXPECT_EQ(pedidos(login).size(), c.logins);
        // envios -1 means one operation request per login; the dropped connection case expects six
        // because each of the three attempts is sent twice.
        EXPECT_EQ(pedidos(pesoResgate).size(), c.envios < 0 ? c.logins : c.envios);
    }
}

namespace {

// Distinct connection ids in the journal, so repeated ids count once.
QSet<int> conexoesDe(const QVector<QJsonObject>& pedidos) {
    QSet<int> conexoes;
    for (const QJsonObject& p : pedidos)
        conexoes.insert(p.value(QStringLiteral("conexao")).toInt());
    return conexoes;
}

}  // namespace

// A station logs in and sends for every animal: the TLS connection stays open between the
// exchanges instead of a new handshake for each.
TEST_F(EcoTraceSimuladoTeste, EnviosSeguidosUsamUmaSoConexao) {
    // Five calls, each with its own client, still give ten journal entries, five logins and five
    // sendings, on a single connection id, so the kept connection outlives each client object.
    for (int i = 0; i < 5; ++i) {
        ConjuntoDados linha = linhaPesoResgate();
        EXPECT_TRUE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
    }
    const auto diario = sim->diario();
    ASSERT_EQ(diario.size(), 10);
    EXPECT_EQ(conexoesDe(diario).size(), 1);
    EXPECT_EQ(pedidos(login).size(), 5);
    const auto l = logs();
    ASSERT_EQ(l.size(), 5);
    for (const Log& r : l)
        EXPECT_EQ(r.situacao, QStringLiteral("Executada"));
}

// A kept connection the service has dropped is replaced by a new one without a failed attempt.
TEST_F(EcoTraceSimuladoTeste, ConexaoMantidaQueCaiEhReabertaSemFalha) {
    struct Caso {
        const char* nome;
        QJsonObject roteiro;
    };
    // Both scripts end with a normal reply, so the second call succeeds once the connection is
    // replaced.
    const QVector<Caso> casos = {
        // The service closes the connection after its answer, while the station is idle.
        {"encerrada ociosa",
         roteiroDe(pesoResgate, {QJsonObject{{"padrao", true}, {"encerra_depois", true}},
                                 QJsonObject{{"padrao", true}}})},
        // The service drops the kept connection when the next sending arrives on it.
        {"derrubada no envio",
         roteiroDe(pesoResgate,
                   {QJsonObject{{"padrao", true}}, QJsonObject{{"derruba", true}},
                    QJsonObject{{"padrao", true}}})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaLog();
        sim->roteiro(c.roteiro);
        // The first call leaves a kept connection; the second finds it closed or dropped.
        for (int i = 0; i < 2; ++i) {
            ConjuntoDados linha = linhaPesoResgate();
            EXPECT_TRUE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
        }
        const auto l = logs();
        ASSERT_EQ(l.size(), 2);
        for (const Log& r : l)
            EXPECT_EQ(r.situacao, QStringLiteral("Executada")) << r.mensagem.toStdString();
        EXPECT_EQ(pedidos(login).size(), 2);
        const auto envios = pedidos(pesoResgate);
        // The dropped case adds the resent request, hence at least two rather than exactly two.
        ASSERT_GE(envios.size(), 2);
        // The last sending went on a connection opened after the one that fell.
        EXPECT_GT(envios.last().value(QStringLiteral("conexao")).toInt(),
                  envios.first().value(QStringLiteral("conexao")).toInt());
    }
}

// definePrazoOperacao bounds the whole call: at 1200 ms the first trickling attempt is cut before
// its own 2500 ms, and no second attempt starts, giving one request and one row.
TEST_F(EcoTraceSimuladoTeste, PrazoDaOperacaoCortaATentativaENaoComecaOutra) {
    // Each exchange alone may last 2.5 s; three of them would hold the caller for 7.5 s.
    sim->roteiro(roteiroDe(
        pesoResgate, {QJsonObject{{"gotejamento_ms", 10}, {"tamanho_corpo", 2000}}}));
    ConjuntoDados linha = linhaPesoResgate();
    auto c = cliente();
    c->definePrazoOperacao(1200);
    EXPECT_FALSE(c->AtualizaPesoResgateEcotraceMETODO(&linha));
    EXPECT_EQ(pedidos(pesoResgate).size(), 1);
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.last().mensagem.startsWith(QStringLiteral("Tempo total esgotado")))
        << l.last().mensagem.toStdString();
}

// Two 500 replies and then a normal one: three rows and three different tokens, so each attempt
// logs in again.
TEST_F(EcoTraceSimuladoTeste, CadaTentativaFazNovoLoginAteDarCerto) {
    sim->roteiro(roteiroDe(pesoResgate, {resposta(500, QJsonObject{{"error", "ocupado"}}),
                                         resposta(500, QJsonObject{{"error", "ocupado"}}),
                                         QJsonObject{{"padrao", true}}}));
    ConjuntoDados linha = linhaPesoResgate();
    EXPECT_TRUE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    // The first row stores the failing answer rebuilt as msg plus boolean success false, not the
    // service's own body.
    EXPECT_EQ(l[0].retorno, QStringLiteral("{\"msg\":\"ocupado\",\"success\":false}"));
    EXPECT_EQ(l[1].situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(l[2].situacao, QStringLiteral("Executada"));
    QSet<QString> tokens;
    for (const QJsonObject& p : pedidos(pesoResgate))
        tokens.insert(p.value(QStringLiteral("cabecalhos"))
                          .toObject()
                          .value(QStringLiteral("x-access-token"))
                          .toString());
    EXPECT_EQ(tokens.size(), 3);
}

// The login hands out a token the service refuses, so all three attempts fail with the same
// message and the first sending carries that token.
TEST_F(EcoTraceSimuladoTeste, TokenVencidoEhRecusadoCom401) {
    sim->roteiro(
        roteiroDe(login, {QJsonObject{{"json", QJsonObject{{"token", "token-vencido"}}}}}));
    ConjuntoDados linha = linhaPesoResgate();
    EXPECT_FALSE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    for (const Log& r : l)
        EXPECT_EQ(r.mensagem, QStringLiteral("Token inválido ou expirado"));
    const auto envios = pedidos(pesoResgate);
    ASSERT_EQ(envios.size(), 3);
    EXPECT_EQ(envios[0]
                  .value(QStringLiteral("cabecalhos"))
                  .toObject()
                  .value(QStringLiteral("x-access-token"))
                  .toString(),
              QStringLiteral("token-vencido"));
}

TEST_F(EcoTraceSimuladoTeste, FalhasDoLogin) {
    // Binding a port and closing it again leaves a loopback port with nothing listening.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const int portaFechada = fechado.serverPort();
    fechado.close();
    struct Caso {
        const char* nome;
        QJsonObject respostaLogin;
        QString url;  // empty: the simulator
        QString mensagem;
    };
    // Expected both for the closed port and for a URL without a port, which the end of this test
    // shows resolves to 443.
    const QString sock =
        QStringLiteral("Autenticação falhou: Socket Error - Servidor não Localizado");
    // The first four cases script the login answer; the last four point the account at addresses
    // that fail before any answer.
    const QVector<Caso> casos = {
        {"401 error", resposta(401, QJsonObject{{"error", "x"}}), {}, QStringLiteral("x")},
        {"401 message",
         resposta(401, QJsonObject{{"message", "senha expirada"}}),
         {},
         QStringLiteral("senha expirada")},
        {"401 não JSON",
         QJsonObject{{"status", 401}, {"corpo", "negado"}},
         {},
         QStringLiteral("Autenticação falhou: negado")},
        {"sem token",
         resposta(200, QJsonObject{{"ok", true}}),
         {},
         QStringLiteral("Autenticação falhou: o serviço não devolveu o token.")},
        {"serviço parado", {}, QStringLiteral("https://localhost:%1").arg(portaFechada), sock},
        {"endereço sem porta", {}, QStringLiteral("https://localhost"), sock},
        {"endereço inválido",
         {},
         QStringLiteral("eco trace:12"),
         QStringLiteral("Autenticação falhou: Endereço do serviço inválido")},
        {"endereço sem TLS",
         {},
         QStringLiteral("http://localhost:%1").arg(portaFechada),
         QStringLiteral("Autenticação falhou: Endereço do serviço sem TLS recusado")},
    };
    // Every login failure is tried three times with three rows, and no operation request is ever
    // sent.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaLog();
        // An empty url keeps the simulator; otherwise the account points at this case's address.
        apontaPara(c.url.isEmpty() ? sim->url() : c.url);
        sim->roteiro(c.respostaLogin.isEmpty() ? QJsonObject{}
                                               : roteiroDe(login, {c.respostaLogin}));
        ConjuntoDados linha = linhaPesoResgate();
        EXPECT_FALSE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
        const auto l = logs();
        ASSERT_EQ(l.size(), 3);
        EXPECT_TRUE(l[2].mensagem.startsWith(c.mensagem)) << l[2].mensagem.toStdString();
        EXPECT_TRUE(pedidos(pesoResgate).isEmpty());
    }
    // An https URL without a port makes the account report 443.
    apontaPara(QStringLiteral("https://localhost"));
    EXPECT_EQ(TFMXAutenticacao(conexaoPrincipal(), 0, QStringLiteral("ECOTRACE"), 1).portaServico(),
              443);
}

// Two TLS refusals: a CA that did not sign the server's certificate, then an IP address in place
// of the host name. In both the journal stays empty, so not even the login reaches the server.
TEST_F(EcoTraceSimuladoTeste, CertificadoNaoConfiavelOuHostErradoRecusadosAntesDeEnviar) {
    ConjuntoDados linha = linhaPesoResgate();
    EXPECT_FALSE(cliente(0, sim->outraCa())->AtualizaPesoResgateEcotraceMETODO(&linha));
    auto l = logs();
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].mensagem.startsWith(
        QStringLiteral("Autenticação falhou: Conexão segura com localhost:")))
        << l[0].mensagem.toStdString();
    EXPECT_TRUE(sim->diario().isEmpty());

    limpaLog();
    apontaPara(QStringLiteral("https://127.0.0.1:%1").arg(sim->porta()));
    // Rewinds the reused row set before the second call.
    linha.primeiro();
    EXPECT_FALSE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
    l = logs();
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].mensagem.contains(QStringLiteral("127.0.0.1"))) << l[0].mensagem.toStdString();
    EXPECT_TRUE(sim->diario().isEmpty());
}

// The method throws after its third failure and the transaction rolls back the inserted company,
// yet the three log rows remain, so the log is written outside the caller's transaction.
TEST_F(EcoTraceSimuladoTeste, CorrelacaoQueFalhaTresVezesLevantaEOLogSobreviveAoRollback) {
    sim->roteiro(roteiroDe(correlacao, {resposta(500, QJsonObject{{"error", "indisponível"}})}));
    ConjuntoDados linha = linhaCorrelacao();
    QString erro;
    {
        // Without confirma, leaving the block rolls the insert back, as the check on company 99
        // below shows.
        Transacao t;
        Consulta(QStringLiteral("INSERT INTO velta_fis.empresa (codigo_empresa, razao_social) "
                                "VALUES (99, 'Provisória')"))
            .executa();
        try {
            cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
            t.confirma();
        } catch (const ErroVelta& e) {
            erro = e.mensagem();
        }
    }
    EXPECT_EQ(erro, QStringLiteral("indisponível"));
    EXPECT_TRUE(Consulta::escalar(
                    QStringLiteral("SELECT 1 FROM velta_fis.empresa WHERE codigo_empresa = 99"))
                    .isNull());
    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    for (const Log& r : l)
        EXPECT_EQ(r.retorno, QStringLiteral("{\"msg\":\"indisponível\",\"success\":\"false\"}"));
}

// The failure raised to the checkpoint keeps the whole text of the service's answer, NUL or not,
// also where it is read as a C string.
TEST_F(EcoTraceSimuladoTeste, FalhaComCaractereNuloLevantaOTextoInteiro) {
    const QString esperado = QStringLiteral("erro\\u0000fim");
    const QJsonObject casos[] = {
        QJsonObject{{"status", 500}, {"corpo", "{\"error\":\"erro\\u0000fim\"}"}},
        QJsonObject{{"status", 500}, {"corpo", QStringLiteral("erro") + QChar(u'\0') + QStringLiteral("fim")}},
    };
    // Same steps for both bodies, each from a clean log.
    for (const QJsonObject& c : casos) {
        SCOPED_TRACE(c.value(QStringLiteral("corpo")).toString().toStdString());
        limpaLog();
        sim->roteiro(roteiroDe(correlacao, {c}));
        ConjuntoDados linha = linhaCorrelacao();
        QString mensagem;
        QString what;
        try {
            cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
        } catch (const ErroVelta& e) {
            mensagem = e.mensagem();
            // what() is read as a C string, so a raw NUL there would cut it short; the check
            // expects the escaped text in full.
            what = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(mensagem, esperado);
        EXPECT_EQ(what, esperado);
        // The three failed attempts still each leave a row.
        EXPECT_EQ(logs().size(), 3);
    }
}

// A 200 with success false is a refusal: the method returns true without throwing, keeps the
// message in recusaDoServico and sends only once.
TEST_F(EcoTraceSimuladoTeste, CorrelacaoRecusadaPeloServicoNaoLevantaNemRepete) {
    const QJsonObject recusa{{"msg", "Lote não cadastrado"}, {"success", false}};
    sim->roteiro(roteiroDe(correlacao, {resposta(200, recusa)}));
    ConjuntoDados linha = linhaCorrelacao();
    auto c = cliente();
    bool enviado = false;
    try {
        enviado = c->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
    } catch (const ErroVelta& e) {
        ADD_FAILURE() << "levantou " << e.mensagem().toStdString();
    }
    EXPECT_TRUE(enviado);
    EXPECT_EQ(c->recusaDoServico(), QStringLiteral("Lote não cadastrado"));
    EXPECT_EQ(pedidos(correlacao).size(), 1);
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Lote não cadastrado"));

    // Accepted: no refusal left over.
    sim->roteiro({});
    ConjuntoDados outra = linhaCorrelacao();
    // Same client object: a later accepted sending clears the stored refusal.
    EXPECT_TRUE(c->EnviaCorrelacionamentoAbateEcotraceMETODO(&outra));
    EXPECT_TRUE(c->recusaDoServico().isEmpty());
}

// Two failures raised before any request: an empty row set gives no JSON, and a deleted resource
// row is not found. Each still leaves one log row.
TEST_F(EcoTraceSimuladoTeste, CorrelacaoSemRecursoOuSemLinhaEhFalhaVisivel) {
    // WHERE false yields the column but no row.
    ConjuntoDados semLinha = dados(QStringLiteral("SELECT 1 AS nr_sequencial WHERE false"));
    try {
        cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&semLinha);
        ADD_FAILURE() << "devia levantar";
    } catch (const ErroVelta& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("Não foi possível gerar o JSON em EnviaCorrelacionamentoAbateMETODO."));
    }
    banco->executaComoAdministrador(
        QStringLiteral("DELETE FROM velta_mat.integracao_recurso WHERE nome_recurso = "
                       "'EnviaCorrelacionamentoAbate'"));
    ConjuntoDados linha = linhaCorrelacao();
    try {
        cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&linha);
        ADD_FAILURE() << "devia levantar";
    } catch (const ErroVelta& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado"));
    }
    const auto l = logs();
    ASSERT_EQ(l.size(), 2);
    for (const Log& r : l)
        EXPECT_EQ(
            r.envio,
            QStringLiteral("Problema com a geração do JSON em EnviaCorrelacionamentoAbateMETODO"));
    EXPECT_EQ(l[0].retorno,
              QStringLiteral("{\"msg\":\"Não foi possível gerar o JSON em "
                             "EnviaCorrelacionamentoAbateMETODO.\",\"success\":\"false\"}"));
    EXPECT_EQ(
        l[1].mensagem,
        QStringLiteral("EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado"));
    // Neither failure reaches the network.
    EXPECT_TRUE(sim->diario().isEmpty());
}

// The banda 1 and banda 2 rows of one animal go out as two requests; the values show how each
// field is formatted.
TEST_F(EcoTraceSimuladoTeste, ClassificacaoDeBandaBEnviaBanda1EDepoisBanda2) {
    const QString sql = QStringLiteral(
        "SELECT 2 AS id_acabamento, 3 AS id_conformacao, %1 AS id_contusao, "
        "       DATE '2024-03-05' AS data_abate, 1 AS id_destino_abate, %2 AS id_destino_mercado, "
        "       'MC'::varchar AS st_genero_animal, '12345678000195'::varchar AS st_forn_cpf_cnpj, "
        "       3 AS id_escala_abate, 1::numeric(4,0) AS id_empresa_abate, "
        "       '283.991.004'::varchar AS st_forn_ie, 0 AS id_status_integracao, %3 AS nr_banda, "
        "       4 AS id_maturidade, '4512-3'::varchar AS nr_lote_abate, 7 AS id_raca, "
        "       17 AS nr_sequencial, 40 AS nr_sequencial_final, "
        "       '105350012345678'::varchar AS st_sisbov, NULL::varchar AS st_chip, "
        "       99 AS id_registro_abate, 12 AS id_lote_abate, 'N'::varchar AS in_dif, "
        "       %4 AS peso, 'R0000000000099'::varchar AS cod_barra_ind");
    // Banda 1: contusion 1, market 12 as numeric(4,0), weight 251.750.
    ConjuntoDados banda1 =
        dados(sql.arg(QStringLiteral("1"), QStringLiteral("12::numeric(4,0)"), QStringLiteral("1"),
                      QStringLiteral("251.750::numeric(7,3)")));
    // Banda 2: no contusion, market 12.5 and weight 0.
    ConjuntoDados banda2 = dados(sql.arg(QStringLiteral("0"), QStringLiteral("12.5::numeric(5,2)"),
                                         QStringLiteral("2"), QStringLiteral("0::numeric(7,3)")));
    EXPECT_TRUE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&banda1));
    EXPECT_TRUE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&banda2));
    const auto envios = pedidos(QStringLiteral("/Ecotrace/EnviaClassificacaoAbate"));
    ASSERT_EQ(envios.size(), 2);
    // id_empresa_abate goes out as the string "1" while the other ids stay numbers, a NULL chip
    // becomes an empty string, and numerics lose trailing zeros, 251.750 becoming 251.75.
    const QString modelo = QStringLiteral(
        "{\"in_id_acabamento\":2,\"in_id_conformacao\":3,\"in_flag_contusao\":%1,"
        "\"in_dt_abate\":\"2024-03-05\",\"in_id_destino_abate\":1,\"in_id_destino_mercado\":%2,"
        "\"in_st_genero_animal\":\"MC\",\"in_st_forn_cpf_cnpj\":\"12345678000195\","
        "\"in_nr_escala_abate\":3,\"in_id_empresa_abate\":\"1\",\"in_st_forn_ie\":\"283.991.004\","
        "\"in_id_status_integracao\":0,\"in_nr_banda\":%3,\"in_id_maturidade\":4,"
        "\"in_nr_lote_abate\":\"4512-3\",\"in_id_raca\":7,\"in_nr_sequencial\":17,"
        "\"in_nr_sequencial_final\":40,\"in_st_sisbov\":\"105350012345678\",\"in_st_chip\":\"\","
        "\"in_peso\":%4,\"in_dif\":\"N\",\"in_cod_barra_ind\":\"R0000000000099\"}");
    EXPECT_EQ(envios[0].value(QStringLiteral("corpo")).toString(),
              modelo.arg(QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("1"),
                         QStringLiteral("251.75")));
    EXPECT_EQ(envios[1].value(QStringLiteral("corpo")).toString(),
              modelo.arg(QStringLiteral("0"), QStringLiteral("12.5"), QStringLiteral("2"),
                         QStringLiteral("0")));

    // A query of two rows sends both, each with its own attempts.
    limpaLog();
    // Two rows from VALUES, banda 1 and 2. With three failures and then a normal reply, the first
    // row spends all three attempts and the second succeeds at once: four rows, four logins, and
    // the call still returns true.
    ConjuntoDados duas = dados(sql.arg(QStringLiteral("0"), QStringLiteral("12"),
                                       QStringLiteral("b"), QStringLiteral("0")) +
                               QStringLiteral(" FROM (VALUES (1), (2)) v (b) ORDER BY b"));
    sim->roteiro(roteiroDe(
        QStringLiteral("/Ecotrace/EnviaClassificacaoAbate"),
        {resposta(500, QJsonObject{{"error", "a"}}), resposta(500, QJsonObject{{"error", "a"}}),
         resposta(500, QJsonObject{{"error", "a"}}), QJsonObject{{"padrao", true}}}));
    EXPECT_TRUE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&duas));
    EXPECT_EQ(logs().size(), 4);
    EXPECT_EQ(pedidos(login).size(), 4);
}

// The weight body carries only these five fields in this order, with peso as 251.75.
TEST_F(EcoTraceSimuladoTeste, PesoResgateEnviaObjetoExato) {
    ConjuntoDados linha = linhaPesoResgate();
    EXPECT_TRUE(cliente()->AtualizaPesoResgateEcotraceMETODO(&linha));
    const auto envios = pedidos(pesoResgate);
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(
        envios[0].value(QStringLiteral("corpo")).toString(),
        QStringLiteral("{\"in_dt_abate\":\"2024-03-05\",\"in_nr_sequencial\":17,\"in_nr_banda\":1,"
                       "\"in_peso\":251.75,\"in_nr_lote_abate\":\"4512-3\"}"));
}

// Account 2 logs in at /auth/get-token and queries with a GET carrying a Bearer header.
TEST_F(EcoTraceSimuladoTeste, ConsultaSequencialComBearer) {
    QString retorno;
    EXPECT_TRUE(cliente(2)->ConsultaSequencialMETODO_IA(QDate(2024, 3, 5), QStringLiteral("123"), 2,
                                                        retorno));
    const auto logins = pedidos(QStringLiteral("/auth/get-token"));
    ASSERT_EQ(logins.size(), 1);
    const QJsonObject corpoLogin =
        QJsonDocument::fromJson(logins[0].value(QStringLiteral("corpo")).toString().toUtf8())
            .object();
    // The login body holds exactly the keys email and password.
    EXPECT_EQ(corpoLogin.keys(),
              (QStringList{QStringLiteral("email"), QStringLiteral("password")}));
    const auto consultas = pedidos(QStringLiteral("/api/carcacas/consulta-sequencial"));
    ASSERT_EQ(consultas.size(), 1);
    EXPECT_EQ(consultas[0].value(QStringLiteral("metodo")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(consultas[0].value(QStringLiteral("consulta")).toString(),
              QStringLiteral("sequenceNr=123&sideNr=2&slaughterDt=2024-03-05"));
    const QString autorizacao = consultas[0]
                                    .value(QStringLiteral("cabecalhos"))
                                    .toObject()
                                    .value(QStringLiteral("authorization"))
                                    .toString();
    EXPECT_TRUE(autorizacao.startsWith(QStringLiteral("Bearer ")));
    // 'Bearer ' is seven characters, followed by a 64-character token.
    EXPECT_EQ(autorizacao.size(), 7 + 64);
    EXPECT_EQ(QJsonDocument::fromJson(retorno.toUtf8())
                  .object()
                  .value(QStringLiteral("id_acabamento"))
                  .toInt(),
              2);
    auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].envio, QStringLiteral("sequenceNr=123&sideNr=2&slaughterDt=2024-03-05"));
    // Success logs the query string as envio and the whole answer as retorno, under resource 9.
    EXPECT_EQ(l[0].retorno, retorno);
    EXPECT_EQ(l[0].recurso, 9);

    // Values are percent-encoded.
    limpaLog();
    // A space, & and = in the sequence are percent-encoded so they cannot add parameters: '12
    // 3&x=1' becomes 12%203%26x%3D1.
    EXPECT_TRUE(cliente(2)->ConsultaSequencialMETODO_IA(QDate(2024, 3, 5),
                                                        QStringLiteral("12 3&x=1"), 1, retorno));
    EXPECT_EQ(pedidos(QStringLiteral("/api/carcacas/consulta-sequencial"))[0]
                  .value(QStringLiteral("consulta"))
                  .toString(),
              QStringLiteral("sequenceNr=12%203%26x%3D1&sideNr=1&slaughterDt=2024-03-05"));

    struct Caso {
        const char* nome;
        QJsonObject roteiro;
        QString mensagem;
    };
    const QString caminho = QStringLiteral("/api/carcacas/consulta-sequencial");
    // Failures on this account log 'Código: N Mensagem: ...', with 'Erro desconhecido' when the
    // body is empty.
    const QVector<Caso> casos = {
        {"login 403 vazio", roteiroDe(QStringLiteral("/auth/get-token"), {resposta(403)}),
         QStringLiteral("Autenticação falhou. Código: 403 Mensagem:  Erro desconhecido")},
        {"login 401",
         roteiroDe(QStringLiteral("/auth/get-token"),
                   {resposta(401, QJsonObject{{"message", "senha"}})}),
         QStringLiteral("Autenticação falhou. Código: 401 Mensagem: senha")},
        {"consulta 500", roteiroDe(caminho, {resposta(500, QJsonObject{{"message", "falhou"}})}),
         QStringLiteral(
             "O Serviço (/api/carcacas/consulta-sequencial) falhou. Código: 500 Mensagem: falhou")},
        {"consulta 404 vazio", roteiroDe(caminho, {resposta(404)}),
         QStringLiteral("O Serviço (/api/carcacas/consulta-sequencial) falhou. Código: 404 "
                        "Mensagem: Erro desconhecido")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaLog();
        sim->roteiro(c.roteiro);
        // Preset so the check below proves that a failure clears it.
        retorno = QStringLiteral("antes");
        EXPECT_FALSE(cliente(2)->ConsultaSequencialMETODO_IA(QDate(2024, 3, 5),
                                                             QStringLiteral("123"), 2, retorno));
        EXPECT_TRUE(retorno.isEmpty());
        l = logs();
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[2].mensagem, c.mensagem);
    }
}

// Calls GravaLogIntegracao directly with fixed answers to pin how situacao, retorno and mensagem
// are derived from an answer.
TEST_F(EcoTraceSimuladoTeste, RegrasDoLog) {
    struct Caso {
        QString resposta;
        QString situacao, retorno, mensagem;  // situacao empty: no row
    };
    const QString f = QStringLiteral("Falha na Execução");
    const QVector<Caso> casos = {
        {QStringLiteral("{\"msg\":\"ok\",\"success\":true}"), QStringLiteral("Executada"),
         QStringLiteral("{\"msg\":\"ok\",\"success\":true}"), QStringLiteral("ok")},
        {QStringLiteral("{\"msg\":\"ok\"}"), f, QStringLiteral("{\"msg\":\"ok\"}"),
         QStringLiteral("ok")},
        {QStringLiteral("{\"success\":\"false\"}"), f, QStringLiteral("{\"success\":\"false\"}"),
         QStringLiteral("{\"success\":\"false\"}")},
        // Only true, 1 and "true" are a success.
        {QStringLiteral("{\"success\":1}"), QStringLiteral("Executada"),
         QStringLiteral("{\"success\":1}"), QStringLiteral("{\"success\":1}")},
        {QStringLiteral("{\"success\":\"true\"}"), QStringLiteral("Executada"),
         QStringLiteral("{\"success\":\"true\"}"), QStringLiteral("{\"success\":\"true\"}")},
        {QStringLiteral("{\"success\":0}"), f, QStringLiteral("{\"success\":0}"),
         QStringLiteral("{\"success\":0}")},
        {QStringLiteral("{\"success\":\"False\"}"), f, QStringLiteral("{\"success\":\"False\"}"),
         QStringLiteral("{\"success\":\"False\"}")},
        {QStringLiteral("{\"success\":null}"), f, QStringLiteral("{\"success\":null}"),
         QStringLiteral("{\"success\":null}")},
        // A NUL character, escaped or raw, still gives the exchange its row.
        {QStringLiteral("{\"msg\":\"a\\u0000b\",\"success\":true}"), QStringLiteral("Executada"),
         QStringLiteral("{\"msg\":\"a\\u0000b\",\"success\":true}"), QStringLiteral("a\\u0000b")},
        {QStringLiteral("erro") + QChar(u'\0') + QStringLiteral("fim"), f, QString(),
         QStringLiteral("erro\\u0000fim")},
        {QStringLiteral("não é JSON"), f, QString(), QStringLiteral("não é JSON")},
        {QStringLiteral("   "), {}, {}, {}},
        {QString(), {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        limpaLog();
        // The sent text is fixed; only the answer varies per case.
        cliente()->GravaLogIntegracao(QStringLiteral("envio"), c.resposta);
        const auto l = logs();
        if (c.situacao.isEmpty()) {
            EXPECT_TRUE(l.isEmpty());
            continue;
        }
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].situacao, c.situacao);
        EXPECT_EQ(l[0].retorno, c.retorno);
        EXPECT_EQ(l[0].mensagem, c.mensagem);
    }
}

// The barcode request is a GET with percent-encoded parameters, '45 12&3' becoming 45%2012%263,
// while the identifier keeps the raw lot.
TEST_F(EcoTraceSimuladoTeste, OperacoesSemTelaCodigoDeBarrasECancelamento) {
    ConjuntoDados linha =
        dados(QStringLiteral("SELECT DATE '2024-03-05' AS dt_abate, 17 AS nr_sequencial, '45 "
                             "12&3'::varchar AS nr_lote_abate, "
                             "       1 AS nr_lado"));
    EXPECT_TRUE(cliente()->SolicitaCodigoBarrasEcotraceMETODO(&linha));
    const auto envios = pedidos(QStringLiteral("/Ecotrace/SolicitaCodigoBarras"));
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].value(QStringLiteral("metodo")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(envios[0].value(QStringLiteral("consulta")).toString(),
              QStringLiteral("in_dt_abate=2024-03-05&in_nr_sequencial=17&in_nr_lote_abate=45%2012%"
                             "263&in_nr_lado=1"));
    auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].identificador, QStringLiteral("Sequência: 17 Banda: 1 Lote: 45 12&3"));
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Código Solicitado com Sucesso"));

    limpaLog();
    sim->roteiro(roteiroDe(login, {resposta(401, QJsonObject{{"error", "x"}})}));
    // With a refused login the cancellation writes four rows: the first with the credentials text
    // and a rebuilt answer, the last about token generation.
    EXPECT_FALSE(cliente()->CancelaPesoMortoEcotraceMETODO());
    l = logs();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].envio,
              QStringLiteral(
                  "Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "));
    EXPECT_EQ(l[0].retorno, QStringLiteral("{\"msg\": \"x\", \"success\": false}"));
    EXPECT_EQ(l[3].envio, QStringLiteral("Problema com a geração do Token"));

    limpaLog();
    sim->roteiro({});
    EXPECT_TRUE(cliente()->CancelaPesoMortoEcotraceMETODO());
    const auto cancelamentos = pedidos(QStringLiteral("/Ecotrace/CancelaPesoMorto"));
    ASSERT_EQ(cancelamentos.size(), 1);
    // The recorded body is empty: the cancellation is sent without content.
    EXPECT_EQ(cancelamentos[0].value(QStringLiteral("corpo")).toString(), QString());
}

// Runs successful and failing operations on both accounts with Qt messages captured, then checks
// that the password and every token seen in the journal appear in no log column, in no stored
// account password and in no captured message.
TEST_F(EcoTraceSimuladoTeste, SenhaETokensNuncaChegamAoLogNemAsMensagens) {
    capturadas.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(capturaMensagens);
    ConjuntoDados correlacaoLinha = linhaCorrelacao();
    cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&correlacaoLinha);
    QString retorno;
    cliente(2)->ConsultaSequencialMETODO_IA(QDate(2024, 3, 5), QStringLiteral("1"), 1, retorno);
    // A failing weight sending and a refused login add error paths to what is searched.
    sim->roteiro(roteiroDe(pesoResgate, {resposta(500, QJsonObject{{"error", "falhou"}})}));
    ConjuntoDados linha = linhaPesoResgate();
    cliente()->AtualizaPesoResgateEcotraceMETODO(&linha);
    sim->roteiro(roteiroDe(login, {resposta(401, QJsonObject{{"error", "credenciais"}})}));
    cliente()->CancelaPesoMortoEcotraceMETODO();
    qInstallMessageHandler(anterior);

    const QString senha = ConfiguracaoModulo::leSegredo(
        ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/senha-ecotrace-simulador"));
    QStringList segredos{senha};
    for (const QJsonObject& p : sim->diario()) {
        const QJsonObject cab = p.value(QStringLiteral("cabecalhos")).toObject();
        // Both token headers are collected, with 'Bearer ' stripped so the bare token is searched.
        for (const char* nome : {"x-access-token", "authorization"})
            if (cab.contains(QLatin1String(nome)))
                segredos.append(
                    cab.value(QLatin1String(nome)).toString().remove(QStringLiteral("Bearer ")));
    }
    // The password plus at least four tokens, so the search covers both kinds.
    ASSERT_GE(segredos.size(), 5);
    // The password went to the service, in the login body only.
    EXPECT_TRUE(pedidos(login)[0].value(QStringLiteral("corpo")).toString().contains(senha));

    const QString tudo =
        Consulta::escalar(QStringLiteral("SELECT string_agg(concat_ws('|', identificador, "
                                         "json_envio, json_retorno, mensagem_retorno), '|') "
                                         "  FROM velta_mat.integracao_log"))
            .toString();
    // A non-empty log keeps the search from passing on nothing.
    EXPECT_FALSE(tudo.isEmpty());
    // Stored passwords are encrypted, so neither the password nor any token may appear in them.
    const QString senhaGuardada =
        Consulta::escalar(
            QStringLiteral("SELECT string_agg(senha, '|') FROM velta_mat.integracao_api"))
            .toString();
    for (const QString& s : segredos) {
        EXPECT_FALSE(tudo.contains(s)) << "segredo no log";
        EXPECT_FALSE(senhaGuardada.contains(s)) << "senha em claro na conta";
        for (const QString& m : capturadas)
            EXPECT_FALSE(m.contains(s)) << "segredo numa mensagem";
    }
}

}  // namespace
