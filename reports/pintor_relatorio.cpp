#include "reports/pintor_relatorio.h"

#include "module/erro_banco.h"

#include <QPageLayout>
#include <QPageSize>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {
// A text shaped once: reports repeat headers, dates, codes and totals on every page, and shaping
// is the dearest part of drawing a text. Positions follow the boxed drawText: lines stacked from
// the box's top with the font's leading between them, each line aligned on its own.
struct TextoFormado {
    struct Linha {
        QList<QGlyphRun> corridas;  // positions from the top-left of the text's block
        double avanco = 0;
    };
    std::vector<Linha> linhas;
    double largura = 0;  // of the widest line
    double altura = 0;
};

// Key of a shaped text: a word-wrapped text depends on the box's width as well (-1: one line).
struct ChaveTexto {
    QString texto;
    double largura;
    bool operator==(const ChaveTexto&) const = default;
    friend size_t qHash(const ChaveTexto& c, size_t semente) { return qHashMulti(semente, c.texto, c.largura); }
};

// Paints pages on one device, keeping across pages what does not change between them (shaped
// texts, font metrics) and the painter's state, so that pen, brush and font reach the device
// (and the PDF stream) only when they change.
class Pintor {
public:
    Pintor(QPainter& p, const DocumentoRelatorio& doc, double dpi)
        : p_(p), doc_(doc), s_(dpi / 25.4), metricas_(doc.fontes.size()), formados_(doc.fontes.size()) {}

    void pinta(int pagina) {
        // The painter's state may have been reset by a new page or by other drawing.
        fonte_ = -1;
        caneta_.reset();
        pincel_.reset();
        for (const ItemPagina& item : doc_.paginas[pagina].itens)
            pinta(item);
        despeja();
    }

private:
    struct Caneta {
        QRgb cor;
        double largura;  // < 0: no pen; 0: the text pen
        bool operator==(const Caneta&) const = default;
    };

    QRectF px(const QRectF& r) const { return QRectF(r.x() * s_, r.y() * s_, r.width() * s_, r.height() * s_); }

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

    void pincel(QRgb cor) {  // 0: no brush
        if (pincel_ == cor)
            return;
        pincel_ = cor;
        if (cor)
            p_.setBrush(QColor::fromRgba(cor));
        else
            p_.setBrush(Qt::NoBrush);
    }

    const QFontMetricsF& metricas(int fonte) {
        auto& fm = metricas_[fonte];
        if (!fm)
            fm = std::make_unique<QFontMetricsF>(doc_.fontes[fonte], p_.device());
        return *fm;
    }

    const TextoFormado& formado(int fonte, const QString& texto, double largura) {
        auto& tabela = formados_[fonte];
        ChaveTexto chave{texto, largura};
        if (const auto i = tabela.constFind(chave); i != tabela.cend())
            return *i;
        // Bounded: a long report of unique codes would otherwise keep them all.
        if (tabela.size() >= 20000)
            tabela.clear();
        QTextLayout layout(texto, doc_.fontes[fonte], p_.device());
        QTextOption opcao;
        opcao.setWrapMode(largura < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
        layout.setTextOption(opcao);
        TextoFormado f;
        const double entrelinha = metricas(fonte).leading();
        f.altura = -entrelinha;
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            if (largura >= 0)
                linha.setLineWidth(largura);
            f.altura = std::ceil(f.altura + entrelinha);  // lines on whole device pixels
            linha.setPosition(QPointF(0, f.altura));
            f.altura += linha.ascent() + linha.descent();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine linha = layout.lineAt(i);
            f.linhas.push_back({linha.glyphRuns(), largura < 0 ? linha.naturalTextWidth() : linha.horizontalAdvance()});
            f.largura = std::max(f.largura, linha.naturalTextWidth());
        }
        return *tabela.insert(std::move(chave), std::move(f));
    }

    // Texts in a row with the same font and colour go to the device as one run of glyphs: the
    // PDF engine writes a fixed preamble (state, colour, font) for every text it is given.
    void acumula(const QGlyphRun& corrida, QPointF origem, QRgb cor) {
        if (corrida.overline() || corrida.underline() || corrida.strikeOut()) {
            despeja();
            caneta({cor, 0});
            p_.drawGlyphRun(origem, corrida);
            return;
        }
        if (!glifos_.isEmpty() && (cor != corLote_ || !(corrida.rawFont() == fonteLote_)))
            despeja();
        if (glifos_.isEmpty()) {
            fonteLote_ = corrida.rawFont();
            corLote_ = cor;
        }
        glifos_ += corrida.glyphIndexes();
        for (const QPointF& q : corrida.positions())
            posicoes_.push_back(q + origem);
    }

