// Code 39 of the code sheets: the bars measured with the sheets' narrow bar and ratio, texts that
// Code 39 cannot carry refused, and the fixed sheets read back by an independent decoder from the
// PDF and from the painter the preview and the printer use.

#include "reports/codigo_barras.h"
#include "reports/folhas_codigos.h"
#include "reports/montador_relatorio.h"
#include "reports/pdf_relatorio.h"
#include "reports/pintor_relatorio.h"
#include "tests/reports/leitor_barras.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QStringList lePdf(const DocumentoRelatorio& doc) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("f.pdf"));
    exportaPdf(doc, pdf);
    return leCodigosPdf(pdf);
}

QStringList lePintado(const DocumentoRelatorio& doc) {
    constexpr double dpi = 300;
    QStringList codigos;
    for (int i = 0; i < doc.paginas.size(); ++i) {
        QImage img(qRound(doc.tamanho.width() / 25.4 * dpi), qRound(doc.tamanho.height() / 25.4 * dpi),
                   QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        pintaPagina(p, doc, i, dpi);
        p.end();
        codigos << leCodigosImagem(img);
    }
    codigos.sort();
    return codigos;
}
}  // namespace

TEST(CodigoBarrasTeste, BarrasComEstreitaDe0254ERazao3) {
    const auto b = barrasCode39(QStringLiteral("1 0003"));
    ASSERT_TRUE(b.has_value());
    // Eight characters with the start and stop, each 3 wide and 6 narrow elements and one narrow gap.
    EXPECT_NEAR(b->largura, (8 * 16 - 1) * 0.254, 1e-9);
    EXPECT_EQ(b->barras.size(), 8 * 5);
    for (const auto& [x, largura] : b->barras)
        EXPECT_TRUE(std::abs(largura - 0.254) < 1e-9 || std::abs(largura - 0.762) < 1e-9) << largura;
    EXPECT_DOUBLE_EQ(b->barras.front().first, 0);
}

TEST(CodigoBarrasTeste, TextoForaDoCode39NaoViraBarras) {
    for (const char* t : {"", "B#D.I.A.", "sb", "Ç1", "A_B"}) {
        EXPECT_FALSE(cabeEmCode39(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(barrasCode39(QString::fromUtf8(t)).has_value()) << t;
    }
    for (const char* t : {"900000", "SB-EX          ", "MDGTA-V", "S 0001", "A.B/C+D%E$"})
        EXPECT_TRUE(barrasCode39(QString::fromUtf8(t)).has_value()) << t;
}

TEST(CodigoBarrasTeste, FolhasFixasSaoLidasComBrancosPeloPdfEPeloPintor) {
    struct Caso {
        std::shared_ptr<Relatorio> relatorio;
        QStringList esperados;
    };
    const Caso casos[] = {
        {FolhaCodigos::atalhos(QStringLiteral("Atalhos")),
         {"900000", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}},
        {FolhaCodigos::naoConforme(QStringLiteral("Não conforme")),
         {"NR             ", "SB             ", "SB-EX          "}},
    };
    for (const Caso& c : casos) {
        const DocumentoRelatorio doc = MontadorRelatorio().monta(*c.relatorio);
        ASSERT_EQ(doc.paginas.size(), 1);
        QStringList esperados = c.esperados;
        esperados.sort();
        EXPECT_EQ(lePdf(doc), esperados);
        EXPECT_EQ(lePintado(doc), esperados);
    }
}
