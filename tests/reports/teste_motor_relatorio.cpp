// The layout engine over small in-memory data sets: bands, nested groups, page breaks,
// keep-together, totals, sub-reports, columns and the page count.

#include "reports/montador_relatorio.h"
#include "reports/padrao_relatorio.h"
#include "reports/relatorio_ponto_controle.h"
#include "reports/texto_formado.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/impressao_qt.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Rows (lote, curral, cabecas): `lotes` lots with `linhas` rows each.
ConjuntoDados dados(int lotes, int linhas) {
    // Pens advance every two rows, so lot 1 has rows 1 and 2 in C10 and rows 3 and 4 in C11;
    // CABECAS is the row's index in its lot, so a lot of n rows sums n(n + 1) / 2.
    ConjuntoDados d({QStringLiteral("LOTE"), QStringLiteral("CURRAL"), QStringLiteral("CABECAS")});
    for (int l = 1; l <= lotes; ++l) {
        for (int i = 1; i <= linhas; ++i)
            d.adicionaLinha({l, QStringLiteral("C%1").arg(l * 10 + (i - 1) / 2), i});
    }
    return d;
}

// A page of 100 mm: 10 mm header and 10 mm footer inside 5 mm margins leave 70 mm of body.
Relatorio base(const ConjuntoDados& d) {
    // With 5 mm side margins the printable width is 90 mm, which the column test relies on.
    Relatorio r(QStringLiteral("Teste"));
    r.pagina(100, 100).margens(5, 5, 5, 5).dados(d);
    r.cabecalhoPagina(10).texto(0, 0, 50, 5, QStringLiteral("Cabeçalho"));
    r.detalhe(5).campo(0, 0, 20, 5, QStringLiteral("CABECAS"));
    r.rodapePagina(10).paginacao(0, 0, 50, 5, QStringLiteral("Pag.: %1 de %2"));
    return r;
}

// Counts the placed bands named `nome` over all pages.
int contaBandas(const DocumentoRelatorio& doc, const QString& nome) {
    int n = 0;
    for (const PaginaRelatorio& p : doc.paginas) {
        for (const BandaColocada& b : p.bandas)
            n += b.nome == nome;
    }
    return n;
}
}  // namespace

TEST(MotorRelatorioTeste, PaginaNDeMEmTodasAsPaginas) {
    // The pages hold 14, 14 and 2 rows, and every footer knows the final page count of 3.
    Relatorio r = base(dados(1, 30));  // 30 rows of 5 mm in 70 mm: 14 per page, 3 pages
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    ASSERT_EQ(doc.paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.paginas[i].textosDaBanda(QStringLiteral("rodape")),
                  QStringList{QStringLiteral("Pag.: %1 de 3").arg(i + 1)});
        EXPECT_EQ(doc.paginas[i].textosDaBanda(QStringLiteral("cabecalho")).value(0), QStringLiteral("Cabeçalho"));
    }
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("detalhe")).size(), 14);
    EXPECT_EQ(doc.paginas[2].textosDaBanda(QStringLiteral("detalhe")).size(), 2);
    // The footer sits at the foot of the page, above the bottom margin.
    EXPECT_DOUBLE_EQ(doc.paginas[0].bandas.last().topo, 85);
}

TEST(MotorRelatorioTeste, RelatorioVazioTemUmaPaginaComCabecalhoETotaisVazios) {
    // With no rows the report still makes one page, and a sum over no rows prints 0.
    Relatorio r = base(ConjuntoDados({QStringLiteral("CABECAS")}));
    r.sumario(5).soma(0, 0, 20, 5, QStringLiteral("CABECAS"));
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    ASSERT_EQ(doc.paginas.size(), 1);
    EXPECT_TRUE(doc.paginas[0].temBanda(QStringLiteral("cabecalho")));
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("sumario")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("rodape")), QStringList{QStringLiteral("Pag.: 1 de 1")});
}

