// The report's own PDF writer against the general PDF engine: the same pages drawn the same way,
// text that copies with its accents, fonts embedded, and the engine taking over for fonts the
// writer cannot embed.

#include "module/erro_banco.h"
#include "reports/pdf_relatorio.h"
#include "reports/pintor_relatorio.h"
#include "reports/texto_formado.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/impressao_qt.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {
// Builds a text item. The font is an index into the document's font list, and the alignment takes
// Qt alignment flags.
ItemPagina texto(QRectF area, const QString& t, int fonte = 0, int alinhamento = 0, bool quebra = false) {
    ItemPagina i;
    i.area = area;
    i.texto = t;
    i.fonte = fonte;
    i.alinhamento = alinhamento;
    i.quebraLinha = quebra;
    return i;
}

// Builds a shape item of the given kind with its stroke colour, fill and stroke width.
ItemPagina forma(ItemPagina::Tipo tipo, QRectF area, QRgb cor, QRgb fundo = 0, float espessura = 0.2f) {
    ItemPagina i;
    i.tipo = tipo;
    i.area = area;
    i.cor = cor;
    i.fundo = fundo;
    i.espessura = espessura;
    return i;
}

QFont fonte(const QString& familia, double pontos, bool negrito = false, bool italico = false) {
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    // Lets Qt skip shaping when the face has no features that need it, the same setting under
    // which the glyph-assembly test compares per-character output with the layout.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Two small pages with what reports draw: texts of every alignment, wrapped and clipped ones,
// line feeds, white on red, frames, fills, lines and a half-transparent picture.
DocumentoRelatorio documento(const QString& familia = QStringLiteral("DejaVu Sans")) {
    // Sizes and boxes are in millimetres, as the alignment test's conversion to points relies on.
    // Font index 0 is regular 8 pt, index 1 is bold 11 pt and index 2 is italic 7 pt.
    DocumentoRelatorio d;
    d.titulo = QStringLiteral("Relatório de Teste — Ação");
    d.tamanho = QSizeF(120, 80);
    d.fontes = {fonte(familia, 8), fonte(familia, 11, true), fonte(familia, 7, false, true)};
    // The logo's left half is opaque red. The right part is blue at alpha 128 over a transparent
    // band, so the writers' handling of partial transparency gets compared.
    QImage logo(60, 30, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.fillRect(0, 0, 30, 30, QColor(200, 20, 20));
    p.fillRect(30, 10, 30, 20, QColor(20, 20, 200, 128));
    p.end();
    d.imagens = {logo};

    PaginaRelatorio um;
    um.itens = {
        [] { ItemPagina i = forma(ItemPagina::Imagem, QRectF(5, 5, 30, 10), 0); i.imagem = 0; return i; }(),
        texto(QRectF(40, 5, 75, 8), QStringLiteral("Inspeção São João — Çà õ"), 1, Qt::AlignHCenter | Qt::AlignVCenter),
        forma(ItemPagina::Linha, QRectF(5, 17, 110, 0), 0xff000000, 0, 0.5f),
        forma(ItemPagina::Retangulo, QRectF(5, 20, 50, 8), 0xff000000, 0xffd0d0d0),
        texto(QRectF(6, 21, 48, 6), QStringLiteral("Lote"), 1),
        forma(ItemPagina::Retangulo, QRectF(60, 20, 55, 8), 0xffffffff, 0xffc00000, 0),
        [] {
            // White text over the red rectangle just drawn, right-aligned and vertically centred.
            ItemPagina i = texto(QRectF(60, 20, 55, 8), QStringLiteral("Fêmea 12"), 1, Qt::AlignRight | Qt::AlignVCenter);
            i.cor = 0xffffffff;
            return i;
        }(),
        texto(QRectF(5, 30, 40, 20), QStringLiteral("Fazenda Santa Fé, Aquidauana-MS, GTA série A 400001 a 400003"), 0,
              0, true),
        // Longer than its box: drawn clipped to it.
        texto(QRectF(50, 30, 30, 6), QStringLiteral("Agropecuária São Jerônimo Ltda. e Fazendas Reunidas do Pantanal"),
              0, 0, true),
        texto(QRectF(85, 30, 30, 20), QStringLiteral("Primeira linha\nSegunda\tlinha"), 2, Qt::AlignRight, true),
        forma(ItemPagina::Retangulo, QRectF(5, 55, 110, 15), 0xff2050a0, 0, 0.3f),
        texto(QRectF(5, 72, 110, 5), QStringLiteral("Pag.: 1 de 2"), 0, Qt::AlignRight),
    };
    // The second page carries a vertical line and text only.
    PaginaRelatorio dois;
    dois.itens = {texto(QRectF(5, 5, 110, 5), QStringLiteral("Habilitações: União Europeia"), 0),
                  forma(ItemPagina::Linha, QRectF(60, 10, 0, 60), 0xff808080),
                  texto(QRectF(5, 72, 110, 5), QStringLiteral("Pag.: 2 de 2"), 0, Qt::AlignRight)};
    d.paginas = {um, dois};
    return d;
}

// erro holds trimmed standard error, or a message when the program did not finish. dados holds
// standard output.
struct Saida {
    QString erro;
    QByteArray dados;
};
// Waits up to 30 seconds. When waitForFinished returns false, which includes a program that never
// started, it returns the message and no data.
Saida roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000))
        return {programa + QStringLiteral(" não terminou"), {}};
    return {QString::fromUtf8(p.readAllStandardError()).trimmed(), p.readAllStandardOutput()};
}

