// The code sheets rendered headless over the demo database, rasterised and read back by an
// independent decoder: every barcode carries exactly the code the stations take (the blank after
// the prefix included), codes that do not fit get a warning instead of a barcode, and every
// sheet carries the confirmation code.

#include "module/consulta.h"
#include "module/registro_telas.h"
#include "reports/tcf_preview7.h"
#include "reports/tf_folhas_codigos.h"
#include "tests/reports/leitor_barras.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

// Same entry point as in the schedule tests; 1 means the PDF was written.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
class FolhasCodigosTeste : public TesteComBanco {
protected:
    // Renders an export headless and reads its barcodes (sorted); the PDF's text in `texto`.
    QStringList le(const char* exportacao, const QString& parametros = {}) {
        // Removed first so the file read is the one this call writes.
        const QString pdf = pasta.filePath(QStringLiteral("f.pdf"));
        QFile::remove(pdf);
        if (VeltaGeraRelatorio(exportacao, parametros.toUtf8().constData(), pdf.toUtf8().constData(), "") != 1)
            return {QStringLiteral("ERRO: ") + QString::fromUtf8(VeltaUltimoErro())};
        texto = textoPdf(pdf);
        // The barcodes come back from the independent decoder, sorted.
        return leCodigosPdf(pdf);
    }
    // The codes a query lists, the confirmation code added, sorted.
    static QStringList esperados(const QString& sql) {
        Consulta c(sql);
        c.executa();
        // The confirmation code 900000 opens the list; sorting matches the order le returns.
        QStringList lista{QStringLiteral("900000")};
        while (c.proximo())
            lista << c.valor(0).toString();
        lista.sort();
        return lista;
    }
    QTemporaryDir pasta;
    QString texto;
};

// Each row is a one-character prefix, a blank and the key padded to four digits; species 3 gives
// "1 0003". Species and typification keys above 9999 are left out, since such keys get the warning
// instead of a barcode.
const QString kClassificacao = QStringLiteral(
    "SELECT '1 ' || lpad(id_especie_gado::text, 4, '0') FROM velta_pec.especie_gado WHERE id_especie_gado <= 9999\n"
    "UNION ALL SELECT '2 ' || lpad(id_tipificacao_gado::text, 4, '0') FROM velta_pec.tipificacao_gado\n"
    " WHERE id_tipificacao_gado <= 9999\n"
    "UNION ALL SELECT '4 ' || lpad(id_tipificacao_carcaca::text, 4, '0') FROM velta_pec.tipificacao_carcaca\n"
    "UNION ALL SELECT '3 ' || lpad(id_qualidade_carcaca::text, 4, '0') FROM velta_pec.qualidade_carcaca");
// Sex is the fixed pair S 0001 and S 0002. Age and breed use their business codes, not table ids,
// under the same four-digit cap.
const QString kSexoIdade = QStringLiteral(
    "SELECT 'S 0001' UNION ALL SELECT 'S 0002'\n"
    "UNION ALL SELECT 'I ' || lpad(codigo_idade::text, 4, '0') FROM velta_pec.idade WHERE codigo_idade <= 9999\n"
    "UNION ALL SELECT 'R ' || lpad(codigo_raca::text, 4, '0') FROM velta_pec.raca WHERE codigo_raca <= 9999");
}  // namespace

