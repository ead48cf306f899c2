/*
 * Tests against a test database for the lookup button, the filter panel, the insert/edit/delete
 * controller with its detail dialog, and the stored CPF/CNPJ values. The fixture creates a two-row
 * table, `velta.teste_pesquisa`, and `abreTabela` opens it as an editable set keyed by `codigo`.
 * The tests drive real widgets and answer every question through the scripted dialogs in
 * `roteiro`. Each test then compares what the user would have seen (messages, labels, focus) with
 * what reached the table.
 */
#include "framework/conjunto_editavel.h"
#include "framework/documento_fiscal.h"
#include "framework/tcf_detail_grid7.h"
#include "framework/tkx_data_control.h"
#include "framework/tkx_db_edit.h"
#include "framework/tkx_filtro.h"
#include "framework/tkx_pesquisa.h"
#include "module/consulta.h"
#include "module/global_library.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// The two rows hold a quote ('1005', "Boi d'água") and a percent sign ('2205', "100% Angus"), so
// binding and LIKE matching are both exercised.
class ControlesTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Created as administrator, with rights granted to velta_user so the test connection can
        // read and write the table.
        banco->executaComoAdministrador(QStringLiteral(
            "CREATE TABLE velta.teste_pesquisa (codigo varchar(10) PRIMARY KEY, descricao varchar(60));"
            "GRANT ALL ON velta.teste_pesquisa TO velta_user;"
            "INSERT INTO velta.teste_pesquisa VALUES ('1005', 'Boi d''água'), ('2205', '100% Angus');"));
    }
    // The test table in code order, keyed by its code, open.
    static void abreTabela(ConjuntoEditavel& c) {
        c.defineSql(QStringLiteral("SELECT codigo, descricao FROM velta.teste_pesquisa ORDER BY codigo"));
        c.defineTabela(QStringLiteral("velta.teste_pesquisa"));
        // The key callback is set before `abre`, so it runs on this open and deletes and updates
        // can find the row by `codigo`.
        c.aposAbrir = [](ConjuntoEditavel& t) { t.SetFlagKey({QStringLiteral("codigo")}); };
        c.abre();
    }
    DialogosRoteirizados roteiro;
};
}  // namespace

