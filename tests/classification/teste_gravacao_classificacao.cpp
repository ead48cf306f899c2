/*
 * Tests GravaClassificacao, which writes the final classification of one registro_abate row,
 * against the same seeded day as the weighing tests. The fixture loads TParametrosClassificacao
 * for company 1 and reloads it after every admin change, builds requests with default choices and
 * checks the record, its weighing and historico_anomalia. The tests cover whole-carcass and
 * per-side writes, age tolerance, a table of refusals that must each leave the database untouched,
 * destination clashes in a chamber address, occurrences, two stations writing in separate sessions
 * and threads, and the reversal procedure.
 */
#include "classification/consultas_classificacao.h"
#include "classification/gravacao_classificacao.h"
#include "module/consulta.h"
#include "module/global_library.h"
#include "tests/classification/fixture_classificacao.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QQueue>
#include <QThread>
#include <functional>
#include <future>
#include <latch>
#include <mutex>

namespace {
// Classification day the seed data and loaded parameters are built for.
const QDate kDia(2030, 3, 1);

// Reason-list stub: logs every list offered in listas, then answers from the respostas queue, or
// nullopt once the queue is empty; text prompts are always declined.
class DialogosMotivo : public DialogosClassificacao {
public:
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>& motivos) override {
        listas << motivos;
        if (respostas.isEmpty())
            return std::nullopt;
        return respostas.dequeue();
    }
    std::optional<QString> pedeTexto(const QString&, const QString&) override { return std::nullopt; }
    QQueue<std::optional<QStringList>> respostas;
    QVector<QVector<OpcaoLista>> listas;
};

class GravacaoClassificacaoTeste : public TesteComBanco {
public:
    // Seeds the day before loading parameters, since CarregaParametrosClassificacao reads that
    // day's data.
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(sqlDiaClassificacao(kDia));
        recarrega();
    }
    // Every parameter change is followed by a reload, so requests built afterwards see the new
    // flags.
    void admin(const QString& sql) {
        banco->executaComoAdministrador(sql);
        recarrega();
    }
    // Requests hold a pointer to this member, so a reload also changes what requests already built
    // will read.
    void recarrega() { parametros = CarregaParametrosClassificacao(1, kDia); }
    QString valor(const QString& sql) { return banco->valorComoAdministrador(sql); }
    QString registro(qint64 id, const char* colunas) {
        return valor(QStringLiteral("SELECT concat_ws('|', %1) FROM velta_pec.registro_abate WHERE id_registro_abate = %2")
                         .arg(QLatin1String(colunas))
                         .arg(id));
    }
    // One string per record: each anomaly as motivo/ponto/banda, sorted by motivo and then banda;
    // string_agg over no rows is NULL, so coalesce turns "none" into "-".
    QString anomalias(qint64 id) {
        return valor(QStringLiteral("SELECT coalesce(string_agg(motivo_desclassificacao || '/' || ponto_controle || '/' "
                                    "|| banda, ',' ORDER BY motivo_desclassificacao, banda), '-') "
                                    "FROM velta_pec.historico_anomalia WHERE id_registro_abate = %1")
                         .arg(id));
    }

    // Default request: side AB, tipificação 9901, carcass type 1, quality 3, no age or address;
    // parametros is a pointer, so the fixture must outlive the request.
    PedidoGravacao pedido(qint64 id, const QString& banda = QStringLiteral("AB")) {
        PedidoGravacao p;
        p.parametros = &parametros;
        p.dataAbate = kDia;
        p.empresa = 1;
        p.estacao = QStringLiteral("CLASSIF-TESTE");
        p.banda = banda;
        p.idRegistroAbate = id;
        p.escolhas.idTipificacao = 9901;
        p.escolhas.idTipificacaoCarcaca = 1;
        p.escolhas.idQualidade = 3;
        return p;
    }
    // Every write gets the logging stub, so tests can see which reason lists were offered.
    ResultadoGravacao grava(const PedidoGravacao& p) { return GravaClassificacao(p, motivos); }

    TParametrosClassificacao parametros;
    DialogosRoteirizados avisos;
    DialogosMotivo motivos;
};
}  // namespace

