// The reasons screen over the demo database: the list by status, and a reason edited in its
// detail window ("Todos", an origin result refused and then accepted, saved and closed).

#include "framework/conjunto_editavel.h"
#include "masterdata/tf_motivo_desclassificacao.h"
#include "module/registro_telas.h"
#include "tests/framework/quando_modal.h"
#include "tests/masterdata/fixture_motivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using TelaMotivosTeste = FixtureMotivos;

namespace {
// Same capture helper as in the companies test: one PNG per call, and only when VELTA_CAPTURA is
// set.
void captura(QWidget* w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("VELTA_CAPTURA");
    if (!pasta.isEmpty())
        w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Column 1 of every loaded row: the sigla compared in the list checks.
QStringList siglas(const TF_MotivoDesclassificacao& f) {
    QStringList l;
    for (int i = 0; i < f.Main_CDS->quantidade(); ++i)
        l << f.Main_CDS->valor(i, 1).toString();
    return l;
}
}  // namespace

TEST_F(TelaMotivosTeste, ListaPorStatusEEditaUmMotivoNoDetalhe) {
    DialogosRoteirizados roteiro;
    const TelaRegistrada* registro = RegistroTelas::busca(QStringLiteral("Ex_F_MotivoDesclassificacao"));
    ASSERT_NE(registro, nullptr);
    std::unique_ptr<QWidget> janela(registro->cria());
    auto* f = qobject_cast<TF_MotivoDesclassificacao*>(janela.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Motivo Desclassificação"));
    const QStringList ativos = siglas(*f);
    EXPECT_TRUE(ativos.contains(QStringLiteral("HEMAT")));
    // The default list shows active reasons only. MIIASE is the inactive one in the demo data.
    EXPECT_FALSE(ativos.contains(QStringLiteral("MIIASE")));
    // Column 4 is hidden in the active list and shown in the inactive one.
    EXPECT_TRUE(f->Main_Grid->isColumnHidden(4));
    EXPECT_FALSE(f->B_Localiza->isVisibleTo(f));
    EXPECT_EQ(f->Main_CDS->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Código"));
    captura(f, QStringLiteral("motivos_lista"));

    // Checking the radio button reloads the list right away.
    f->rbInativos->setChecked(true);
    EXPECT_EQ(siglas(*f), QStringList{QStringLiteral("MIIASE")});
    EXPECT_FALSE(f->Main_Grid->isColumnHidden(4));
    f->rbAtivos->setChecked(true);
    // The cursor must be on HEMAT so that Altera opens its detail.
    ASSERT_TRUE(f->Main_CDS->localiza(QStringLiteral("sigla"), QStringLiteral("HEMAT")));
    // An origin nobody ranked lists last with an empty priority, not "0".
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.destino_abate SET prioridade = NULL WHERE id_destino_abate = (SELECT id_destino_abate "
        "FROM velta_pec.destino_abate WHERE tipo_destino = 'P' AND coalesce(ativo, 1) = 1 "
        "ORDER BY prioridade DESC NULLS FIRST LIMIT 1)"));

    // Set by the callback, so the test fails if the detail never opened.
    bool abriu = false;
    // The callback receives the modal widget opened by the click on Altera below and runs all its
    // checks while that dialog is up.
    quandoModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_MotivoDesclassificacaoDetalhe*>(w);
        ASSERT_NE(d, nullptr);
        abriu = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Detalhe Motivo Desclassificação"));
        EXPECT_TRUE(d->edtSigla->isReadOnly());
        EXPECT_EQ(d->edtSigla->text(), QStringLiteral("HEMAT"));
        EXPECT_EQ(d->grdProcedencia->rowCount(), 5);
        EXPECT_EQ(d->grdDestino->rowCount(), 3);
        EXPECT_EQ(d->grdProcedencia->item(0, 2)->text(), QStringLiteral("UE - União Europeia"));
        EXPECT_FALSE(d->grdProcedencia->item(0, 1)->text().isEmpty());
        // The unranked origin is the fifth row, with an empty priority cell.
        EXPECT_EQ(d->grdProcedencia->item(4, 1)->text(), QString());
        EXPECT_EQ(d->grdProdutos->rowCount(), 2);
        d->chkTodos->click();
        for (int i = Curral; i <= Quarteio; ++i) {
            EXPECT_TRUE(d->chkPontos[i]->isChecked()) << i;
            EXPECT_FALSE(d->chkPontos[i]->isEnabled()) << i;
        }
        EXPECT_FALSE(d->chkPontos[Enderecamento]->isChecked());
        EXPECT_TRUE(d->chkPontos[Enderecamento]->isEnabled());
        // XX is refused: the cell goes back to NE with one warning. The lowercase nr that follows
        // is accepted and upper-cased.
        d->grdProcedencia->item(0, 3)->setText(QStringLiteral("XX"));
        EXPECT_EQ(d->grdProcedencia->item(0, 3)->text(), QStringLiteral("NE"));
        EXPECT_EQ(roteiro.avisos.size(), 1);
        d->grdProcedencia->item(0, 3)->setText(QStringLiteral("nr"));
        EXPECT_EQ(d->grdProcedencia->item(0, 3)->text(), QStringLiteral("NR"));
        // Row 1 of the destinations is EXP. Checking column 1 sets its lot disqualification, read
        // back below as 1.
        d->grdDestino->item(1, 1)->setCheckState(Qt::Checked);
        captura(d, QStringLiteral("motivo_detalhe"));
        // Saving closes the detail, which ends the modal loop and lets the click on Altera return.
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible());
    });
    f->B_Altera->click();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(roteiro.erros, QStringList());
    EXPECT_EQ(banco->valorComoAdministrador(QStringLiteral(
                  "SELECT visib_curral::text || visib_calha || visib_cronologia || visib_dif || visib_classfinal || visib_ph "
                  "|| visib_camara || visib_quarteio || visib_enderecamento FROM velta_pec.motivo_desclassificacao "
                  "WHERE codigo = 'HEMAT'")),
              QStringLiteral("111111110"));
    EXPECT_EQ(banco->valorComoAdministrador(QStringLiteral(
                  "SELECT m.resultado_classificacao FROM velta_pec.destino_abate_motivo m JOIN velta_pec.destino_abate d "
                  "USING (id_destino_abate) WHERE m.codigo_motivo = 'HEMAT' AND d.sigla = 'UE'")),
              QStringLiteral("NR"));
    EXPECT_EQ(banco->valorComoAdministrador(QStringLiteral(
                  "SELECT m.desclassificacao_lote FROM velta_pec.destino_abate_motivo m JOIN velta_pec.destino_abate d "
                  "USING (id_destino_abate) WHERE m.codigo_motivo = 'HEMAT' AND d.sigla = 'EXP'")),
              QStringLiteral("1"));
    // After the save, the list is still on HEMAT.
    EXPECT_EQ(f->siglaAtual(), QStringLiteral("HEMAT"));
}