TEST(MotorRelatorioTeste, GruposAninhadosSomamCadaNivel) {
    Relatorio r = base(dados(2, 4));
    // Groups are named grupo1, grupo2 in the order they are declared, so LOTE is grupo1 and CURRAL
    // is grupo2.
    Grupo& lote = r.grupo(QStringLiteral("LOTE"));
    lote.cabecalho(5).campo(0, 0, 20, 5, QStringLiteral("LOTE"));
    lote.rodape(5).soma(0, 0, 20, 5, QStringLiteral("CABECAS"));
    Grupo& curral = r.grupo(QStringLiteral("CURRAL"));
    curral.rodape(5).soma(0, 0, 20, 5, QStringLiteral("CABECAS"));
    r.sumario(5).soma(0, 0, 20, 5, QStringLiteral("CABECAS"));
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);

    QStringList ordem;
    QStringList textos;
    for (const PaginaRelatorio& p : doc.paginas) {
        for (const BandaColocada& b : p.bandas) {
            // The page header and footer are skipped so only the group, detail and summary bands
            // are compared.
            if (b.nome == QLatin1String("cabecalho") || b.nome == QLatin1String("rodape"))
                continue;
            ordem << b.nome;
            // A placed band owns the page items from primeiroItem up to, but not including,
            // fimItens.
            for (int i = b.primeiroItem; i < b.fimItens; ++i)
                textos << p.itens[i].texto;
        }
    }
    // Each pen footer closes a pair of rows, and each lot footer follows the last pen footer of
    // its lot, before the next lot's heading.
    const QStringList esperado = {
        "grupo1_cabecalho", "detalhe", "detalhe", "grupo2_rodape", "detalhe", "detalhe", "grupo2_rodape",
        "grupo1_rodape",    "grupo1_cabecalho", "detalhe", "detalhe", "grupo2_rodape", "detalhe",
        "detalhe",          "grupo2_rodape",    "grupo1_rodape", "sumario"};
    EXPECT_EQ(ordem, esperado);
    // Pen sums 1+2, 3+4; lot sums 10; grand total 20.
    EXPECT_EQ(textos, (QStringList{"1", "1", "2", "3", "3", "4", "7", "10", "2", "1", "2", "3", "3", "4", "7",
                                   "10", "20"}));
}

TEST(MotorRelatorioTeste, NovaPaginaPorGrupo) {
    Relatorio r = base(dados(3, 2));
    r.titulo(5).texto(0, 0, 50, 5, QStringLiteral("Título"));
    // novaPagina makes every lot heading start a page, so three lots give three pages and the
    // title shares the first page.
    r.grupo(QStringLiteral("LOTE")).novaPagina().cabecalho(5).campo(0, 0, 20, 5, QStringLiteral("LOTE"));
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    ASSERT_EQ(doc.paginas.size(), 3);
    // The title does not take a page of its own; each lot starts a page.
    EXPECT_TRUE(doc.paginas[0].temBanda(QStringLiteral("titulo")));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.paginas[i].textosDaBanda(QStringLiteral("grupo1_cabecalho")), QStringList{QString::number(i + 1)});
}

TEST(MotorRelatorioTeste, MantemJuntoLevaOGrupoParaAProximaPagina) {
    // Lot 1: 10 rows (50 mm); lot 2 with 5 rows (25 mm) does not fit in the 20 mm left.
    ConjuntoDados d({QStringLiteral("LOTE"), QStringLiteral("CABECAS")});
    // The 0.001 mm lot headings tip the balance: page 1 reaches 50.002 mm after lot 2's heading,
    // so only three of its rows fit (65.002 mm, a fourth would reach 70.002), leaving two rows for
    // page 2 unless keep-together moves all five.
    for (int i = 0; i < 10; ++i)
        d.adicionaLinha({1, i});
    for (int i = 0; i < 5; ++i)
        d.adicionaLinha({2, i});
    for (const bool junto : {false, true}) {
        Relatorio r = base(d);
        r.grupo(QStringLiteral("LOTE")).mantemJunto(junto).cabecalho(0.001);
        const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
        ASSERT_EQ(doc.paginas.size(), 2);
        EXPECT_EQ(doc.paginas[1].textosDaBanda(QStringLiteral("detalhe")).size(), junto ? 5 : 2) << junto;
    }
}

TEST(MotorRelatorioTeste, TotalDaPaginaSomaSoAsLinhasDaPagina) {
    Relatorio r = base(dados(1, 16));  // 1..16; 14 rows on page 1
    // The page footer sums only its page: 1 + … + 14 = 105 on page 1 and 15 + 16 = 31 on page 2.
    r.rodapePagina(10).soma(0, 0, 20, 5, QStringLiteral("CABECAS"));
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    ASSERT_EQ(doc.paginas.size(), 2);
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("rodape")), QStringList{QStringLiteral("105")});
    EXPECT_EQ(doc.paginas[1].textosDaBanda(QStringLiteral("rodape")), QStringList{QStringLiteral("31")});
}

