// The ear-tag maintenance against the real database: the day-wide reorganisation and its undo,
// the reorganisation waiting for a station's confirmation, the running-day guard kept after the
// permissions, the save rules of a record, deleting and relabelling records.

#include "eartags/anomalias_registro.h"
#include "eartags/manutencao_brincos.h"
#include "eartags/manutencao_brincos_detalhe.h"
#include "eartags/manutencao_brincos_detalhe_item.h"
#include "eartags/sequencia_dia.h"
#include "eartags/tf_manutencao_brincos.h"
#include "eartags/tf_manutencao_brincos_detalhe.h"
#include "framework/conjunto_editavel.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/global_library.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

namespace {
// Every fixture row in SetUp repeats this day as a date literal, so changing it means changing the
// SQL too.
const QDate kDia(2026, 11, 20);

// Company 1 slaughters, on kDia, lot 9502 (lot sequence 2) whose records got numbers 1 and 2 and
// lot 9501 (lot sequence 1) numbered 3 and 4: out of slaughter order. Lot 9501 has a GTA of its
// own with two DIAs; its first record is weighed. The demo user may see, reorganise and print.
class ManutencaoBrincosTeste : public TesteComBanco {
protected:
    // Runs as administrator so it can grant the demo user the three permissions and insert rows
    // the module could not. Lots 9501 (lot sequence 1) and 9502 (lot sequence 2) get records
    // numbered against slaughter order. Record 9511 points at weighing 9501. Types 1 (active), 2
    // (inactive) and 3 (condemnation with reason AB) are upserted, and destination 1 marks AB as
    // disqualifying. ON CONFLICT lets the inserts run whether or not those ids already exist.
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(QStringLiteral(
            "UPDATE velta_rh.funcionario SET visualiza_rastreabilidade = 1,\n"
            "       permite_reorganizar_seq_abate = 1, permite_imp_etq_man_brinco = 1\n"
            " WHERE usuario = 'operador';\n"
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,\n"
            "  id_linha_producao, data) VALUES\n"
            "  (9501, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), '2026-11-18');\n"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
            "  id_ordem_compra_gado, id_destino_abate) VALUES\n"
            "  (9501, 1, '2026-11-20', 1, 9501, 1), (9502, 1, '2026-11-20', 2, 9501, 1);\n"
            "INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, faixa3_m, faixa3_f, id_lote_abate)\n"
            "  VALUES (9501, '950100', '', 2, 0, 9501);\n"
            "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo) VALUES\n"
            "  (9501001, '105500095010001', 9501, 'M'), (9501002, '105500095010002', 9501, 'M');\n"
            "INSERT INTO velta_pec.tipificacao_gado (id_tipificacao_gado, descricao, ativo, condenacao,\n"
            "  motivo_desclassificacao) VALUES (1, 'Exportação', 1, 0, NULL), (2, 'Inativo', 0, 0, NULL),\n"
            "  (3, 'Condenado', 1, 1, 'AB')\n"
            "  ON CONFLICT (id_tipificacao_gado) DO UPDATE SET descricao = EXCLUDED.descricao,\n"
            "     ativo = EXCLUDED.ativo, condenacao = EXCLUDED.condenacao,\n"
            "     motivo_desclassificacao = EXCLUDED.motivo_desclassificacao;\n"
            "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)\n"
            "  VALUES (1, 'AB', 1) ON CONFLICT (id_destino_abate, codigo_motivo)\n"
            "  DO UPDATE SET desclassifica = 1;\n"
            "INSERT INTO velta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_tipificacao_gado)\n"
            "  VALUES (9501, 9501, 1);\n"
            "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa,\n"
            "  id_lote_abate, sequencia_abate, cracha, numero_brinco, id_dia, sexo, id_especie,\n"
            "  id_tipificacao, procedencia_classfinal, id_carcaca_pesagem) VALUES\n"
            "  (9521, '2026-11-20', 1, 9502, 1, '0101', NULL, NULL, 'M', NULL, NULL, NULL, NULL),\n"
            "  (9522, '2026-11-20', 1, 9502, 2, '0102', NULL, NULL, 'M', NULL, NULL, NULL, NULL),\n"
            "  (9511, '2026-11-20', 1, 9501, 3, '0103', '105500095010001', 9501001, 'M', NULL, 1, 'UE', 9501),\n"
            "  (9512, '2026-11-20', 1, 9501, 4, '0104', '105500095010002', 9501002, 'M', NULL, 1, 'UE', NULL)"));
    }

    // Returns any scalar query as a 64-bit integer. It is also used for non-count scalars, such as
    // a type id.
    static qint64 contagem(const QString& sql) { return Consulta::escalar(sql).toLongLong(); }

    // Reads a record's sequence straight from the database, so the checks never depend on what a
    // screen has cached.
    static qint64 sequencia(qint64 registro) {
        return Consulta::escalar(QStringLiteral("SELECT sequencia_abate FROM velta_pec.registro_abate\n"
                                                " WHERE id_registro_abate = :id"),
                                 {{QStringLiteral("id"), registro}})
            .toLongLong();
    }

    // What a save may change: the records of the two lots, their anomalies and the weighing.
    static QString retrato() {
        // Builds one text from the records of both lots, their anomalies and the weighing's two
        // type ids. Each part is ordered by id, so two snapshots are equal only when none of these
        // columns changed. concat_ws skips NULL values.
        return Consulta::escalar(QStringLiteral(
                   "SELECT concat_ws('|',\n"
                   "  (SELECT string_agg(concat_ws(',', id_registro_abate, id_dia, numero_brinco,\n"
                   "          id_tipificacao, sexo, id_idade, motivo_desclassificacao),\n"
                   "          ';' ORDER BY id_registro_abate)\n"
                   "     FROM velta_pec.registro_abate WHERE id_lote_abate IN (9501, 9502)),\n"
                   "  (SELECT string_agg(concat_ws(',', id_registro_abate, motivo_desclassificacao, banda),\n"
                   "          ';' ORDER BY id_historico_anomalia)\n"
                   "     FROM velta_pec.historico_anomalia WHERE id_registro_abate IN (9511, 9512, 9521, 9522)),\n"
                   "  (SELECT concat_ws(',', id_tipificacao_gado, id_tipificacao_gado_b)\n"
                   "     FROM velta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9501))"))
            .toString();
    }

    // Scripted dialogs: answers queued in respostasSimNao and respostasMensagem are consumed by
    // the questions the code asks. Every question, warning and error shown is recorded in
    // perguntas, avisos and erros for the checks. Each test queues an answer just before the call
    // that asks.
    DialogosRoteirizados dialogos;
};

}  // namespace