// A page of the file as the reader draws it in grey, with what the reader complained about.
QImage pagina(const QString& pdf, int n, QString* queixas) {
    const QString base = pdf + QStringLiteral(".p") + QString::number(n);
    // Renders only page n at 150 dpi in grey. With -singlefile, pdftoppm writes base plus ".pgm"
    // with no page suffix, which is the name read back below.
    const Saida s = roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                                      QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                      QString::number(n), QStringLiteral("-singlefile"), pdf, base});
    *queixas += s.erro;
    // Yields a null image when nothing was written. The caller asserts on that before comparing.
    return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

struct Comparacao {
    qsizetype diferentes = 0;
    qsizetype tinta = 0;  // dark pixels of the first page image
};
// Compares only the area both images share. A pixel counts as different when its grey levels
// differ by more than 96, so 0 against 100 counts and 60 against 140 does not. Ink counts pixels
// darker than 128 in the first image only.
Comparacao compara(const QImage& a, const QImage& b) {
    Comparacao c;
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    for (int y = 0; y < h; ++y) {
        const uchar* la = a.constScanLine(y);
        const uchar* lb = b.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            c.diferentes += std::abs(la[x] - lb[x]) > 96;
            c.tinta += la[x] < 128;
        }
    }
    return c;
}
}  // namespace

TEST(PdfRelatorioTeste, DesenhaAsPaginasComoOMotorGeralDePdf) {
    QTemporaryDir pasta;
    const DocumentoRelatorio d = documento();
    const QString proprio = pasta.filePath(QStringLiteral("proprio.pdf"));
    const QString geral = pasta.filePath(QStringLiteral("geral.pdf"));
    std::vector<std::pair<int, int>> progresso;
    // The progress callback runs once per page with the page number and the total, giving {1,2}
    // then {2,2} here.
    exportaPdf(d, proprio, [&](int p, int t) { progresso.emplace_back(p, t); });
    exportaPdfPeloPintor(d, geral);
    EXPECT_EQ(progresso, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));

    for (int n = 1; n <= 2; ++n) {
        QString queixas;
        const QImage a = pagina(proprio, n, &queixas);
        const QImage b = pagina(geral, n, &queixas);
        ASSERT_FALSE(a.isNull()) << queixas.toStdString();
        // Both renders append to the same complaints string, so either file's reader errors fail
        // the page.
        EXPECT_EQ(queixas, QString()) << "página " << n;
        EXPECT_LE(std::abs(a.width() - b.width()), 1);
        EXPECT_LE(std::abs(a.height() - b.height()), 1);
        const Comparacao c = compara(a, b);
        // Requiring over 1000 dark pixels stops two blank pages from passing as equal.
        EXPECT_GT(c.tinta, 1000) << "página " << n;
        // Edges of glyphs and lines may fall on the neighbouring pixel; nothing more.
        EXPECT_LT(c.diferentes, a.width() * a.height() / 500) << "página " << n << ": " << c.diferentes;
    }
}