TEST(MotorRelatorioTeste, SubRelatorioComDadosProprios_RepeteCabecalhoNaQuebra) {
    Relatorio r = base(dados(1, 10));  // 50 mm of detail
    ConjuntoDados legenda({QStringLiteral("CODIGO"), QStringLiteral("QUANTIDADE")});
    for (int i = 1; i <= 6; ++i)
        legenda.adicionaLinha({QStringLiteral("M%1").arg(i), i * 10});
    // The summary holds two sub-reports; the second factory returns an empty pointer and adds
    // nothing to the layout.
    Banda& sumario = r.sumario(5);
    sumario.texto(0, 0, 50, 5, QStringLiteral("Total Geral"));
    sumario.subRelatorio([legenda](const ContextoBanda&) {
        auto s = std::make_shared<Relatorio>();
        s->dados(legenda);
        s->titulo(5).texto(0, 0, 50, 5, QStringLiteral("Motivos"));
        s->cabecalhoPagina(5).texto(0, 0, 50, 5, QStringLiteral("Código"));
        s->detalhe(5).campo(0, 0, 20, 5, QStringLiteral("CODIGO"));
        s->sumario(5).soma(0, 0, 20, 5, QStringLiteral("QUANTIDADE"));
        return s;
    });
    sumario.subRelatorio([](const ContextoBanda&) { return std::shared_ptr<Relatorio>(); });
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    ASSERT_EQ(doc.paginas.size(), 2);
    // Page 1: 10 rows, summary, title, heading; 0 mm left. Page 2 repeats the heading.
    EXPECT_EQ(doc.paginas[1].textosDaBanda(QStringLiteral("cabecalho")),
              (QStringList{QStringLiteral("Cabeçalho"), QStringLiteral("Código")}));
    // The sub-report's own summary sums its own rows, 10 + 20 + … + 60 = 210, and its title prints
    // only once though its heading repeats.
    EXPECT_EQ(doc.paginas[1].textosDaBanda(QStringLiteral("sumario")), QStringList{QStringLiteral("210")});
    EXPECT_EQ(contaBandas(doc, QStringLiteral("titulo")), 1);
}

TEST(MotorRelatorioTeste, DetalheEmDuasColunas) {
    Relatorio r = base(dados(1, 5));
    // Two columns split the 90 mm width, and rows fill left to right before moving down one band
    // height.
    r.detalhe(5).colunas(2).campo(0, 0, 20, 5, QStringLiteral("CABECAS"));
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    QVector<QPointF> pos;
    for (const ItemPagina& i : doc.paginas[0].itens) {
        if (i.tipo == ItemPagina::Texto && doc.paginas[0].textosDaBanda(QStringLiteral("detalhe")).contains(i.texto))
            pos << i.area.topLeft();
    }
    ASSERT_EQ(pos.size(), 5);
    EXPECT_DOUBLE_EQ(pos[0].y(), pos[1].y());
    EXPECT_DOUBLE_EQ(pos[1].x() - pos[0].x(), 45);  // half of the 90 mm width
    EXPECT_DOUBLE_EQ(pos[2].y() - pos[0].y(), 5);
    EXPECT_DOUBLE_EQ(pos[4].y() - pos[0].y(), 10);
}

TEST(MotorRelatorioTeste, MemoCresceABandaEAsLinhasVerticaisAcompanham) {
    ConjuntoDados d({QStringLiteral("TEXTO")});
    d.adicionaLinha({QStringLiteral("Fazendas Reunidas do Pantanal Sul e Agropecuária São Jerônimo Limitada")});
    Relatorio r = base(d);
    Banda& det = r.detalhe(4);
    // The wrapped field makes the band taller than its 4 mm, and the vertical line is stretched to
    // the grown band's bottom.
    det.campo(0, 0, 20, 4, QStringLiteral("TEXTO")).quebraLinha();
    det.linha(30, 0, 30, 4);
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    // Index 1 is used because the page header is the first placed band.
    const BandaColocada& b = doc.paginas[0].bandas[1];
    ASSERT_EQ(b.nome, QStringLiteral("detalhe"));
    EXPECT_GT(b.altura, 12);
    const ItemPagina& linha = doc.paginas[0].itens[b.fimItens - 1];
    EXPECT_EQ(linha.tipo, ItemPagina::Linha);
    EXPECT_DOUBLE_EQ(linha.area.bottom(), b.topo + b.altura);
}