// A reorganisation renumbers the whole day by lot sequence, keeping each lot's own order, and
// writes one history row per changed record. The undo restores every earlier number. The undo
// button depends on what the last search found, not on the action just taken.
TEST_F(ManutencaoBrincosTeste, ReorganizarEDesfazerRestauraCadaSequenciaEGravaHistorico) {
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos tela(&lotes);
    tela.abre(kDia);
    // Lot 9501 comes first because it has lot sequence 1, even though its records were numbered
    // after those of lot 9502.
    ASSERT_EQ(lotes.quantidade(), 2);
    EXPECT_EQ(lotes.valor(0, lotes.indiceCampo(QStringLiteral("id_lote_abate"))).toInt(), 9501);
    EXPECT_TRUE(tela.Permitido);
    EXPECT_TRUE(tela.reorganizarVisivel);
    EXPECT_FALSE(tela.desfazerHabilitado);

    // This yes answers the confirmation question checked on the next lines. Without a queued
    // answer the reorganisation would not be confirmed.
    dialogos.respostasSimNao << true;
    ASSERT_TRUE(tela.reorganiza());
    EXPECT_EQ(dialogos.perguntas.last(), QStringLiteral("Deseja reorganizar toda a sequência de abate do dia: 20/11/2026?"));
    EXPECT_EQ(dialogos.avisos.last(), QStringLiteral("Sequência organizada com sucesso!"));
    // Lot sequence 1 first, each lot in its own order.
    EXPECT_EQ(sequencia(9511), 1);
    EXPECT_EQ(sequencia(9512), 2);
    EXPECT_EQ(sequencia(9521), 3);
    EXPECT_EQ(sequencia(9522), 4);
    // One row per record, four in all. Each row has an old number different from the new one and
    // the user name in upper case.
    EXPECT_EQ(contagem(QStringLiteral(
                  "SELECT count(*) FROM velta_pec.historico_seq_registro_abate\n"
                  " WHERE reorganizar_sequencia = 1 AND id_registro_abate IN (9511, 9512, 9521, 9522)\n"
                  "   AND sequencia_abate_atual <> sequencia_abate_anterior AND usuario_alteracao = 'OPERADOR'")),
              4);
    // The undo button follows the next search.
    EXPECT_FALSE(tela.desfazerHabilitado);
    tela.pesquisa();
    EXPECT_TRUE(tela.desfazerHabilitado);

    // A "no" answer returns false and leaves the numbers as the reorganisation left them.
    dialogos.respostasSimNao << false;
    EXPECT_FALSE(tela.desfazReorganizacao());
    EXPECT_EQ(sequencia(9511), 1);

    dialogos.respostasSimNao << true;
    ASSERT_TRUE(tela.desfazReorganizacao());
    EXPECT_EQ(dialogos.avisos.last(), QStringLiteral("Reorganização desfeita com Sucesso!"));
    // The undo puts the records back in their first order: lot 9502's records take 1 and 2 again.
    EXPECT_EQ(sequencia(9521), 1);
    EXPECT_EQ(sequencia(9522), 2);
    EXPECT_EQ(sequencia(9511), 3);
    EXPECT_EQ(sequencia(9512), 4);
    // Eight rows now carry both flags: twice the four rows the reorganisation wrote.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_seq_registro_abate\n"
                                      " WHERE reorganizar_sequencia = 1 AND desfeito = 1")),
              8);
    tela.pesquisa();
    EXPECT_FALSE(tela.desfazerHabilitado);

    // Nothing left to undo: the database says so, the operator reads it after "Erro:".
    dialogos.respostasSimNao << true;
    // A third undo finds nothing to revert. The database's message reaches the operator as a
    // warning that starts with "Erro:".
    EXPECT_FALSE(tela.desfazReorganizacao());
    EXPECT_TRUE(dialogos.avisos.last().startsWith(QStringLiteral("Erro:Não há reorganização")))
        << dialogos.avisos.last().toStdString();
}

// The station holds the day's numbering lock inside an open transaction and has inserted record
// 9513 as number 5. The reorganisation, on another thread with its own session, must wait for that
// lock and then renumber 9513 with the others. The commit releases the lock.
TEST_F(ManutencaoBrincosTeste, ReorganizacaoEsperaAConfirmacaoDeUmaEstacao) {
    // A station is confirming an animal of lot 9501: numbering lock taken, number 5 inserted.
    QSqlDatabase estacao = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("estacao"));
    ASSERT_TRUE(estacao.transaction());
    Consulta(estacao, QStringLiteral("SELECT velta_pec.pkg_registro_abate__bloqueia_numeracao(:data, 1)"))
        .param(QStringLiteral("data"), kDia)
        .executa();
    Consulta(estacao, QStringLiteral(
                          "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa,\n"
                          "  id_lote_abate, sequencia_abate) VALUES (9513, :data, 1, 9501, 5)"))
        .param(QStringLiteral("data"), kDia)
        .executa();

    // std::launch::async runs the lambda on its own thread, so this thread can keep polling. The
    // session is opened in an inner block, so no handle to it is alive when fechaSessaoSeparada
    // runs. Any exception becomes text, and an empty result means the reorganisation finished.
    auto reorganizacao = std::async(std::launch::async, [] {
        QString erro;
        {
            QSqlDatabase sessao = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("supervisor"));
            try {
                ReorganizaSequenciaDia(kDia, 1, sessao);
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
        }
        ConexaoBanco::fechaSessaoSeparada(QStringLiteral("supervisor"));
        return erro;
    });
    // Polls pg_locks up to 500 times, 20 ms apart (about 10 seconds in all), until an advisory
    // lock request is waiting ungranted. This proves the reorganisation is blocked on the
    // station's lock, rather than having finished or failed.
    qint64 esperando = 0;
    for (int i = 0; i < 500 && esperando == 0; ++i) {
        esperando = contagem(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted"));
        if (esperando == 0)
            QThread::msleep(20);
    }
    EXPECT_EQ(esperando, 1);
    // A zero wait must time out, because the reorganisation cannot go on before the commit.
    EXPECT_EQ(reorganizacao.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    ASSERT_TRUE(estacao.commit());
    // The handle is cleared before the connection is closed, so no QSqlDatabase still refers to
    // it.
    estacao = QSqlDatabase();
    ConexaoBanco::fechaSessaoSeparada(QStringLiteral("estacao"));

    EXPECT_EQ(reorganizacao.get(), QString());
    // The station's record was renumbered with the others: no number twice, none lost.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(DISTINCT sequencia_abate) FROM velta_pec.registro_abate\n"
                                      " WHERE data_abate = '2026-11-20' AND codigo_empresa = 1")),
              5);
    // Lot 9501's three records, including the station's 9513, take 1 to 3, so lot 9502's records
    // follow at 4 and 5.
    EXPECT_EQ(sequencia(9511), 1);
    EXPECT_EQ(sequencia(9512), 2);
    EXPECT_EQ(sequencia(9513), 3);
    EXPECT_EQ(sequencia(9522), 5);
}

// A traced lot that received animals on a GTA into its pen and is not closed hides both buttons,
// even when the user has the permission. It also raises one warning that names the day. Closing
// the lot and searching again shows the buttons. Removing the permission hides them again.
TEST_F(ManutencaoBrincosTeste, AbateRastreadoEmAndamentoEscondeReorganizacaoMesmoComPermissao) {
    // Lot 9501 is traced, its animals came on a GTA into its pen, and it is not closed.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.lote_abate SET rastreado = 1 WHERE id_lote_abate = 9501;\n"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade)\n"
        "  VALUES (9501, (SELECT min(id_curral) FROM velta_pec.curral WHERE codigo_empresa = 1), 2);\n"
        "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada)\n"
        "  VALUES (9501, 9501, '2026-11-19');\n"
        "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta,\n"
        "  id_curral, id_especie_gado, quantidade) VALUES (9501, 9501, 9501,\n"
        "  (SELECT min(id_curral) FROM velta_pec.curral WHERE codigo_empresa = 1), 1, 2)"));
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos tela(&lotes);
    tela.abre(kDia);
    EXPECT_TRUE(tela.Permitido);
    EXPECT_FALSE(tela.reorganizarVisivel);
    EXPECT_FALSE(tela.desfazerVisivel);
    // The opening warning must be the only dialog shown.
    EXPECT_EQ(dialogos.avisos,
              QStringList{QStringLiteral("Ainda não terminou o abate dos animais rastreados nesta data (20/11/2026) !")});
    // total_recebido comes from the receipt item's quantity of 2.
    EXPECT_EQ(lotes.valor(0, lotes.indiceCampo(QStringLiteral("total_recebido"))).toInt(), 2);

    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.lote_abate SET data_encerramento = '2026-11-20 18:00', usuario_encerramento = 'SUPERVISOR'\n"
        " WHERE id_lote_abate = 9501"));
    // The search checks visibility again on the same screen object, now that the lot has a closing
    // date.
    tela.pesquisa();
    EXPECT_TRUE(tela.reorganizarVisivel);
    EXPECT_TRUE(tela.desfazerVisivel);

    // Without the reorganisation permission the buttons stay hidden on a closed day too.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_rh.funcionario SET permite_reorganizar_seq_abate = 0 WHERE usuario = 'operador'"));
    // A new screen is opened after the permission is removed, and it is expected to hide the
    // button even though the day is closed.
    ManutencaoBrincos outra(&lotes);
    outra.abre(kDia);
    EXPECT_FALSE(outra.reorganizarVisivel);
}

namespace {
// One refusal case: administrator SQL run first, one record, the field values typed into it, and
// the only message the operator must see.
struct CasoRecusa {
    const char* nome;
    const char* preparacao;   // SQL run as administrator first
    qint64 registro;
    QVector<QPair<QString, QVariant>> valores;
    QString mensagem;          // warning or error the operator reads
};
}  // namespace

