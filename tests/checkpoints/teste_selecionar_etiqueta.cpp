/*
 * Checks the reprint label selection dialog: its captions and default boxes, the reset of its
 * result when shown, and that PerguntasEtiquetasPonto1Reais reads the boxes back even when the
 * dialog is rejected.
 */
#include "checkpoints/tf_ponto_controle_rastreabilidade1_selecionar_etiqueta.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

TEST(SelecionarEtiquetaTeste, CaixasOkEResultadoLimpoAoMostrar) {
    TF_PontoControleRastreabilidade1SelecionarEtiqueta dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecionar a Etiqueta para Reimpressão"));
    EXPECT_EQ(dialogo.chkEtiquetaIdentificacao->text(), QStringLiteral("Etiqueta Identificação"));
    EXPECT_EQ(dialogo.chkEtiquetaCouro->text(), QStringLiteral("Etiqueta Couro"));
    EXPECT_TRUE(dialogo.chkEtiquetaIdentificacao->isChecked());
    EXPECT_FALSE(dialogo.chkEtiquetaCouro->isChecked());
    EXPECT_EQ(dialogo.B_OK->text(), QStringLiteral("&OK"));

    // A result set before show must be reset to 0 by show, so an earlier answer does not leak into
    // the next use.
    dialogo.setResult(QDialog::Accepted);
    dialogo.show();
    EXPECT_EQ(dialogo.result(), 0);
    dialogo.B_OK->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}

TEST(SelecionarEtiquetaTeste, CaixasValemComoQuerQueSejaFechado) {
    QWidget janela;
    PerguntasEtiquetasPonto1Reais perguntas(&janela);
    // The zero-time shot runs inside the modal loop that selecionaEtiquetas starts. It finds the
    // dialog as the active modal widget, changes both boxes and rejects.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TF_PontoControleRastreabilidade1SelecionarEtiqueta*>(
            QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->chkEtiquetaIdentificacao->setChecked(false);
        d->chkEtiquetaCouro->setChecked(true);
        d->reject();
    });
    // The initial values are the opposite of what the dialog will set, so the checks prove the
    // outputs were overwritten.
    bool identificacao = true, couro = false;
    perguntas.selecionaEtiquetas(identificacao, couro);
    EXPECT_FALSE(identificacao);
    EXPECT_TRUE(couro);
}