TEST_F(GravacaoClassificacaoTeste, CarcacaInteiraGravadaComPesagemClasseECarimbo) {
    const ResultadoGravacao r = grava(pedido(9811));
    ASSERT_TRUE(r.gravou) << r.recusa.toStdString();
    // Whole carcass: classified, choices copied, last point FIN, last side AB, not DIF, linked to
    // the first free weighing 99001.
    EXPECT_EQ(registro(9811, "classificado, id_tipificacao, id_tipificacao_carcaca, id_qualidade, id_especie, "
                             "ultimo_ponto_atualizado, ultima_banda_classificada, classificado_dif, "
                             "id_carcaca_pesagem, procedencia_classfinal"),
              QStringLiteral("1|9901|1|3|1|FIN|AB|0|99001|TST"));
    // The database stamps the classification: time, login user, order.
    EXPECT_EQ(registro(9811, "data_classificacao IS NOT NULL, usuario_classificacao = upper(session_user), "
                             "sequencia_classificacao IS NOT NULL"),
              QStringLiteral("t|f|t"));
    // usuario_classificacao must hold a value, even though it differs from upper(session_user).
    EXPECT_FALSE(registro(9811, "usuario_classificacao").isEmpty());
    // 120 + 121 kg: the light class of species 1; the weighing takes the classification.
    EXPECT_EQ(valor("SELECT concat_ws('|', id_classificacao_pesagem, id_especie_gado, id_tipificacao_gado, "
                    "id_qualidade_carcaca) FROM velta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 99001"),
              QStringLiteral("9901|1|9901|3"));
    // The result reports at least one instruction.
    EXPECT_GT(r.instrucoes, 0);
}

// The lot's weighings go in the order the records are saved, not by record id: 9812 saved first
// takes 99001, so 9811 gets 99002.
TEST_F(GravacaoClassificacaoTeste, CadaCarcacaDoLoteTomaAProximaPesagemLivre) {
    ASSERT_TRUE(grava(pedido(9812)).gravou);
    ASSERT_TRUE(grava(pedido(9811)).gravou);
    EXPECT_EQ(registro(9812, "id_carcaca_pesagem"), QStringLiteral("99001"));
    EXPECT_EQ(registro(9811, "id_carcaca_pesagem"), QStringLiteral("99002"));
}

// Same lock-skip check as the weighing-only write: 99001 is held by another session, so 99002 is
// linked.
TEST_F(GravacaoClassificacaoTeste, PesagemTravadaPorOutraEstacaoEPulada) {
    QSqlDatabase outra = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("outra_estacao"));
    ASSERT_TRUE(outra.transaction());
    Consulta(outra, QStringLiteral("SELECT 1 FROM velta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 99001 FOR UPDATE"))
        .executa();
    const ResultadoGravacao r = grava(pedido(9811));
    outra.rollback();
    outra = QSqlDatabase();
    ConexaoBanco::fechaSessaoSeparada(QStringLiteral("outra_estacao"));
    ASSERT_TRUE(r.gravou) << r.recusa.toStdString();
    EXPECT_EQ(registro(9811, "id_carcaca_pesagem"), QStringLiteral("99002"));
}

TEST_F(GravacaoClassificacaoTeste, BandasSeparadasAEBNaMesmaPesagem) {
    // Per-side classification and per-side validation on: side A must come before side B of the
    // same sequence.
    admin("UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = 1, valida_classif_final_banda = 1");
    // Side B first: refused, side A of this sequence is asked for.
    ResultadoGravacao b = grava(pedido(9811, QStringLiteral("B")));
    EXPECT_FALSE(b.gravou);
    EXPECT_EQ(b.recusa, QStringLiteral("Atenção! É necessário ler a Etiqueta da banda \"A\" desta Sequência de Abate"));
    ASSERT_TRUE(grava(pedido(9811, QStringLiteral("A"))).gravou);
    // Another carcass's side A before this one's side B: refused.
    const ResultadoGravacao outra = grava(pedido(9813, QStringLiteral("A")));
    EXPECT_EQ(outra.recusa, QStringLiteral("Atenção! É necessário ler a Etiqueta Sequência 1 Banda \"B\""));
    // Side B carries its own tipificação and quality, stored in the _b columns, while side A's
    // values stay.
    PedidoGravacao lado = pedido(9811, QStringLiteral("B"));
    lado.escolhas.idTipificacao = 9902;
    lado.escolhas.idQualidade = 4;
    b = grava(lado);
    ASSERT_TRUE(b.gravou) << b.recusa.toStdString();
    EXPECT_EQ(registro(9811, "classificado, classificado_banda_b, id_tipificacao, id_tipificacao_b, id_qualidade, "
                             "id_qualidade_b, id_carcaca_pesagem, ultima_banda_classificada, "
                             "data_class_banda_b IS NOT NULL"),
              QStringLiteral("1|1|9901|9902|3|4|99001|B|t"));
    // Both sides keep the same weighing 99001, which stores each side's tipificação.
    EXPECT_EQ(valor("SELECT concat_ws('|', id_tipificacao_gado, id_tipificacao_gado_b) FROM velta_pec.carcaca_pesagem "
                    "WHERE id_carcaca_pesagem = 99001"),
              QStringLiteral("9901|9902"));
}