    void despeja() {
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

    // A text whose block leaves its box is drawn by the boxed call, which clips it; so is one
    // with line feeds, tabs or length variants, which that call reads in its own way.
    static bool formatoProprio(const QString& texto) {
        for (const QChar c : texto) {
            if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c))
                return true;
        }
        return false;
    }

    void texto(const ItemPagina& item, const QRectF& area) {
        const TextoFormado* f = nullptr;
        if (!item.quebraLinha) {
            f = &formado(item.fonte, item.texto, -1);
        } else if (!formatoProprio(item.texto)) {
            f = &formado(item.fonte, item.texto, std::max(0.0, area.width()));
            if (f->altura > area.height() || f->largura > area.width())
                f = nullptr;
        }
        if (!f) {
            despeja();
            caneta({item.cor, 0});
            if (item.fonte != fonte_) {
                p_.setFont(doc_.fontes[item.fonte]);
                fonte_ = item.fonte;
            }
            p_.drawText(area, item.alinhamento | Qt::TextWordWrap, item.texto);
            return;
        }
        double y = area.top();
        if (item.alinhamento & Qt::AlignBottom)
            y = area.bottom() - f->altura;
        else if (item.alinhamento & Qt::AlignVCenter)
            y = area.top() + (area.height() - f->altura) / 2;
        for (const TextoFormado::Linha& linha : f->linhas) {
            double x = area.left();
            if (item.alinhamento & Qt::AlignRight)
                x = area.right() - linha.avanco;
            else if (item.alinhamento & Qt::AlignHCenter)
                x = area.left() + (area.width() - linha.avanco) / 2;
            for (const QGlyphRun& corrida : linha.corridas)
                acumula(corrida, QPointF(x, y), item.cor);
        }
    }

    void pinta(const ItemPagina& item) {
        const QRectF area = px(item.area);
        if (item.tipo != ItemPagina::Texto)
            despeja();
        switch (item.tipo) {
        case ItemPagina::Texto:
            if (!item.texto.isEmpty())
                texto(item, area);
            break;
        case ItemPagina::Linha:
            caneta({item.cor, item.espessura * s_});
            p_.drawLine(area.topLeft(), area.bottomRight());
            break;
        case ItemPagina::Retangulo:
            if (!item.fundo && item.espessura <= 0)
                break;
            caneta({item.cor, item.espessura > 0 ? item.espessura * s_ : -1});
            pincel(item.fundo);
            p_.drawRect(area);
            break;
        case ItemPagina::Imagem: {
            // Keeps the picture's proportions inside its box.
            const QImage& img = doc_.imagens[item.imagem];
            QSizeF tam = img.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
            p_.drawImage(QRectF(area.topLeft(), tam), img);
            break;
        }
        }
    }

    QPainter& p_;
    const DocumentoRelatorio& doc_;
    const double s_;
    std::vector<std::unique_ptr<QFontMetricsF>> metricas_;
    std::vector<QHash<ChaveTexto, TextoFormado>> formados_;
    int fonte_ = -1;
    std::optional<Caneta> caneta_;
    std::optional<QRgb> pincel_;
    QRawFont fonteLote_;
    QRgb corLote_ = 0;
    QList<quint32> glifos_;
    QList<QPointF> posicoes_;
};
}  // namespace

void pintaPagina(QPainter& p, const DocumentoRelatorio& doc, int pagina, double dpi) {
    Pintor(p, doc, dpi).pinta(pagina);
}

void ajustaPagina(QPagedPaintDevice& dispositivo, const DocumentoRelatorio& doc) {
    const QSizeF t = doc.tamanho;
    const bool paisagem = t.width() > t.height();
    const QPageSize tamanho(paisagem ? t.transposed() : t, QPageSize::Millimeter, {}, QPageSize::FuzzyMatch);
    dispositivo.setPageLayout(QPageLayout(tamanho, paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void exportaPdf(const DocumentoRelatorio& doc, const QString& arquivo,
                const std::function<void(int, int)>& progresso) {
    QPdfWriter pdf(arquivo);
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
        if (progresso)
            progresso(i + 1, doc.paginas.size());
    }
    p.end();
}

void imprimeDocumento(const DocumentoRelatorio& doc, QPrinter& impressora, int de, int ate) {
    ajustaPagina(impressora, doc);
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