// The lookup button watches the `setReturn` edit. When focus leaves a non-empty edit, the button
// looks the code up with the parameters that `OnParam` binds, fills the description label, and
// runs `aoSairDoRetorno` only if the code was found.
TEST_F(ControlesTeste, CodigoDigitadoEValidadoComParametrosVinculados) {
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    auto* outro = new QLineEdit(&janela);
    auto* descricao = new QLabel(&janela);
    auto* botao = new TkxPesquisa(&janela);
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(edit);
    l->addWidget(outro);
    // The :exclui filter comes from `OnParam`, and its value contains a quote, so the query only
    // matches when the value is bound.
    botao->SQL = QStringLiteral("SELECT codigo, descricao FROM velta.teste_pesquisa WHERE descricao <> :exclui");
    botao->OnParam = [](TkxPesquisa& p) {
        p.Params = {{QStringLiteral("exclui"), QStringLiteral("Boi d'água")}};
    };
    botao->Description = descricao;
    botao->setReturn(edit);
    int saidas = 0;
    botao->aoSairDoRetorno = [&] { ++saidas; };
    janela.show();
    QApplication::setActiveWindow(&janela);

    edit->setFocus();
    outro->setFocus();   // empty: nothing checked, the exit handler does not run
    EXPECT_EQ(saidas, 0);

    edit->setFocus();
    edit->setText(QStringLiteral("2205"));
    outro->setFocus();
    EXPECT_EQ(descricao->text(), QStringLiteral("100% Angus"));
    EXPECT_EQ(saidas, 1);

    // "1005" is filtered out by the parameter. The lookup reports an error, writes the same text
    // into the label, pulls focus back to the edit, and skips the exit handler, so `saidas` stays
    // 1.
    edit->setFocus();
    edit->setText(QStringLiteral("1005"));   // excluded by the bound parameter
    outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(roteiro.erros, QStringList{QStringLiteral("...Não Encontrado")});
    EXPECT_EQ(descricao->text(), QStringLiteral("...Não Encontrado"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(saidas, 1);

    // Quote-laden text has to stay a plain code value and not widen the lookup into a match.
    edit->setText(QStringLiteral("' OR ''='"));
    EXPECT_FALSE(botao->validaCodigo());
}

// The filter fills :d from the field plus "%", so "100" matches "100% Angus" and yields one row.
// Clicking the button with "nada" finds nothing, so `MsgNotFound` is reported as an error. The
// clear button closes the set and empties the field.
TEST_F(ControlesTeste, FiltroSemResultadoAvisa) {
    ConjuntoEditavel c(QStringLiteral("Main_CDS"));
    c.defineSql(QStringLiteral("SELECT codigo FROM velta.teste_pesquisa WHERE descricao LIKE :d"));
    TkxFiltro filtro;
    auto* campo = new QLineEdit;
    filtro.adiciona(campo);
    filtro.MainTable = &c;
    filtro.ShowMessage = true;
    filtro.MsgNotFound = QStringLiteral("Nenhum animal encontrado");
    filtro.OnParam = [campo](ConjuntoEditavel& t) { t.param(QStringLiteral("d"), campo->text() + QLatin1Char('%')); };
    campo->setText(QStringLiteral("100"));
    filtro.Param();
    EXPECT_EQ(c.quantidade(), 1);
    campo->setText(QStringLiteral("nada"));
    filtro.Button->click();
    EXPECT_EQ(roteiro.erros, QStringList{QStringLiteral("Nenhum animal encontrado")});
    filtro.BtnClear->click();
    EXPECT_FALSE(c.ativo());
    EXPECT_TRUE(campo->text().isEmpty());
}

namespace {
// The detail dialog that the controller opens. Its code edit is named "edtCodigo" to match
// `FirstTabField`, and both edits write into the shared set `c`.
class Detalhe : public TCF_DetailGrid7 {
public:
    explicit Detalhe(ConjuntoEditavel* c, QWidget* pai) : TCF_DetailGrid7(pai) {
        codigo = new TkxDBEdit(Corpo);
        codigo->setObjectName(QStringLiteral("edtCodigo"));
        descricao = new TkxDBEdit(Corpo);
        layoutCorpo()->addWidget(codigo);
        layoutCorpo()->addWidget(descricao);
        codigo->defineCampo(c, QStringLiteral("codigo"));
        descricao->defineCampo(c, QStringLiteral("descricao"));
    }
    TkxDBEdit* codigo;
    TkxDBEdit* descricao;
};
}  // namespace

TEST_F(ControlesTeste, DetalheCancelarNaPerguntaMantemAsEdicoes) {
    ConjuntoEditavel c(QStringLiteral("Main_CDS"));
    abreTabela(c);
    QWidget tela;
    QPushButton novo, altera, exclui;
    TkxDataControl controle(&tela);
    controle.MainTable = &c;
    // The controller builds the dialog through this factory each time one is needed.
    controle.FormDetail = [&c](QWidget* pai) -> QDialog* {
        auto* d = new Detalhe(&c, pai);
        return d;
    };
    controle.FirstTabField = QStringLiteral("edtCodigo");
    controle.setButtonInsert(&novo);
    controle.setButtonEdit(&altera);
    controle.setButtonDelete(&exclui);

    // Two scripted answers to the save question: Cancel the first time, Yes the second.
    roteiro.respostasSimNaoCancela << RespostaSimNaoCancela::Cancela << RespostaSimNaoCancela::Sim;
    // `novo.click()` blocks in the detail dialog's modal loop, so this zero-delay timer runs
    // inside that loop and plays the user. `textEdited` is emitted by hand because `setText` does
    // not emit it, and the edits reach the set only through that signal.
    QTimer::singleShot(0, [&] {
        auto* d = static_cast<Detalhe*>(controle.detalhe());
        d->codigo->setText(QStringLiteral("3000"));
        emit d->codigo->textEdited(d->codigo->text());
        d->descricao->setText(QStringLiteral("Nelore"));
        emit d->descricao->textEdited(d->descricao->text());
        d->B_Sair->click();   // Cancel: stays open, edits kept
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(c.valor(QStringLiteral("descricao")).toString(), QStringLiteral("Nelore"));
        d->B_Sair->click();   // Yes: saved and applied
    });
    novo.click();
    // Both Sair clicks asked the save question; only the Yes answer saved, and the row reached the
    // database.
    EXPECT_EQ(roteiro.perguntas.size(), 2);
    EXPECT_EQ(roteiro.perguntas[0], QStringLiteral("Deseja gravar os dados alterados ?"));
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT descricao FROM velta.teste_pesquisa WHERE codigo = '3000'"))
                  .toString(),
              QStringLiteral("Nelore"));

    // Delete: asked first; "No" keeps the row.
    roteiro.respostasSimNao << false << true;
    c.localiza(QStringLiteral("codigo"), QStringLiteral("1005"));
    exclui.click();
    // Two seed rows plus the inserted "3000" make 3. The first delete is answered No, so the count
    // stays 3; the second is answered Yes, so it drops to 2.
    EXPECT_EQ(c.quantidade(), 3);
    exclui.click();
    EXPECT_EQ(c.quantidade(), 2);
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta.teste_pesquisa")).toInt(), 2);
}

// The foreign key is deferred, so the delete itself succeeds and only the commit fails. The test
// requires that no exception leaves the click, that exactly one error naming the referencing table
// reaches the user, and that the set and the table still hold both rows.
TEST_F(ControlesTeste, ExclusaoRecusadaNoCommitChegaAoUsuarioEALinhaVolta) {
    // The reference is checked at commit, after every row was applied.
    banco->executaComoAdministrador(QStringLiteral(
        "CREATE TABLE velta.teste_referencia (codigo varchar(10) REFERENCES velta.teste_pesquisa "
        "  DEFERRABLE INITIALLY DEFERRED);"
        "GRANT ALL ON velta.teste_referencia TO velta_user;"
        "INSERT INTO velta.teste_referencia VALUES ('1005');"));
    ConjuntoEditavel c(QStringLiteral("Main_CDS"));
    abreTabela(c);
    QWidget tela;
    QPushButton exclui;
    TkxDataControl controle(&tela);
    controle.MainTable = &c;
    controle.setButtonDelete(&exclui);

    roteiro.respostasSimNao << true;
    c.localiza(QStringLiteral("codigo"), QStringLiteral("1005"));
    EXPECT_NO_THROW(exclui.click());
    ASSERT_EQ(roteiro.erros.size(), 1);
    EXPECT_TRUE(roteiro.erros[0].contains(QStringLiteral("teste_referencia")))
        << roteiro.erros[0].toStdString();
    EXPECT_EQ(c.quantidade(), 2);
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta.teste_pesquisa")).toInt(), 2);
}

// Checks every value stored in CPF/CNPJ-named columns of the velta schemas. A value with 14 digits
// is checked as CNPJ and any other as CPF: "12.345.678/0001-95" has 14 digits, so it goes to
// `cnpjValido`. `lidos > 0` makes sure the scan actually found values.
TEST_F(ControlesTeste, TodoCpfECnpjDoBancoDeDemonstracaoEValido) {
    // Every column whose name speaks of CPF or CNPJ, with the values it holds.
    const QString colunas = QStringLiteral(
        "SELECT table_schema || '.' || table_name, column_name FROM information_schema.columns "
        "WHERE table_schema LIKE 'velta%' AND (column_name LIKE '%cpf%' OR column_name LIKE '%cnpj%')");
    QSqlQuery c(Global_Library->DBXConnection.banco());
    ASSERT_TRUE(c.exec(colunas)) << c.lastError().text().toStdString();
    int lidos = 0;
    while (c.next()) {
        const QString tabela = c.value(0).toString();
        const QString coluna = c.value(1).toString();
        QSqlQuery v(Global_Library->DBXConnection.banco());
        // %1 is the column and %2 the table, both names taken from information_schema.
        ASSERT_TRUE(v.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(coluna, tabela)))
            << v.lastError().text().toStdString();
        while (v.next()) {
            const QString documento = v.value(0).toString();
            const qsizetype digitos = QString(documento).remove(QRegularExpression(QStringLiteral("\\D"))).size();
            const bool valido = digitos == 14 ? cnpjValido(documento) : cpfValido(documento);
            EXPECT_TRUE(valido) << tabela.toStdString() << "." << coluna.toStdString() << ": "
                                << documento.toStdString();
            ++lidos;
        }
    }
    EXPECT_GT(lidos, 0);
}