TEST_F(GravacaoClassificacaoTeste, ToleranciaDaIdadeContraODia) {
    admin("UPDATE velta_pec.parametros SET informar_idade_classif_final = 1, utiliza_tolerancia_descl_idade = 1, "
          "tolerancia_mes = 3");
    // DIA of 30 months against the class of 13 to 24 months: beyond the 3 months of tolerance.
    PedidoGravacao p = pedido(9812);
    // Age 9902 is written to the record, and the anomaly goes to point FIN on side AB.
    p.escolhas.idIdade = 9902;
    ASSERT_TRUE(grava(p).gravou);
    EXPECT_EQ(anomalias(9812), QStringLiteral("I#D.I.A./FIN/AB"));
    EXPECT_EQ(registro(9812, "id_idade"), QStringLiteral("9902"));
}

// 26 months against a class ending at 24 is 2 over, inside the 3-month tolerance, so no anomaly.
TEST_F(GravacaoClassificacaoTeste, IdadeDentroDaToleranciaNaoDesclassifica) {
    admin("UPDATE velta_pec.parametros SET informar_idade_classif_final = 1, utiliza_tolerancia_descl_idade = 1, "
          "tolerancia_mes = 3; UPDATE velta_pec.dia SET idade_meses = 26 WHERE id_dia = 9902");
    PedidoGravacao p = pedido(9812);
    p.escolhas.idIdade = 9902;
    ASSERT_TRUE(grava(p).gravou);
    EXPECT_EQ(anomalias(9812), QStringLiteral("-"));
}

// The same 26 months with tolerance off falls outside the class, so the anomaly is recorded even
// though tolerance_mes is still 3.
TEST_F(GravacaoClassificacaoTeste, SemToleranciaAClasseDoDiaDecide) {
    admin("UPDATE velta_pec.parametros SET informar_idade_classif_final = 1, utiliza_tolerancia_descl_idade = 0, "
          "tolerancia_mes = 3; UPDATE velta_pec.dia SET idade_meses = 26 WHERE id_dia = 9902");
    PedidoGravacao p = pedido(9812);
    p.escolhas.idIdade = 9902;
    ASSERT_TRUE(grava(p).gravou);
    EXPECT_EQ(anomalias(9812), QStringLiteral("I#D.I.A./FIN/AB"));
}

// Every refusal: its message, and nothing written (record open, weighing free, no anomaly).
struct CasoRecusa {
    const char* nome;
    const char* preparo;
    std::function<void(PedidoGravacao&)> ajusta;
    QString mensagem;
};

// Prints the case name in gtest output instead of the struct's raw bytes.
void PrintTo(const CasoRecusa& caso, std::ostream* os) {
    *os << caso.nome;
}

class RecusasClassificacaoTeste : public GravacaoClassificacaoTeste,
                                  public ::testing::WithParamInterface<CasoRecusa> {};

