// The report catalogue over the demo day: the slaughter notice (R100), the corral family's
// members as catalogue lines, and the filters each export accepts headless and lists in its help.

#include "module/consulta.h"
#include "reports/comunicacao_abate.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"

#include <QTemporaryDir>

// The report library's C entry points: generation returns 1 on success, and after a failed call
// the last error text gives the reason. The help call returns a null pointer for an export that is
// not registered, and the last test checks that the error text then says so.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();
extern "C" const char* VeltaAjudaRelatorio(const char*);

namespace {
// Reads today's date from the database server rather than the client clock, formatted dd/MM/yyyy
// as the date filter expects, so the filter lands on the same day the database itself dates its
// rows.
QString hoje() {
    return Consulta::escalar(QStringLiteral("SELECT current_date")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

class CatalogoRelatoriosTeste : public TesteComBanco {
protected:
    // Renders an export headless; the PDF's text, or the error.
    QString gera(const char* exportacao, const QString& parametros) {
        // Every call writes the same file in the fixture's temporary directory and overwrites the
        // previous render, so a test must read one result before it generates the next.
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        // Parameters go over as UTF-8 text with one name=value pair per line. The fourth argument,
        // a CSV path in other tests, is left empty here. On failure the result is the error text
        // prefixed with "ERRO: ", so the tests can search it with contains exactly as they search
        // PDF text.
        if (VeltaGeraRelatorio(exportacao, parametros.toUtf8().constData(), pdf.toUtf8().constData(), "") != 1)
            return QStringLiteral("ERRO: ") + QString::fromUtf8(VeltaUltimoErro());
        // The PDF is reduced to plain text, so the assertions only test whether a string is
        // present and never its position.
        return textoPdf(pdf);
    }
    QTemporaryDir pasta;
};
}  // namespace

// Builds the logic from the variant registered under the export name and sets the filters through
// their short aliases. valida must succeed before roda fills the main data set.
TEST_F(CatalogoRelatoriosTeste, ComunicacaoDeAbateSomaAsCabecasDosItensPorSexo) {
    ComunicacaoAbate logica(RegistroRelatorios::variante(QStringLiteral("Ex_F_RComunicacaoEscalaAbate")));
    logica.defineParametro(QStringLiteral("linha"), QStringLiteral("1"));
    logica.defineParametro(QStringLiteral("data"), hoje());
    ASSERT_TRUE(logica.valida());
    logica.roda();
    const ConjuntoDados& d = logica.dadosPrincipais();
    QStringList linhas;
    // Each row is joined with '|' over the listed columns in the order the logic returns them, so
    // the whole result compares in a single EXPECT_EQ.
    for (int i = 0; i < d.linhas(); ++i) {
        QStringList v;
        for (const char* c : {"ID_ORDEM_COMPRA_GADO", "NOME_PECUARISTAR", "CIDADE_PECUARISTA", "DESCRICAO",
                              "CIDADE_PROPRIEDADE", "QTDE_MACHO", "QTDE_FEMEA", "QUANTIDADE_TOTAL"})
            v << d.valor(i, QString::fromLatin1(c)).toString();
        linhas << v.join(QLatin1Char('|'));
    }
    // Order 4 has no owner entity (only a broker) and is left out.
    EXPECT_EQ(linhas, (QStringList{
                          "1|João Antônio Figueiredo|Campo Grande|Fazenda Santa Fé|Aquidauana|38|35|73",
                          "2|Agropecuária São Jerônimo Ltda.|Três Lagoas|Fazenda São Jerônimo|Três Lagoas|28|0|28",
                          "3|Maria Conceição Araújo|Coxim|Sítio Boa Esperança|Coxim|10|12|22",
                          "5|Fazendas Reunidas Pantanal S.A.|Aquidauana|Fazenda Pantanal Sul|Aquidauana|0|12|12",
                          "6|Sebastião Brandão|Paranaíba|Fazenda Água Limpa|Paranaíba|20|15|35",
                      }));

    // The footer totals in the PDF follow from the rows: males 38+28+10+0+20 = 96, females
    // 35+0+12+12+15 = 74, and all head 96+74 = 170.
    const QString texto = textoPdf(MontadorRelatorio().monta(*logica.relatorio()));
    for (const char* esperado :
         {"Comunicação de Abate", "R100", "Serviço de Inspeção Federal - 1234 - Campo Grande - MS", "Empresa:",
          "Linha Produção:", "1 - Abate Bovinos", "Data do Abate:", "OC", "Pecuarista", "Macho", "Fêmea",
          "TOTAL", "96", "74", "170", "Fazenda Água Limpa", "MORVANTA Software", "Pág.: 1 de 1"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

TEST_F(CatalogoRelatoriosTeste, ComunicacaoSemOrdensNoDiaSaiSemLinhasEOwnerSemCepFicaDeFora) {
    // A day with no orders (01/01/2020) still renders, and its totals row is present.
    EXPECT_TRUE(gera("Ex_F_RComunicacaoEscalaAbate", QStringLiteral("linha=1\ndata=01/01/2020")).contains(QStringLiteral("TOTAL")));
    // Clearing entity 1's CEP makes the test expect João Antônio's order to drop out. That removes
    // its 73 head from the day's 170.
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_ven.entidade SET cep = NULL WHERE id_entidade = 1"));
    const QString texto = gera("Ex_F_RComunicacaoEscalaAbate", QStringLiteral("linha=1\ndata=") + hoje());
    EXPECT_FALSE(texto.contains(QStringLiteral("João Antônio"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("97"))) << texto.toStdString();  // 170 - 73
}

TEST_F(CatalogoRelatoriosTeste, MembrosDaFamiliaDoCurralSaoLinhasDoCatalogo) {
    // Both filters are given by alias. Each case below appends at most one more parameter that is
    // specific to its member.
    const QString base = QStringLiteral("linha=1\ndata=") + hoje();
    struct Caso {
        const char* exportacao;
        QString parametros;
        QStringList presentes, ausentes;
    };
    // For each member, lists texts that must appear in its PDF and texts that must not. The
    // unversioned member prints the GTA range "100101 a 100103" but no "R01". V6 with
    // imprimir_gta=0 shows the reverse. V8 with the whole-numbering option lists the single GTA
    // number.
    const Caso casos[] = {
        {"Ex_F_RMonitoramentoDiarioRastreabilidade", base,
         {"Ocorrências Pré-Abate e Monitoramento Diário de Animais", "GTA", "100101 a 100103"}, {"R01"}},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV6", base + QStringLiteral("\nimprimir_gta=0"),
         {"R01", "Monitoramento Diário de Animais - Ocorrências Etapa Curral", "Total Geral"}, {"100101 a 100103"}},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV7", base, {"R01", "100101 a 100103"}, {}},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV8", base + QStringLiteral("\ngta_serie=Toda Numeração"),
         {"Monitoramento de Recebimento de Animais - Etapa Curral", "Toda Numeração", "100102"}, {}},
    };
    // The cases run in order on the shared output file, so each one's checks finish before the
    // next render replaces it.
    for (const Caso& c : casos) {
        const QString texto = gera(c.exportacao, c.parametros);
        for (const QString& t : c.presentes)
            EXPECT_TRUE(texto.contains(t)) << c.exportacao << ": " << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(texto.contains(t)) << c.exportacao << ": " << t.toStdString();
    }
    // A member refuses the filters it does not show, naming those it takes.
    EXPECT_TRUE(gera("Ex_F_RMonitoramentoDiarioRastreabilidadeV8", base + QStringLiteral("\nimprimir_gta=0"))
                    .contains(QStringLiteral("Parâmetro desconhecido: imprimir_gta (use id_linha_producao, data_abate, "
                                             "p_listar_gta_serie).")));
    // V2 refuses gta_serie even though V8 accepts it, so the filters a member takes are set per
    // member, not per family.
    EXPECT_TRUE(gera("Ex_F_RMonitoramentoDiarioRastreabilidadeV2", base + QStringLiteral("\ngta_serie=1"))
                    .contains(QStringLiteral("Parâmetro desconhecido: gta_serie")));
    // An export that declares no filters refuses any parameter, and the message says it has none.
    EXPECT_TRUE(gera("Ex_F_RCodigoNaoConforme", QStringLiteral("linha=1"))
                    .contains(QStringLiteral("Parâmetro desconhecido: linha (este relatório não tem filtros).")));
    // The same filter under its name and an alias is a repetition.
    EXPECT_TRUE(gera("Ex_F_RComunicacaoEscalaAbate", base + QStringLiteral("\nid_linha_producao=2"))
                    .contains(QStringLiteral("Parâmetro repetido:")));
}

TEST_F(CatalogoRelatoriosTeste, AjudaDeCadaExportacaoVemDaDeclaracao) {
    // The help text for V8 must show its quoted title, each filter together with its alias, and
    // the choices and default of the GTA option.
    const QString ajuda = QString::fromUtf8(VeltaAjudaRelatorio("Ex_F_RMonitoramentoDiarioRastreabilidadeV8"));
    for (const char* trecho : {"\"R01 - Monitoramento de Recebimento de Animais - Etapa Curral\"",
                               "id_linha_producao (ou linha)", "data_abate (ou data)",
                               "GTA: 0 = Por Faixa, 1 = Toda Numeração; padrão: 0"})
        EXPECT_TRUE(ajuda.contains(QString::fromUtf8(trecho))) << trecho << "\n" << ajuda.toStdString();
    // imprimir_gta belongs to V6, so V8's help must not mention it.
    EXPECT_FALSE(ajuda.contains(QStringLiteral("imprimir_gta")));
    // For an unknown export the help call returns null instead of text, and it leaves the reason
    // in the last error.
    EXPECT_EQ(VeltaAjudaRelatorio("Ex_F_RNaoExiste"), nullptr);
    EXPECT_TRUE(QString::fromUtf8(VeltaUltimoErro()).contains(QStringLiteral("Relatório não registrado")));
}
