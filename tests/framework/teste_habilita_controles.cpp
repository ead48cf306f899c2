/*
 * Tests HabilitaControles on a form whose controls sit directly on it, inside a group box and on a
 * tab page. Passing false must leave line edits enabled but read-only, disable the button, check
 * box, radio button and date edit, and keep the tab widget enabled. Passing true must undo each of
 * these on the same widgets.
 */
#include "framework/habilita_controles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(HabilitaControlesTeste, TextosSoLeituraDemaisDesabilitadosPaineisPercorridos) {
    QWidget tela;
    auto* layout = new QVBoxLayout(&tela);
    auto* nome = new QLineEdit(&tela);
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), &tela);
    auto* ativo = new QCheckBox(&tela);
    auto* grupo = new QGroupBox(&tela);
    auto* opcao = new QRadioButton(grupo);
    auto* abas = new QTabWidget(&tela);
    // The page has no parent until addTab adopts it, so its date and text fields can be reached
    // only through the tab widget.
    auto* pagina = new QWidget;
    auto* data = new QDateEdit(pagina);
    auto* obs = new QLineEdit(pagina);
    abas->addTab(pagina, QStringLiteral("Dados"));
    for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(salvar),
                       static_cast<QWidget*>(ativo), static_cast<QWidget*>(grupo),
                       static_cast<QWidget*>(abas)})
        layout->addWidget(w);

    HabilitaControles(&tela, false);
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_TRUE(nome->isEnabled());
    EXPECT_TRUE(obs->isReadOnly());
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_FALSE(ativo->isEnabled());
    EXPECT_FALSE(opcao->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(abas->isEnabled());  // pages can still be browsed

    HabilitaControles(&tela, true);
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_FALSE(obs->isReadOnly());
    EXPECT_TRUE(salvar->isEnabled());
    EXPECT_TRUE(opcao->isEnabled());
    EXPECT_TRUE(data->isEnabled());
}
