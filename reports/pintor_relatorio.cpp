/*
 * Paints the laid-out pages of a DocumentoRelatorio onto a QPainter for a PDF file, a printer or a
 * single page. The free functions set the device's page from the report's size, open the painter
 * and hand each page to one Pintor, which draws the page's items in their order. Consecutive texts
 * are gathered into glyph runs that reach the device only when the font or colour changes, or when
 * a non-text item or clipped text comes next. Pen and brush are cached and sent only on change,
 * and the cache is cleared at each page and after a clipped text.
 */
#include "reports/pintor_relatorio.h"

#include "module/erro_banco.h"
#include "reports/texto_formado.h"

#include <QPageLayout>
#include <QPageSize>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Paints pages on one device, keeping across pages what does not change between them (shaped
// texts, font metrics) and the painter's state, so that pen, brush and font reach the device
// (and the PDF stream) only when they change.
class Pintor {
public:
    // Draws in the pixels texts are shaped in, scaled to the device's resolution.
    Pintor(QPainter& p, const DocumentoRelatorio& doc, double dpi)
        : p_(p), doc_(doc), escala_(dpi / dpiTexto), textos_(textosDe(doc)) {}

    // Scales from text-shaping pixels to device pixels; save and restore bracket the scale so the
    // device's transform is left as found after each page.
    void pinta(int pagina) {
        p_.save();
        p_.scale(escala_, escala_);
        // The painter's state may have been reset by a new page or by other drawing.
        caneta_.reset();
        pincel_.reset();
        for (const ItemPagina& item : doc_.paginas[pagina].itens)
            pinta(item);
        // Flushes a batch left by a page ending in text while the scale still applies; without it
        // those glyphs would wait for the next page's first flush.
        despeja();
        p_.restore();
    }

private:
    // The pen last sent, compared whole so a change of colour or of width alone sends a new pen.
    struct Caneta {
        QRgb cor;
        double largura;  // < 0: no pen; 0: the text pen
        bool operator==(const Caneta&) const = default;
    };


    // An empty cache (after a reset) never equals a pen, so the first call on a page always
    // reaches the painter.
    void caneta(Caneta c) {
        if (caneta_ == c)
            return;
        caneta_ = c;
        if (c.largura < 0)
            p_.setPen(Qt::NoPen);
        else if (c.largura == 0)
            p_.setPen(QColor::fromRgba(c.cor));
        else
            p_.setPen(QPen(QColor::fromRgba(c.cor), c.largura));
    }

    // Same caching as caneta; colour 0 means no brush, so a rectangle with fundo 0 draws its
    // outline only.
    void pincel(QRgb cor) {  // 0: no brush
        if (pincel_ == cor)
            return;
        pincel_ = cor;
        if (cor)
            p_.setBrush(QColor::fromRgba(cor));
        else
            p_.setBrush(Qt::NoBrush);
    }

    // Texts in a row with the same font and colour go to the device as one run of glyphs: the
    // PDF engine writes a fixed preamble (state, colour, font) for every text it is given.
    void acumula(const TextoFormado::Corrida& corrida, QPointF origem, QRgb cor) {
        // A batch holds one font and one colour: a run in a different font or colour flushes the
        // earlier glyphs first.
        if (!glifos_.isEmpty() && (cor != corLote_ || !(corrida.fonte == fonteLote_)))
            despeja();
        // The first run of an empty batch fixes the batch's font and colour.
        if (glifos_.isEmpty()) {
            fonteLote_ = corrida.fonte;
            corLote_ = cor;
        }
        for (const quint32 g : corrida.glifos)
            glifos_.push_back(g);
        // Run positions are relative to their line; adding origem makes them absolute, so runs
        // from several lines and boxes can share one glyph run drawn at (0, 0).
        for (const QPointF& q : corrida.posicoes)
            posicoes_.push_back(q + origem);
    }

    void despeja() {
        // Nothing to draw on an empty batch, so callers may flush freely before any non-text
        // drawing.
        if (glifos_.isEmpty())
            return;
        caneta({corLote_, 0});
        QGlyphRun lote;
        lote.setRawFont(fonteLote_);
        lote.setGlyphIndexes(glifos_);
        lote.setPositions(posicoes_);
        p_.drawGlyphRun(QPointF(0, 0), lote);
        glifos_.clear();
        posicoes_.clear();
    }

    // Places the shaped text in its box through textos_->coloca; every run of a line is offset by
    // the x inicioLinha gives and by t.topo.
    void texto(const ItemPagina& item, const QRectF& area) {
        const TextoNaCaixa t = textos_->coloca(item, doc_.fontes[item.fonte], area);
        // Pending glyphs from earlier boxes are flushed first, or the clip would cut them to this
        // box.
        if (t.recorta) {
            despeja();
            p_.save();
            p_.setClipRect(area);
        }
        for (const TextoFormado::Linha& linha : t.formado->linhas) {
            const QPointF origem(t.inicioLinha(item, area, linha), t.topo);
            for (const TextoFormado::Corrida& corrida : linha.corridas)
                acumula(corrida, origem, item.cor);
        }
        // Flushes this text's glyphs while the clip still holds; restore can bring back another
        // pen and brush, so both caches are cleared.
        if (t.recorta) {
            despeja();
            p_.restore();
            caneta_.reset();
            pincel_.reset();
        }
    }