// Snapshots the record before the write and requires it unchanged after, with no anomaly and no
// link to 99001.
TEST_P(RecusasClassificacaoTeste, MensagemENadaGravado) {
    const CasoRecusa& caso = GetParam();
    if (*caso.preparo)
        admin(QString::fromUtf8(caso.preparo));
    const QString antes = registro(9811, "classificado, classificado_banda_b, id_carcaca_pesagem, id_endereco_almoxarifado");
    PedidoGravacao p = pedido(9811);
    if (caso.ajusta)
        caso.ajusta(p);
    const ResultadoGravacao r = grava(p);
    EXPECT_FALSE(r.gravou);
    EXPECT_EQ(r.recusa, caso.mensagem);
    EXPECT_EQ(registro(9811, "classificado, classificado_banda_b, id_carcaca_pesagem, id_endereco_almoxarifado"), antes);
    EXPECT_EQ(anomalias(9811), QStringLiteral("-"));
    EXPECT_EQ(valor("SELECT count(*) FROM velta_pec.registro_abate WHERE id_carcaca_pesagem = 99001 "
                    "AND id_registro_abate = 9811"),
              QStringLiteral("0"));
}

namespace {
// Sets the address and marks it visible; the address tests set both fields together.
void endereco(PedidoGravacao& p, int id) {
    p.escolhas.idEndereco = id;
    p.enderecoVisivel = true;
}
// Turns on address selection in final classification.
const char* kComEndereco = "UPDATE velta_pec.parametros SET utiliza_end_class_final = 1;";
}  // namespace

// Each case's nome becomes its test name, so names must be unique and made only of letters, digits
// or underscores as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Tabela, RecusasClassificacaoTeste,
    ::testing::Values(
        CasoRecusa{"JaClassificado", "UPDATE velta_pec.registro_abate SET classificado = 1 WHERE id_registro_abate = 9811",
                   nullptr, QStringLiteral("Crachá inexistente ou Já foi Lido ! ")},
        CasoRecusa{"FaltaQualidade", "", [](PedidoGravacao& p) { p.escolhas.idQualidade = QVariant(); },
                   QStringLiteral("Informe Todas as Classificações !")},
        CasoRecusa{"FaltaIdadeComPainel", "UPDATE velta_pec.parametros SET informar_idade_classif_final = 1", nullptr,
                   QStringLiteral("Informe Todas as Classificações !")},
        CasoRecusa{"IdadeDoGenero",
                   "UPDATE velta_pec.especie_gado SET id_genero = 1 WHERE id_especie_gado = 1;"
                   "INSERT INTO velta_pec.genero_idade (id_genero, id_idade) VALUES (1, 9901);"
                   "UPDATE velta_pec.parametros SET informar_idade_classif_final = 1",
                   [](PedidoGravacao& p) { p.escolhas.idIdade = 9903; },
                   QStringLiteral("Idade não permitida para o Gênero Informado! ")},
        CasoRecusa{"PesagemNoDifDeOutraEstacao",
                   "UPDATE velta_pec.carcaca_pesagem SET nome_terminal = 'BALANCA-DIF'",
                   [](PedidoGravacao& p) {
                       // A DIF request from another station while every weighing sits on the DIF
                       // scale must be refused.
                       p.dif = true;
                       p.estacao = QStringLiteral("CLASSIF-DIF");
                   },
                   QStringLiteral("Atenção! A Classificação deve ser feita pelo DIF ! ")},
        CasoRecusa{"BandaASemPrimeiroPeso",
                   "UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = 1;"
                   "UPDATE velta_pec.carcaca_pesagem SET peso1 = NULL WHERE id_carcaca_pesagem = 99001",
                   [](PedidoGravacao& p) { p.banda = QStringLiteral("A"); },
                   QStringLiteral("Atenção! Aguarde a pesagem da segunda banda ! ")},
        CasoRecusa{"AguardaPesagem",
                   "UPDATE velta_pec.parametros SET modo_classificacao_final = 2;"
                   "UPDATE velta_pec.registro_abate SET id_carcaca_pesagem = NULL; DELETE FROM velta_pec.carcaca_pesagem",
                   nullptr, QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! ")},
        CasoRecusa{"ClassificacaoAutomaticaAusente", "UPDATE velta_pec.parametros SET utiliza_class_auto_carcaca = 1",
                   nullptr, QStringLiteral("Classificação automática da banda A não informada !")},
        CasoRecusa{"EnderecoBloqueado", kComEndereco, [](PedidoGravacao& p) { endereco(p, 9904); },
                   QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado \rpelo Motivo: "
                                  "\"Manutenção\" !")},
        CasoRecusa{"EnderecoDePallets", kComEndereco, [](PedidoGravacao& p) { endereco(p, 9903); },
                   QStringLiteral("Não é permitido endereçar Peças em Endereços configurados\r para Armazenar "
                                  "Pallets! Por favor, verifique!")},
        CasoRecusa{"EnderecoUnicoOcupado",
                   "UPDATE velta_pec.parametros SET utiliza_end_class_final = 1;"
                   "UPDATE velta_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 9902 "
                   " WHERE id_registro_abate = 9812",
                   [](PedidoGravacao& p) { endereco(p, 9902); },
                   QStringLiteral("Operação não permitida! O Endereço \"C1-UNICO\" é do tipo Único e já existe um "
                                  "Peças endereçado!")},
        CasoRecusa{"EnderecoColetivoCheio",
                   "UPDATE velta_pec.parametros SET utiliza_end_class_final = 1;"
                   "UPDATE velta_mat.endereco_almoxarifado SET numero_posicoes = 2 WHERE id_endereco_almoxarifado = 9901;"
                   "UPDATE velta_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 9901 "
                   " WHERE id_registro_abate IN (9812, 9813)",
                   [](PedidoGravacao& p) { endereco(p, 9901); },
                   QStringLiteral("Operação não permitida! O Endereço \"C1-COLETIVO\" é do tipo Coletivo com "
                                  "Capacidade para 2 Peças, e já existem 2 Peças endereçadas!")},
        CasoRecusa{"EnderecoNaoMisturaProdutos",
                   "UPDATE velta_pec.parametros SET utiliza_end_class_final = 1;"
                   "UPDATE velta_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 9905 "
                   " WHERE id_registro_abate = 9812",
                   [](PedidoGravacao& p) { endereco(p, 9905); },
                   QStringLiteral("Já existem 1 Peças do Produto CV01 - Carcaça Vaca\r  endereçadas neste endereço, "
                                  "e não é permitido misturar Produtos! Por favor, verifique!")},
        CasoRecusa{"CamaraEsgotada",
                   "UPDATE velta_pec.parametros SET utiliza_end_class_final = 1;"
                   "UPDATE velta_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 9906 "
                   " WHERE id_registro_abate = 9812",
                   [](PedidoGravacao& p) { endereco(p, 9906); },
                   QStringLiteral("Capacidade da Câmara Esgotada! ")}),
    [](const ::testing::TestParamInfo<CasoRecusa>& info) { return std::string(info.param.nome); });

