// The exportables summary (R09) and its family: a day of 100 carcasses with anomalies that
// disqualify some for one export destination, whole carcasses or sides, sides sent to another
// chamber habilitation, destinations no habilitation permits, and the demo day headless.

#include "module/consulta.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "reports/resumo_exportaveis.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"

#include <QTemporaryDir>

// Checks the exportables summary by seeding a day of 100 slaughter records in one lot and marking
// an anomaly on the first four. The anomaly's reason disqualifies only for the destination with
// sigla EX-DE. Each test reads the logic's totals per description plus the text of the laid-out
// PDF. One test counts whole carcasses, another turns on per-side disqualification so each side
// counts as a half, and a third generates three summary exports for the demo day through the
// exported C functions. The fixture's roda() both returns the totals and fills texto, so texto
// holds the text of the last roda() call.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
class ResumoExportaveisTeste : public TesteComBanco {
protected:
    // 100 carcasses of a UE lot on a day of its own; the first four with an anomaly that
    // disqualifies for Germany, on the given band.
    void criaDia(const QString& banda) {
        // generate_series creates records 930001 to 930100. Reason 'AB' is made disqualifying only
        // for the existing EX-DE destination. The new EX-JP destination 9126 gets no habilitation
        // row. The band argument is written into each of the four anomalies, so one seed serves
        // both the whole-carcass case ('AB') and the side-B case ('B').
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data)\n"
            "VALUES (9301, 1, 1, '2031-03-10');\n"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,\n"
            "  id_destino_abate, rastreado) VALUES (9301, 1, '2031-03-10', 1, 9301, 1, 1);\n"
            "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, sequencia_abate, id_lote_abate)\n"
            "SELECT 930000 + n, '2031-03-10', 1, n, 9301 FROM generate_series(1, 100) n;\n"
            "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica) SELECT id_destino_abate, 'AB', 1 FROM velta_pec.destino_abate WHERE sigla = 'EX-DE';\n"
            "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino) VALUES (9126, 'EX-JP', 'Japão', 'D');\n"
            "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, motivo_desclassificacao, ponto_controle, banda)\n"
            "SELECT 930000 + n, 'AB', 'DIF', '%1' FROM generate_series(1, 4) n").arg(banda));
    }
    // valida() is checked with EXPECT rather than ASSERT because gtest's fatal ASSERT macros only
    // compile in functions returning void.
    QMap<QString, QString> roda() {
        ResumoExportaveis logica(RegistroRelatorios::variante(QStringLiteral("Ex_F_RResumoExportaveisPosAbateV6")));
        logica.defineParametro(QStringLiteral("linha"), QStringLiteral("1"));
        logica.defineParametro(QStringLiteral("data"), QStringLiteral("10/03/2031"));
        EXPECT_TRUE(logica.valida());
        logica.roda();
        QMap<QString, QString> totais;
        const ConjuntoDados& d = logica.dadosPrincipais();
        // Totals are keyed by their description and formatted by textoTotal, which writes halves
        // with a comma (0.5 as 0,5) and whole counts without decimals (100).
        for (int i = 0; i < d.linhas(); ++i)
            totais[d.valor(i, QStringLiteral("DESCRICAO")).toString()] = ResumoExportaveis::textoTotal(d.valor(i, QStringLiteral("TOTAL")));
        texto = textoPdf(MontadorRelatorio().monta(*logica.relatorio()));
        return totais;
    }
    QString texto;
};
}  // namespace