// Each case must be refused with exactly one message and leave the snapshot unchanged. In the
// duplicate DIA case, destination 3 would also write an anomaly and the weighing (see the next
// test), so the duplicate check must refuse before any of those writes.
TEST_F(ManutencaoBrincosTeste, RegrasDeGravacaoRecusamSemGravarNada) {
    const QVector<CasoRecusa> casos = {
        {"destino em lote encerrado",
         "UPDATE velta_pec.lote_abate SET data_encerramento = '2026-11-20', usuario_encerramento = 'X'"
         " WHERE id_lote_abate = 9501",
         9511,
         {{QStringLiteral("id_tipificacao"), 3}},
         QStringLiteral("Atenção! Não é possível alterar o Destino em Lotes com Abate Encerrado!")},
        {"destino inativo", "", 9511, {{QStringLiteral("id_tipificacao"), 2}},
         QStringLiteral("O Destino está inativo. Verifique")},
        {"DIA de outro registro com destino condenado (nenhuma anomalia nem pesagem antes da recusa)", "", 9511,
         {{QStringLiteral("id_tipificacao"), 3}, {QStringLiteral("numero_dia"), QStringLiteral("105500095010002")}},
         QStringLiteral("O DIA \"105500095010002\" já existe!")},
        {"idade em lote encerrado com acerto por idade",
         "UPDATE velta_pec.lote_abate SET data_encerramento = '2026-11-20', usuario_encerramento = 'X'"
         " WHERE id_lote_abate = 9501;"
         "INSERT INTO velta_pec.parametro_ordem_compra_gado (codigo_empresa, acerto_por_idade_animal)"
         " VALUES (1, 1) ON CONFLICT (codigo_empresa) DO UPDATE SET acerto_por_idade_animal = 1",
         9512,
         {{QStringLiteral("id_idade"), 2}},
         QStringLiteral("Atenção! Não é possível alterar a Idade em Lotes com Abate Encerrado!")},
        {"idade fora do gênero", "UPDATE velta_pec.registro_abate SET id_especie = 7003 WHERE id_registro_abate = 9512",
         9512,
         {{QStringLiteral("id_idade"), 4}},
         QStringLiteral("Idade não permitida para o gênero informado")},
    };
    for (const CasoRecusa& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Resets the state that the cases change: lots reopened, the purchase parameter removed,
        // species cleared. This keeps one case's preparation out of the next.
        banco->executaComoAdministrador(QStringLiteral(
            "UPDATE velta_pec.lote_abate SET data_encerramento = NULL, usuario_encerramento = NULL;"
            "DELETE FROM velta_pec.parametro_ordem_compra_gado;"
            "UPDATE velta_pec.registro_abate SET id_especie = NULL WHERE id_lote_abate IN (9501, 9502)"));
        // An empty preparation is skipped, because executing an empty SQL text would fail.
        if (qstrlen(caso.preparacao) > 0)
            banco->executaComoAdministrador(QString::fromUtf8(caso.preparacao));
        const QString antes = retrato();
        // Both lists are cleared so that the comparison below sees only this case's message.
        dialogos.avisos.clear();
        dialogos.erros.clear();

        ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
        ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
        detalhe.abre(9501);
        ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), caso.registro));
        for (const auto& [campo, valor] : caso.valores)
            registros.defineValor(campo, valor);
        EXPECT_FALSE(detalhe.gravaRegistro());
        // Warnings and errors are joined, so the check holds whichever list the message goes to.
        EXPECT_EQ(QStringList(dialogos.avisos + dialogos.erros), QStringList{caso.mensagem});
        EXPECT_EQ(retrato(), antes);
    }
}

// Saving condemnation type 3 writes three things: a manual AB anomaly with band AB and result NE,
// type 3 on the weighing, and type 3 on the record.
TEST_F(ManutencaoBrincosTeste, DestinoCondenadoGravaAnomaliaEPesagemJuntos) {
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9511));
    registros.defineValor(QStringLiteral("id_tipificacao"), 3);
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia\n"
                                      " WHERE id_registro_abate = 9511 AND motivo_desclassificacao = 'AB'\n"
                                      "   AND banda = 'AB' AND resultado_classificacao = 'NE' AND manual = 1")),
              1);
    // contagem is reused here to read a type id, not a count.
    EXPECT_EQ(contagem(QStringLiteral("SELECT id_tipificacao_gado FROM velta_pec.carcaca_pesagem\n"
                                      " WHERE id_carcaca_pesagem = 9501")),
              3);
    EXPECT_EQ(contagem(QStringLiteral("SELECT id_tipificacao FROM velta_pec.registro_abate WHERE id_registro_abate = 9511")),
              3);

    // Only the selection mark changed: nothing is written.
    const QString antes = retrato();
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    // Only the selection mark changes here. RegistroAlterado must ignore it, and gravaRegistro
    // returns true without writing anything.
    registros.defineValor(QStringLiteral("etiqueta"), 1);
    EXPECT_FALSE(detalhe.RegistroAlterado());
    EXPECT_TRUE(detalhe.gravaRegistro());
    EXPECT_EQ(retrato(), antes);
}

// Record 9511 has a weighing, so deleting it alone is refused. A bulk delete of marked records
// that includes 9511 is refused as a whole, with a single warning, and both records stay.
TEST_F(ManutencaoBrincosTeste, RegistroPesadoNaoEExcluidoNemSozinhoNemEmLote) {
    const QString mensagem = QStringLiteral(
        "Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo programa de pesagem!");
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9511));
    EXPECT_FALSE(detalhe.excluiRegistro());
    EXPECT_EQ(dialogos.avisos.last(), mensagem);

    for (qint64 id : {9511, 9512}) {
        ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), id));
        registros.defineValor(QStringLiteral("etiqueta"), 1);
        // The mark is saved on the row before moving on, so that excluiSelecionados sees both
        // records marked.
        registros.grava();
    }
    dialogos.avisos.clear();
    dialogos.respostasSimNao << true;
    EXPECT_FALSE(detalhe.excluiSelecionados());
    // One warning for the whole selection, not one per record.
    EXPECT_EQ(dialogos.avisos, QStringList{mensagem});
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate WHERE id_lote_abate = 9501")), 2);

    // Without the weighed one, the selection goes in one statement.
    detalhe.abreRegistros();
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    registros.defineValor(QStringLiteral("etiqueta"), 1);
    registros.grava();
    dialogos.respostasSimNao << true;
    EXPECT_TRUE(detalhe.excluiSelecionados());
    // Only the marked record 9512 is gone, leaving the weighed 9511.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate WHERE id_lote_abate = 9501")), 1);
}

// Record 9512 (number 4) swaps with its lot's previous record 9511 (number 3), and the current row
// stays on 9512. A second move at the top of the lot changes nothing. retarda swaps back.
TEST_F(ManutencaoBrincosTeste, AdiantaERetardaTrocamComOVizinhoDoLoteEGravamHistorico) {
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    detalhe.adianta();
    EXPECT_EQ(sequencia(9512), 3);
    EXPECT_EQ(sequencia(9511), 4);
    EXPECT_EQ(registros.valor(QStringLiteral("id_registro_abate")).toLongLong(), 9512);
    detalhe.adianta();   // the first of its lot stays
    EXPECT_EQ(sequencia(9512), 3);
    detalhe.retarda();
    EXPECT_EQ(sequencia(9512), 4);
    // Two real swaps write two rows each, which gives 4. The swap that did nothing at the top of
    // the lot writes no row, and none of these rows carries the reorganisation flag.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_seq_registro_abate\n"
                                      " WHERE reorganizar_sequencia = 0")),
              4);
}

// The day's highest number is 4, so the new record gets 5 even though its lot already holds 3 and
// 4.
TEST_F(ManutencaoBrincosTeste, NovoRegistroNumeradoAposOMaiorDoDia) {
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    const qint64 id = detalhe.insereRegistro({}, QStringLiteral("SB"), QStringLiteral("M"), {}, {});
    EXPECT_EQ(sequencia(id), 5);
    // The badge is expected as "105/5", where the part after the slash is the new sequence number.
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT cracha FROM velta_pec.registro_abate WHERE id_registro_abate = :id"),
                                {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("105/5"));
}