namespace {
// The address holds a carcass of the European destination (priority 1); this carcass is of the
// home market (priority 4): the clash asks, and the reason disqualifying for priority 3 goes on
// every carcass of the address.
const char* kConflito =
    "UPDATE velta_pec.parametros SET utiliza_end_class_final = 1, valida_destino_camara = 1;"
    "INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, ativo, visib_enderecamento) "
    "  VALUES ('CAMX', 'CX', 'Mistura na câmara', 1, 1);"
    "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica) "
    "  VALUES (3, 'CAMX', 1), (1, 'CAMX', 1);"
    "UPDATE velta_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 9901, "
    "  procedencia_classfinal = 'UE' WHERE id_registro_abate = 9812;"
    "UPDATE velta_pec.registro_abate SET procedencia_final = 'MI' WHERE id_registro_abate = 9811";
}  // namespace

// Confirmed clash: CAMX is queued as the chosen reason, the message offers cancel, the list
// offered includes CAMX, and the reason lands on 9811 (side AB) and on 9812 (side A).
TEST_F(GravacaoClassificacaoTeste, ConflitoDeDestinoConfirmadoDesclassificaOEndereco) {
    admin(QString::fromUtf8(kConflito));
    motivos.respostas.enqueue(QStringList{QStringLiteral("CAMX")});
    PedidoGravacao p = pedido(9811);
    endereco(p, 9901);
    const ResultadoGravacao r = grava(p);
    ASSERT_TRUE(r.gravou) << r.recusa.toStdString();
    ASSERT_EQ(avisos.mensagens.size(), 1);
    EXPECT_TRUE(avisos.mensagens[0].mostraCancelar);
    EXPECT_TRUE(avisos.mensagens[0].texto.startsWith(
        QStringLiteral("Produto não atende requisitos do destino definido para esta câmara ( União Europeia  ).")))
        << avisos.mensagens[0].texto.toStdString();
    ASSERT_EQ(motivos.listas.size(), 1);
    QStringList codigos;
    for (const OpcaoLista& o : motivos.listas[0])
        codigos << o.id.toString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("CAMX"))) << codigos.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(anomalias(9811), QStringLiteral("CAMX/FIN/AB"));
    EXPECT_EQ(anomalias(9812), QStringLiteral("CAMX/FIN/A"));
}

