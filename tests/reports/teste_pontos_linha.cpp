// The slaughter-line checkpoint reports over the demo day (night line 2, lots 21 and 22): the
// bleeding rail family (R03) and the chronology checkpoint (R23): conforming counts per lot and
// situation, legends per lot counted once per reason and record, the habilitation a rail downgrade
// gives, records without age band, "S/DIA", the breed column and the columns after it, the
// signatures, one lot per page, the lot lookup bound to the chosen date, and the headless export.
// Also the engine pieces they brought: side-by-side sub-reports, the column shift, signatures.

#include "module/consulta.h"
#include "reports/calha_sangria.h"
#include "reports/cronologia_ponto2.h"
#include "reports/logica_relatorio.h"
#include "reports/medulas_calha_sangria.h"
#include "reports/montador_relatorio.h"
#include "reports/rastreabilidade_curral.h"
#include "reports/relatorio_ponto_controle.h"
#include "tests/reports/pdf_texto.h"
#include "tests/reports/apoio_relatorios.h"
#include "tests/support/banco_teste.h"

#include <QTemporaryDir>

#include <cmath>

// C entry point that runs a report export by name without a screen. gera passes the export name,
// the parameters as "name=value" lines, the output PDF path and an empty fourth string. Only a
// return of 1 counts as success.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
// Read only after VeltaGeraRelatorio has returned something other than 1, to carry the engine's
// message into the test output.
extern "C" const char* VeltaUltimoErro();