// Every text sits in its box as its alignment says, one-line and word-wrapped alike.
TEST(PdfRelatorioTeste, TextoFicaNaCaixaConformeOAlinhamento) {
    struct Caso {
        const char* palavra;
        int alinhamento;
        bool quebra;
    };
    // Six 30 by 15 mm boxes sit side by side, 32 mm apart. The three unwrapped boxes come first,
    // then the three wrapped ones.
    const Caso casos[] = {
        {"Topo", Qt::AlignTop, false},         {"Meio", Qt::AlignVCenter, false},
        {"Base", Qt::AlignBottom, false},      {"TopoQuebra", Qt::AlignTop, true},
        {"MeioQuebra", Qt::AlignVCenter, true}, {"BaseQuebra", Qt::AlignBottom, true},
    };
    DocumentoRelatorio d;
    d.tamanho = QSizeF(200, 40);
    d.fontes = {fonte(QStringLiteral("DejaVu Sans"), 8)};
    PaginaRelatorio p;
    // About 2.835 points per millimetre, the unit pdftotext reports boxes in.
    const double mmEmPontos = 72 / 25.4;
    for (int i = 0; i < 6; ++i)
        p.itens.push_back(texto(QRectF(5 + 32 * i, 10, 30, 15), QString::fromLatin1(casos[i].palavra), 0,
                                casos[i].alinhamento, casos[i].quebra));
    d.paginas = {p};
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    exportaPdf(d, arquivo);
    // With -bbox, pdftotext writes one element per word, carrying yMin and yMax in points measured
    // from the top of the page.
    const QString caixas = QString::fromUtf8(roda(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo,
                                                                                 QStringLiteral("-")}).dados);
    // The boxes span about 28.35 to 70.87 points from the top.
    const double topo = 10 * mmEmPontos, base = 25 * mmEmPontos;
    for (const Caso& c : casos) {
        // Captures the vertical extent of the element whose content is exactly this word.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">%1<").arg(c.palavra)).match(caixas);
        ASSERT_TRUE(m.hasMatch()) << c.palavra << "\n" << caixas.toStdString();
        const double y0 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        // Every word stays within its box, with one point of slack for glyph extents.
        EXPECT_GE(y0, topo - 1) << c.palavra;
        EXPECT_LE(y1, base + 1) << c.palavra;
        // Top-aligned words start near the top, bottom-aligned words end near the base, and
        // centred words have their middle near about 49.6 points.
        if (c.alinhamento == Qt::AlignTop)
            EXPECT_NEAR(y0, topo, 1.5) << c.palavra;
        else if (c.alinhamento == Qt::AlignBottom)
            EXPECT_NEAR(y1, base, 1.5) << c.palavra;
        else
            EXPECT_NEAR((y0 + y1) / 2, (topo + base) / 2, 1.5) << c.palavra;
    }
}

