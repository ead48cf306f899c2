/*
 * Exercises the search layer against a table created for each test. LogicaPesquisa builds and runs
 * filtered queries from a column label, an operator, a case mode and typed text. The dialogs
 * TF_PesquisaGlobal7, its report variant, the multiple-selection form and TF_PesquisaGlobal_kx are
 * driven through quandoModal callbacks, which act on the open dialog before its Open call returns.
 * The seeded rows hold quotes, percent signs, underscores and SQL text, so each case checks that
 * typed text is matched as a plain value. The global dialogs keep state between Open calls, so
 * tests set or clear their search text first.
 */
#include "framework/logica_pesquisa.h"
#include "framework/pesquisas_modulo.h"
#include "framework/tf_pesquisa_global7.h"
#include "framework/tf_pesquisa_global7_report.h"
#include "framework/tf_pesquisa_multipla_selecao7.h"
#include "module/consulta.h"
#include "tests/framework/quando_modal.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The quoted aliases become the labels that searching and ordering are addressed by; quantidade
// has no alias and keeps its own name.
const QString kSql = QStringLiteral(
    "SELECT codigo AS \"Código\", descricao AS \"Descrição\", quantidade FROM velta.teste_pesquisa");

class PesquisaTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Row 'x' has a NULL quantidade and a description that is itself SQL text; 3000 is the
        // only row with ativo 0, which the report test relies on.
        banco->executaComoAdministrador(QStringLiteral(
            "CREATE TABLE velta.teste_pesquisa (codigo varchar(10) PRIMARY KEY,"
            " descricao varchar(60), quantidade integer, ativo smallint);"
            "GRANT ALL ON velta.teste_pesquisa TO velta_user;"
            "INSERT INTO velta.teste_pesquisa VALUES ('1005', 'Boi d''água', 12, 1),"
            " ('2205', '100% Angus', 9, 1), ('3000', 'Nelore_PO', 100, 0),"
            " ('0050', 'Cruzado', 3, 1), ('x', 'DROP TABLE velta.teste_pesquisa; --', NULL, 1);"));
    }

    // Reads column 0 of every row in the result and sorts the list, so a case's expectation does
    // not depend on the order the query returns.
    QStringList codigos(LogicaPesquisa& l) {
        QStringList c;
        for (int i = 0; i < l.quantidade(); ++i)
            c << l.linha(i).value(0).toString();
        c.sort();
        return c;
    }

    DialogosRoteirizados roteiro;
};
}  // namespace

TEST_F(PesquisaTeste, TextoDigitadoNuncaViraSql) {
    struct Caso {
        const char* coluna;
        OperadorPesquisa operador;
        CaixaPesquisa caixa;
        QString texto;
        QStringList esperados;
    };
    using O = OperadorPesquisa;
    using C = CaixaPesquisa;
    // Worked cases: "05" at the end matches 1005 and 2205 but not 0050. "100%" and "e_P" each
    // match one row, so % and _ are not wildcards. Maior "9" yields 12 and 100, a numeric
    // comparison that also leaves out the NULL row. Contendo "0" on quantidade matches only 100.
    // Menor "2" on Código compares text, so 0050 and 1005 pass and 2205 does not.
    const Caso casos[] = {
        {"Código", O::Finalizado, C::Maiusculas, "05", {"1005", "2205"}},
        {"Descrição", O::Contendo, C::Maiusculas, "d'ÁGUA", {"1005"}},
        {"Descrição", O::Contendo, C::Identico, "boi", {}},
        {"Descrição", O::Iniciado, C::Minusculas, "BOI", {"1005"}},
        {"Descrição", O::Contendo, C::Identico, "100%", {"2205"}},
        {"Descrição", O::Contendo, C::Identico, "e_P", {"3000"}},
        {"Descrição", O::Contendo, C::Maiusculas, "", {"0050", "1005", "2205", "3000", "x"}},
        {"Descrição", O::Igual, C::Identico, "'; DROP TABLE velta.teste_pesquisa; --", {}},
        {"Descrição", O::Igual, C::Identico, "DROP TABLE velta.teste_pesquisa; --", {"x"}},
        {"quantidade", O::Maior, C::Maiusculas, "9", {"1005", "3000"}},
        {"quantidade", O::Contendo, C::Maiusculas, "0", {"3000"}},
        {"Código", O::Menor, C::Identico, "2", {"0050", "1005"}},
    };
    LogicaPesquisa l;
    l.defineSql(kSql);
    l.abre();
    for (const Caso& c : casos) {
        l.pesquisa(QString::fromUtf8(c.coluna), c.operador, c.caixa, c.texto);
        EXPECT_EQ(codigos(l), c.esperados) << c.coluna << " " << c.texto.toStdString();
    }
    // After every case has run, the table still holds its five rows.
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta.teste_pesquisa")).toInt(), 5);
}

