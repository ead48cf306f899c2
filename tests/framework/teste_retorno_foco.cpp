// Where nothing else hands the keyboard back (no window manager), a window gets it again when the
// dialog over it closes, and a screen gets it when it opens.

#include "framework/retorno_foco.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(RetornoFocoTeste, JanelaRecebeOTecladoDeVoltaQuandoODialogoFecha) {
    instalaRetornoDeFoco();
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    janela.show();
    ativaAoMostrar(&janela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }, 2000));
    campo->setFocus();

    // A dialog that waits for an answer takes the keys as it opens.
    QDialog dialogo(&janela);
    auto* resposta = new QLineEdit(&dialogo);
    dialogo.setModal(true);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialogo; }, 2000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9100"));
    EXPECT_EQ(resposta->text(), QStringLiteral("9100"));
    dialogo.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &janela; }, 2000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    EXPECT_EQ(campo->text(), QStringLiteral("ok"));
}
