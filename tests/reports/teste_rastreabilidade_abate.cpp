// The slaughter register over a day of its own: the DIA's reason before the record's, records
// without DIA, the unused DIAs of a lot, one lot per page, and the demo day headless.

#include "module/consulta.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "reports/rastreabilidade_abate.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"

#include <QTemporaryDir>

// Seeds a slaughter day of its own and checks the slaughter traceability register built from it,
// first through the logic's rows and its per-lot list of unused DIAs, then through the text of the
// laid-out PDF. A second test drives the same export through the exported C functions, given only
// a parameter string and an output path, on the database's current day. criaDia must run before
// the logic runs, since the logic reads the rows it inserts.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
class RastreabilidadeAbateTeste : public TesteComBanco {
protected:
    // Lot 9401: both DIAs of its GTA slaughtered, the first disqualified for age while its
    // record has a reason of its own. Lot 9402: a record without DIA, and a DIA left unused.
    void criaDia() {
        // Lots 9401 and 9402 share company 1 and the date 10/03/2031 but have destinations 1 and
        // 2, which the expected rows show as UE and CHI. Each lot has its own pen, GTA and
        // reception, so a DIA reaches a lot only through its GTA. Record 940001 carries a reason
        // of its own and points at the disqualified DIA 940101, so the report has to choose
        // between the two reasons.
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data)\n"
            "VALUES (9401, 1, 1, '2031-03-10'), (9402, 1, 1, '2031-03-10');\n"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,\n"
            "  id_destino_abate, numero_lote) VALUES (9401, 1, '2031-03-10', 1, 9401, 1, 'L-9401'),\n"
            "  (9402, 1, '2031-03-10', 2, 9402, 2, 'L-9402');\n"
            "INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao) VALUES (9401, 1, 'R01'), (9402, 1, 'R02');\n"
            "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao)\n"
            "VALUES (9401, 9401, 2, 'C'), (9402, 9402, 2, 'C');\n"
            "INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (9401, '94010'), (9402, '94020');\n"
            "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada,\n"
            "  id_propriedade_rural, id_entidade_pecuarista) VALUES (9401, 9401, '2031-03-09', 3, 3), (9402, 9402, '2031-03-09', 2, 2);\n"
            "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,\n"
            "  id_especie_gado, quantidade) VALUES (9401, 9401, 9401, 9401, 1, 2), (9402, 9402, 9402, 9402, 1, 2);\n"
            "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, desclassificado, motivo_desclassificacao)\n"
            "VALUES (940101, '009400000940101', 9401, 'M', 1, 'I#D.I.A.'), (940102, '009400000940102', 9401, 'M', 0, NULL),\n"
            "       (940201, '009400000940201', 9402, 'M', 0, NULL);\n"
            "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, sequencia_abate,\n"
            "  id_lote_abate, id_dia, numero_brinco, resultado_classificacao, motivo_desclassificacao)\n"
            "VALUES (940001, '2031-03-10', 1, 1, 9401, 940101, NULL, 'NE', 'AB'),\n"
            "       (940002, '2031-03-10', 1, 2, 9401, 940102, NULL, 'EX', NULL),\n"
            "       (940003, '2031-03-10', 1, 3, 9402, NULL, '7788', 'NE', 'SB')"));
    }
};
}  // namespace

TEST_F(RastreabilidadeAbateTeste, RegistrosDIAsNaoUsadosEUmLotePorPagina) {
    criaDia();
    // Parameters are passed as text, the date as dd/MM/yyyy, and valida() must accept them before
    // roda().
    RastreabilidadeAbate logica(RegistroRelatorios::variante(QStringLiteral("Ex_F_RRegistroAbate")));
    logica.defineParametro(QStringLiteral("empresa"), QStringLiteral("1"));
    logica.defineParametro(QStringLiteral("data"), QStringLiteral("10/03/2031"));
    ASSERT_TRUE(logica.valida());
    logica.roda();
    const ConjuntoDados& d = logica.dadosPrincipais();
    QStringList linhas;
    for (int i = 0; i < d.linhas(); ++i) {
        QStringList v;
        // Each row is flattened to pipe-joined text over these seven columns, so one comparison
        // checks both the order and the content.
        for (const char* c : {"SEQUENCIA", "SEQUENCIA_ABATE", "BRINCO", "DIA", "SITUACAO", "DESC_MOTIVO", "SIGLA_DESTINO"})
            v << d.valor(i, QString::fromLatin1(c)).toString();
        linhas << v.join(QLatin1Char('|'));
    }
    // SEQUENCIA is the lot's sequence (1, 1, 2), while SEQUENCIA_ABATE numbers the records (1, 2,
    // 3). The first row shows the DIA's reason, not the record's 'AB'. With numero_brinco NULL,
    // BRINCO repeats the DIA number without the stored value's two leading zeros. The record
    // without a DIA shows its ear tag and S/DIA.
    EXPECT_EQ(linhas, (QStringList{"1|1|9400000940101|9400000940101|Não Conforme|Idade divergente do D.I.A.|UE",
                                   "1|2|9400000940102|9400000940102|Conforme||UE",
                                   "2|3|7788|S/DIA|Não Conforme|Animal sem brinco|CHI"}));
    // Both DIAs of GTA 9401 have a record, so none is left over. No record refers to 940201, the
    // only DIA of GTA 9402, which gives one row.
    EXPECT_TRUE(logica.diasNaoUsados(9401).vazio());
    EXPECT_EQ(logica.diasNaoUsados(9402).linhas(), 1);

    const DocumentoRelatorio doc = MontadorRelatorio().monta(*logica.relatorio());
    // One page per lot, so two lots give two pages.
    ASSERT_EQ(doc.paginas.size(), 2);
    const QString texto = textoPdf(doc);
    for (const char* esperado : {"Relatório de Rastreabilidade - Abate", "Data do Abate:", "10/03/2031", "Empresa:",
                                 "Lote:", "Procedência:", "Nome do Pecuarista:", "Maria Conceição Araújo",
                                 "Propriedade Rural:", "Sítio Boa Esperança - Coxim/MS", "SQ", "Número do Brinco",
                                 "Número do D.I.A.", "Situação", "Motivo", "S/DIA", "Relação de D.I.A. não Conforme",
                                 "9400000940201", "Velta - Sistemas Corporativos", "Pag.: 2"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // Only the second lot lists an unused DIA.
    EXPECT_EQ(texto.count(QStringLiteral("Relação de D.I.A. não Conforme")), 1);
    EXPECT_LT(texto.indexOf(QStringLiteral("Agropecuária")), texto.indexOf(QStringLiteral("Relação de D.I.A.")));
}

TEST_F(RastreabilidadeAbateTeste, DiaDeDemonstracaoHeadless) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    // Reading the date from the database's current_date makes the parameter match the server's
    // day, not the test machine's.
    const QString data = Consulta::escalar(QStringLiteral("SELECT current_date")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Parameters travel as newline-separated key=value pairs. Any result other than 1 fails, and
    // the last error text is streamed into the assertion message.
    ASSERT_EQ(VeltaGeraRelatorio("Ex_F_RRegistroAbate", ("empresa=1\ndata=" + data).toUtf8().constData(),
                                 pdf.toUtf8().constData(), ""),
              1)
        << VeltaUltimoErro();
    const QString texto = textoPdf(pdf);
    // The demo data for the current day must yield a lot that has an unused DIA section.
    for (const char* esperado : {"João Antônio Figueiredo", "105500000001004", "Relação de D.I.A. não Conforme",
                                 "105500000001001"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}
