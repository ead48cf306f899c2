/*
 * Tests for the shared dialogs: the notice box, the timed or confirmed message with port and piece
 * options, the label-option writer, and password verification. `quandoModal` hands each test a
 * callback that receives the modal dialog once it opens, so the test can read it and press its
 * buttons from inside its event loop. The database tests use the `TesteComBanco` fixture, and
 * `roteiro` records the error texts the login form shows.
 */
#include "module/dialogs.h"
#include "framework/tf_aviso.h"
#include "framework/tf_mensagem7.h"
#include "framework/tf_verifica_senha.h"
#include "framework/verificacao_senha.h"
#include "module/consulta.h"
#include "tests/framework/quando_modal.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSqlDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The notice text is trimmed before display, and with these arguments only OK is shown. OK is
// clicked from the callback so `MostraAviso` returns.
TEST(TF_AvisoTeste, MostraAvisoMostraOTextoAparadoSoComOK) {
    QString texto;
    bool simVisivel = true;
    quandoModal([&](QWidget* w) {
        auto* aviso = qobject_cast<TF_Aviso*>(w);
        ASSERT_NE(aviso, nullptr);
        texto = aviso->lblAviso->text();
        simVisivel = aviso->btnSim->isVisible() || aviso->btnNao->isVisible();
        aviso->btnOk->click();
    });
    MostraAviso(QStringLiteral("   Brinco já lido!  "), 20, false);
    EXPECT_EQ(texto, QStringLiteral("Brinco já lido!"));
    EXPECT_FALSE(simVisivel);
}

// Each button stores its own code in `resposta` without closing anything, so all three can be
// clicked in turn on one instance.
TEST(TF_AvisoTeste, RespostasDosBotoes) {
    TF_Aviso aviso;
    aviso.btnNao->click();
    EXPECT_EQ(aviso.resposta, 7);
    aviso.btnSim->click();
    EXPECT_EQ(aviso.resposta, 6);
    aviso.btnOk->click();
    EXPECT_EQ(aviso.resposta, 1);
}

// With `fechaAposMs` set, the close timer is already running when the dialog opens, and closing on
// time counts as confirmed.
TEST(TF_Mensagem7Teste, FechaSozinhaDepoisDoTempo) {
    TF_Mensagem7 m;
    PedidoMensagem p;
    p.texto = QStringLiteral("Carcaça não encontrada");
    p.fechaAposMs = 30;
    p.tocaSom = false;
    m.aplica(p);
    bool armado = false;
    quandoModal([&](QWidget*) { armado = m.TimerFecha->isActive(); });
    m.exec();  // nobody answers: only its own timer can close it
    EXPECT_TRUE(armado);
    EXPECT_EQ(m.TimerFecha->interval(), 30);
    EXPECT_TRUE(m.vConfirmado);
    EXPECT_EQ(m.Panel1->text(), QStringLiteral("Carcaça não encontrada"));

    // Without a time it waits for the operator.
    TF_Mensagem7 espera;
    p.fechaAposMs = 0;
    espera.aplica(p);
    armado = true;
    quandoModal([&](QWidget* w) {
        armado = espera.TimerFecha->isActive();
        static_cast<TF_Mensagem7*>(w)->SpeedButton1->click();
    });
    // With no time set the timer stays stopped, and only the button confirms.
    espera.exec();
    EXPECT_FALSE(armado);
    EXPECT_TRUE(espera.vConfirmado);
}

// The port combo starts at "PRN" and the chosen port is returned in `resposta()`. The same dialog
// is run a second time, and Cancel there turns `confirmado` false.
TEST(TF_Mensagem7Teste, PortaEscolhidaECancelar) {
    TF_Mensagem7 m;
    PedidoMensagem p;
    p.texto = QStringLiteral("Escolha a porta");
    p.pedePorta = true;
    p.mostraCancelar = true;
    p.tocaSom = false;
    m.aplica(p);
    quandoModal([](QWidget* w) {
        auto* d = static_cast<TF_Mensagem7*>(w);
        EXPECT_EQ(d->ComboBox1->currentText(), QStringLiteral("PRN"));
        EXPECT_TRUE(d->btnCancelar->isVisible());
        EXPECT_FALSE(d->pnlParametros->isVisible());
        d->ComboBox1->setCurrentText(QStringLiteral("COM2"));
        d->SpeedButton1->click();
    });
    m.exec();
    const RespostaMensagem r = m.resposta();
    EXPECT_TRUE(r.confirmado);
    EXPECT_EQ(r.porta, QStringLiteral("COM2"));

    quandoModal([](QWidget* w) { static_cast<TF_Mensagem7*>(w)->btnCancelar->click(); });
    m.exec();
    EXPECT_FALSE(m.resposta().confirmado);
}