    void pinta(const ItemPagina& item) {
        const QRectF area = pixelsDeTexto(item.area);
        // Any non-text item flushes pending text first, so drawing order on the page follows item
        // order and a rectangle after a text covers it.
        if (item.tipo != ItemPagina::Texto)
            despeja();
        switch (item.tipo) {
        case ItemPagina::Texto:
            if (!item.texto.isEmpty())
                texto(item, area);
            break;
        case ItemPagina::Linha:
            caneta({item.cor, pixelsDeTexto(item.espessura)});
            p_.drawLine(area.topLeft(), area.bottomRight());
            break;
        case ItemPagina::Retangulo:
            // A rectangle with neither background nor border draws nothing.
            if (!item.fundo && item.espessura <= 0)
                break;
            // Without a border the pen is -1 (no pen), so only the fill shows.
            caneta({item.cor, item.espessura > 0 ? pixelsDeTexto(item.espessura) : -1});
            pincel(item.fundo);
            p_.drawRect(area);
            break;
        case ItemPagina::Barras: {
            // Vector bars, each a filled rectangle, so the printer draws them at its own resolution.
            const BarrasCode39& b = doc_.barras[item.imagem];
            // Centres the symbol in its box: a box 50 wide holding a symbol 30 wide starts at x +
            // 10; bar offsets are in item units and converted bar by bar.
            const double inicio = item.area.x() + (item.area.width() - b.largura) / 2;
            caneta({item.cor, -1});
            pincel(item.cor);
            for (const auto& [x, largura] : b.barras)
                p_.drawRect(QRectF(pixelsDeTexto(inicio + x), area.y(), pixelsDeTexto(largura), area.height()));
            break;
        }
        case ItemPagina::Imagem: {
            // Keeps the picture's proportions inside its box.
            const QImage& img = doc_.imagens[item.imagem];
            // Fits the image in the box keeping its proportions: a 200×100 image in a 50×50 box
            // becomes 50×25, drawn from the top-left corner.
            QSizeF tam = img.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
            p_.drawImage(QRectF(area.topLeft(), tam), img);
            break;
        }
        }
    }

    QPainter& p_;
    const DocumentoRelatorio& doc_;
    const double escala_;
    std::shared_ptr<FormadorTextos> textos_;
    std::optional<Caneta> caneta_;
    std::optional<QRgb> pincel_;
    QRawFont fonteLote_;
    QRgb corLote_ = 0;
    QList<quint32> glifos_;
    QList<QPointF> posicoes_;
};
}  // namespace

void pintaPagina(QPainter& p, const DocumentoRelatorio& doc, int pagina, double dpi) {
    // Builds a Pintor for this single page; nothing is carried over between calls.
    Pintor(p, doc, dpi).pinta(pagina);
}

void ajustaPagina(QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc) {
    const QSizeF t = doc.tamanho;
    // A page wider than tall becomes a landscape layout of the transposed size: 297×210 mm gives a
    // 210×297 page size turned to Landscape; FuzzyMatch lets Qt take a standard size close to it.
    const bool paisagem = t.width() > t.height();
    const QPageSize tamanho(paisagem ? t.transposed() : t, QPageSize::Millimeter, {}, QPageSize::FuzzyMatch);
    dispositivo.setPageLayout(QPageLayout(tamanho, paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void exportaPdfPeloPintor(const DocumentoRelatorio& doc, const QString& arquivo,
                          const std::function<void(int, int)>& progresso) {
    QPdfWriter pdf(arquivo);
    // 600 dpi is what the Pintor scales to; the first page is the one begin opens, later pages
    // call newPage first.
    pdf.setResolution(600);
    pdf.setTitle(doc.titulo);
    pdf.setCreator(QStringLiteral("VELTA Rastreabilidade"));
    ajustaPagina(pdf, doc);
    QPainter p;
    if (!p.begin(&pdf))
        throw ErroVelta(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    Pintor pintor(p, doc, pdf.resolution());
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        pintor.pinta(i);
        // progresso hears (pages done, page count) after each page.
        if (progresso)
            progresso(i + 1, doc.paginas.size());
    }
    p.end();
}

// de and ate are 1-based, 0 for an open end: de 2, ate 10 on a 5-page report prints indices 1 to
// 4; ate is clamped to the page count, de is not, so a de past the end prints no page.
void imprimeDocumento(const DocumentoRelatorio& doc, QPrinter& impressora, int de, int ate) {
    ajustaPagina(impressora, doc);
    // Full page puts the origin at the paper's corner, matching the margin-free layout
    // ajustaPagina sets.
    impressora.setFullPage(true);
    impressora.setDocName(doc.titulo);
    const int primeira = de > 0 ? de - 1 : 0;
    const int ultima = ate > 0 ? std::min<int>(ate, doc.paginas.size()) - 1 : doc.paginas.size() - 1;
    QPainter p;
    if (!p.begin(&impressora))
        throw ErroVelta(QStringLiteral("Não foi possível iniciar a impressão."));
    Pintor pintor(p, doc, impressora.resolution());
    for (int i = primeira; i <= ultima; ++i) {
        if (i > primeira)
            impressora.newPage();
        pintor.pinta(i);
    }
    p.end();
}