// Lot 9502's tags become "BRINCO-" followed by the record id, so each printed label can be traced
// to its record. Two records are marked. A cancelled port dialog must print nothing and flag
// nothing. A confirmed one prints each tag once and flags both records as printed.
TEST_F(ManutencaoBrincosTeste, EtiquetasSoSaemAposOkECadaCrachaComOSeuRegistro) {
    ImpressoraRede impressora;
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.parametros SET layout_etiqueta_classificacao = 1, quantidade_etiquetas = 1\n"
        " WHERE codigo_empresa = 1;\n"
        "UPDATE velta_pec.registro_abate SET numero_brinco = 'BRINCO-' || id_registro_abate\n"
        " WHERE id_lote_abate = 9502"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    // The permission is set both before and after opening, so it holds whatever abre does with it.
    detalhe.PERMITE_IMP_ETQ_MAN_BRINCO = 1;
    detalhe.abre(9502);
    detalhe.PERMITE_IMP_ETQ_MAN_BRINCO = 1;
    for (qint64 id : {9521, 9522}) {
        ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), id));
        registros.defineValor(QStringLiteral("etiqueta"), 1);
        registros.grava();
    }
    // Cancelled port dialog: nothing printed, nothing recorded.
    RespostaMensagem cancelada;
    cancelada.confirmado = false;
    cancelada.porta = impressora.porta();
    dialogos.respostasMensagem << cancelada;
    dialogos.respostasSimNao << true;
    // The queued yes is consumed, but the cancelled message dialog stops the print before any byte
    // is sent.
    EXPECT_FALSE(detalhe.imprimeEtiquetas());
    EXPECT_TRUE(impressora.nadaRecebido());
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate\n"
                                      " WHERE id_lote_abate = 9502 AND imprimiu = 1")),
              0);

    RespostaMensagem ok;
    ok.confirmado = true;
    ok.porta = impressora.porta();
    ok.pecas = {1};
    ok.bandas = {QStringLiteral("A")};
    dialogos.respostasMensagem << ok;
    dialogos.respostasSimNao << true;
    ASSERT_TRUE(detalhe.imprimeEtiquetas()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    // Each tag appears exactly once in what the printer received, so each label carries its own
    // record's tag.
    const QByteArray tudo = impressora.tudo(2);
    EXPECT_EQ(tudo.count("BRINCO-9521"), 1) << tudo.toStdString();
    EXPECT_EQ(tudo.count("BRINCO-9522"), 1) << tudo.toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate\n"
                                      " WHERE id_lote_abate = 9502 AND imprimiu = 1")),
              2);
}

namespace {
// One inclusion attempt. The rule flags, point, band and reason are inputs, and an empty message
// means the anomaly must be accepted.
struct CasoAnomalia {
    const char* nome;
    int rebaixamento;
    QString ponto, banda, motivo;
    QString mensagem;   // empty: accepted
};
}  // namespace

// Each case is built to fail at a different rule, so the message shows which check runs first. In
// the fixture, HEMAT and CONTUS are active and visible at calha and DIF. CONTUS then gets
// visibility B and the curral flag. Record 9512 gets condemnation type 3, and 9511 already has
// FRATUR at CAL with band AB.
TEST_F(ManutencaoBrincosTeste, InclusaoDeAnomaliaSegueAsRegrasNaOrdem) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.motivo_desclassificacao SET ativo = 1, visibilidade = 'A', visib_calha = 1,\n"
        "       visib_dif = 1 WHERE codigo IN ('HEMAT', 'CONTUS');\n"
        "UPDATE velta_pec.motivo_desclassificacao SET visibilidade = 'B', visib_curral = 1 WHERE codigo = 'CONTUS';\n"
        "UPDATE velta_pec.registro_abate SET id_tipificacao = 3 WHERE id_registro_abate = 9512;\n"
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, motivo_desclassificacao, ponto_controle,\n"
        "  banda) VALUES (9511, 'FRATUR', 'CAL', 'AB')"));
    const QVector<CasoAnomalia> casos = {
        {"motivo vazio", 0, QStringLiteral("CAL"), QStringLiteral("AB"), QString(), QStringLiteral("Informe um Motivo!")},
        {"motivo inativo", 0, QStringLiteral("CAL"), QStringLiteral("AB"), QStringLiteral("MIIASE"),
         QStringLiteral("Motivo não cadastrado ou inativo!")},
        {"invisível no ponto", 1, QStringLiteral("CUR"), QStringLiteral("AB"), QStringLiteral("HEMAT"),
         QStringLiteral("Motivo não cadastrado ou inativo!")},
        {"já informado em outra banda na calha", 0, QStringLiteral("DIF"), QStringLiteral("A"),
         QStringLiteral("FRATUR"), QStringLiteral("Este Motivo já foi Informado para esta Sequência de Abate ")},
        {"ponto vazio com rebaixamento", 1, QString(), QStringLiteral("AB"), QStringLiteral("HEMAT"),
         QStringLiteral("É Necessário informar o Ponto de Controle")},
        {"visibilidade incompatível com o curral", 1, QStringLiteral("CUR"), QStringLiteral("AB"),
         QStringLiteral("CONTUS"),
         QStringLiteral("É Necessário informar um motivo compatível com a visibilidade do Ponto de Controle")},
        {"banda A na calha, também sem modo banda", 0, QStringLiteral("CAL"), QStringLiteral("A"),
         QStringLiteral("HEMAT"),
         QStringLiteral(" Para o Ponto de Controle Curral, Calha ou Cronologia, é necessário informar a banda "
                        "\"AB\" - (Ambas) ")},
        {"aceita no DIF com banda A (gravada AB sem modo banda)", 0, QStringLiteral("DIF"), QStringLiteral("A"),
         QStringLiteral("hemat"), QString()},
    };
    for (const CasoAnomalia& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.avisos.clear();
        // Fresh rules per case, so the downgrade flag of one case does not carry over to the next.
        RegrasAnomalias regras;
        regras.REBAIXAMENTO_PROCEDENCIA = caso.rebaixamento;
        regras.idDestinoLote = 1;
        regras.idLote = 9501;
        AnomaliasRegistro anomalias(regras);
        const qint64 antes = contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia"));
        const bool aceita = anomalias.incluiAnomalia(9511, caso.ponto, caso.banda, caso.motivo);
        EXPECT_EQ(aceita, caso.mensagem.isEmpty());
        if (!caso.mensagem.isEmpty()) {
            EXPECT_EQ(dialogos.avisos, QStringList{caso.mensagem});
            // On refusal the table's total count is unchanged: nothing was written before the
            // check failed.
            EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia")), antes);
        }
    }
    // The accepted last case is stored upper-cased as HEMAT with band AB, even though band A was
    // given. Band mode is off here.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia WHERE id_registro_abate = 9511\n"
                                      "   AND motivo_desclassificacao = 'HEMAT' AND banda = 'AB' AND ponto_controle = 'DIF'")),
              1);
    // The record's reason follows its anomalies.
    EXPECT_EQ(AnomaliasRegistro::motivoPrincipal(9511), QStringLiteral("FRATUR"));

    // A reason that a condemnation destination carries is refused on a record with a destination.
    RegrasAnomalias regras;
    // Record 9512 has destination 3, whose own reason is AB, so inserting AB as an anomaly is
    // refused.
    regras.idDestinoLote = 1;
    AnomaliasRegistro anomalias(regras);
    dialogos.avisos.clear();
    EXPECT_FALSE(anomalias.incluiAnomalia(9512, QStringLiteral("DIF"), QStringLiteral("AB"), QStringLiteral("AB")));
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Esta Anomalia não pode ser Inserida!  \r\n Altere a Tipificação")});

    // Copied to several records, the one that already has it is skipped.
    EXPECT_EQ(anomalias.incluiAnomaliaEmVarios({9511, 9512, 9521}, QStringLiteral("DIF"), QStringLiteral("AB"),
                                               QStringLiteral("CONTUS")),
              3);
    EXPECT_EQ(anomalias.incluiAnomaliaEmVarios({9511, 9522}, QStringLiteral("DIF"), QStringLiteral("AB"),
                                               QStringLiteral("CONTUS")),
              1);
}

