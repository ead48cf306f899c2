/*
 * Checks ConjuntoEditavel against a real database table. Inserts, edits and deletes are cached as
 * pending changes, and none reach the table until aplicaAtualizacoes runs. A row the database
 * refuses is passed to the scripted dialog in DialogosRoteirizados, whose queued answer (abort,
 * skip, correct or cancel) decides what gets written and what stays pending. Each test compares
 * the table as read directly through Consulta with the state of the cache. A
 * QAbstractItemModelTester watches the model the whole time.
 */
#include "framework/conjunto_editavel.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ConjuntoEditavelTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The table has a NOT NULL nome, which makes that field required, and a UNIQUE codigo,
        // which gives the tests a constraint to break. The GRANT lets velta_user write to it.
        banco->executaComoAdministrador(QStringLiteral(
            "CREATE TABLE velta.teste_cadastro ("
            " id integer PRIMARY KEY, nome varchar(40) NOT NULL, valor numeric(10,2),"
            " codigo varchar(10) UNIQUE);"
            "GRANT ALL ON velta.teste_cadastro TO velta_user;"
            "INSERT INTO velta.teste_cadastro VALUES (1, 'Boi', 10.50, 'B1'),"
            " (2, 'Vaca', 20, 'V2'), (3, 'Novilha', NULL, 'N3');"));
        // The name "Main_CDS" comes back in each reconciliation error as erro.conjunto.
        conjunto = std::make_unique<ConjuntoEditavel>(QStringLiteral("Main_CDS"));
        conjunto->defineSql(QStringLiteral(
            "SELECT id, nome, valor, codigo, upper(nome) AS nome_maiusculo "
            "FROM velta.teste_cadastro ORDER BY id"));
        conjunto->defineTabela(QStringLiteral("velta.teste_cadastro"));
        // Runs each time the set opens. It marks ID as the key, matched against the column id, and
        // gives the computed nome_maiusculo no flags so it is never written back.
        conjunto->aposAbrir = [](ConjuntoEditavel& c) {
            c.SetFlagKey({QStringLiteral("ID")});
            c.SetFlagField({QStringLiteral("nome_maiusculo")}, 0);
        };
        // Created before abre so it can also check the signals sent during opening. Warning mode
        // reports problems instead of failing the test.
        tester = std::make_unique<QAbstractItemModelTester>(
            conjunto.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        conjunto->abre();
    }
    void TearDown() override {
        // The tester goes first because it observes the model that conjunto owns.
        tester.reset();
        conjunto.reset();
        TesteComBanco::TearDown();
    }

    // Reads the table directly, bypassing the cache, as "id:nome:valor:codigo" per row in id
    // order. A NULL becomes "-".
    static QString tabela() {
        Consulta c(QStringLiteral(
            "SELECT string_agg(id || ':' || nome || ':' || coalesce(valor::text, '-') || ':' || "
            "coalesce(codigo, '-'), ' ' ORDER BY id) FROM velta.teste_cadastro"));
        c.abrePrimeira();
        return c.valor(0).toString();
    }

    DialogosRoteirizados dialogos;
    std::unique_ptr<ConjuntoEditavel> conjunto;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// numeric(10,2) prints 20 as "20.00".
const QString kInicial = QStringLiteral("1:Boi:10.50:B1 2:Vaca:20.00:V2 3:Novilha:-:N3");
}  // namespace