TEST(MotorRelatorioTeste, ElementosCondicionaisEImagemNulaNaoImprimem) {
    Relatorio r = base(dados(1, 2));
    Banda& det = r.detalhe(5);
    // The field prints only where CABECAS is 2, so row 1 shows just "X" and row 2 shows "2" and
    // "X"; the null image places nothing.
    det.campo(0, 0, 20, 5, QStringLiteral("CABECAS")).visivel([](const ContextoBanda& c) {
        return c.valor(QStringLiteral("CABECAS")).toInt() == 2;
    });
    det.imagem(30, 0, 10, 5, QImage());
    det.texto(50, 0, 10, 5, QStringLiteral("X")).estilo([](const ContextoBanda&) {
        // The style returns the text colour first and the background second, and the background is
        // drawn as a rectangle under the text.
        return std::pair<QRgb, QRgb>{0xffffffff, 0xffff0000};
    });
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("detalhe")), (QStringList{"X", "2", "X"}));
    EXPECT_TRUE(doc.imagens.isEmpty());
    // White on red: a red box under white text.
    int vermelhos = 0;
    for (const ItemPagina& i : doc.paginas[0].itens)
        vermelhos += i.tipo == ItemPagina::Retangulo && i.fundo == 0xffff0000;
    EXPECT_EQ(vermelhos, 2);
}

TEST(MotorRelatorioTeste, PaisagemViraAPaginaEMaisDeCincoGruposERecusado) {
    Relatorio r = base(dados(1, 1));
    r.pagina(210, 297).paisagem();
    // Landscape swaps the page's sides, turning 210 × 297 into 297 × 210.
    EXPECT_EQ(MontadorRelatorio().monta(r).tamanho, QSizeF(297, 210));
    // Up to maximoGrupos groups are accepted, even on the same field; one more throws.
    for (int i = 0; i < Relatorio::maximoGrupos; ++i)
        r.grupo(QStringLiteral("LOTE"));
    EXPECT_ANY_THROW(r.grupo(QStringLiteral("LOTE")));
}

// A lot that runs past its page starts the next one with its heading again, marked
// "(continuação)"; a group not asking for it goes straight on with its rows.
TEST(MotorRelatorioTeste, GrupoQueContinuaRepeteOCabecalhoNaProximaPagina) {
    for (const bool repete : {true, false}) {
        // Twenty rows per lot with 5 mm rows; the lot footer sums 1 + … + 20 = 210.
        Relatorio r = base(dados(2, 20));  // a lot: 10 mm heading, 100 mm of rows, 5 mm footer
        Grupo& lote = r.grupo(QStringLiteral("LOTE")).repeteCabecalho(repete);
        Banda& cab = lote.cabecalho(10);
        cab.campo(0, 0, 20, 5, QStringLiteral("LOTE"));
        // The text placed by continuacao appears only on a repeated heading, never on a lot's
        // first one.
        continuacao(cab, 40, 0, 50, 5);
        cab.texto(0, 5, 30, 5, QStringLiteral("Cabeças"));
        lote.rodape(5).soma(0, 0, 20, 5, QStringLiteral("CABECAS"));
        const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
        const QString cabecalhoLote = QStringLiteral("grupo1_cabecalho");
        ASSERT_EQ(doc.paginas[0].bandas[1].nome, cabecalhoLote);
        EXPECT_EQ(doc.paginas[0].textosDaBanda(cabecalhoLote), (QStringList{"1", "Cabeças"}));
        ASSERT_GE(doc.paginas.size(), 3);
        // Without repetition, page 2 starts straight with detail rows and only the two first lot
        // headings are placed.
        if (!repete) {
            EXPECT_EQ(doc.paginas[1].bandas[1].nome, QStringLiteral("detalhe"));
            EXPECT_EQ(contaBandas(doc, cabecalhoLote), 2);
            continue;
        }
        // Page 1: heading and 12 rows; page 2: the heading again, 8 rows, the footer and lot 2's
        // heading with its first row; page 3: lot 2's heading again.
        EXPECT_EQ(doc.paginas[1].bandas[1].nome, cabecalhoLote);
        EXPECT_EQ(doc.paginas[1].textosDaBanda(cabecalhoLote),
                  (QStringList{"1", "(continuação)", "Cabeças", "2", "Cabeças"}));
        EXPECT_EQ(doc.paginas[1].textosDaBanda(QStringLiteral("grupo1_rodape")), QStringList{"210"});
        EXPECT_EQ(doc.paginas[2].bandas[1].nome, cabecalhoLote);
        EXPECT_EQ(doc.paginas[2].textosDaBanda(cabecalhoLote), (QStringList{"2", "(continuação)", "Cabeças"}));
    }
}