// In maintenance mode, confirming with every piece unchecked shows a message box and keeps the
// dialog open. The timer queued before the first click runs inside that box's loop: it reads the
// text, closes the box, checks only Dianteiro, unchecks band A and confirms again, which yields
// pieces {3} and bands {"B"}.
TEST(TF_Mensagem7Teste, ManutencaoSemPecaNaoFecha) {
    TF_Mensagem7 m;
    PedidoMensagem p;
    p.manutencao = true;
    p.tocaSom = false;
    m.aplica(p);
    QString informado;
    quandoModal([&](QWidget* w) {
        auto* d = static_cast<TF_Mensagem7*>(w);
        d->chkTraseiro->setChecked(false);
        d->chkPontaAgulha->setChecked(false);
        d->chkDianteiro->setChecked(false);
        QTimer::singleShot(0, [&] {
            QWidget* caixa = QApplication::activeModalWidget();
            informado = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            caixa->close();
            EXPECT_TRUE(d->isVisible());
            d->chkDianteiro->setChecked(true);
            d->chkBandaA->setChecked(false);
            d->SpeedButton1->click();
        });
        d->SpeedButton1->click();
    });
    m.exec();
    EXPECT_EQ(informado, QStringLiteral("É necessário informar uma das peças para realizar a impressão!"));
    const RespostaMensagem r = m.resposta();
    EXPECT_EQ(r.pecas, QVector<int>{3});
    EXPECT_EQ(r.bandas, QStringList{QStringLiteral("B")});
}

using DialogosComBancoTeste = TesteComBanco;

// `gravaOpcoesEtiqueta` writes rows into velta.clausula_in. The aggregate sorts by key and value
// so the expected string does not depend on insert order.
TEST_F(DialogosComBancoTeste, OpcoesDeEtiquetaVaoParaAClausulaIn) {
    RespostaMensagem r;
    r.pecas = {1, 3};
    r.bandas = {QStringLiteral("A"), QStringLiteral("B")};
    gravaOpcoesEtiqueta(r);
    Consulta c(QStringLiteral(
        "SELECT string_agg(chave || '=' || coalesce(numero::text, caracter), ',' "
        "ORDER BY chave, coalesce(numero::text, caracter)) FROM velta.clausula_in"));
    c.abrePrimeira();
    EXPECT_EQ(c.valor(0).toString(), QStringLiteral("1=1,1=3,2=1,2=2,2=A,2=B"));
}

// A wrong password neither connects nor sets `Conectou`; the right one does both. The named
// connection must not keep the password afterwards.
TEST_F(DialogosComBancoTeste, VerificacaoSenhaAceitaSoASenhaCerta) {
    VerificacaoSenha v;
    EXPECT_FALSE(v.conecta(QStringLiteral("OPERADOR"), QStringLiteral("errada")));
    EXPECT_FALSE(v.Conectou());
    EXPECT_TRUE(v.conecta(QStringLiteral("OPERADOR"), BancoTeste::senhaUsuario()));
    EXPECT_TRUE(v.Conectou());
    // The password is not kept on the connection.
    EXPECT_TRUE(QSqlDatabase::database(QStringLiteral("velta_verifica_senha"), false).password().isEmpty());
}

// The user field starts as "OPERADOR" and focus opens on the password. Return submits. A refusal
// records one error, clears the password and leaves the form open; the right password connects and
// accepts the dialog.
TEST_F(DialogosComBancoTeste, LoginRecusadoAvisaEVoltaParaASenha) {
    DialogosRoteirizados roteiro;
    TF_VerificaSenha f;
    f.show();
    EXPECT_EQ(f.Usuario->text(), QStringLiteral("OPERADOR"));
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.Senha));
    f.Senha->setText(QStringLiteral("errada"));
    QTest::keyClick(f.Senha, Qt::Key_Return);
    EXPECT_EQ(roteiro.erros, QStringList{QStringLiteral("Senha e usuário não combinam !")});
    EXPECT_FALSE(f.Conectou());
    EXPECT_TRUE(f.Senha->text().isEmpty());
    EXPECT_TRUE(f.isVisible());

    f.Senha->setText(BancoTeste::senhaUsuario());
    QTest::keyClick(f.Senha, Qt::Key_Return);
    EXPECT_TRUE(f.Conectou());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}
