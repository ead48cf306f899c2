// The documentation check (R24) over the demo day: one row per check and GTA, the refusal reason
// on a second line under the status, the header and the headless export.

#include "module/consulta.h"
#include "reports/conferencia_documentacao.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"

#include <QFile>
#include <QTemporaryDir>

// C entry points for headless generation: 1 means success, and otherwise the last error text
// explains the failure.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
// Takes the date from the database so the filter matches the day the data is dated at, formatted
// dd/MM/yyyy.
QString hoje() {
    return Consulta::escalar(QStringLiteral("SELECT current_date")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

class ConferenciaDocumentacaoTeste : public TesteComBanco {
protected:
    // Each call builds a new logic and replaces the one the fixture owns. The returned reference
    // therefore stays valid only until the next call. EXPECT_TRUE is used for valida because
    // gtest's ASSERT macros can only return from void functions.
    ConferenciaDocumentacao& roda(const QString& linha) {
        logica = std::make_unique<ConferenciaDocumentacao>(
            RegistroRelatorios::variante(QStringLiteral("Ex_F_RConferenciaDocumentacao")));
        logica->defineParametro(QStringLiteral("linha"), linha);
        logica->defineParametro(QStringLiteral("data"), hoje());
        EXPECT_TRUE(logica->valida());
        logica->roda();
        return *logica;
    }
    std::unique_ptr<ConferenciaDocumentacao> logica;
};
}  // namespace

TEST_F(ConferenciaDocumentacaoTeste, UmaLinhaPorConferenciaEGtaComANotaDoProdutor) {
    const ConjuntoDados& d = roda(QStringLiteral("1")).dadosPrincipais();
    QStringList linhas;
    for (int i = 0; i < d.linhas(); ++i) {
        QStringList v;
        for (const char* c : {"ID_ORDEM_COMPRA_GADO", "NUMERO_GTA", "STATUS_DOCUMENTACAO", "MOTIVO",
                              "NUMERO_NOTA_FISCAL_PRODUTOR", "RESPONSAVEL_PROPRIEDADE_NOME"})
            v << d.valor(i, QString::fromLatin1(c)).toString();
        linhas << v.join(QLatin1Char('|'));
    }
    // Reception 2 brought two GTAs: its check prints twice, each with its own invoice.
    EXPECT_EQ(linhas, (QStringList{
                          "1|100101|CONFORME||010231|João Antônio Figueiredo",
                          "1|100102|CONFORME||010232|João Antônio Figueiredo",
                          "1|100103|CONFORME||010233|João Antônio Figueiredo",
                          "2|200501|CONFORME||220017|Pedro Henrique Lemos",
                          "3|300010|NÃO CONFORME|GTA com validade vencida|000981|Maria Conceição Araújo",
                          "4|400001|CONFORME||004512|Sebastião Brandão",
                          "4|400003|CONFORME||004513|Sebastião Brandão",
                          "5|500100|NÃO CONFORME|Nota fiscal do produtor ausente||Ana Lúcia Pantanal",
                          "6|600001|CONFORME||31877|Sebastião Brandão",
                      }));

    // The PDF must carry the header, the column titles, the refused status with its reason, and
    // the footer.
    const DocumentoRelatorio doc = MontadorRelatorio().monta(*logica->relatorio());
    const QString texto = textoPdf(doc);
    for (const char* esperado : {"Conferência Documentação", "R24", "Serviço de Inspeção Federal - 1234 - Campo Grande - MS",
                                 "Linha Produção:", "1 - Abate Bovinos", "Data do Abate:", "O.C.", "Conferência",
                                 "Responsável Legal", "Nota Fiscal Produtor", "Espécie", "Série", "Número", "GTA",
                                 "NÃO CONFORME", "GTA com validade vencida", "NF-e", "123.456.789-09",
                                 "MORVANTA Software", "Emissão:"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // The reason stands on the line under its status; an accepted check keeps one line.
    const QStringList linhasPdf = texto.split(QLatin1Char('\n'));
    // The bound i + 1 < size keeps the look-ahead to the next text line inside the list.
    for (int i = 0; i + 1 < linhasPdf.size(); ++i) {
        // The refused GTA 300010 must be followed directly by its reason, which shows the reason
        // sits on a second line.
        if (linhasPdf[i].contains(QStringLiteral("300010"))) {
            EXPECT_TRUE(linhasPdf[i + 1].contains(QStringLiteral("GTA com validade vencida"))) << texto.toStdString();
        }
        // The accepted GTA 100101 is followed directly by 100102, so an accepted check adds no
        // second line.
        if (linhasPdf[i].contains(QStringLiteral("100101"))) {
            EXPECT_TRUE(linhasPdf[i + 1].contains(QStringLiteral("100102"))) << texto.toStdString();
        }
    }
}

TEST_F(ConferenciaDocumentacaoTeste, OutraLinhaSemConferenciasEPlanilha) {
    EXPECT_TRUE(roda(QStringLiteral("2")).dadosPrincipais().vazio());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    const QString csv = pasta.filePath(QStringLiteral("r.csv"));
    // Renders headless to both a PDF and a CSV. If the call does not return 1, the assertion
    // message shows the library's last error.
    ASSERT_EQ(VeltaGeraRelatorio("Ex_F_RConferenciaDocumentacao", ("linha=1\ndata=" + hoje()).toUtf8().constData(),
                                 pdf.toUtf8().constData(), csv.toUtf8().constData()),
              1)
        << VeltaUltimoErro();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString planilha = QString::fromUtf8(f.readAll());
    // The CSV must carry the reason text of the check with no producer invoice (GTA 500100).
    EXPECT_TRUE(planilha.contains(QStringLiteral("Nota fiscal do produtor ausente"))) << planilha.toStdString();
    // The refused row's producer must also reach the PDF.
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Maria Conceição Araújo")));
}
