/*
 * Drives the two final classification windows through the keyboard only, against a test database
 * loaded with one slaughter day, and checks both the logic's state and the rows it writes. Each
 * test builds the logic with a dialog stub, wraps it in its window and shows it. It then sends
 * keys to whatever has focus, as an operator would, and reads labels, grids and database columns
 * afterwards. The fixture loads the day and renames the station in the per-test device settings
 * file before any window exists.
 */
#include "classification/classificacao_final.h"
#include "classification/classificacao_final_pesagem.h"
#include "classification/tf_classificacao_final.h"
#include "classification/tf_classificacao_final_pesagem.h"
#include "tests/classification/fixture_classificacao.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QQueue>
#include <QTableWidget>
#include <QTest>

namespace {
// The slaughter day loaded before each test. DialogosData answers the date prompt with this same
// day written as dd/MM/yyyy, so Ctrl+Shift+D must leave dataAbate equal to kDia.
const QDate kDia(2030, 3, 1);

class DialogosData : public DialogosClassificacao {
public:
    // Gives no answer to the reason choice, and answers every text prompt with the fixed date
    // whatever it asks.
    std::optional<QStringList> escolheMotivos(const QVector<OpcaoLista>&) override { return std::nullopt; }
    std::optional<QString> pedeTexto(const QString&, const QString&) override {
        return QStringLiteral("01/03/2030");
    }
};

// Sends the key to the focused widget, as a real keyboard would. It falls back to the window only
// while nothing has focus yet.
void tecla(QWidget* janela, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : janela;
    QTest::keyClick(alvo, k, m);
}

class TelaClassificacaoFinalTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(sqlDiaClassificacao(kDia));
        // Overrides the TESTE01 station name that AmbienteDispositivos writes in its constructor.
        ambiente.define(QStringLiteral("Estacao/Nome"), QStringLiteral("CLASSIF-TESTE"));
    }
    // Built with the fixture, so the settings file and its environment variable exist for the
    // whole test and vanish with it.
    AmbienteDispositivos ambiente;
    DialogosRoteirizados avisos;
    DialogosData dialogos;
};
}  // namespace

// The keyboard-wedge reader types the badge label into the badge box and Enter; with automatic
// printing off the operator chooses and saves with F9.
TEST_F(TelaClassificacaoFinalTeste, CrachaPeloLeitorDeTecladoEGravaComF9) {
    ClassificacaoFinal logica(dialogos);
    TF_ClassificacaoFinal tela(logica);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    // Ctrl+Shift+D asks for the date. The stub replies 01/03/2030, which the next line expects as
    // kDia.
    tecla(&tela, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(logica.estado().dataAbate, kDia);
    tecla(&tela, Qt::Key_F4);
    EXPECT_FALSE(logica.estado().impressaoAutomatica);
    EXPECT_EQ(QApplication::focusWidget(), tela.EditCracha);
    // Typed character by character into the badge box, then Return ends the read as the reader
    // would.
    QTest::keyClicks(tela.EditCracha, QStringLiteral("050101032030"));
    QTest::keyClick(tela.EditCracha, Qt::Key_Return);
    ASSERT_TRUE(logica.registro().has_value());
    EXPECT_EQ(tela.lblSequenciaAbate->text(), QStringLiteral("1"));
    for (const Qt::Key t : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        tecla(&tela, t);
    EXPECT_FALSE(tela.cmbQualidade->currentText().isEmpty());
    tecla(&tela, Qt::Key_F9);
    // concat_ws joins both columns of record 9811, so one comparison checks that it was classified
    // and linked to weighing 99001.
    EXPECT_EQ(banco->valorComoAdministrador(
                  "SELECT concat_ws('|', classificado, id_carcaca_pesagem) FROM velta_pec.registro_abate "
                  "WHERE id_registro_abate = 9811"),
              QStringLiteral("1|99001"));
    // After the save the badge box is empty for the next read, and the last-sequence label keeps
    // the one just saved.
    EXPECT_TRUE(tela.EditCracha->text().isEmpty());
    EXPECT_EQ(tela.lblUltimaSequencia->text(), QStringLiteral("1"));
    // With the lists filled and the chamber shown, the whole window still fits a 1366-pixel screen.
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    tela.close();
}

// After weighing: the keyboard-wedge reader types the badge and Enter; the lot's first weighing is
// linked and the carcass shows in the classified list (no label layout: the warning, no label).
TEST_F(TelaClassificacaoFinalTeste, PesagemCrachaPeloLeitorDeTeclado) {
    ClassificacaoFinalPesagem logica(dialogos);
    TF_ClassificacaoFinalPesagem tela(logica);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    tecla(&tela, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(logica.estado().dataAbate, kDia);
    EXPECT_EQ(QApplication::focusWidget(), tela.EditCracha);
    // Only four characters here, against twelve in the other window's test.
    QTest::keyClicks(tela.EditCracha, QStringLiteral("0501"));
    QTest::keyClick(tela.EditCracha, Qt::Key_Return);
    // coalesce makes a NULL imprimiu read as 0, so the last part shows that no printing was
    // recorded.
    EXPECT_EQ(banco->valorComoAdministrador(
                  "SELECT concat_ws('|', classificado, id_carcaca_pesagem, coalesce(imprimiu, 0)) "
                  "FROM velta_pec.registro_abate WHERE id_registro_abate = 9811"),
              QStringLiteral("1|99001|0"));
    EXPECT_EQ(tela.gridClassificadas->rowCount(), 1);
    EXPECT_TRUE(tela.EditCracha->text().isEmpty());
    // The non-empty list is the missing-layout warning that the test heading describes.
    EXPECT_FALSE(avisos.avisos.isEmpty());
    tela.close();
}