// DIA 9501001 starts disqualified by S#D.I.A. Removing that anomaly leaves SB as the DIA's reason,
// still disqualified. Removing SB clears the flag to 0 and the reason to NULL, which coalesce
// shows as empty.
TEST_F(ManutencaoBrincosTeste, ExcluirAnomaliaDoCurralRecalculaODIA) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, motivo_desclassificacao, ponto_controle, banda)\n"
        "  VALUES (9511, 'S#D.I.A.', 'CUR', 'AB'), (9511, 'SB', 'CUR', 'AB');\n"
        "INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo)\n"
        "  VALUES (9501001, 9501, 'S#D.I.A.'), (9501001, 9501, 'SB');\n"
        "UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'S#D.I.A.' WHERE id_dia = 9501001"));
    RegrasAnomalias regras;
    regras.idDestinoLote = 1;
    AnomaliasRegistro anomalias(regras);
    ASSERT_TRUE(anomalias.excluiAnomalia(9511, QStringLiteral("S#D.I.A."), QStringLiteral("AB")));
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT desclassificado || '/' || motivo_desclassificacao\n"
                                               "  FROM velta_pec.dia WHERE id_dia = 9501001"))
                  .toString(),
              QStringLiteral("1/SB"));
    ASSERT_TRUE(anomalias.excluiAnomalia(9511, QStringLiteral("SB"), QStringLiteral("AB")));
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT desclassificado || '/' || coalesce(motivo_desclassificacao, '')\n"
                                               "  FROM velta_pec.dia WHERE id_dia = 9501001"))
                  .toString(),
              QStringLiteral("0/"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia WHERE id_registro_abate = 9511")), 0);

    // The anomaly of the record's own destination stays until the destination changes.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.registro_abate SET id_tipificacao = 3 WHERE id_registro_abate = 9512;\n"
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, motivo_desclassificacao, ponto_controle, banda)\n"
        "  VALUES (9512, 'AB', 'FIN', 'AB')"));
    // Deleting the anomaly that comes from the record's own destination is refused, with a message
    // telling the operator to change the type.
    EXPECT_FALSE(anomalias.excluiAnomalia(9512, QStringLiteral("AB"), QStringLiteral("AB")));
    EXPECT_EQ(dialogos.avisos.last(), QStringLiteral("Esta Anomalia não pode ser Excluída!  \r\n Altere a Tipificação"));
}

// Record 9511 already has occurrence 9501 with band A, so copying it to 9511 and 9512 adds only
// one row. Deleting it from 9511 then leaves only 9512's row.
TEST_F(ManutencaoBrincosTeste, OcorrenciaCopiadaUmaVezPorCodigoEBanda) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao)\n"
        "  VALUES (9501, 'HEM-T', 'Hematoma teste') ON CONFLICT DO NOTHING"));
    AnomaliasRegistro anomalias(RegrasAnomalias{});
    EXPECT_TRUE(anomalias.incluiOcorrencia(9511, 9501, QStringLiteral("A")));
    EXPECT_EQ(anomalias.incluiOcorrenciaEmVarios({9511, 9512}, 9501, QStringLiteral("A")), 1);
    anomalias.excluiOcorrencia(9511, 9501, QStringLiteral("A"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate_ocorrencia\n"
                                      " WHERE id_ocorrencia_qualidade = 9501")),
              1);
}

// The screen opens on the current day, whose demo slaughter is still running. It then searches the
// fixture day, where both lots are closed enough for the reorganisation to show.
TEST_F(ManutencaoBrincosTeste, TelaDeLotesMostraQuatroColunasEBotoesDoDiaEncerrado) {
    TF_ManutencaoBrincos tela;
    tela.show();
    QApplication::processEvents();
    // Today's demo slaughter is still running: the warning, and no reorganisation.
    ASSERT_FALSE(dialogos.avisos.isEmpty());
    EXPECT_TRUE(dialogos.avisos.first().startsWith(QStringLiteral("Ainda não terminou o abate")));
    // isVisibleTo is relative to the window, so the result is the button's own state even before
    // the window is drawn.
    EXPECT_FALSE(tela.btnReorganizar->isVisibleTo(&tela));
    EXPECT_FALSE(tela.B_Novo->isVisibleTo(&tela));
    EXPECT_EQ(tela.B_Altera->text(), QStringLiteral("&Detalhe"));

    tela.edtData->setDate(kDia);
    tela.B_Localiza->click();
    EXPECT_EQ(tela.Main_CDS->quantidade(), 2);
    int visiveis = 0;
    for (int i = 0; i < tela.Main_CDS->columnCount(); ++i)
        visiveis += tela.Main_Grid->isColumnHidden(i) ? 0 : 1;
    // Counts the columns not hidden in the grid, whatever number of fields the result set has.
    EXPECT_EQ(visiveis, 4);
    // Shown (the toolbar may fold them into its extension menu on a narrow window).
    EXPECT_TRUE(tela.logica().reorganizarVisivel);
    EXPECT_TRUE(tela.logica().desfazerVisivel);
    // Undo stays disabled because nothing has been reorganised on that day yet.
    EXPECT_FALSE(tela.btnDesfazer->isEnabled());
    tela.close();
}

namespace {
// As a side effect, moves the set's current row to the record. It returns an empty text when the
// record is not loaded.
QString situacao(ConjuntoEditavel& registros, qint64 id) {
    if (!registros.localiza(QStringLiteral("id_registro_abate"), id))
        return {};
    return registros.valor(QStringLiteral("situacao")).toString();
}

// concat_ws skips a NULL reason, so a conforming record reads "EX" with no slash.
QString resultadoEMotivo(qint64 id) {
    return Consulta::escalar(QStringLiteral("SELECT concat_ws('/', resultado_classificacao, motivo_desclassificacao)\n"
                                            "  FROM velta_pec.registro_abate WHERE id_registro_abate = :id"),
                             {{QStringLiteral("id"), id}})
        .toString();
}
}  // namespace

// A tag number that matches no DIA makes the record non-conforming with reason B#D.I.A. Going back
// to its own DIA number makes it conforming. The grid's situacao column is refreshed after each
// save.
TEST_F(ManutencaoBrincosTeste, SituacaoAcompanhaOBrincoCorrigido) {
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    registros.defineValor(QStringLiteral("numero_brinco"), QStringLiteral("105500095010099"));
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("NE/B#D.I.A."));
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Não Conforme"));

    registros.defineValor(QStringLiteral("numero_brinco"), QStringLiteral("105500095010002"));
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("EX"));
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Conforme"));
}

// Age class 3 is outside the destination's 0 to 24 month window, so saving adds a CRONO anomaly at
// point CRO with result NE. Class 2 is inside, and removes that anomaly. The DELETE clears any
// next-destination row for CRONO that the base data may hold.
TEST_F(ManutencaoBrincosTeste, IdadeForaDaJanelaDoDestinoDesclassificaPelaCronologia) {
    // Destination 1 takes animals up to 24 months; the plant evaluates chronology at "CRO". The
    // DIA is 20 months old (age class 2).
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.destino_abate SET exigencia_cronologia = 1, mes_minimo_cronologia = 0,\n"
        "       mes_maximo_cronologia = 24, motivo_desclass_cronologia = 'CRONO' WHERE id_destino_abate = 1;\n"
        "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)\n"
        "  VALUES (1, 'CRONO', 1) ON CONFLICT (id_destino_abate, codigo_motivo) DO UPDATE SET desclassifica = 1;\n"
        "DELETE FROM velta_pec.destino_abate_proximo WHERE id_destino_abate = 1 AND codigo_motivo = 'CRONO';\n"
        "UPDATE velta_pec.parametros SET ponto_desclass_cronologia = 'CRO' WHERE codigo_empresa = 1;\n"
        "UPDATE velta_pec.dia SET idade_meses = 20 WHERE id_dia = 9501002"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    // Class 3 falls outside the 0 to 24 month window set above, which must trigger the CRONO
    // anomaly.
    registros.defineValor(QStringLiteral("id_idade"), 3);   // 25 to 36 months
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia WHERE id_registro_abate = 9512\n"
                                      "   AND motivo_desclassificacao = 'CRONO' AND ponto_controle = 'CRO'\n"
                                      "   AND resultado_classificacao = 'NE'")),
              1);
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Não Conforme"));

    registros.defineValor(QStringLiteral("id_idade"), 2);   // 13 to 24 months: inside, and the DIA's class
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia WHERE id_registro_abate = 9512")),
              0);
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("EX"));
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Conforme"));
}