TEST_F(FolhasCodigosTeste, FolhaDeClassificacaoTrazOCodigoDeCadaChaveComOBrancoAposOPrefixo) {
    // Species 12345 has five digits, so the query leaves it out while the sheet must still print
    // it as text.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (12345, 'Bubalino', 'M')"));
    const QStringList codigos = le("Ex_F_CodigosClassificacao");
    // Exact equality: no barcode may be extra or missing.
    EXPECT_EQ(codigos, esperados(kClassificacao));
    EXPECT_TRUE(codigos.contains(QStringLiteral("1 0003")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("2 0001")));
    // The key above 9999 is listed with a warning and no barcode.
    EXPECT_TRUE(texto.contains(QStringLiteral("Bubalino"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM CÓDIGO DE BARRAS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12345"))) << texto.toStdString();
    // Section titles, including the confirmation section.
    for (const char* titulo : {"Gênero", "Destino", "Tipificação", "Qualidade", "Confirma"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << titulo;
}

TEST_F(FolhasCodigosTeste, TabelaVaziaImprimeSoOTituloEAConfirmacao) {
    // registro_abate_dif is emptied before the typification table itself.
    banco->executaComoAdministrador(QStringLiteral("DELETE FROM velta_pec.registro_abate_dif; DELETE FROM velta_pec.tipificacao_gado"));
    const QStringList codigos = le("Ex_F_CodigosClassificacao");
    // No code with the typification prefix "2 0" may remain.
    EXPECT_FALSE(codigos.join(QLatin1Char('|')).contains(QStringLiteral("2 0")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("900000")));
    // The empty section still prints its title.
    EXPECT_TRUE(texto.contains(QStringLiteral("Destino")));
}

TEST_F(FolhasCodigosTeste, FolhaDeSexoEIdadeUsaOsCodigosDeNegocio) {
    // The breed's id is 990 but its business code 123456 is too long for a barcode, so it appears
    // only as text.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.raca (id_raca, codigo_raca, descricao) VALUES (990, 123456, 'Raça de código longo')"));
    const QStringList codigos = le("Ex_F_CodigoSexoIdade");
    EXPECT_EQ(codigos, esperados(kSexoIdade));
    EXPECT_TRUE(codigos.contains(QStringLiteral("S 0001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Raça de código longo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("123456")));
    for (const char* t : {"SEXO", "IDADE", "RAÇA", "MACHO", "FÊMEA", "CONFIRMA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

TEST_F(FolhasCodigosTeste, GabaritoDeMotivosTrazOsAtivosComMDEAvisaOsQueNaoCabem) {
    // VAZIO has a null flag and counts as active, INATIV is inactive, and BAR/1 checks the slash
    // within a barcode.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.motivo_desclassificacao (codigo, descricao, ativo, numero) VALUES\n"
        "  ('VAZIO', 'Ativo sem marca', NULL, 901), ('INATIV', 'Inativo', 0, 902), ('BAR/1', 'Barra', 1, 903)"));
    const QStringList codigos = le("Ex_F_ImpressaoGabaritoRastreabilidade", QStringLiteral("tipo=0"));
    // Expected: "MD" plus the code for active rows whose code uses only Code 39 characters
    // (upper-case letters, digits, blank and . $ / + % -).
    const QStringList ativos = esperados(QStringLiteral(
        "SELECT 'MD' || codigo FROM velta_pec.motivo_desclassificacao\n"
        " WHERE coalesce(ativo, 1) = 1 AND codigo ~ '^[A-Z0-9 .$/+%-]+$'"));
    EXPECT_EQ(codigos, ativos);
    EXPECT_TRUE(codigos.contains(QStringLiteral("MDVAZIO")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("MDBAR/1")));
    EXPECT_FALSE(codigos.contains(QStringLiteral("MDINATIV")));
    // The internal codes with "#" have no Code 39 symbol: listed, with the warning.
    EXPECT_TRUE(texto.contains(QStringLiteral("B#D.I.A."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM CÓDIGO DE BARRAS")));
    // The inactive reason is missing from the text as well, not just from the barcodes.
    EXPECT_FALSE(texto.contains(QStringLiteral("INATIV")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MOTIVOS DESCLASSIFICAÇÃO")));
}

TEST_F(FolhasCodigosTeste, GabaritosDeSexoEClassificacaoSaoAsFolhasDeCodigos) {
    // Template types 1 and 2 print the same barcodes as the standalone sheets.
    EXPECT_EQ(le("Ex_F_ImpressaoGabaritoRastreabilidade", QStringLiteral("tipo=1")), esperados(kSexoIdade));
    EXPECT_EQ(le("Ex_F_ImpressaoGabaritoRastreabilidade", QStringLiteral("tipo=2")), esperados(kClassificacao));
}

TEST_F(FolhasCodigosTeste, AtalhosENaoConformeSaoFixos) {
    // A fixed list, independent of the database, already in le's sorted order.
    const QStringList atalhos{"900000", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
    EXPECT_EQ(le("Ex_F_ImpressaoGabaritoRastreabilidade", QStringLiteral("tipo=3")), atalhos);
    EXPECT_TRUE(texto.contains(QStringLiteral("F8 - Desclassificação Manual")));
    // A second run of the same template gives the same barcodes.
    EXPECT_EQ(le("Ex_F_ImpressaoGabaritoRastreabilidade", QStringLiteral("tipo=3")), atalhos);
    // Codes padded with blanks to 15 characters; this sheet's list has no 900000.
    const QStringList naoConforme{"NR             ", "SB             ", "SB-EX          "};
    EXPECT_EQ(le("Ex_F_RCodigoNaoConforme"), naoConforme);
    for (const char* t : {"NÃO CONFORME", "SB - Sem Brinco", "NR - Não Rastreado", "SB-EX - Sem Brinco Exportável"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

namespace {
// The open preview window, if any.
TCF_Preview7* previaAberta() {
    // Returns the first visible preview among top-level windows, skipping hidden ones.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<TCF_Preview7*>(w); p && p->isVisible())
            return p;
    }
    return nullptr;
}
}  // namespace

// The launcher opens each sheet's own screen; "Visualiza" shows the sheet, and the preview at
// 150% carries barcodes a reader takes off the screen.
TEST_F(FolhasCodigosTeste, LancadorAbreATelaDaFolhaEAPreviaMostraCodigosLegiveis) {
    // Pairs each export name with a check of the widget class its registry entry must create.
    const struct {
        const char* exportacao;
        bool (*eDaClasse)(QWidget*);
    } telas[] = {
        {"Ex_F_CodigosClassificacao", [](QWidget* w) { return qobject_cast<TF_CodigosClassificacao*>(w) != nullptr; }},
        {"Ex_F_CodigoSexoIdade", [](QWidget* w) { return qobject_cast<TF_CodigoSexoIdade*>(w) != nullptr; }},
        {"Ex_F_ImpressaoGabaritoRastreabilidade",
         [](QWidget* w) { return qobject_cast<TF_ImpressaoGabaritoRastreabilidade*>(w) != nullptr; }},
        {"Ex_F_RCodigoNaoConforme", [](QWidget* w) { return qobject_cast<TF_RCodigoNaoConforme*>(w) != nullptr; }},
    };
    for (const auto& t : telas) {
        const TelaRegistrada* registro = RegistroTelas::busca(QString::fromLatin1(t.exportacao));
        ASSERT_NE(registro, nullptr) << t.exportacao;
        // Owned by unique_ptr, so each screen is destroyed before the next one is created.
        std::unique_ptr<QWidget> janela(registro->cria());
        EXPECT_TRUE(t.eDaClasse(janela.get())) << t.exportacao;
    }

    // The registry entry was checked non-null in the loop above.
    std::unique_ptr<QWidget> janela(RegistroTelas::busca(QStringLiteral("Ex_F_ImpressaoGabaritoRastreabilidade"))->cria());
    auto* tela = qobject_cast<TF_ImpressaoGabaritoRastreabilidade*>(janela.get());
    ASSERT_NE(tela, nullptr);
    tela->show();
    // Lets the shown screen handle pending events before the radio button is used.
    QApplication::processEvents();
    // Picks the shortcuts template, whose barcodes are fixed.
    ASSERT_NE(tela->rgTipo(GabaritoRastreabilidade::Atalhos), nullptr);
    tela->rgTipo(GabaritoRastreabilidade::Atalhos)->click();

    // The preview is modal: a probe reads it once it is shown and closes it; after 20 s it closes
    // whatever is open, so a preview that never comes up fails the test instead of hanging it.
    QStringList lidos;
    bool previaVista = false;
    QElapsedTimer relogio;
    relogio.start();
    QTimer sonda;
    // Polls every 50 ms.
    sonda.setInterval(50);
    // Fires inside the preview's modal loop, since clicking B_Visualiza does not return until the
    // preview closes.
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        TCF_Preview7* previa = previaAberta();
        if (previa == nullptr)
            return;
        // Only the first sighting is read; any later one is just closed.
        if (!previaVista && relogio.elapsed() < 20000) {
            previaVista = true;
            // Sets 150% zoom, then processes events so the page is redrawn before the grab.
            previa->cbZoom()->setCurrentText(QStringLiteral("150%"));
            QApplication::processEvents();
            // Grabs the scroll area's inner widget, the rendered page, and decodes it.
            lidos = leCodigosImagem(previa->visualizador()->widget()->grab().toImage());
            // Saves a screenshot of the preview only when VELTA_CAPTURA_DIR is set.
            if (!qEnvironmentVariableIsEmpty("VELTA_CAPTURA_DIR"))
                previa->grab().save(qEnvironmentVariable("VELTA_CAPTURA_DIR") + QStringLiteral("/previa_atalhos.png"));
        }
        // Rejecting closes the preview and lets the click return.
        previa->reject();
    });
    sonda.start();
    tela->B_Visualiza()->click();
    // Stopped once the click returns, so later windows are not probed.
    sonda.stop();
    EXPECT_TRUE(previaVista);
    // Same codes as the PDF route gives for tipo=3.
    EXPECT_EQ(lidos, (QStringList{"900000", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
}
