/*
 * Tests the lot search dialog TF_PontoControlePesquisaLote. escolheComTeclas uses quandoModal to
 * type keys on the dialog's "Grade" table while it runs modally, calls the static escolhe, and
 * turns the result into the chosen idLoteAbate or 0. A second test builds the dialog directly to
 * check its title, button captions, column headers and cell texts, and that a double click accepts
 * the current row.
 */
#include "checkpoints/tf_ponto_controle_pesquisa_lote.h"
#include "tests/framework/quando_modal.h"
#include "tests/support/impressao_qt.h"

#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Lots 7001 to 7003 with sequences 1 to 3, 1000 to 3000 heads each, and destination "UE".
QVector<LinhaLote> tresLotes() {
    QVector<LinhaLote> lotes;
    for (int i = 1; i <= 3; ++i) {
        LinhaLote l;
        l.idLoteAbate = 7000 + i;
        l.sequenciaLote = i;
        l.quantidadeCabecas = 1000 * i;
        l.siglaDestinoRebaixada = QStringLiteral("UE");
        lotes.append(l);
    }
    return lotes;
}

// The lot chosen after the keys are typed on the grid (0: none).
int escolheComTeclas(const QVector<LinhaLote>& lotes, const QVector<Qt::Key>& teclas) {
    // The callback runs on the dialog once it is shown modally, before escolhe returns.
    quandoModal([teclas](QWidget* janela) {
        auto* grade = janela->findChild<QTableWidget*>(QStringLiteral("Grade"));
        ASSERT_NE(grade, nullptr);
        for (Qt::Key t : teclas)
            QTest::keyClick(grade, t);
        if (janela->isVisible())  // a key that closes nothing must not leave the test hanging
            static_cast<QDialog*>(janela)->done(QDialog::Rejected + 100);
    });
    // nullptr: the dialog gets no parent.
    const std::optional<LinhaLote> lote = TF_PontoControlePesquisaLote::escolhe(nullptr, lotes);
    return lote ? lote->idLoteAbate.toInt() : 0;
}
}  // namespace

TEST(Ponto1LotePesquisaTeste, TeclasEscolhemOuCancelam) {
    struct Caso {
        QVector<Qt::Key> teclas;
        int esperado;
    };
    const Caso casos[] = {
        {{Qt::Key_Return}, 7001},  // the first lot is selected when the list opens
        {{Qt::Key_Down, Qt::Key_Enter}, 7002},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_F12}, 7003},
        {{Qt::Key_Down, Qt::Key_Escape}, 0},
        {{Qt::Key_F11}, 0},
    };
    // The key count is streamed to tell the failing case apart.
    for (const Caso& c : casos)
        EXPECT_EQ(escolheComTeclas(tresLotes(), c.teclas), c.esperado) << c.teclas.size();
    // Nothing to choose: Enter does nothing, Escape still cancels.
    EXPECT_EQ(escolheComTeclas({}, {Qt::Key_Return, Qt::Key_Escape}), 0);
}

TEST(Ponto1LotePesquisaTeste, GradeMostraAsColunasEODuploCliqueEscolhe) {
    TF_PontoControlePesquisaLote janela(tresLotes());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Pesquisa Lote"));
    EXPECT_EQ(janela.B_Ok->text(), QStringLiteral("<F12> &Ok"));
    EXPECT_EQ(janela.B_Cancela->text(), QStringLiteral("<F11> &Cancela"));
    QStringList titulos;
    for (int c = 0; c < janela.Grade->columnCount(); ++c)
        titulos << janela.Grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Seq", "Lote", "Curral", "O.C.", "Pecuarista", "Cidade", "Quantidade", "",
                                    "Procedência", "Espécie"}));
    // Column 6 shows the head count in the current QLocale's format, so row 2 expects
    // QLocale().toString(3000), not "3000".
    EXPECT_EQ(janela.Grade->item(2, 6)->text(), QLocale().toString(3000));
    EXPECT_EQ(janela.Grade->item(0, 8)->text(), QStringLiteral("UE"));

    janela.show();
    const QModelIndex terceira = janela.Grade->model()->index(2, 1);
    janela.Grade->setCurrentIndex(terceira);
    // The signal is emitted directly instead of simulating mouse clicks, with the third row made
    // current first.
    emit janela.Grade->doubleClicked(terceira);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    ASSERT_TRUE(janela.loteSelecionado().has_value());
    EXPECT_EQ(janela.loteSelecionado()->idLoteAbate.toInt(), 7003);
}