// Declined clash: the write is cancelled with an empty recusa, which is not a refusal text,
// nothing is saved and no reason list is offered.
TEST_F(GravacaoClassificacaoTeste, ConflitoDeDestinoCanceladoDesfazTudo) {
    admin(QString::fromUtf8(kConflito));
    RespostaMensagem nao;
    nao.confirmado = false;
    avisos.respostasMensagem.enqueue(nao);
    PedidoGravacao p = pedido(9811);
    endereco(p, 9901);
    const ResultadoGravacao r = grava(p);
    EXPECT_FALSE(r.gravou);
    EXPECT_TRUE(r.recusa.isEmpty());
    EXPECT_EQ(registro(9811, "classificado, id_carcaca_pesagem IS NULL, id_endereco_almoxarifado IS NULL"),
              QStringLiteral("0|t|t"));
    EXPECT_TRUE(motivos.listas.isEmpty());
}

// An empty address has nothing to clash with, so no message is shown and the address is stored.
TEST_F(GravacaoClassificacaoTeste, PrimeiraCarcacaDoEnderecoNaoPassaPelaVerificacao) {
    admin("UPDATE velta_pec.parametros SET utiliza_end_class_final = 1, valida_destino_camara = 1");
    PedidoGravacao p = pedido(9811);
    endereco(p, 9901);
    ASSERT_TRUE(grava(p).gravou);
    EXPECT_TRUE(avisos.mensagens.isEmpty());
    EXPECT_EQ(registro(9811, "id_endereco_almoxarifado"), QStringLiteral("9901"));
}

// The occurrence keeps its own side B even though the request is for side AB.
TEST_F(GravacaoClassificacaoTeste, OcorrenciasGravadasNaBandaDeCadaUma) {
    admin("INSERT INTO velta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo) VALUES (9901, 'T-HEMATOMA')");
    PedidoGravacao p = pedido(9811);
    p.ocorrencias = {{9901, QStringLiteral("B"), QStringLiteral("T-HEMATOMA")}};
    ASSERT_TRUE(grava(p).gravou);
    EXPECT_EQ(valor("SELECT string_agg(banda, ',') FROM velta_pec.registro_abate_ocorrencia WHERE id_registro_abate = 9811"),
              QStringLiteral("B"));
}

// ---------------------------------------------------------------------------------------------
// Two stations at once, each in its own session and thread.

namespace {
// Same station simulation as the weighing tests, but each thread gets its own reason stub with an
// empty queue, so no dialog state is shared between threads.
ResultadoGravacao estacao(const QString& sessao, PedidoGravacao p, std::latch* largada) {
    static std::mutex abertura;
    ResultadoGravacao r;
    {
        QSqlDatabase banco;
        {
            const std::lock_guard<std::mutex> trava(abertura);
            banco = Global_Library->DBXConnection.abreSessaoSeparada(sessao);
        }
        DialogosMotivo nenhum;
        largada->arrive_and_wait();
        try {
            r = GravaClassificacao(p, nenhum, banco);
        } catch (const std::exception& e) {
            r.recusa = QString::fromUtf8(e.what());
        }
    }
    ConexaoBanco::fechaSessaoSeparada(sessao);
    return r;
}
}  // namespace