TEST(PdfRelatorioTeste, TextoCopiaComAcentosEFontesVaoEmbutidas) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    exportaPdf(documento(), arquivo);
    // Extraction must give back the accented letters and the dash, not just glyph shapes.
    const QString texto = textoPdf(arquivo);
    for (const char* esperado : {"Inspeção São João — Çà õ", "Fêmea 12", "Fazenda Santa Fé", "Primeira linha", "Segunda",
                                 "Habilitações: União Europeia", "Pag.: 2 de 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    const Saida fontes = roda(QStringLiteral("pdffonts"), {arquivo});
    // Skips the header and separator lines of pdffonts' table.
    const QStringList linhas = QString::fromUtf8(fontes.dados).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // One font each for regular, bold and italic, with no duplicates.
    ASSERT_EQ(linhas.size(), 3) << fontes.dados.toStdString();  // regular, bold, italic
    for (const QString& l : linhas) {
        EXPECT_TRUE(l.contains(QStringLiteral("DejaVuSans"))) << l.toStdString();
        EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes")))) << l.toStdString();  // embedded, subset, Unicode
    }
    const Saida info = roda(QStringLiteral("pdfinfo"), {arquivo});
    EXPECT_TRUE(info.dados.contains("Relatório de Teste — Ação")) << info.dados.toStdString();
    // pdfinfo pads the label, hence the run of spaces before the count.
    EXPECT_TRUE(info.dados.contains("Pages:           2")) << info.dados.toStdString();
}

TEST(PdfRelatorioTeste, FonteQueNaoEhTrueTypeVaiPeloMotorGeral) {
    QString familia;
    for (const QString& f : QFontDatabase::families()) {
        const QRawFont raw = QRawFont::fromFont(QFont(f));
        // Looks for a face with CFF outlines and no glyf table. The family-name match rejects a
        // substitute the font system picked for the requested name.
        if (raw.isValid() && raw.familyName() == f && raw.fontTable("glyf").isEmpty() && !raw.fontTable("CFF ").isEmpty()) {
            familia = f;
            break;
        }
    }
    // Without such a face on the machine there is nothing to exercise, so the test is skipped.
    if (familia.isEmpty())
        GTEST_SKIP() << "nenhuma fonte com contornos CFF nesta máquina";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    exportaPdf(documento(familia), arquivo);
    // The only requirement is that the text is still extractable from the result.
    EXPECT_TRUE(textoPdf(arquivo).contains(QStringLiteral("Habilitações: União Europeia"))) << familia.toStdString();
}

TEST(PdfRelatorioTeste, ArquivoQueNaoPodeSerGravadoELevantaErro) {
    // A directory that does not exist makes the file impossible to open, which must surface as
    // ErroVelta.
    EXPECT_THROW(exportaPdf(documento(), QStringLiteral("/pasta-que-nao-existe/r.pdf")), ErroVelta);
}

// On screen, texts take the room the layout measured: a label drawn at the screen's resolution
// ends where the layout's box ends, for any zoom.
TEST(PintorRelatorioTeste, TelaDesenhaOsTextosNaLarguraDoLayout) {
    DocumentoRelatorio d;
    d.tamanho = QSizeF(150, 20);
    d.fontes = {fonte(QStringLiteral("DejaVu Sans"), 8, true)};
    const QString rotulo = QStringLiteral("Linha Produção: Habilitação Propriedade Rural Pecuarista");
    QImage medidor = medidorDeTexto();
    // Converts the label's advance, measured on the text measuring device, from pixels at dpiTexto
    // to millimetres. The box is then exactly as wide as the label.
    const double largura = QFontMetricsF(d.fontes[0], &medidor).horizontalAdvance(rotulo) * 25.4 / dpiTexto;
    PaginaRelatorio p;
    p.itens = {texto(QRectF(10, 5, largura, 6), rotulo)};
    d.paginas = {p};
    for (const double dpi : {72.0, 96.0, 120.0, 150.0}) {
        // At 96 dpi the canvas is about 567 by 76 pixels.
        QImage tela(qRound(150 / 25.4 * dpi), qRound(20 / 25.4 * dpi), QImage::Format_RGB32);
        tela.fill(Qt::white);
        {
            QPainter pintor(&tela);
            // The scope ends the painter before the pixels are read.
            pintaPagina(pintor, d, 0, dpi);
        }
        int direita = -1;
        for (int y = 0; y < tela.height(); ++y) {
            // Each row scans only to the right of the rightmost dark pixel found so far, so the
            // scan ends at the overall rightmost one.
            for (int x = tela.width() - 1; x > direita; --x) {
                if (qGray(tela.pixel(x, y)) < 160)
                    direita = x;
            }
        }
        // Converts the box's right edge from millimetres to canvas pixels at this resolution.
        const double fimDaCaixa = (10 + largura) / 25.4 * dpi;
        // The tolerance grows with resolution: 3 pixels at 72 dpi and about 4.1 at 150.
        EXPECT_NEAR(direita, fimDaCaixa, 2 + dpi / 72) << "dpi " << dpi;
    }
}

// A one-line text put together from the glyphs of its characters is the text the text layout
// makes of it: the same glyphs at the same places, the same width and height, in every face the
// reports use; texts of other scripts and with controls take the layout itself.
TEST(PdfRelatorioTeste, TextoJuntoPorCaractereEhOQueADiagramacaoDaria) {
    // The texts cover kerning pairs, ligature candidates, leading, inner and trailing spaces,
    // digits with separators, punctuation, other scripts, a tab, a lone space and a lone "j".
    const QStringList textos = {QStringLiteral("Pág.: 1 de 543"), QStringLiteral("AVISO: Tolerância, Wa Yo Te"),
                                QStringLiteral("  espaços no meio  e no fim  "), QStringLiteral("12.345,67"),
                                QStringLiteral("R$ 1.234,00 (continuação)"), QStringLiteral("fi ffl fj"),
                                QStringLiteral("ÁÉÍÓÚ âêô ãõ ü Çç ñ ß Ø æ"),
                                QStringLiteral("#@!%&*()_+-=[]{};:'\",.<>/?\\|`~^"), QStringLiteral("BR000123 SIF 0001"),
                                QStringLiteral("Inspeção São João — Ação"), QStringLiteral("Ελληνικά e Кириллица"),
                                QStringLiteral("tab\taqui"), QStringLiteral("jaf"), QStringLiteral("fj "),
                                QStringLiteral("j"), QStringLiteral(" "), QStringLiteral("Total Não Conforme: 3 f")};
    const QList<QFont> fontes = {fonte(QStringLiteral("DejaVu Sans"), 8), fonte(QStringLiteral("DejaVu Sans"), 7, true),
                                 fonte(QStringLiteral("DejaVu Sans"), 11, true),
                                 fonte(QStringLiteral("DejaVu Sans"), 7, false, true)};
    QImage medidor = medidorDeTexto();
    FormadorTextos formador;
    // One line, then wrapped in a box it fits with a pixel to spare.
    for (int f = 0; f < fontes.size(); ++f) {
        for (const QString& t : textos)
            for (const bool quebra : {false, true}) {
            // Measures the natural width on an effectively unbounded line.
            QTextLayout medida(t, fontes[f], &medidor);
            medida.beginLayout();
            QTextLine uma = medida.createLine();
            uma.setLineWidth(1e6);
            const double natural = uma.naturalTextWidth();
            medida.endLayout();
            // A box 1.5 wider than the natural width keeps the wrapped case to one line. -1 is
            // what this test passes for the unwrapped case.
            const double caixa = quebra ? natural + 1.5 : -1;
            // The reference layout uses the same wrap mode and width as the formed text will.
            QTextLayout layout(t, fontes[f], &medidor);
            QTextOption opcao;
            opcao.setWrapMode(quebra ? QTextOption::WordWrap : QTextOption::NoWrap);
            layout.setTextOption(opcao);
            layout.beginLayout();
            QTextLine linha = layout.createLine();
            linha.setLineWidth(quebra ? caixa : 1e6);
            linha.setPosition(QPointF(0, 0));
            layout.endLayout();
            std::vector<quint32> glifos;
            std::vector<QPointF> posicoes;
            // Flattens the glyph runs into single sequences, so the runs may be split differently
            // on each side.
            for (const QGlyphRun& r : linha.glyphRuns()) {
                for (const quint32 g : r.glyphIndexes())
                    glifos.push_back(g);
                for (const QPointF& p : r.positions())
                    posicoes.push_back(p);
            }
            // Formed texts are requested by font index, face, text and box width.
            const TextoFormado& junto = formador.formado(f, fontes[f], t, caixa);
            const std::string contexto = QStringLiteral("fonte %1, caixa %2: \"%3\"").arg(f).arg(caixa).arg(t).toStdString();
            // Both sides must produce one line, or the comparisons below would not line up.
            ASSERT_EQ(junto.linhas.size(), 1u) << contexto;
            ASSERT_EQ(layout.lineCount(), 1) << contexto;
            std::vector<quint32> glifosJuntos;
            std::vector<QPointF> posicoesJuntas;
            for (const TextoFormado::Corrida& c : junto.linhas[0].corridas) {
                glifosJuntos.insert(glifosJuntos.end(), c.glifos.begin(), c.glifos.end());
                posicoesJuntas.insert(posicoesJuntas.end(), c.posicoes.begin(), c.posicoes.end());
            }
            EXPECT_EQ(glifosJuntos, glifos) << contexto;
            ASSERT_EQ(posicoesJuntas.size(), posicoes.size()) << contexto;
            for (size_t i = 0; i < posicoes.size(); ++i) {
                EXPECT_NEAR(posicoesJuntas[i].x(), posicoes[i].x(), 1e-6) << contexto << " glifo " << i;
                EXPECT_NEAR(posicoesJuntas[i].y(), posicoes[i].y(), 1e-6) << contexto << " glifo " << i;
            }
            // A wrapped line is compared with the layout's horizontal advance and an unwrapped one
            // with its natural width.
            EXPECT_NEAR(junto.linhas[0].avanco, quebra ? linha.horizontalAdvance() : linha.naturalTextWidth(), 1e-6)
                << contexto;
            EXPECT_NEAR(junto.largura, linha.naturalTextWidth(), 1e-6) << contexto;
            // The height is the line's ascent plus descent, with no leading.
            EXPECT_NEAR(junto.altura, linha.ascent() + linha.descent(), 1e-6) << contexto;
        }
    }
}