// With rule version 1 and no chronology point, saving compares the DIA's own age with the window.
// At 30 months the record becomes NE/CRONO, and at 22 months EX.
TEST_F(ManutencaoBrincosTeste, RegraAntigaVerificaACronologiaDoDIA) {
    // The older rule set compares the DIA's age with the window: 30 months is over 24.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta.config_velta SET versao_rastreabilidade = 1;\n"
        "UPDATE velta_pec.destino_abate SET exigencia_cronologia = 1, mes_minimo_cronologia = 0,\n"
        "       mes_maximo_cronologia = 24, motivo_desclass_cronologia = 'CRONO' WHERE id_destino_abate = 1;\n"
        "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)\n"
        "  VALUES (1, 'CRONO', 1) ON CONFLICT (id_destino_abate, codigo_motivo) DO UPDATE SET desclassifica = 1;\n"
        "UPDATE velta_pec.parametros SET ponto_desclass_cronologia = NULL WHERE codigo_empresa = 1;\n"
        "UPDATE velta_pec.dia SET idade_meses = 30 WHERE id_dia = 9501002"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    // abre must have read the rule version from the configuration, or the older rule would not be
    // the one exercised.
    ASSERT_EQ(detalhe.vVersaoRastreabilidade, 1);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    // Only the breed changes. Saving an unchanged record writes nothing, so an edit is needed for
    // gravaRegistro to reclassify.
    registros.defineValor(QStringLiteral("id_raca"), 1);
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("NE/CRONO"));
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Não Conforme"));

    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.dia SET idade_meses = 22 WHERE id_dia = 9501002"));
    registros.defineValor(QStringLiteral("id_raca"), 2);
    ASSERT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("EX"));
}

// Record 9512 starts as EX, so both changes are visible. Including HEMAT, which destination 1
// marks as disqualifying, makes it NE/HEMAT. Deleting it, after the confirmation, brings it back
// to EX.
TEST_F(ManutencaoBrincosTeste, AnomaliaIncluidaOuExcluidaAtualizaASituacao) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.motivo_desclassificacao SET ativo = 1 WHERE codigo = 'HEMAT';\n"
        "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica)\n"
        "  VALUES (1, 'HEMAT', 1) ON CONFLICT (id_destino_abate, codigo_motivo) DO UPDATE SET desclassifica = 1;\n"
        "UPDATE velta_pec.registro_abate SET resultado_classificacao = 'EX' WHERE id_registro_abate = 9512"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    ASSERT_TRUE(detalhe.incluiAnomalia(QStringLiteral("DIF"), QStringLiteral("AB"), QStringLiteral("HEMAT")))
        << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("NE/HEMAT"));
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Não Conforme"));

    dialogos.respostasSimNao << true;
    ASSERT_TRUE(detalhe.excluiAnomalia(QStringLiteral("HEMAT"), QStringLiteral("AB")));
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("EX"));
    EXPECT_EQ(situacao(registros, 9512), QStringLiteral("Conforme"));
}

// Destination 1's next destination for PH is MI, so classifying pH moves procedencia_ph from UE to
// MI. Deleting the pH anomaly with band mode on restores UE and the EX result.
TEST_F(ManutencaoBrincosTeste, ExcluirAnomaliaDePHDevolveAHabilitacaoAnterior) {
    // A pH anomaly of half A moved it from UE to the home market.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.destino_abate_proximo (id_destino_abate, codigo_motivo, id_destino_proximo)\n"
        "  SELECT 1, 'PH', d.id_destino_abate FROM velta_pec.destino_abate d WHERE d.sigla = 'MI'\n"
        "  ON CONFLICT (id_destino_abate, codigo_motivo) DO NOTHING;\n"
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao,\n"
        "  motivo_desclassificacao, ponto_controle, banda) VALUES (9511, 'NE', 'PH', 'PH', 'A')"));
    Consulta(QStringLiteral("SELECT velta_pec.pkg_registro_abate__classifica_ph(9511, 1)")).executa();
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT procedencia_ph FROM velta_pec.registro_abate\n"
                                               " WHERE id_registro_abate = 9511"))
                  .toString(),
              QStringLiteral("MI"));
    EXPECT_EQ(resultadoEMotivo(9511), QStringLiteral("NE/PH"));

    RegrasAnomalias regras;
    regras.idDestinoLote = 1;
    // With band mode on, band A is kept as given. With it off, band A is stored as AB.
    regras.UTILIZA_DESCLASSIFICACAO_BANDA = 1;
    ASSERT_TRUE(AnomaliasRegistro(regras).excluiAnomalia(9511, QStringLiteral("PH"), QStringLiteral("A")));
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT procedencia_ph FROM velta_pec.registro_abate\n"
                                               " WHERE id_registro_abate = 9511"))
                  .toString(),
              QStringLiteral("UE"));
    EXPECT_EQ(resultadoEMotivo(9511), QStringLiteral("EX"));
}

// A free DIA 9501003 is added. Record 9511 is offered the free DIA, its own DIA and "Sem DIA", but
// never 9512's DIA. The tag list adds the codes SB, SB-EX and NR. Once 9511's tag is SB, its own
// DIA is no longer offered.
TEST_F(ManutencaoBrincosTeste, ListasDeDIAEBrincoOferecemSoOsLivres) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo) VALUES (9501003, '105500095010003', 9501, 'F')"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9511));
    // Collects the display text of each value and text pair, in list order, so the expected order
    // is checked too.
    const auto textos = [](const OpcoesLista& opcoes) {
        QStringList t;
        for (const auto& [valor, texto] : opcoes)
            t << texto;
        return t;
    };
    // The record's own DIA, the free one and "Sem DIA"; never the DIA of record 9512.
    EXPECT_EQ(textos(detalhe.opcoesDia()),
              (QStringList{QStringLiteral("105500095010003"), QStringLiteral("105500095010001"), QStringLiteral("Sem DIA")}));
    EXPECT_EQ(textos(detalhe.opcoesBrinco()),
              (QStringList{QStringLiteral("105500095010003"), QStringLiteral("105500095010001"), QStringLiteral("SB"),
                           QStringLiteral("SB-EX"), QStringLiteral("NR")}));

    // A record under a no-tag code is not offered its own DIA back.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.registro_abate SET numero_brinco = 'SB' WHERE id_registro_abate = 9511"));
    // Reloads the records so the tag changed behind the screen is seen before the options are
    // asked again.
    detalhe.abreRegistros();
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9511));
    EXPECT_EQ(textos(detalhe.opcoesDia()), (QStringList{QStringLiteral("105500095010003"), QStringLiteral("Sem DIA")}));
}

// The lot number is written as text and must come back unchanged in the lot list.
TEST_F(ManutencaoBrincosTeste, ColunaDoNumeroDoLoteMostraONumero) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.lote_abate SET numero_lote = '201120-001' WHERE id_lote_abate = 9501"));
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos tela(&lotes);
    tela.abre(kDia);
    ASSERT_TRUE(lotes.localiza(QStringLiteral("id_lote_abate"), 9501));
    EXPECT_EQ(lotes.valor(QStringLiteral("numero_lote")).toString(), QStringLiteral("201120-001"));
}

// The DIA list has four entries: the free DIA first, "SB" second, and a last entry with value -2.
// Saving with the free DIA gives number 5 (after the day's highest, 4). The tag is the DIA number,
// the result EX, and the record is manual. After that the DIA list shrinks to three.
TEST_F(ManutencaoBrincosTeste, EditorDeItemIncluiRegistroComDIALivreOuSigla) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo) VALUES (9501003, '105500095010003', 9501, 'F')"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ManutencaoBrincosDetalheItem item(detalhe);
    const OpcoesLista dias = item.dias();
    ASSERT_EQ(dias.size(), 4);
    EXPECT_EQ(dias[0].first.toInt(), 9501003);
    EXPECT_EQ(dias[1].second, QStringLiteral("SB"));
    EXPECT_EQ(dias[3].first.toInt(), -2);
    for (const auto& [valor, texto] : item.destinos())
        EXPECT_NE(valor.toInt(), 3) << "a condemnation is not offered";

    EscolhaItem escolha;
    escolha.idDia = 9501003;
    escolha.sexo = QStringLiteral("F");
    escolha.idTipificacao = 1;
    const auto id = item.grava(escolha);
    ASSERT_TRUE(id.has_value()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT concat_ws('/', sequencia_abate, numero_brinco, id_dia, sexo,\n"
                                               "  resultado_classificacao, manual) FROM velta_pec.registro_abate\n"
                                               " WHERE id_registro_abate = :id"),
                                {{QStringLiteral("id"), *id}})
                  .toString(),
              QStringLiteral("5/105500095010003/9501003/F/EX/1"));
    // After saving, the current row moves to the new record.
    EXPECT_EQ(registros.valor(QStringLiteral("id_registro_abate")).toLongLong(), *id);
    EXPECT_EQ(item.dias().size(), 3);   // the DIA is taken now

    // The last entry's value, -2, saves a record whose result is NR with no reason.
    escolha.idDia = -2;
    const auto semBrinco = item.grava(escolha);
    ASSERT_TRUE(semBrinco.has_value());
    EXPECT_EQ(resultadoEMotivo(*semBrinco), QStringLiteral("NR"));
}

