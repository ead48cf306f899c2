/*
 * Tests for the base form classes: Enter moving focus, F9/F10 and Ctrl+F4 keys, the toolbar
 * buttons and shortcuts, permission and empty-list button states, and grid printing. `ativa` shows
 * and activates a form so key presses reach it, and `botoes` lists the toolbar buttons as
 * "name|text|tooltip". `GradeTeste` opens an entry grid on the test database's `empresa` table
 * with a WHERE condition chosen by each test.
 */
#include "framework/conjunto_editavel.h"
#include "framework/imprime_grade.h"
#include "framework/tcf_detail_grid7.h"
#include "framework/tcf_entry_grid7.h"
#include "framework/tcf_single_form7.h"
#include "framework/tkx_filtro.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPdfWriter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
void ativa(QWidget* janela) {
    janela->show();
    QApplication::setActiveWindow(janela);
    QApplication::processEvents();
}

// Keeps only buttons placed directly on `ToolBar1` and skips Qt's internal ones, whose names start
// with "qt_", so the list holds just the form's own buttons.
QStringList botoes(TCF_Global_Form7& f) {
    QStringList saida;
    for (QToolButton* b : f.findChildren<QToolButton*>()) {
        if (b->parentWidget() == f.ToolBar1 && !b->objectName().startsWith(QLatin1String("qt_")))
            saida << b->objectName() + QLatin1Char('|') + b->text() + QLatin1Char('|') + b->toolTip();
    }
    return saida;
}
}  // namespace

// Enter in an edit acts like Tab: focus moves to the next edit, the text is kept, and the form
// stays open.
TEST(TCF_Global_Form7Teste, EnterNoEditPassaAoProximoSemInserir) {
    TCF_Single_Form7 f;
    auto* a = new QLineEdit(f.Corpo);
    auto* b = new QLineEdit(f.Corpo);
    f.layoutCorpo()->addWidget(a);
    f.layoutCorpo()->addWidget(b);
    ativa(&f);
    a->setFocus();
    a->setText(QStringLiteral("12"));
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(a->text(), QStringLiteral("12"));
    EXPECT_TRUE(f.isVisible());   // Enter does not close the window
}

// Enter moves one column right in the 3-column grid: from (1,1) to (1,2), then wraps to (1,0) in
// the same row, and focus stays in the grid.
TEST(TCF_Global_Form7Teste, EnterNaUltimaColunaDaGradeVoltaAPrimeira) {
    TCF_Single_Form7 f;
    QStandardItemModel modelo(2, 3);
    auto* grade = new QTableView(f.Corpo);
    grade->setModel(&modelo);
    f.layoutCorpo()->addWidget(grade);
    auto* depois = new QLineEdit(f.Corpo);
    f.layoutCorpo()->addWidget(depois);
    ativa(&f);
    grade->setFocus();
    grade->setCurrentIndex(modelo.index(1, 1));
    QTest::keyClick(grade, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grade->currentIndex(), modelo.index(1, 2));
    QTest::keyClick(grade, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grade->currentIndex(), modelo.index(1, 0));
    EXPECT_EQ(QApplication::focusWidget(), grade);
}