// The checkpoint reports' layout: a lot of 80 records runs over three pages, and the PDF's pages 2
// and 3 start with the lot's lines, "(continuação)" and the column headings.
TEST(MotorRelatorioTeste, LoteLongoDoPontoDeControleRepeteOsTitulosDasColunasNoPdf) {
    ConjuntoDados d({QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("SEQUENCIA"), QStringLiteral("PECUARISTA"),
                     QStringLiteral("SIF"), QStringLiteral("SEQUENCIA_COLUNA"), QStringLiteral("BRINCO")});
    for (int i = 1; i <= 80; ++i)
        d.adicionaLinha({7, 12, QStringLiteral("Pecuarista Sete"), QStringLiteral("SIF 0001"), i,
                         QStringLiteral("BR%1").arg(i, 6, 10, QLatin1Char('0'))});
    DefinicaoPontoControle def;
    def.padrao.titulo = QStringLiteral("Monitoramento de Teste");
    def.padrao.codigo = QStringLiteral("R99");
    def.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                         {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")}};
    // Each column lists its heading, its field and its width, and the first also has an alignment.
    def.colunas = {{QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_COLUNA"), 14, true, Qt::AlignRight},
                   {QStringLiteral("Número do Brinco"), QStringLiteral("BRINCO"), 34}};
    const DocumentoRelatorio doc = MontadorRelatorio().monta(*relatorioPontoControle(def, d));
    ASSERT_GE(doc.paginas.size(), 3);
    // The extracted PDF text separates pages with a form feed.
    const QStringList paginas = textoPdf(doc).split(QLatin1Char('\f'));
    ASSERT_GE(paginas.size(), 3);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("(continuação)")));
    for (int p = 1; p < doc.paginas.size(); ++p) {
        const QString& t = paginas[p];
        // The patterns allow any run of spaces between the placed texts.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Lote: +12 +\\(continuação\\)")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Seq\\. +Número do Brinco")))) << t.toStdString();
        // The headings come before the page's first record.
        EXPECT_LT(t.indexOf(QStringLiteral("Número do Brinco")), t.indexOf(QStringLiteral("BR0000"))) << p;
    }
}

// A wrapped text is shaped once: the layout's measure is the block the painter draws, so the band
// is exactly as tall as the painted lines and nothing of them is clipped.
TEST(MotorRelatorioTeste, MemoPintadoEhOMesmoQueFoiMedido) {
    ConjuntoDados d({QStringLiteral("TEXTO")});
    QString memo;
    for (int i = 0; i < 12; ++i)
        memo += QStringLiteral("Fazenda Santa Fé %1, Aquidauana-MS, GTA série A 4000%1. ").arg(i);
    d.adicionaLinha({memo});
    Relatorio r = base(d);
    // The field starts 1 mm down the band and is 37.3 mm wide, so the twelve sentences wrap to
    // more than ten lines.
    r.detalhe(4).campo(0, 1, 37.3, 4, QStringLiteral("TEXTO")).quebraLinha();
    const DocumentoRelatorio doc = MontadorRelatorio().monta(r);
    ASSERT_TRUE(doc.textos);
    const BandaColocada& b = doc.paginas[0].bandas[1];
    ASSERT_EQ(b.nome, QStringLiteral("detalhe"));
    const ItemPagina& item = doc.paginas[0].itens[b.primeiroItem];
    // The text is placed again with the document's own shaper, font and pixel box so the test sees
    // the block the painter draws.
    const TextoNaCaixa t = doc.textos->coloca(item, doc.fontes[item.fonte], pixelsDeTexto(item.area));
    EXPECT_GT(t.formado->linhas.size(), 10u);
    // The band height is the 1 mm offset plus the shaped height turned from pixels at dpiTexto
    // into millimetres (25.4 mm per inch), and recorta false means no line was cut off.
    EXPECT_NEAR(b.altura, 1 + t.formado->altura * 25.4 / dpiTexto, 1e-9);
    EXPECT_FALSE(t.recorta);
}