// With downgrade on and no point, an empty SQL is returned and the operator is warned. At CUR only
// active reasons visible at the curral are listed. With downgrade off, any point is accepted and
// all active reasons are listed.
TEST_F(ManutencaoBrincosTeste, PesquisaDeMotivoSegueOPontoDeControle) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.motivo_desclassificacao SET ativo = 1, visib_curral = 1 WHERE codigo = 'HEMAT';\n"
        "UPDATE velta_pec.motivo_desclassificacao SET ativo = 1, visib_curral = 0 WHERE codigo = 'CONTUS';\n"
        "UPDATE velta_pec.motivo_desclassificacao SET ativo = 0, visib_curral = 1 WHERE codigo = 'MIIASE'"));
    RegrasAnomalias regras;
    regras.REBAIXAMENTO_PROCEDENCIA = 1;
    AnomaliasRegistro anomalias(regras);
    EXPECT_TRUE(anomalias.pesquisaMotivo(QString()).isEmpty());
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("É necessário informar o ponto de controle!")});

    // The search returns SQL text. This runs it and collects the first column of each row.
    const auto siglas = [](const QString& sql) {
        QStringList s;
        Consulta c(sql);
        c.executa();
        while (c.proximo())
            s << c.valor(0).toString();
        return s;
    };
    const QStringList noCurral = siglas(anomalias.pesquisaMotivo(QStringLiteral("CUR")));
    EXPECT_TRUE(noCurral.contains(QStringLiteral("HEMAT")));
    EXPECT_FALSE(noCurral.contains(QStringLiteral("CONTUS")));
    EXPECT_FALSE(noCurral.contains(QStringLiteral("MIIASE")));

    // Without downgraded origins every active reason is offered, whatever the point.
    const QStringList todos = siglas(AnomaliasRegistro(RegrasAnomalias{}).pesquisaMotivo(QString()));
    EXPECT_TRUE(todos.contains(QStringLiteral("CONTUS")));
    EXPECT_FALSE(todos.contains(QStringLiteral("MIIASE")));
}

// With both records marked, including an occurrence asks whether to apply it to all selected
// records, and the yes writes one row per record with band B. The delete, also confirmed, removes
// both rows.
TEST_F(ManutencaoBrincosTeste, OcorrenciaNosRegistrosSelecionados) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao)\n"
        "  VALUES (9502, 'CONT-T', 'Contusão teste') ON CONFLICT DO NOTHING"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    for (qint64 id : {9511, 9512}) {
        ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), id));
        registros.defineValor(QStringLiteral("etiqueta"), 1);
        registros.grava();
    }
    dialogos.respostasSimNao << true;
    ASSERT_TRUE(detalhe.incluiOcorrencia(9502, QStringLiteral("B")));
    EXPECT_EQ(dialogos.perguntas.last(),
              QStringLiteral("Deseja gerar esta ocorrência para todos os registros selecionados?"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate_ocorrencia\n"
                                      " WHERE id_ocorrencia_qualidade = 9502 AND banda = 'B'")),
              2);
    dialogos.respostasSimNao << true;
    ASSERT_TRUE(detalhe.excluiOcorrencia(9502, QStringLiteral("B")));
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate_ocorrencia\n"
                                      " WHERE id_ocorrencia_qualidade = 9502")),
              0);
}

// The lot is closed and age-based settlement is on, but only the tag changes. The age-change
// refusal must not fire: the save is silent and reclassifies the record as NE/B#D.I.A.
TEST_F(ManutencaoBrincosTeste, BrincoCorrigidoEmLoteEncerradoSemIdadeNaoEMudancaDeIdade) {
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.lote_abate SET data_encerramento = '2026-11-20', usuario_encerramento = 'X'\n"
        " WHERE id_lote_abate = 9501;\n"
        "INSERT INTO velta_pec.parametro_ordem_compra_gado (codigo_empresa, acerto_por_idade_animal)\n"
        "  VALUES (1, 1) ON CONFLICT (codigo_empresa) DO UPDATE SET acerto_por_idade_animal = 1"));
    ConjuntoEditavel registros(QStringLiteral("cdsRegistros"));
    ManutencaoBrincosDetalhe detalhe(&registros, nullptr);
    detalhe.abre(9501);
    ASSERT_TRUE(registros.localiza(QStringLiteral("id_registro_abate"), 9512));
    registros.defineValor(QStringLiteral("numero_brinco"), QStringLiteral("105500095010099"));
    EXPECT_TRUE(detalhe.gravaRegistro()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogos.avisos.isEmpty());
    EXPECT_EQ(resultadoEMotivo(9512), QStringLiteral("NE/B#D.I.A."));
}

namespace {
// The message both lost-connection tests expect after the module's session has been ended by the
// server.
const QString kRestabelecida =
    QStringLiteral("A conexão com o banco de dados foi perdida e restabelecida. Repita a operação.");

// The module's sessions ended by the server, as a killed connection or a restarted server does.
void derrubaSessoes(const BancoTeste& banco) {
    // Ends every session that uses the module's application name in this database, except the
    // administrator's own, so the module's next query fails.
    banco.executaComoAdministrador(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity\n"
                                                  " WHERE application_name = 'velta_rastreabilidade'\n"
                                                  "   AND datname = current_database() AND pid <> pg_backend_pid()"));
}

// Reads the reason column of every anomaly row. A closed set gives an empty list, so a screen that
// emptied its anomalies fails the comparison.
QStringList motivosNaGrade(const ConjuntoEditavel& anomalias) {
    QStringList motivos;
    if (!anomalias.ativo())
        return motivos;
    const int coluna = anomalias.indiceCampo(QStringLiteral("motivo_desclassificacao"));
    for (int linha = 0; linha < anomalias.quantidade(); ++linha)
        motivos << anomalias.valor(linha, coluna).toString();
    return motivos;
}
}  // namespace

// A lost session while the supervisor moves between records: told, the screen stays on the record
// and anomalies it showed, and the next move works on the session opened again.
TEST_F(ManutencaoBrincosTeste, ConexaoPerdidaAoMudarDeRegistroAvisaEMantemOQueMostrava) {
    // Each record gets one distinct anomaly, so the grid's content shows which record's anomalies
    // are loaded.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, ponto_controle, banda,\n"
        "  motivo_desclassificacao, resultado_classificacao) VALUES\n"
        "  (9511, 'DIF', 'AB', 'HEMAT', 'NE'), (9512, 'DIF', 'AB', 'CONTUS', 'NE')"));
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos loteView(&lotes);
    loteView.abre(kDia);
    TF_ManutencaoBrincosDetalhe tela(&loteView);
    tela.abre(9501);
    ASSERT_TRUE(tela.cdsRegistros->localiza(QStringLiteral("id_registro_abate"), 9511));
    const int linha9511 = tela.cdsRegistros->linhaAtual();
    // Row order is not fixed by the query, so 9512's row is whichever of the two rows is not
    // 9511's.
    const int linha9512 = linha9511 == 0 ? 1 : 0;
    ASSERT_EQ(motivosNaGrade(*tela.cdsAnomalias), QStringList{QStringLiteral("HEMAT")});

    derrubaSessoes(*banco);
    // Moving to the other row needs the database. With the session gone, the move must be undone,
    // leaving 9511 and its HEMAT anomaly shown.
    tela.grdRegistros->setCurrentIndex(tela.cdsRegistros->index(linha9512, 1));
    ASSERT_FALSE(dialogos.erros.isEmpty());
    EXPECT_EQ(dialogos.erros.last(), kRestabelecida);
    EXPECT_EQ(tela.cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong(), 9511);
    EXPECT_EQ(tela.grdRegistros->currentIndex().row(), linha9511);
    EXPECT_EQ(motivosNaGrade(*tela.cdsAnomalias), QStringList{QStringLiteral("HEMAT")});
    // By the keys, as the supervisor moves: the highlight comes back with the record.
    derrubaSessoes(*banco);
    // The window must be shown and the grid focused for the simulated key to reach it.
    tela.show();
    tela.grdRegistros->setFocus();
    // The arrow is chosen so that it points toward 9512's row.
    QTest::keyClick(tela.grdRegistros, linha9512 > linha9511 ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.erros.last(), kRestabelecida);
    EXPECT_EQ(tela.cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong(), 9511);
    EXPECT_EQ(tela.grdRegistros->currentIndex().row(), linha9511);
    // The highlight must return to 9511's row, not only the current index, and 9512's row must not
    // stay selected.
    EXPECT_TRUE(tela.grdRegistros->selectionModel()->isRowSelected(linha9511, {}));
    EXPECT_FALSE(tela.grdRegistros->selectionModel()->isRowSelected(linha9512, {}));
    EXPECT_EQ(tela.cdsRegistros->quantidade(), 2);

    // Session reopened: the same move now raises no new error, and the anomaly grid follows to
    // 9512.
    const int erros = dialogos.erros.size();
    tela.grdRegistros->setCurrentIndex(tela.cdsRegistros->index(linha9512, 1));
    EXPECT_EQ(dialogos.erros.size(), erros);
    EXPECT_EQ(tela.cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong(), 9512);
    EXPECT_EQ(motivosNaGrade(*tela.cdsAnomalias), QStringList{QStringLiteral("CONTUS")});
}