TEST_F(PesquisaTeste, ParametrosDaConsultaSaoVinculados) {
    LogicaPesquisa l;
    // :excluida is bound through param, so the quote inside the value needs no escaping, and only
    // the 1005 row is left out.
    l.defineSql(kSql + QStringLiteral(" WHERE descricao <> :excluida"));
    l.param(QStringLiteral("excluida"), QStringLiteral("Boi d'água"));
    l.defineOrdem(QStringLiteral("Código"));
    l.abre();
    EXPECT_EQ(codigos(l), (QStringList{"0050", "2205", "3000", "x"}));
    // Searchable columns are listed by their labels, in SELECT order.
    EXPECT_EQ(l.colunasPesquisaveis(), (QStringList{"Código", "Descrição", "quantidade"}));
}

TEST_F(PesquisaTeste, UmaLinhaEncontradaFechaERetornaOValor) {
    ASSERT_NE(F_PesquisaGlobal7, nullptr);
    quandoModal([](QWidget* w) {
        auto* p = static_cast<TF_PesquisaGlobal7*>(w);
        EXPECT_EQ(p->cbCampos->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(p->cbOperador->currentText(), QStringLiteral("Contendo"));
        EXPECT_FALSE(p->B_Localizar->isEnabled());
        p->edtPesquisa->setText(QStringLiteral("angus"));
        // Enter with a single matching row closes the dialog; Open then returns true with that
        // row's code in valor.
        QTest::keyClick(p->edtPesquisa, Qt::Key_Return);
    });
    QVariant valor;
    EXPECT_TRUE(F_PesquisaGlobal7->Open(kSql, 1, valor, {}, EstiloPesquisa::pgWordSearch, 3, 2));
    EXPECT_EQ(valor.toString(), QStringLiteral("2205"));

    // The search text is kept for the next use; Esc cancels with Null.
    quandoModal([](QWidget* w) {
        auto* p = static_cast<TF_PesquisaGlobal7*>(w);
        EXPECT_EQ(p->edtPesquisa->text(), QStringLiteral("angus"));
        QTest::keyClick(p->Grade, Qt::Key_Escape);
    });
    EXPECT_FALSE(F_PesquisaGlobal7->Open(kSql, 1, valor));
    EXPECT_TRUE(valor.isNull());
}

// Keys only: from the search text, Down walks into the list and Enter takes the row.
TEST_F(PesquisaTeste, SetaNoTextoDaPesquisaAndaNaLista) {
    quandoModal([](QWidget* w) {
        auto* p = static_cast<TF_PesquisaGlobal7*>(w);
        // Clearing the text lists every row. In codigo order, the two Down presses end on the
        // third row, 2205, and Enter returns it.
        p->edtPesquisa->clear();
        QTest::keyClick(p->edtPesquisa, Qt::Key_Down);
        QTest::keyClick(p->Grade, Qt::Key_Down);
        QTest::keyClick(p->Grade, Qt::Key_Return);
    });
    QVariant valor;
    EXPECT_TRUE(F_PesquisaGlobal7->Open(kSql + QStringLiteral(" ORDER BY codigo"), 1, valor, {},
                                        EstiloPesquisa::pgWordSearch, 3, 2));
    EXPECT_EQ(valor.toString(), QStringLiteral("2205"));
}

TEST_F(PesquisaTeste, RelatorioMultiplaComUmaLinhaRetornaMesmoSemMarcar) {
    // The report dialog's text and parameters are set before Open. With "cruz" only the 0050 row
    // matches, so it is returned even though nothing was ticked.
    F_PesquisaGlobal7Report->edtPesquisa->setText(QStringLiteral("cruz"));
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 AS SEL, codigo, descricao FROM velta.teste_pesquisa");
    F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const auto valores = F_PesquisaGlobal7Report->Open();
    ASSERT_TRUE(valores.has_value());
    EXPECT_EQ(*valores, QStringList{QStringLiteral("0050")});
    // Open resets the parameters afterwards: the SQL is emptied, multiple selection is turned off
    // and DefaultField goes back to 2.
    EXPECT_TRUE(F_PesquisaGlobal7Report->parametrosPesquisa.Sql.isEmpty());
    EXPECT_FALSE(F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_EQ(F_PesquisaGlobal7Report->parametrosPesquisa.DefaultField.toInt(), 2);
}

TEST_F(PesquisaTeste, RelatorioComAtivosEMarcacoes) {
    F_PesquisaGlobal7Report->edtPesquisa->clear();
    F_PesquisaGlobal7Report->parametrosPesquisa.Sql =
        QStringLiteral("SELECT 0 AS SEL, codigo, descricao, ativo FROM velta.teste_pesquisa ORDER BY codigo");
    F_PesquisaGlobal7Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    quandoModal([](QWidget* w) {
        auto* p = static_cast<TF_PesquisaGlobal7Report*>(w);
        EXPECT_TRUE(p->Panel_Situacao->isVisible());
        EXPECT_EQ(p->modelo->rowCount(), 4);   // active only
        p->chkAtivos->click();                  // both unticked: message, list kept
        EXPECT_EQ(p->modelo->rowCount(), 4);
        // With only inactive ticked, the list holds 3000 alone; ticking active again shows all
        // five rows.
        p->chkInativos->click();
        EXPECT_EQ(p->modelo->rowCount(), 1);
        p->chkAtivos->click();
        EXPECT_EQ(p->modelo->rowCount(), 5);
        p->B_SelecionarTodos->click();
        // Row 0 is 0050 in this order, so unmarking it leaves the four codes that Open returns.
        // The earlier click that unticked both boxes produces the single warning checked below.
        p->modelo->marca(0, false);
        p->B_Ok->click();
    });
    const auto valores = F_PesquisaGlobal7Report->Open();
    EXPECT_EQ(roteiro.avisos, QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
    ASSERT_TRUE(valores.has_value());
    EXPECT_EQ(*valores, (QStringList{"1005", "2205", "3000", "x"}));
}

TEST_F(PesquisaTeste, MultiplaSelecaoRetornaSoAsMarcadas) {
    TF_PesquisaMultiplaSelecao7 p;
    quandoModal([](QWidget* w) {
        auto* d = static_cast<TF_PesquisaMultiplaSelecao7*>(w);
        // Inverting an unmarked list marks every row. Unmarking row 1, which is 1005 in codigo
        // order, leaves the other four.
        d->B_InverterSelecao->click();
        d->modelo->marca(1, false);
        d->B_Ok->click();
    });
    const auto v = p.Open(QStringLiteral("SELECT 0 AS SEL, codigo, descricao FROM velta.teste_pesquisa"),
                          1, QStringLiteral("codigo"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, (QStringList{"0050", "2205", "3000", "x"}));
}

TEST_F(PesquisaTeste, KxEmModoClienteFiltraSemConsultar) {
    TF_PesquisaGlobal_kx p;
    // With registrosPorBusca at -1, typed text hides grid rows in place, as the count of visible
    // rows shows.
    p.registrosPorBusca = -1;
    quandoModal([](QWidget* w) {
        auto* d = static_cast<TF_PesquisaGlobal_kx*>(w);
        d->cbCampos->setCurrentText(QStringLiteral("Descrição"));
        d->edtPesquisa->setText(QStringLiteral("ANGUS"));
        int visiveis = 0;
        for (int l = 0; l < d->modelo->rowCount(); ++l)
            visiveis += d->Grade->isRowHidden(l) ? 0 : 1;
        EXPECT_EQ(visiveis, 1);
        // The number column searched by pattern compares for equality.
        d->cbCampos->setCurrentText(QStringLiteral("quantidade"));
        // In the DESC order given to Open, the rows are x, 3000, 2205, 1005, 0050, so 1005 is row
        // 3.
        d->edtPesquisa->setText(QStringLiteral("12"));
        EXPECT_EQ(d->linhaAtual(), 3);   // 1005, in the caller's order
        d->edtPesquisa->setText(QStringLiteral("1"));
        // "1" equals no quantidade, so there is no current row (-1), even though 12 and 100
        // contain that digit.
        EXPECT_EQ(d->linhaAtual(), -1);
        d->cbCampos->setCurrentText(QStringLiteral("Descrição"));
        d->edtPesquisa->setText(QStringLiteral("angus"));
        QTest::keyClick(d->edtPesquisa, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());   // Enter filters, the user still chooses
        d->B_Ok->click();
    });
    QVariant valor;
    EXPECT_TRUE(p.Open(kSql + QStringLiteral(" ORDER BY codigo DESC"), 1, valor));
    EXPECT_EQ(valor.toString(), QStringLiteral("2205"));
}