// Without a filter panel, the search menu items are hidden and F9/F10 change nothing; Sair is the
// only toolbar button and Ctrl+F4 closes the form.
TEST(TCF_Single_Form7Teste, SemPainelDeFiltroF9EF10NaoFazemNada) {
    TCF_Single_Form7 f;
    ativa(&f);
    EXPECT_FALSE(f.Localizar1->isVisible());
    EXPECT_FALSE(f.LimparFiltro1->isVisible());
    QTest::keyClick(&f, Qt::Key_F9);
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(botoes(f), QStringList{QStringLiteral("B_Sair|&Sair|Fechar a janela")});
    QTest::keyClick(&f, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(f.isVisible());
}

// With a filter panel, F9 runs its search, which fails here because no `MainTable` is set. F10
// clears the filter field.
TEST(TCF_Single_Form7Teste, ComPainelDeFiltroF9EF10UsamSeusBotoes) {
    DialogosRoteirizados roteiro;
    TCF_Single_Form7 f;
    auto* filtro = new TkxFiltro(f.Corpo);
    f.layoutCorpo()->addWidget(filtro);
    auto* campo = new QLineEdit;
    filtro->adiciona(campo, QStringLiteral("Nome:"));
    campo->setText(QStringLiteral("boi"));
    ativa(&f);
    EXPECT_TRUE(f.Localizar1->isVisible());
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(roteiro.erros, QStringList{QStringLiteral("Propriedade MainTable não Informada")});
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_TRUE(campo->text().isEmpty());
}

// Ctrl+S reaches `B_Grava`, because the `Grava1` shortcut is bound to it.
TEST(TCF_DetailGrid7Teste, BotoesEMenus) {
    TCF_DetailGrid7 f;
    EXPECT_EQ(botoes(f), (QStringList{QStringLiteral("B_Novo|&Novo|Gravar e inserir um registro"),
                                      QStringLiteral("B_Grava|&Grava|Gravar e fechar a tela"),
                                      QStringLiteral("B_Sair|&Sair|Fechar a janela")}));
    EXPECT_EQ(f.Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(f.Modifica1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    int gravou = 0;
    QObject::connect(f.B_Grava, &QToolButton::clicked, [&] { ++gravou; });
    ativa(&f);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(gravou, 1);
}

namespace {
class GradeTeste : public TesteComBanco {
protected:
    // The condition is placed straight into the WHERE clause: "true" lists every company and
    // "false" none.
    std::unique_ptr<TCF_EntryGrid7> abre(const QString& condicao) {
        auto f = std::make_unique<TCF_EntryGrid7>();
        f->Main_CDS->defineSql(QStringLiteral(
            "SELECT codigo_empresa, razao_social FROM velta_fis.empresa WHERE %1 ORDER BY 1").arg(condicao));
        f->Main_CDS->defineTabela(QStringLiteral("velta_fis.empresa"));
        ativa(f.get());
        return f;
    }
    DialogosRoteirizados roteiro;
};
}  // namespace

// With the user's permission columns left null, nothing is blocked: the test database has 3
// companies, and all row buttons are on.
TEST_F(GradeTeste, PermissoesNulasPermitemTudo) {
    auto f = abre(QStringLiteral("true"));
    EXPECT_FALSE(f->NO_Insert);
    EXPECT_FALSE(f->NO_Delete);
    EXPECT_EQ(f->Main_CDS->quantidade(), 3);
    for (QToolButton* b : {f->B_Novo, f->B_Altera, f->B_Exclui, f->B_Print})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->btnIgnorado->isVisible());
    EXPECT_EQ(botoes(*f).size(), 7);
    EXPECT_TRUE(botoes(*f).contains(QStringLiteral("B_Print|&Imprime|Imprime relatório de conferência")));
    EXPECT_TRUE(roteiro.erros.isEmpty());
}

// Setting no_delete for the operator disables only the delete button and its menu item.
TEST_F(GradeTeste, SemPermissaoDeExcluirSoOExcluiFicaDesligado) {
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_rh.funcionario SET no_delete = 1 WHERE usuario = 'operador'"));
    auto f = abre(QStringLiteral("true"));
    EXPECT_TRUE(f->NO_Delete);
    EXPECT_FALSE(f->B_Exclui->isEnabled());
    EXPECT_FALSE(f->Exclui1->isEnabled());
    EXPECT_TRUE(f->B_Altera->isEnabled());
    EXPECT_TRUE(f->B_Print->isEnabled());
    EXPECT_TRUE(f->B_Novo->isEnabled());
}

// With no rows, edit, delete and print are disabled while insert stays on, and the Insert key
// clicks `B_Novo`.
TEST_F(GradeTeste, ListaVaziaDesligaAlteraExcluiEImprime) {
    auto f = abre(QStringLiteral("false"));
    EXPECT_TRUE(f->B_Novo->isEnabled());
    EXPECT_TRUE(f->Novo1->isEnabled());
    for (QToolButton* b : {f->B_Altera, f->B_Exclui, f->B_Print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->Imprime1->isEnabled());
    int novos = 0;
    QObject::connect(f->B_Novo, &QToolButton::clicked, [&] { ++novos; });
    QTest::keyClick(f.get(), Qt::Key_Insert);
    EXPECT_EQ(novos, 1);
}

// `desenha` returns the page count: the 3 company rows fit on one page, and 500 model rows need
// more than 5.
TEST_F(GradeTeste, ImpressaoDaGradePaginaAsLinhas) {
    auto f = abre(QStringLiteral("true"));
    QTemporaryDir pasta;
    QPdfWriter pdf(pasta.filePath(QStringLiteral("grade.pdf")));
    EXPECT_EQ(ImprimeGrade::desenha(&pdf, *f->Main_CDS, QStringLiteral("Empresas")), 1);

    QStandardItemModel muitas(500, 2);
    for (int l = 0; l < 500; ++l)
        muitas.setItem(l, 0, new QStandardItem(QString::number(l)));
    QPdfWriter pdf2(pasta.filePath(QStringLiteral("muitas.pdf")));
    EXPECT_GT(ImprimeGrade::desenha(&pdf2, muitas, QStringLiteral("Muitas")), 5);
}
