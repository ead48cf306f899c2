// The code sheet screens from the launcher's registry: each sheet previewed (the template with each
// of its four choices), the template starting on the reasons.

#include "module/registro_telas.h"
#include "reports/tcf_preview7.h"
#include "reports/tf_relatorio_declarado.h"
#include "tests/framework/quando_modal.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QApplication>
#include <QRadioButton>
#include <QToolButton>

using TelasFolhasTeste = TesteComBanco;

// Opens each code-sheet screen from the screen registry and checks that it is a declared report
// window. For template cases it picks one of the four choices, then clicks Visualiza with a modal
// handler that reads the preview's page count and closes it. Each sheet must lay out to one page
// and raise no scripted error.
TEST_F(TelasFolhasTeste, CadaFolhaEVisualizada) {
    DialogosRoteirizados roteiro;
    struct Caso {
        const char* exportacao;
        int tipo;  // the template's choice; -1 for the other screens
        const char* captura;
    };
    const Caso casos[] = {
        {"Ex_F_CodigosClassificacao", -1, "folha_classificacao"},
        {"Ex_F_CodigoSexoIdade", -1, "folha_sexo_idade"},
        {"Ex_F_ImpressaoGabaritoRastreabilidade", 0, "gabarito_motivos"},
        {"Ex_F_ImpressaoGabaritoRastreabilidade", 1, "gabarito_sexo_idade_raca"},
        {"Ex_F_ImpressaoGabaritoRastreabilidade", 2, "gabarito_classificacao"},
        {"Ex_F_ImpressaoGabaritoRastreabilidade", 3, "gabarito_atalhos"},
        {"Ex_F_RCodigoNaoConforme", -1, "folha_nao_conforme"},
    };
    for (const Caso& c : casos) {
        const TelaRegistrada* registro = RegistroTelas::busca(QString::fromLatin1(c.exportacao));
        ASSERT_NE(registro, nullptr) << c.exportacao;
        // The registry's cria() returns a new window that the unique_ptr deletes at the end of
        // each iteration.
        std::unique_ptr<QWidget> janela(registro->cria());
        auto* f = qobject_cast<TF_RelatorioDeclarado*>(janela.get());
        ASSERT_NE(f, nullptr) << c.exportacao;
        f->show();
        QApplication::processEvents();
        if (c.tipo >= 0) {
            // Radio 0 must start checked, but the || only enforces this for the case whose choice
            // is 0.
            EXPECT_TRUE(f->botaoRadio(QStringLiteral("TIPO_GABARITO"), 0)->isChecked() || c.tipo > 0);
            EXPECT_EQ(f->botaoRadio(QStringLiteral("TIPO_GABARITO"), 2)->text(), QStringLiteral("Códgos de Classificação"));
            f->botaoRadio(QStringLiteral("TIPO_GABARITO"), c.tipo)->click();
        }
        int paginas = 0;
        // The handler is armed before the click because the preview opens modally, and the click
        // returns only after the handler closes it.
        quandoModal([&](QWidget* w) {
            auto* previa = qobject_cast<TCF_Preview7*>(w);
            ASSERT_NE(previa, nullptr);
            paginas = previa->totalPaginas();
            // When this environment variable is set, it names a folder where a screenshot of each
            // preview is saved under the case's name.
            const QString pasta = qEnvironmentVariable("VELTA_CAPTURA");
            if (!pasta.isEmpty())
                previa->grab().save(pasta + QLatin1Char('/') + QString::fromLatin1(c.captura) + QStringLiteral(".png"));
            previa->close();
        });
        f->B_Visualiza()->click();
        EXPECT_EQ(paginas, 1) << c.captura;
        EXPECT_EQ(roteiro.erros, QStringList()) << c.captura;
    }
}