TEST_F(ResumoExportaveisTeste, CarcacasInteirasDescontamAsAnomaliasDoDestino) {
    criaDia(QStringLiteral("AB"));
    const QMap<QString, QString> t = roda();
    EXPECT_EQ(t.value(QStringLiteral("TOTAL DE ANIMAIS ABATIDOS")), QStringLiteral("100"));
    EXPECT_EQ(t.value(QStringLiteral("TOTAL DE ANIMAIS HABILITADOS ( União Europeia)")), QStringLiteral("100"));
    // Four of the 100 carcasses are disqualified for Germany: 100 − 4 = 96. The Netherlands has no
    // disqualifying reason, so it keeps all 100.
    EXPECT_EQ(t.value(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Alemanha")), QStringLiteral("96"));
    EXPECT_EQ(t.value(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Holanda")), QStringLiteral("100"));
    // No habilitation permits Japan; Brazil is the home market.
    EXPECT_FALSE(t.contains(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Japão")));
    EXPECT_FALSE(t.contains(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Brasil")));
    for (const char* esperado : {"Resumo Exportáveis Pós - Abate", "R09", "SERVIÇO DE INSPEÇÃO FEDERAL - 1234",
                                 "Linha Produção:", "1 - Abate Bovinos", "Data do Abate:", "10/03/2031",
                                 "TOTAL DE ANIMAIS ABATIDOS", "TOTAL POR HABILITAÇÃO", "TOTAL POR DESTINO",
                                 "TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Alemanha", "96", "MORVANTA Software"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

TEST_F(ResumoExportaveisTeste, PorBandaCadaLadoContaMeiaCarcaca) {
    criaDia(QStringLiteral("B"));
    // With per-band disqualification turned on, anomalies count per side. Record 930100's side B
    // goes to the CHI chamber.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 1;\n"
        "UPDATE velta_pec.registro_abate SET procedencia_camara_b = 'CHI' WHERE id_registro_abate = 930100"));
    // Worked totals: 100 carcasses minus half of record 930100 leave 99,5 under UE, and that half
    // counts 0,5 under China. Germany then loses four B sides from 99,5: 99,5 − 4 × 0,5 = 97,5.
    const QMap<QString, QString> t = roda();
    // Four anomalies on side B only: each carcass still releases its side A.
    EXPECT_EQ(t.value(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Alemanha")), QStringLiteral("97,5"));
    // The side sent to the China chamber counts a half under each habilitation.
    EXPECT_EQ(t.value(QStringLiteral("TOTAL DE ANIMAIS HABILITADOS ( União Europeia)")), QStringLiteral("99,5"));
    EXPECT_EQ(t.value(QStringLiteral("TOTAL DE ANIMAIS HABILITADOS ( China)")), QStringLiteral("0,5"));
    EXPECT_EQ(t.value(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - Holanda")), QStringLiteral("99,5"));
    EXPECT_EQ(t.value(QStringLiteral("TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - China Continental")), QStringLiteral("100"));
}

TEST_F(ResumoExportaveisTeste, MembrosDaFamiliaNoDiaDeDemonstracao) {
    // The date is taken from the database clock, as in the other headless test.
    const QString data = Consulta::escalar(QStringLiteral("SELECT current_date")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    struct Caso {
        const char* exportacao;
        const char* titulo;
    };
    // The three exports share one PDF path, and each run overwrites the file before its text is
    // read. Each export must carry its own title and the same demo-day totals.
    for (const Caso& c : {Caso{"Ex_F_RResumoExportaveisPosAbate", "Resumo Exportáveis Pós-Abate"},
                          Caso{"Ex_F_RResumoExportaveisPosAbateV6", "Resumo Exportáveis Pós - Abate"},
                          Caso{"Ex_F_RResumoExportaveisPosMaturacao", "Resumo Exportáveis Pós Maturação"}}) {
        // ASSERT stops the test at the first export that fails and shows that export's error text.
        ASSERT_EQ(VeltaGeraRelatorio(c.exportacao, ("linha=1\ndata=" + data).toUtf8().constData(),
                                     pdf.toUtf8().constData(), ""),
                  1)
            << VeltaUltimoErro();
        const QString t = textoPdf(pdf);
        for (const char* esperado : {c.titulo, "TOTAL DE ANIMAIS HABILITADOS ( União Europeia)", "2,5",
                                     "TOTAL DE ANIMAIS HABILITADOS ( Mercado Interno)", "0,5",
                                     "TOTAL CARCAÇAS LIBERADAS EXPORTAÇÃO - China Continental"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << c.exportacao << ": " << esperado << "\n" << t.toStdString();
    }
}