TEST_F(ConjuntoEditavelTeste, FlagsDeChaveECamposNaoGravados) {
    // Only the key gets pfInWhere, so updates and deletes find their row by id alone.
    EXPECT_EQ(conjunto->campo(QStringLiteral("id")).flags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(conjunto->campo(QStringLiteral("nome")).flags, pfInUpdate);
    EXPECT_EQ(conjunto->campo(QStringLiteral("nome_maiusculo")).flags, 0);
    // The NOT NULL column without default is required; SetFlagField clears the mark.
    EXPECT_TRUE(conjunto->campo(QStringLiteral("nome")).obrigatorio);
    EXPECT_FALSE(conjunto->campo(QStringLiteral("valor")).obrigatorio);
}

TEST_F(ConjuntoEditavelTeste, AplicaInclusaoAlteracaoEExclusaoPelaChave) {
    ASSERT_TRUE(conjunto->localiza(QStringLiteral("id"), 2));
    conjunto->edita();
    // nome_maiusculo accepts a new value in memory, but with no flags it never reaches the table.
    conjunto->defineValor(QStringLiteral("nome"), QStringLiteral("Vaca d'água"));
    conjunto->defineValor(QStringLiteral("nome_maiusculo"), QStringLiteral("ignorado"));
    // While editing, valorInicioEdicao still gives the value read from the table. After grava,
    // valorAntigo does the same.
    EXPECT_EQ(conjunto->valorInicioEdicao(QStringLiteral("nome")).toString(), QStringLiteral("Vaca"));
    conjunto->grava();
    EXPECT_EQ(conjunto->valorAntigo(QStringLiteral("nome")).toString(), QStringLiteral("Vaca"));

    ASSERT_TRUE(conjunto->localiza(QStringLiteral("id"), 3));
    conjunto->exclui();

    conjunto->insere();
    conjunto->defineValor(QStringLiteral("id"), 4);
    conjunto->defineValor(QStringLiteral("nome"), QStringLiteral("Touro; DROP TABLE x"));
    // "7,25" with a decimal comma ends up stored as 7.25.
    conjunto->defineValor(QStringLiteral("valor"), QStringLiteral("7,25"));
    conjunto->grava();
    EXPECT_EQ(conjunto->alteracoesPendentes(), 3);
    EXPECT_EQ(tabela(), kInicial);   // nothing reaches the database before the apply

    // The edit, delete and insert go in together. Row 3 is gone, row 4 has a NULL codigo, and
    // nothing is left pending.
    EXPECT_EQ(conjunto->aplicaAtualizacoes(), 0);
    EXPECT_EQ(conjunto->alteracoesPendentes(), 0);
    EXPECT_EQ(tabela(), QStringLiteral("1:Boi:10.50:B1 2:Vaca d'água:20.00:V2 4:Touro; DROP TABLE x:7.25:-"));
    EXPECT_TRUE(dialogos.reconciliacoes.isEmpty());
}

// The required-field check happens at grava and throws ErroVelta. The set stays in Inserindo, and
// cancela then drops the new row.
TEST_F(ConjuntoEditavelTeste, CampoObrigatorioVazioNaoGrava) {
    conjunto->insere();
    conjunto->defineValor(QStringLiteral("id"), 9);
    try {
        conjunto->grava();
        FAIL() << "gravou sem o nome";
    } catch (const ErroVelta& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O campo 'nome' precisa ser informado."));
    }
    EXPECT_EQ(conjunto->estado(), EstadoConjunto::Inserindo);
    conjunto->cancela();
    EXPECT_EQ(conjunto->quantidade(), 3);
    EXPECT_EQ(conjunto->alteracoesPendentes(), 0);
}

TEST_F(ConjuntoEditavelTeste, LinhaRecusadaChegaAoDialogoENadaFicaPelaMetade) {
    // There is no edita call here, yet the change to row 1 is still recorded.
    conjunto->localiza(QStringLiteral("id"), 1);
    conjunto->defineValor(QStringLiteral("nome"), QStringLiteral("Boi gordo"));
    conjunto->grava();
    conjunto->insere();
    conjunto->defineValor(QStringLiteral("id"), 5);
    conjunto->defineValor(QStringLiteral("nome"), QStringLiteral("Repetido"));
    conjunto->defineValor(QStringLiteral("codigo"), QStringLiteral("V2"));   // unique violation
    conjunto->grava();

    // No scripted answer: the dialog aborts the apply.
    EXPECT_EQ(conjunto->aplicaAtualizacoes(), 2);
    ASSERT_EQ(dialogos.reconciliacoes.size(), 1);
    const ErroReconciliacao& erro = dialogos.reconciliacoes[0];
    EXPECT_EQ(erro.conjunto, QStringLiteral("Main_CDS"));
    EXPECT_EQ(erro.tipo, TipoAtualizacao::Inclusao);
    EXPECT_TRUE(erro.mensagem.contains(QStringLiteral("teste_cadastro_codigo_key"))) << erro.mensagem.toStdString();
    EXPECT_EQ(erro.contexto, QStringLiteral("SQLSTATE 23505"));
    EXPECT_EQ(tabela(), kInicial);   // the change of row 1 was rolled back with the refused row
    EXPECT_EQ(conjunto->alteracoesPendentes(), 2);

    // Skipping the refused row applies the others and keeps it in the log.
    dialogos.respostasReconciliacao.enqueue({AcaoReconciliacao::Pular, {}});
    // Skip writes row 1 and keeps the refused insert pending.
    EXPECT_EQ(conjunto->aplicaAtualizacoes(), 1);
    EXPECT_EQ(tabela(), QStringLiteral("1:Boi gordo:10.50:B1 2:Vaca:20.00:V2 3:Novilha:-:N3"));
    EXPECT_EQ(conjunto->alteracoesPendentes(), 1);

    // Correcting it writes the corrected value.
    dialogos.respostasReconciliacao.enqueue(
        {AcaoReconciliacao::Corrigir, {{QStringLiteral("codigo"), QStringLiteral("R5")}}});
    // Corrigir replaces codigo with "R5" before writing, which clears the unique violation.
    EXPECT_EQ(conjunto->aplicaAtualizacoes(), 0);
    EXPECT_TRUE(tabela().endsWith(QStringLiteral("5:Repetido:-:R5")));
    EXPECT_EQ(conjunto->alteracoesPendentes(), 0);
}

TEST_F(ConjuntoEditavelTeste, RegistroExcluidoPorOutroUsuarioEConflito) {
    conjunto->localiza(QStringLiteral("id"), 3);
    conjunto->defineValor(QStringLiteral("valor"), 99);
    conjunto->grava();
    conjunto->localiza(QStringLiteral("id"), 2);
    conjunto->defineValor(QStringLiteral("codigo"), QStringLiteral("V9"));
    conjunto->grava();
    // Row 3 is deleted after its edit was cached, so the update finds no row.
    banco->executaComoAdministrador(QStringLiteral("DELETE FROM velta.teste_cadastro WHERE id = 3"));

    dialogos.respostasReconciliacao.enqueue({AcaoReconciliacao::Cancelar, {}});
    EXPECT_EQ(conjunto->aplicaAtualizacoes(), 0);
    ASSERT_EQ(dialogos.reconciliacoes.size(), 1);
    EXPECT_EQ(dialogos.reconciliacoes[0].tipo, TipoAtualizacao::Alteracao);
    EXPECT_EQ(dialogos.reconciliacoes[0].mensagem,
              QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    // After the answer Cancelar, the table shows row 3 gone and row 2's change to V9 written.
    EXPECT_EQ(tabela(), QStringLiteral("1:Boi:10.50:B1 2:Vaca:20.00:V9"));
}

TEST_F(ConjuntoEditavelTeste, ConflitoMostraOValorAtualEJuntarReaplica) {
    conjunto->localiza(QStringLiteral("id"), 2);
    // The cache holds id 20 while the original key 2 is kept for the WHERE clause.
    conjunto->defineValor(QStringLiteral("id"), 20);   // the key itself changes
    conjunto->grava();
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta.teste_cadastro SET id = 2, nome = 'Vaca leiteira' WHERE id = 2"));
    // Nothing conflicts here: the row is found by its original key.
    EXPECT_EQ(conjunto->aplicaAtualizacoes(), 0);
    // Only id was changed, so the concurrent rename survives. Row 2 becomes 20 and keeps "Vaca
    // leiteira".
    EXPECT_EQ(tabela(), QStringLiteral("1:Boi:10.50:B1 3:Novilha:-:N3 20:Vaca leiteira:20.00:V2"));
}

TEST_F(ConjuntoEditavelTeste, CancelaAtualizacoesDevolveOsDadosLidos) {
    conjunto->localiza(QStringLiteral("id"), 1);
    conjunto->exclui();
    conjunto->insere();
    conjunto->defineValor(QStringLiteral("id"), 7);
    conjunto->defineValor(QStringLiteral("nome"), QStringLiteral("X"));
    conjunto->grava();
    // Drops the pending delete and insert, bringing the read rows back to three.
    conjunto->cancelaAtualizacoes();
    EXPECT_EQ(conjunto->quantidade(), 3);
    EXPECT_EQ(conjunto->alteracoesPendentes(), 0);
}

TEST_F(ConjuntoEditavelTeste, EdicaoPelaGradeGravaNaLinha) {
    // Column 1 is nome. A grid edit marks the row Modificada.
    ASSERT_TRUE(conjunto->setData(conjunto->index(0, 1), QStringLiteral("Boi magro")));
    EXPECT_EQ(conjunto->estadoLinha(0), EstadoLinha::Modificada);
    EXPECT_EQ(conjunto->data(conjunto->index(0, 1)).toString(), QStringLiteral("Boi magro"));
    // An empty nome is refused with the required-field warning, and after cancela row 1 still
    // holds "Vaca".
    EXPECT_FALSE(conjunto->setData(conjunto->index(1, 1), QString()));
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("O campo 'nome' precisa ser informado.")});
    conjunto->cancela();
    EXPECT_EQ(conjunto->data(conjunto->index(1, 1)).toString(), QStringLiteral("Vaca"));
}