// Five rounds of two records racing for the same lot's weighings; each round reopens both records.
TEST_F(GravacaoClassificacaoTeste, DuasEstacoesNuncaVinculamAMesmaPesagem) {
    for (int rodada = 0; rodada < 5; ++rodada) {
        admin("UPDATE velta_pec.registro_abate SET classificado = 0, id_carcaca_pesagem = NULL "
              " WHERE id_registro_abate IN (9811, 9813)");
        std::latch largada(2);
        auto a = std::async(std::launch::async, estacao, QStringLiteral("estacao_a"), pedido(9811), &largada);
        auto b = std::async(std::launch::async, estacao, QStringLiteral("estacao_b"), pedido(9813), &largada);
        const ResultadoGravacao ra = a.get();
        const ResultadoGravacao rb = b.get();
        ASSERT_TRUE(ra.gravou) << ra.recusa.toStdString();
        ASSERT_TRUE(rb.gravou) << rb.recusa.toStdString();
        EXPECT_NE(registro(9811, "id_carcaca_pesagem"), registro(9813, "id_carcaca_pesagem"));
        // Both records are linked, each to its own weighing.
        EXPECT_EQ(valor("SELECT count(*) FROM velta_pec.registro_abate WHERE id_carcaca_pesagem IS NOT NULL "
                        "   AND id_registro_abate IN (9811, 9813)"),
                  QStringLiteral("2"));
    }
}

// Both stations aim at single-piece address 9902 with no weighing anywhere: exactly one must win,
// one row ends at 9902, and the loser gets the "Único" refusal.
TEST_F(GravacaoClassificacaoTeste, DuasEstacoesNaoEnchemDemaisOEnderecoUnico) {
    // Classified before the weighing: the address counts the unweighed carcasses.
    admin("UPDATE velta_pec.parametros SET utiliza_end_class_final = 1; "
          "UPDATE velta_pec.registro_abate SET id_carcaca_pesagem = NULL; DELETE FROM velta_pec.carcaca_pesagem");
    std::latch largada(2);
    PedidoGravacao pa = pedido(9811);
    PedidoGravacao pb = pedido(9813);
    endereco(pa, 9902);
    endereco(pb, 9902);
    auto a = std::async(std::launch::async, estacao, QStringLiteral("estacao_a"), pa, &largada);
    auto b = std::async(std::launch::async, estacao, QStringLiteral("estacao_b"), pb, &largada);
    const ResultadoGravacao ra = a.get();
    const ResultadoGravacao rb = b.get();
    EXPECT_NE(ra.gravou, rb.gravou) << ra.recusa.toStdString() << " / " << rb.recusa.toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM velta_pec.registro_abate WHERE id_endereco_almoxarifado = 9902"),
              QStringLiteral("1"));
    const QString recusa = ra.gravou ? rb.recusa : ra.recusa;
    EXPECT_TRUE(recusa.contains(QStringLiteral("é do tipo Único"))) << recusa.toStdString();
}

// ---------------------------------------------------------------------------------------------
// The reversal.

TEST_F(GravacaoClassificacaoTeste, EstornoLimpaOLadoEDevolveAPesagem) {
    // Age tolerance on but at its stored value, so age 9902 produces the anomaly that the reversal
    // must remove.
    admin("UPDATE velta_pec.parametros SET informar_idade_classif_final = 1, utiliza_tolerancia_descl_idade = 1");
    PedidoGravacao p = pedido(9812);
    p.escolhas.idIdade = 9902;
    ASSERT_TRUE(grava(p).gravou);
    ASSERT_EQ(anomalias(9812), QStringLiteral("I#D.I.A./FIN/AB"));
    // The reversal returns true, clears the classification, user, weighing link and choices, and
    // leaves id_especie at 2.
    EXPECT_EQ(valor("SELECT velta_pec.pkg_registro_abate__estornar_classificacao_final(9812, 'AB')"), QStringLiteral("t"));
    EXPECT_EQ(registro(9812, "classificado, data_classificacao IS NULL, usuario_classificacao IS NULL, "
                             "id_carcaca_pesagem IS NULL, id_tipificacao IS NULL, id_qualidade IS NULL, id_especie"),
              QStringLiteral("0|t|t|t|t|t|2"));
    EXPECT_EQ(anomalias(9812), QStringLiteral("-"));
    // Nothing left to undo.
    EXPECT_EQ(valor("SELECT velta_pec.pkg_registro_abate__estornar_classificacao_final(9812, 'AB')"), QStringLiteral("f"));
    // The weighing is free again.
    PedidoGravacao outro = pedido(9811);
    outro.escolhas.idIdade = 9902;
    ASSERT_TRUE(grava(outro).gravou);
    // With 99001 released by the reversal, the next carcass takes it first.
    EXPECT_EQ(registro(9811, "id_carcaca_pesagem"), QStringLiteral("99001"));
}