namespace {
// Fixture over the test database that runs the checkpoint reports by export name and extracts
// their PDF text. pasta gives each test its own temporary directory for exported files.
class PontosLinhaTeste : public TesteComBanco {
protected:
    // A "lote" the caller passes always wins over the default 21, including "0", which runs every
    // lot of the day (the legend test reads lots 18001 and 18002 from one such run).
    std::unique_ptr<CalhaSangria> calha(QMap<QString, QString> parametros = {}) {
        if (!parametros.contains(QStringLiteral("lote")))
            parametros.insert(QStringLiteral("lote"), QStringLiteral("21"));
        return rodaRelatorio<CalhaSangria>(QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaV6"), parametros);
    }
    // Unlike calha, no lot default is inserted, so one run lists both demo lots: the chronology
    // test reads lots 21 and 22 from the same data set.
    std::unique_ptr<CronologiaPonto2> cronologia(QMap<QString, QString> parametros = {}) {
        return rodaRelatorio<CronologiaPonto2>(QStringLiteral("Ex_F_RRastreabilidadeCronologiaPonto2"), parametros);
    }
    // The rows of one lot sequence.
    static QStringList doLote(const ConjuntoDados& d, int sequencia, const QStringList& colunas) {
        // SEQUENCIA is put in front of the requested columns so each "|"-joined row can be matched
        // on its first field and then stripped of it. For example, the row "21|37|3" of sequence
        // 21 yields "37|3". Rows keep the data set's order.
        QStringList r;
        const QStringList todas = linhas(d, QStringList{QStringLiteral("SEQUENCIA")} + colunas);
        for (const QString& l : todas)
            if (l.section(QLatin1Char('|'), 0, 0) == QString::number(sequencia))
                r << l.section(QLatin1Char('|'), 1);
        return r;
    }
    // Exports into r.pdf inside the fixture's directory, so each call overwrites the previous file
    // and the text read always belongs to this call. On failure it returns "ERRO: " plus the
    // engine's message instead of PDF text, which callers detect with startsWith.
    QString gera(const char* exportacao, const QString& parametros) {
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        if (VeltaGeraRelatorio(exportacao, parametros.toUtf8().constData(), pdf.toUtf8().constData(), "") != 1)
            return QStringLiteral("ERRO: ") + QString::fromUtf8(VeltaUltimoErro());
        return textoPdf(pdf);
    }
    QTemporaryDir pasta;
};

// The number printed after a label on the same line of the extracted text.
int numeroApos(const QString& texto, const QString& rotulo) {
    // Only the first occurrence of the label is used. An absent label gives -1, and so does a
    // first word that is not an integer.
    const int i = texto.indexOf(rotulo);
    if (i < 0)
        return -1;
    // Only the rest of the label's own line is read. For example, "Total Conforme: 37 x\n..."
    // gives "37 x", whose first word yields 37; a number printed on the following line is never
    // picked up.
    const QString resto = texto.mid(i + rotulo.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
    bool ok = false;
    const int n = resto.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? n : -1;
}
}  // namespace

// Lot 21 has 40 rows. Its totals are read from the lot's first row, and the non-conforming rows
// are gathered in data-set order as sequence, situation, anomaly codes and SIGLA.
TEST_F(PontosLinhaTeste, CalhaUmLoteDe40Com3AnomaliasTotaliza37E3) {
    auto l = calha();
    const ConjuntoDados& d = l->dadosPrincipais();
    ASSERT_EQ(d.linhas(), 40);
    EXPECT_EQ(doLote(d, 21, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).first(), QStringLiteral("37|3"));
    QStringList naoConformes;
    for (const QString& r : linhas(d, {"SEQUENCIA_COLUNA", "SITUACAO", "ANOMALIAS", "SIGLA"}))
        if (r.contains(QStringLiteral("Não Conforme")))
            naoConformes << r;
    // A record downgraded at the rail is listed under the destination the rail gave it.
    EXPECT_EQ(naoConformes, (QStringList{"1805|Não Conforme|HEMAT|UE", "1812|Não Conforme|CONTUS,HEMAT|UE",
                                         "1827|Não Conforme|FRATUR|MI"}));
    // No DIA: "S/DIA".
    EXPECT_EQ(doLote(d, 21, {"SEQUENCIA_COLUNA", "DIA"}).last(), QStringLiteral("1840|S/DIA"));

    // The same totals must survive layout: the document built by MontadorRelatorio is turned into
    // PDF text and searched by label, and on failure the whole text is printed for diagnosis.
    const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
    EXPECT_EQ(numeroApos(texto, QStringLiteral("Total Conforme:")), 37) << texto.toStdString();
    EXPECT_EQ(numeroApos(texto, QStringLiteral("Total Não Conforme:")), 3) << texto.toStdString();
    // Titles, the form code, parameter labels, "<Todas>" for an unfiltered habilitation, the
    // detail headings, "S/DIA", the combined codes of one record, and names from the fixture data
    // must all reach the printed text.
    for (const char* esperado : {"Monitoramento - Calha de Sangria", "R03", "Linha Produção:", "Data do Abate:",
                                 "Lote:", "Habilitação:", "<Todas>", "Seq.", "Número do Brinco", "SISBOV", "Idade",
                                 "Sexo", "Raça", "Motivo Desclassificação", "S/DIA", "CONTUS,HEMAT", "Habilitações",
                                 "Olavo Pereira Lins", "Fazenda Boa Esperança", "Serviço de Inspeção Federal"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

// Situation "1" keeps only the 3 non-conforming rows, "0" the 37 conforming ones and "2" all 40.
// The totals follow the filter, e.g. "0|3" when only the non-conforming rows are listed.
TEST_F(PontosLinhaTeste, CalhaSituacaoEscolhidaListaSoOsSeusEAsContagensASeguem) {
    struct Caso {
        const char* situacao;
        int linhas;
        const char* totais;
    };
    for (const Caso& c : {Caso{"1", 3, "0|3"}, Caso{"0", 37, "37|0"}, Caso{"2", 40, "37|3"}}) {
        auto l = calha({{QStringLiteral("situacao"), QString::fromLatin1(c.situacao)}});
        const ConjuntoDados& d = l->dadosPrincipais();
        EXPECT_EQ(d.linhas(), c.linhas) << c.situacao;
        // value(0) instead of first() makes an empty lot give an empty string and a failed
        // expectation rather than an out-of-range access.
        EXPECT_EQ(doLote(d, 21, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).value(0), QLatin1String(c.totais)) << c.situacao;
        if (QLatin1String(c.situacao) == QLatin1String("1")) {
            const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
            EXPECT_EQ(texto.count(QStringLiteral("HEMAT")), 3) << texto.toStdString();  // two rows, one legend line
            // With only non-conforming rows listed, the printed conforming total drops to 0
            // instead of staying at the lot's 37.
            EXPECT_EQ(numeroApos(texto, QStringLiteral("Total Conforme:")), 0) << texto.toStdString();
        }
    }
}

// Lot "0" runs every lot of the day. The legend rows are keyed by ID_LOTE_ABATE (18001, 18002),
// while detail rows are addressed by sequence (21, 22); rows of any other lot are skipped.
TEST_F(PontosLinhaTeste, CalhaLegendasPorLoteContamCadaMotivoUmaVezPorRegistro) {
    auto l = calha({{QStringLiteral("lote"), QStringLiteral("0")}});
    // Every lot's legends come from one statement: per lot and reason, the records.
    QStringList motivos, habilitacoes;
    const ConjuntoDados& g = l->legendas();
    for (int i = 0; i < g.linhas(); ++i) {
        const QString lote = g.valor(i, QStringLiteral("ID_LOTE_ABATE")).toString();
        if (lote != QLatin1String("18001") && lote != QLatin1String("18002"))
            continue;
        // Each legend row becomes "lot|code|quantity". TIPO "M" rows go to the reasons list and
        // any other type to the habilitations list.
        const QString linha = lote + QLatin1Char('|') + g.valor(i, QStringLiteral("CODIGO")).toString() + QLatin1Char('|') +
                              g.valor(i, QStringLiteral("QUANTIDADE")).toString();
        (g.valor(i, QStringLiteral("TIPO")).toString() == QLatin1String("M") ? motivos : habilitacoes) << linha;
    }
    // Both lists are sorted, so the check does not depend on the order in which the statement
    // returns rows.
    motivos.sort();
    habilitacoes.sort();
    // HEMAT counts 2 for 18001 because records 1805 and 1812 each carry it once. The combined
    // "CONTUS,HEMAT" on 1812 also adds one to CONTUS.
    EXPECT_EQ(motivos, (QStringList{"18001|CONTUS|1", "18001|FRATUR|1", "18001|HEMAT|2", "18002|CISTIC|1",
                                    "18002|R#D.I.A.|1"}));
    // Habilitations add up to each lot's rows: 39 UE + 1 MI = 40 for lot 21, and 11 CHI for the 11
    // rows lot 22 lists.
    EXPECT_EQ(habilitacoes, (QStringList{"18001|MI|1", "18001|UE|39", "18002|CHI|11"}));

    // One lot per page, each with its own legends beside each other under its totals.
    const DocumentoRelatorio doc = MontadorRelatorio().monta(*l->relatorio());
    int pagina21 = -1, pagina22 = -1;
    // Each lot's page is located by a sequence it prints: 1840 is lot 21's last row and 1851
    // belongs to lot 22. When a text appears on several pages, the last page found wins.
    for (int p = 0; p < doc.paginas.size(); ++p) {
        const QStringList t = doc.paginas[p].textos();
        if (t.contains(QStringLiteral("1840")))  // the lot's last page carries its legends
            pagina21 = p;
        if (t.contains(QStringLiteral("1851")))
            pagina22 = p;
    }
    ASSERT_GE(pagina21, 0);
    ASSERT_GE(pagina22, 0);
    EXPECT_NE(pagina21, pagina22);
    const PaginaRelatorio& p21 = doc.paginas[pagina21];
    EXPECT_TRUE(p21.textos().contains(QStringLiteral("FRATUR")));
    // Legends are per lot: lot 22's CISTIC must not reach the page that closes lot 21.
    EXPECT_FALSE(p21.textos().contains(QStringLiteral("CISTIC")));
    // The titles are searched from lot 21's last page up to, but not including, lot 22's page. The
    // reasons legend title is told apart from the detail heading with the same text by its
    // 110-unit width.
    double yHabilitacoes = -1, yMotivos = -1, xHabilitacoes = -1, xMotivos = -1;
    // The legends follow the lot's last row, on its page or on the next one, before lot 22.
    QVector<ItemPagina> itens;
    for (int p = pagina21; p < pagina22; ++p)
        itens += doc.paginas[p].itens;
    for (const ItemPagina& i : itens) {
        if (i.texto == QStringLiteral("Habilitações")) {
            yHabilitacoes = i.area.top();
            xHabilitacoes = i.area.left();
        }
        if (i.texto == QStringLiteral("Motivo Desclassificação") && std::abs(i.area.width() - 110) < 0.01) {
            yMotivos = i.area.top();
            xMotivos = i.area.left();
        }
    }
    // Side by side means the same top, with the reasons legend starting more than 90 units to the
    // right of the habilitations legend.
    EXPECT_DOUBLE_EQ(yHabilitacoes, yMotivos);
    EXPECT_GT(xMotivos, xHabilitacoes + 90);
}

TEST_F(PontosLinhaTeste, CalhaSemRacaAHabilitacaoOcupaOLugarEAssinaturasSoComAOpcao) {
    // Returns the left edge of the first item on the first page with exactly this text, or -1 when
    // the text is absent, so a missing column compares below zero.
    auto posicao = [](const DocumentoRelatorio& doc, const QString& texto) {
        for (const ItemPagina& i : doc.paginas.first().itens)
            if (i.texto == texto)
                return i.area.left();
        return -1.0;
    };
    // The first run enables signatures and leaves breed at its default. The second turns breed off
    // and leaves signatures at their default, which prints neither signature label.
    auto com = calha({{QStringLiteral("assinatura"), QStringLiteral("1")}});
    const DocumentoRelatorio docCom = MontadorRelatorio().monta(*com->relatorio());
    auto sem = calha({{QStringLiteral("raca"), QStringLiteral("0")}});
    const DocumentoRelatorio docSem = MontadorRelatorio().monta(*sem->relatorio());
    const double racaCom = posicao(docCom, QStringLiteral("Raça"));
    ASSERT_GT(racaCom, 0);
    EXPECT_LT(posicao(docSem, QStringLiteral("Raça")), 0);
    // With breed hidden, the Habilitação heading moves left to exactly the x that the breed
    // heading had in the other run.
    EXPECT_DOUBLE_EQ(posicao(docSem, QStringLiteral("Habilitação")), racaCom);
    const QString textoCom = textoPdf(docCom), textoSem = textoPdf(docSem);
    EXPECT_TRUE(textoCom.contains(QStringLiteral("Inspetor da Rastreabilidade")));
    EXPECT_TRUE(textoCom.contains(QStringLiteral("Supervisor da Rastreabilidade")));
    EXPECT_FALSE(textoSem.contains(QStringLiteral("Inspetor da Rastreabilidade")));
    EXPECT_FALSE(textoSem.contains(QStringLiteral("Angus")));
}

// Lot 22 lists 11 rows, and record 1862, which has no age band, is not among them. Filtering
// habilitation MI over all lots keeps 1827 and leaves no UE anywhere in SIGLA.
TEST_F(PontosLinhaTeste, CalhaRegistroSemFaixaDeIdadeNaoEListadoEHabilitacaoFiltra) {
    auto l = calha({{QStringLiteral("lote"), QStringLiteral("22")}});
    EXPECT_EQ(l->dadosPrincipais().linhas(), 11);
    EXPECT_FALSE(linhas(l->dadosPrincipais(), {"SEQUENCIA_COLUNA"}).contains(QStringLiteral("1862")));
    auto so = calha({{QStringLiteral("lote"), QStringLiteral("0")}, {QStringLiteral("habilitacao"), QStringLiteral("MI")}});
    EXPECT_TRUE(linhas(so->dadosPrincipais(), {"SEQUENCIA_COLUNA"}).contains(QStringLiteral("1827")));
    EXPECT_TRUE(linhas(so->dadosPrincipais(), {"SIGLA"}).filter(QStringLiteral("UE")).isEmpty());
}

TEST_F(PontosLinhaTeste, LookupDeLotesListaOsLotesDaDataEscolhida) {
    // The report is only configured, never run: this test calls the lot filter's lookup with the
    // current filters and values, as the parameter screen would.
    CalhaSangria l(RegistroRelatorios::variante(QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaV6")));
    l.defineParametro(QStringLiteral("linha"), QStringLiteral("2"));
    l.defineParametro(QStringLiteral("data"), hoje());
    const Parametro* lote = l.filtros().procura(QStringLiteral("lote"));
    ASSERT_NE(lote, nullptr);
    // pesquisa is a callable on the parameter and must be set for the lot filter.
    ASSERT_TRUE(lote->pesquisa);
    auto lista = [&] {
        // The lookup yields SQL plus named parameters, which are bound one by one. Each lot is
        // then read from the result column named "Sequência".
        const std::optional<PesquisaFiltro> p = lote->pesquisa(l.filtros(), l.valores());
        Consulta c(p->sql);
        for (const auto& [nome, valor] : p->parametros)
            c.param(nome, valor);
        c.executa();
        QStringList r;
        while (c.proximo())
            r << c.texto(QStringLiteral("Sequência"));
        return r;
    };
    EXPECT_TRUE(lista().contains(QStringLiteral("21")));
    EXPECT_TRUE(lista().contains(QStringLiteral("22")));
    // Another day's lookup lists that day's lots, the date bound, not pasted.
    l.valores().define(QStringLiteral("DATA_ABATE"), QDate(2031, 3, 10));
    EXPECT_FALSE(lista().contains(QStringLiteral("21")));
}

// After doLote strips the sequence, the fields are sequence, point-1 age, age and situation. Row 0
// (sequence 1801) was not moved, so both ages match. Row 7 (1808) was raised by the check, so the
// ages differ and the row is non-conforming.
TEST_F(PontosLinhaTeste, CronologiaIdadesDosPontosESituacao) {
    auto l = cronologia();
    const ConjuntoDados& d = l->dadosPrincipais();
    const QStringList lote21 = doLote(d, 21, {"SEQUENCIA_COLUNA", "IDADE_PONTO1", "IDADE", "SITUACAO"});
    ASSERT_EQ(lote21.size(), 40);
    // Unmoved: the same band under both points; raised by the check: not conforming.
    EXPECT_EQ(lote21.at(0).section(QLatin1Char('|'), 1, 1), lote21.at(0).section(QLatin1Char('|'), 2, 2));
    EXPECT_TRUE(lote21.at(7).endsWith(QStringLiteral("Não Conforme"))) << lote21.at(7).toStdString();
    EXPECT_NE(lote21.at(7).section(QLatin1Char('|'), 1, 1), lote21.at(7).section(QLatin1Char('|'), 2, 2));
    // The chronology checkpoint totals 38|2 for the same 40 records that the rail totals as 37|3.
    EXPECT_EQ(doLote(d, 21, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).first(), QStringLiteral("38|2"));
    // The last record has no DIA, so both the DIA and its age-in-months column print "S/DIA".
    EXPECT_EQ(doLote(d, 21, {"SEQUENCIA_COLUNA", "DIA", "IDADE_MESES_DIA"}).last(), QStringLiteral("1840|S/DIA|S/DIA"));
    // A record without age band is not listed.
    EXPECT_EQ(doLote(d, 22, {"SEQUENCIA_COLUNA"}).size(), 11);

    // With idades_alteradas=1 only records whose age the chronology check changed remain: 1808 and
    // 1819. These are the lot's 2 non-conforming records.
    auto alteradas = cronologia({{QStringLiteral("idades_alteradas"), QStringLiteral("1")}});
    EXPECT_EQ(doLote(alteradas->dadosPrincipais(), 21, {"SEQUENCIA_COLUNA", "ANOMALIAS"}),
              (QStringList{"1808|I#D.I.A. - Idade divergente do D.I.A.", "1819|I#D.I.A. - Idade divergente do D.I.A."}));

    const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
    for (const char* esperado : {"Relatório Rastreabilidade Cronologia", "R23", "Idade SISBOV", "Idade Ponto #1",
                                 "Idade Ponto #2", "Exclusivamente Idades Alteradas na Conferência de Cronologia",
                                 "Total Conforme:", "Total Não Conforme:", "Não Conforme", "(R) União Europeia"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

// Each export must produce a PDF whose text holds a marker of its own, such as a title, form code
// or heading. A failed export returns "ERRO: ..." text, which lacks the marker and fails the
// expectation with the engine's message shown.
TEST_F(PontosLinhaTeste, ExportacoesSemTelaGeramPdf) {
    struct Caso {
        const char* exportacao;
        const char* parametros;
        const char* presente;
    };
    const QString base = QStringLiteral("linha=2\ndata=") + hoje();
    for (const Caso& c : {Caso{"Ex_F_RRastreabilidadeCalhaSangria", "", "Relatório de Calha de Sangria"},
                          Caso{"Ex_F_RRastreabilidade_CalhaSangria", "\nlote=21", "Relatório de Calha de Sangria"},
                          Caso{"Ex_F_RRastreabilidade_CalhaSangriaV6", "\nlote=21\nsituacao=1", "R03"},
                          Caso{"Ex_F_RRastreabilidadeCronologiaPonto2", "\nsituacao=1", "Idade Ponto #2"},
                          Caso{"Ex_F_RRastreabilidade_CalhaSangriaClassificacao", "\nmedula=2", "Inaptas"}}) {
        const QString texto = gera(c.exportacao, base + QString::fromLatin1(c.parametros));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.presente))) << c.exportacao << "\n" << texto.toStdString();
    }
    // The oldest member does not take a lot.
    EXPECT_TRUE(gera("Ex_F_RRastreabilidadeCalhaSangria", base + QStringLiteral("\nlote=21")).startsWith(QStringLiteral("ERRO")));
}

// Columns 10, 20 (hidden), 15 and 5 wide across 100 units. A sits at 0, B takes no room, so C
// starts at 10 and D at 10 + 15 = 25. The last column stretches to the right edge: 100 - 25 = 75.
TEST(MotorPontosTeste, ColunaOcultaCedeOLugarEAUltimaVaiAteADireita) {
    const std::vector<ColunaDetalhe> c = dispoeColunas(
        {{QStringLiteral("A"), QStringLiteral("A"), 10}, {QStringLiteral("B"), QStringLiteral("B"), 20, false},
         {QStringLiteral("C"), QStringLiteral("C"), 15}, {QStringLiteral("D"), QStringLiteral("D"), 5}},
        100);
    EXPECT_DOUBLE_EQ(c[0].x, 0);
    EXPECT_DOUBLE_EQ(c[2].x, 10);
    EXPECT_DOUBLE_EQ(c[3].x, 25);
    EXPECT_DOUBLE_EQ(c[3].largura, 75);
}

// Three detail rows carry LOTE 0, 1 and 2. The legend has 30 reason rows for lot 2, one row for
// lot 0 and none for lot 1, grouped by LOTE through LegendasPorChave.
TEST(MotorPontosTeste, SubRelatoriosAoLadoNuloNaoOcupaLugarEFicamJuntos) {
    ConjuntoDados dados(QStringList{QStringLiteral("LOTE")});
    for (int i = 0; i < 3; ++i)
        dados.adicionaLinha({i});
    ConjuntoDados legenda(QStringList{QStringLiteral("LOTE"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("QUANTIDADE")});
    for (int i = 0; i < 30; ++i)
        legenda.adicionaLinha({2, QStringLiteral("M%1").arg(i), QStringLiteral("Motivo"), 1});
    legenda.adicionaLinha({0, QStringLiteral("X"), QStringLiteral("Outro"), 4});
    const LegendasPorChave porLote(legenda, QStringLiteral("LOTE"));

    Relatorio r;
    r.dados(dados);
    r.detalhe(5).campo(0, 0, 20, 5, QStringLiteral("LOTE"));
    Grupo& g = r.grupo(QStringLiteral("LOTE"));
    Banda& rod = g.rodape(5);
    // The 10 given here reappears in the expected left edges below, 6.35 + 10.
    rod.ladoALado(10, 5);
    const LegendaLote primeira{QStringLiteral("Primeira"), QStringLiteral("Código"), QStringLiteral("CODIGO"), porLote, 60};
    const LegendaLote segunda{QStringLiteral("Segunda"), QStringLiteral("Código"), QStringLiteral("CODIGO"), porLote, 60};
    rod.subRelatorioAoLado(60, [primeira](const ContextoBanda& c) {
        // The first legend is empty on lot 0: the second moves into its place.
        return c.valor(QStringLiteral("LOTE")).toInt() == 0 ? nullptr : legendaLote(primeira, primeira.dados.da(c.valor(QStringLiteral("LOTE"))));
    });
    rod.subRelatorioAoLado(60, [segunda](const ContextoBanda& c) {
        return legendaLote(segunda, segunda.dados.da(c.valor(QStringLiteral("LOTE"))));
    });
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    // Returns the area of the first item on any page with exactly text t, storing its page when
    // asked. An empty rect comes back when the text is absent.
    auto procura = [&](const QString& t, int* pagina = nullptr) -> QRectF {
        for (int p = 0; p < doc.paginas.size(); ++p)
            for (const ItemPagina& i : doc.paginas[p].itens)
                if (i.texto == t) {
                    if (pagina)
                        *pagina = p;
                    return i.area;
                }
        return {};
    };
    // Lot 0: only the second legend, at the left start.
    EXPECT_NEAR(procura(QStringLiteral("Segunda")).left(), r.larguraUtil() > 0 ? 6.35 + 10 : 0, 0.01);
    // On lot 0 the code starts at 6.35 + 10 = 16.35 and the description 18 units further right, at
    // 34.35.
    EXPECT_NEAR(procura(QStringLiteral("X")).left(), 6.35 + 10, 0.01);
    EXPECT_NEAR(procura(QStringLiteral("Outro")).left(), 6.35 + 10 + 18, 0.01);
    // The title comes above the headings.
    EXPECT_LT(procura(QStringLiteral("Segunda")).top(), procura(QStringLiteral("Descrição")).top());
    // Lot 2: both legends side by side, kept on one page after the lot's row.
    int paginaM0 = -1, paginaM29 = -1;
    // All 30 reasons of lot 2 must stay on one page: M0 and M29 share a page, and M0 sits below
    // the page top.
    const QRectF m0 = procura(QStringLiteral("M0"), &paginaM0);
    procura(QStringLiteral("M29"), &paginaM29);
    EXPECT_EQ(paginaM0, paginaM29);
    EXPECT_GT(m0.top(), 0);
}

TEST(MotorPontosTeste, AssinaturasEObservacao) {
    Relatorio r;
    // One summary band 40 high holds the two signature lines at y 0 and observations at 25 and 35,
    // all 200 wide.
    Banda& s = r.sumario(40);
    assinaturas(s, 0, 200, {QStringLiteral("Inspetor"), QStringLiteral("Supervisor")});
    observacao(s, 25, 200, QStringLiteral("Lote 21 conferido."));
    // An observation of only blanks prints nothing, not even its label, so "Observação:" appears
    // once.
    observacao(s, 35, 200, QStringLiteral("   "));
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    const QStringList t = doc.paginas.first().textos();
    EXPECT_TRUE(t.contains(QStringLiteral("Inspetor")));
    EXPECT_TRUE(t.contains(QStringLiteral("Supervisor")));
    EXPECT_EQ(t.count(QStringLiteral("Observação:")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Lote 21 conferido.")));
}

// medula 0 must list only class A, 1 only class I, and 2 both. classes collects each distinct
// value once and then sorts its characters, so "IA" compares as "AI".
TEST_F(PontosLinhaTeste, MedulasAptasInaptasEContagens) {
    struct Caso {
        const char* medula;
        const char* classes;  // the spinal-cord classes listed
    };
    auto medulas = [&](QMap<QString, QString> p) {
        p.insert(QStringLiteral("lote"), p.value(QStringLiteral("lote"), QStringLiteral("21")));
        return rodaRelatorio<MedulasCalhaSangria>(QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaClassificacao"), p);
    };
    // Row counts from cases 0 and 1 are carried into case 2, so the cases must run in this order.
    int aptas = 0, inaptas = 0;
    for (const Caso& c : {Caso{"0", "A"}, Caso{"1", "I"}, Caso{"2", "AI"}}) {
        auto l = medulas({{QStringLiteral("medula"), QString::fromLatin1(c.medula)}});
        const ConjuntoDados& d = l->dadosPrincipais();
        ASSERT_GT(d.linhas(), 0) << c.medula;
        QString classes;
        for (const QString& m : linhas(d, {"CLASSIFICACAO_MEDULA"}))
            if (!classes.contains(m))
                classes += m;
        std::sort(classes.begin(), classes.end());
        EXPECT_EQ(classes, QLatin1String(c.classes)) << c.medula;
        const QStringList totais = linhas(d, {"TOTAL_APTOS", "TOTAL_INAPTOS", "TOTAL_CLASSIFICACOES"});
        if (QLatin1String(c.medula) == QLatin1String("0")) {
            // With only fit bands listed, TOTAL_APTOS equals the rows listed and TOTAL_INAPTOS is
            // 0.
            EXPECT_TRUE(totais.first().startsWith(QString::number(d.linhas()) + QStringLiteral("|0|")));
            aptas = d.linhas();
        } else if (QLatin1String(c.medula) == QLatin1String("1")) {
            inaptas = d.linhas();
        } else {
            // Every band is fit or unfit: the two totals add up to the rows listed.
            EXPECT_EQ(totais.first(), QStringLiteral("%1|%2|%3").arg(aptas).arg(inaptas).arg(d.linhas()));
            // With both classes, lot 21 lists all 40 of its records.
            EXPECT_EQ(d.linhas(), 40);
            const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
            for (const char* esperado : {"Relatório de Calha de Sangria", "R21", "Classificação Medula:", "Todas",
                                         "Aptas", "Inaptas", "Motivo Desclassificação", "Hematoma extenso"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
        }
    }
    // "Conforme" lists what the line kept eligible; a noted anomaly still counts as not conforming.
    auto conformes = medulas({{QStringLiteral("medula"), QStringLiteral("2")}, {QStringLiteral("lote"), QStringLiteral("22")},
                              {QStringLiteral("situacao"), QStringLiteral("0")}});
    // In lot 22 with situacao 0, record 1856 is listed as conforming with its noted R#D.I.A. code,
    // 1853 is absent, and the totals stay 9|1.
    const QStringList lote22 = doLote(conformes->dadosPrincipais(), 22, {"SEQUENCIA_COLUNA", "ANOMALIAS"});
    EXPECT_TRUE(lote22.contains(QStringLiteral("1856|R#D.I.A."))) << lote22.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(lote22.filter(QStringLiteral("1853|")).size());
    EXPECT_EQ(doLote(conformes->dadosPrincipais(), 22, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).first(),
              QStringLiteral("9|1"));
    // The legend counts the rail-visible reasons that disqualify for the lot's destination.
    auto todas = medulas({{QStringLiteral("medula"), QStringLiteral("2")}, {QStringLiteral("lote"), QStringLiteral("0")}});
    QStringList legenda;
    // Only the demo lots' legend rows (IDs starting "1800") are kept. Unlike the rail report's
    // legend, 18002's R#D.I.A. is not counted here.
    for (const QString& l : linhas(todas->legenda(), {"ID_LOTE_ABATE", "CODIGO", "QUANTIDADE"}))
        if (l.startsWith(QStringLiteral("1800")))
            legenda << l;
    EXPECT_EQ(legenda, (QStringList{"18001|CONTUS|1", "18001|FRATUR|1", "18001|HEMAT|2", "18002|CISTIC|1"}));
}

TEST_F(PontosLinhaTeste, CurralLeiturasDocumentosNaoLidosELegendaPorLote) {
    // The corral readings are checked for the day before the server's current_date, formatted as
    // the report's date parameter expects.
    const QString ontem = Consulta::escalar(QStringLiteral("SELECT current_date - 1")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    RastreabilidadeCurral l(RegistroRelatorios::variante(QStringLiteral("Ex_F_RRastreabilidadeCurral")));
    l.defineParametro(QStringLiteral("linha"), QStringLiteral("2"));
    l.defineParametro(QStringLiteral("data"), ontem);
    // The report is run directly, so valida must succeed before roda.
    ASSERT_TRUE(l.valida());
    l.roda();
    const ConjuntoDados& d = l.dadosPrincipais();
    // Row 3 of lot 23 has a tag equal to its DIA, is non-conforming with two codes, and carries
    // totals of 10 received, 8 conforming and 2 not. Row 9 has no DIA and prints "S/DIA". Lot 24,
    // with no reading, gives a single RELATORIO 1 row with zero totals.
    const QStringList lote23 = doLote(d, 23, {"RELATORIO", "BRINCO", "DIA", "SITUACAO", "ANOMALIAS_CURRAL",
                                              "TOTAL", "TOTAL_CONFORME", "TOTAL_NAO_CONFORME"});
    ASSERT_EQ(lote23.size(), 11);
    EXPECT_EQ(lote23.at(3), QStringLiteral("0|105518000003004|105518000003004|Não Conforme|I#D.I.A.,S#D.I.A.|10|8|2"));
    // A reading without DIA: its tag, and "S/DIA".
    EXPECT_EQ(lote23.at(9), QStringLiteral("0|105518003000099|S/DIA|Conforme||10|8|2"));
    // A lot none of whose animals was read prints with zero totals.
    EXPECT_EQ(doLote(d, 24, {"RELATORIO", "TOTAL", "TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}),
              (QStringList{"1|0|0|0"}));

    QStringList porLote;
    // Rows mentioning a demo lot ID, plus every row whose TIPO is R, are kept. The M rows of 18003
    // must hold each reason once, and there must be 3 D rows for 18003 and 4 for 18004.
    for (const QString& r : linhas(l.porLote(), {"TIPO", "ID_LOTE_ABATE", "CODIGO", "QUANTIDADE"}))
        if (r.contains(QStringLiteral("|1800")) || r.startsWith(QStringLiteral("R|")))
            porLote << r;
    // The disqualified DIA's reason counts once beside the same reason in the corral history.
    EXPECT_EQ(porLote.filter(QStringLiteral("M|")),
              (QStringList{"M|18003|I#D.I.A.|1", "M|18003|R#D.I.A.|1", "M|18003|S#D.I.A.|1"}));
    EXPECT_EQ(porLote.filter(QStringLiteral("D|18003")).size(), 3);
    EXPECT_EQ(porLote.filter(QStringLiteral("D|18004")).size(), 4);

    const DocumentoRelatorio doc = MontadorRelatorio().monta(*l.relatorio());
    const QString texto = textoPdf(doc);
    for (const char* esperado : {"Relatório de Rastreabilidade Curral", "R03", "Currais", "Situação", "Total Recebido:",
                                 "Documentos não Lidos", "105518000003010", "Motivo Desclassificação",
                                 "S#D.I.A. - Sexo divergente do D.I.A.", "Resumo Geral", "Procedência", "Total Conforme",
                                 "(R) União Europeia", "S/DIA"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // The legend stands beside the documents; on a lot without unread documents... at the left.
    auto item = [&](int pagina, const QString& t) -> QRectF {
        for (const ItemPagina& i : doc.paginas[pagina].itens)
            if (i.texto == t)
                return i.area;
        return {};
    };
    int pagina23 = -1, paginaResumo = -1;
    // The lot 23 page is found by one of its tags. The summary must come on a later page that
    // carries no lot header.
    for (int p = 0; p < doc.paginas.size(); ++p) {
        if (doc.paginas[p].textos().contains(QStringLiteral("105518000003001")))
            pagina23 = p;
        if (doc.paginas[p].textos().contains(QStringLiteral("Resumo Geral")))
            paginaResumo = p;
    }
    ASSERT_GE(pagina23, 0);
    EXPECT_GT(paginaResumo, pagina23);
    // The summary is on a page of its own.
    EXPECT_FALSE(doc.paginas[paginaResumo].textos().contains(QStringLiteral("Total Recebido:")));
    // The unread-documents block and the reasons legend share a top. The documents start at 6.35 +
    // 7.6 = 13.95, and the legend starts 68 + 6 further right, at 87.95.
    const QRectF docs = item(pagina23, QStringLiteral("Documentos não Lidos"));
    const QRectF legenda = item(pagina23, QStringLiteral("Motivo Desclassificação"));
    EXPECT_DOUBLE_EQ(docs.top(), legenda.top());
    EXPECT_NEAR(docs.left(), 6.35 + 7.6, 0.01);
    EXPECT_NEAR(legenda.left(), 6.35 + 7.6 + 68 + 6, 0.01);
}
