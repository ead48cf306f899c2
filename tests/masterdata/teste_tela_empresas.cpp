/*
 * Opens the companies screen through the screen registry against the test database and drives it
 * by keyboard. It checks the popup menu and its shortcuts, filtering by name with F9, clearing
 * with F10, and the lookup dialog that moves the cursor to the chosen company. Dialog messages are
 * collected by DialogosRoteirizados, and captura saves screenshots when VELTA_CAPTURA names a
 * folder.
 */
#include "framework/conjunto_editavel.h"
#include "masterdata/tf_cadastro_empresa.h"
#include "framework/tf_pesquisa_global7.h"
#include "framework/tkx_filtro.h"
#include "module/registro_telas.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using TelaEmpresasTeste = TesteComBanco;

namespace {
// VELTA_CAPTURA=folder saves pictures of the screen (used to look at it under Xvfb).
void captura(QWidget* w, const QString& nome) {
    // Without VELTA_CAPTURA nothing is written. Otherwise the widget is saved as name.png in that
    // folder.
    const QString pasta = qEnvironmentVariable("VELTA_CAPTURA");
    if (!pasta.isEmpty())
        w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
}  // namespace

TEST_F(TelaEmpresasTeste, AbrePeloRegistroComBarraMenusFiltroEPesquisa) {
    DialogosRoteirizados roteiro;
    const TelaRegistrada* registro = RegistroTelas::busca(QStringLiteral("Ex_F_CadastroEmpresa"));
    ASSERT_NE(registro, nullptr);
    std::unique_ptr<QWidget> janela(registro->cria());
    auto* f = qobject_cast<TF_CadastroEmpresa*>(janela.get());
    ASSERT_NE(f, nullptr);
    f->show();
    // The window is made active so the key clicks below reach its shortcuts.
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    // The demo database holds three companies. If loading failed, the collected errors are
    // printed.
    ASSERT_EQ(f->Main_CDS->quantidade(), 3) << roteiro.erros.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->Localizar1->isVisible());
    QStringList menu;
    for (QAction* a : f->Main_PopupMenu->actions())
        menu << a->text() + QLatin1Char('\t') + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{"&Novo\tIns", "&Altera\tAlt+Return", "&Exclui\tCtrl+Del", "Localizar\tF9",
                                 "Limpar Filtro\tF10", "&Imprime\tCtrl+P", "&Sair\tCtrl+F4"}));
    captura(f, QStringLiteral("empresas"));

    // F9 with a name in the filter.
    f->edtNome->setText(QStringLiteral("carnes"));
    QTest::keyClick(f, Qt::Key_F9);
    EXPECT_EQ(f->Main_CDS->quantidade(), 1);
    f->edtNome->setText(QStringLiteral("nada disso"));
    QTest::keyClick(f, Qt::Key_F9);
    // A name with no match reports exactly one error.
    EXPECT_EQ(roteiro.erros, QStringList{QStringLiteral("Nenhuma empresa encontrada.")});
    QTest::keyClick(f, Qt::Key_F10);
    // F10 clears the name filter and leaves nothing selected to edit, so Altera is disabled until
    // F9 reloads all three companies.
    EXPECT_TRUE(f->edtNome->text().isEmpty());
    EXPECT_FALSE(f->B_Altera->isEnabled());
    QTest::keyClick(f, Qt::Key_F9);
    EXPECT_EQ(f->Main_CDS->quantidade(), 3);

    // "&Localiza": the lookup over the companies puts the cursor on the chosen one.
    QTimer::singleShot(0, [] {
        auto* p = qobject_cast<TF_PesquisaGlobal7*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        captura(p, QStringLiteral("pesquisa"));
        p->edtPesquisa->setText(QStringLiteral("norte"));
        QTest::keyClick(p->edtPesquisa, Qt::Key_Return);
        if (p->isVisible()) {
            ADD_FAILURE() << "a pesquisa não fechou";
            p->reject();
        }
    });
    f->B_Localiza->click();
    // The chosen company has code 2, and the grid's current row follows the cursor to row 1.
    EXPECT_EQ(f->Main_CDS->valor(QStringLiteral("codigo_empresa")).toInt(), 2);
    EXPECT_EQ(f->Main_Grid->currentIndex().row(), 1);
}