// The other paths of the maintenance that reach the database, each after the session was lost:
// the operator is told, nothing shown is emptied, nothing is reported as done, and the same step
// works once repeated.
TEST_F(ManutencaoBrincosTeste, ConexaoPerdidaNosOutrosCaminhosAvisaSemEsvaziarNemDarSucesso) {
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos loteView(&lotes);
    loteView.abre(kDia);
    TF_ManutencaoBrincosDetalhe tela(&loteView);
    tela.abre(9501);
    // Both records marked (a reload after a save clears the marks).
    const auto marcaAmbos = [&] {
        for (qint64 id : {9511, 9512}) {
            if (tela.cdsRegistros->valor(tela.cdsRegistros->linhaAtual(), 0).toInt() == 1 &&
                tela.cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong() == id)
                continue;
            ASSERT_TRUE(tela.cdsRegistros->localiza(QStringLiteral("id_registro_abate"), id));
            tela.cdsRegistros->defineValor(QStringLiteral("etiqueta"), 1);
            tela.cdsRegistros->grava();
        }
    };
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.motivo_desclassificacao SET ativo = 1 WHERE codigo = 'HEMAT'"));

    struct Caso {
        const char* nome;
        std::function<void()> prepara;   // on screen before the session is lost
        std::function<void()> passo;
        std::function<bool()> feito;   // what the step leaves when it worked
    };
    // The lowest breed id in the base data; the case needs at least one breed to exist.
    const QVariant raca = Consulta::escalar(QStringLiteral("SELECT min(id_raca) FROM velta_pec.raca"));
    ASSERT_FALSE(raca.isNull());
    const auto racaDe9512 = [] {
        return Consulta::escalar(QStringLiteral("SELECT id_raca FROM velta_pec.registro_abate WHERE id_registro_abate = 9512"));
    };
    const QVector<Caso> casos = {
        {"raça corrigida na grade",
         [&] { ASSERT_TRUE(tela.cdsRegistros->localiza(QStringLiteral("id_registro_abate"), 9512)); },
         [&] {
             // Simulates choosing a value in the breed cell of the current row, the way the grid's
             // editor reports a choice.
             tela.escolheu(tela.cdsRegistros->index(tela.cdsRegistros->linhaAtual(),
                                                    tela.cdsRegistros->indiceCampo(QStringLiteral("id_raca"))),
                           raca);
             // Not written: the grid shows what is recorded, not the value chosen.
             if (racaDe9512() != raca) {
                 EXPECT_TRUE(tela.cdsRegistros->valor(QStringLiteral("id_raca")).isNull());
             }
         },
         [&] { return racaDe9512() == raca && tela.cdsRegistros->valor(QStringLiteral("id_raca")) == raca; }},
        {"pesquisa dos lotes", [] {}, [&] { executaMostrandoErro([&] { loteView.pesquisa(); }); },
         [&] { return lotes.quantidade() == 2; }},
        {"anomalia copiada aos selecionados", marcaAmbos,
         [&] {
             dialogos.respostasSimNao << true;
             tela.edtMotivo->setText(QStringLiteral("HEMAT"));
             tela.btnIncluirAnomalia->click();
         },
         [&] {
             return contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia\n"
                                            " WHERE id_registro_abate IN (9511, 9512) AND motivo_desclassificacao = 'HEMAT'")) == 2;
         }},
    };
    // For each case: note the row counts, prepare, end the sessions, and run the step. It must
    // report the lost connection and keep both counts. The same preparation and step are then run
    // again on the reopened session, which must succeed without an error.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const int registros = tela.cdsRegistros->quantidade();
        const int lotesMostrados = lotes.quantidade();
        caso.prepara();
        derrubaSessoes(*banco);
        dialogos.erros.clear();
        // Queued answers are cleared before each attempt, so a yes the failed attempt did not
        // consume cannot answer the retry's question.
        dialogos.respostasSimNao.clear();
        caso.passo();
        ASSERT_FALSE(dialogos.erros.isEmpty());
        EXPECT_EQ(dialogos.erros.last(), kRestabelecida);
        EXPECT_EQ(tela.cdsRegistros->quantidade(), registros);
        EXPECT_EQ(lotes.quantidade(), lotesMostrados);
        dialogos.erros.clear();
        dialogos.respostasSimNao.clear();
        caso.prepara();
        caso.passo();
        EXPECT_TRUE(dialogos.erros.isEmpty()) << dialogos.erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(caso.feito()) << dialogos.avisos.join(QLatin1Char('\n')).toStdString();
    }
}

// Keys only: Tab leaves the lists (their cells are walked with the arrows), the space bar marks the
// current record, Alt+O takes the reason and the filter's Alt keys take the company and the date.
TEST_F(ManutencaoBrincosTeste, TecladoAlcancaFiltroMarcaEMotivo) {
    ConjuntoEditavel lotes(QStringLiteral("Main_CDS"));
    ManutencaoBrincos loteView(&lotes);
    loteView.abre(kDia);
    TF_ManutencaoBrincosDetalhe tela(&loteView);
    tela.abre(9501);
    tela.show();
    QApplication::processEvents();
    // Tab key navigation is off, so Tab leaves the grid instead of walking its cells.
    EXPECT_FALSE(tela.grdRegistros->tabKeyNavigation());
    tela.grdRegistros->setFocus();
    tela.grdRegistros->setCurrentIndex(tela.cdsRegistros->index(0, 1));
    // Space toggles the mark in column 0 of the current row: once on, and a second press off.
    QTest::keyClick(tela.grdRegistros, Qt::Key_Space);
    EXPECT_EQ(tela.cdsRegistros->valor(0, 0).toInt(), 1);
    QTest::keyClick(tela.grdRegistros, Qt::Key_Space);
    EXPECT_EQ(tela.cdsRegistros->valor(0, 0).toInt(), 0);
    // Returns the text of the label whose buddy is the field, or an empty text when none is. The
    // '&' in that text makes Alt with the next letter move focus to the field.
    const auto rotuloDe = [](QWidget* janela, QWidget* campo) {
        for (QLabel* rotulo : janela->findChildren<QLabel*>())
            if (rotulo->buddy() == campo)
                return rotulo->text();
        return QString();
    };
    EXPECT_EQ(rotuloDe(&tela, tela.edtMotivo), QStringLiteral("M&otivo:"));
    tela.close();

    TF_ManutencaoBrincos lista;
    EXPECT_FALSE(lista.Main_Grid->tabKeyNavigation());
    EXPECT_EQ(rotuloDe(&lista, lista.edtData), QStringLiteral("Data &Abate:"));
    EXPECT_EQ(rotuloDe(&lista, lista.cbxEmpresa), QStringLiteral("E&mpresa:"));
}
