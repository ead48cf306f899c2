#pragma once

#include "reports/documento_relatorio.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include <QImage>

// Texts are measured and shaped at this resolution, by the layout and by every painter, so that
// a text takes the same room on paper, in PDF and on screen. Painters scale from it.
constexpr double dpiTexto = 600;

// A device of that resolution to measure texts with.
QImage medidorDeTexto();

// Millimetres of the page in those pixels.
inline double pixelsDeTexto(double mm) { return mm * dpiTexto / 25.4; }
inline QRectF pixelsDeTexto(const QRectF& mm) {
    return QRectF(pixelsDeTexto(mm.x()), pixelsDeTexto(mm.y()), pixelsDeTexto(mm.width()), pixelsDeTexto(mm.height()));
}

// A text shaped once: reports repeat headers, dates, codes and totals on every page, and shaping
// is the dearest part of drawing a text. Positions follow the boxed text of the layout: lines
// stacked from the box's top with the font's leading between them, each line aligned on its own.
struct TextoFormado {
    struct Linha {
        QList<QGlyphRun> corridas;  // positions from the top-left of the text's block
        double avanco = 0;
    };
    std::vector<Linha> linhas;
    double largura = 0;  // of the widest line
    double altura = 0;
};

// A page item's text placed in its box (device pixels).
struct TextoNaCaixa {
    const TextoFormado* formado = nullptr;
    double topo = 0;  // of the block
    bool recorta = false;  // the block leaves the box: draw it clipped to the box

    double inicioLinha(const ItemPagina& item, const QRectF& caixa, const TextoFormado::Linha& linha) const;
};

// Shapes the texts of one document (device pixels at dpiTexto), keeping them across pages.
class FormadorTextos {
public:
    explicit FormadorTextos(const DocumentoRelatorio& doc);
    ~FormadorTextos();

    TextoNaCaixa coloca(const ItemPagina& item, const QRectF& caixa);

private:
    struct Chave {
        QString texto;
        double largura;  // a word-wrapped text depends on the box's width as well (-1: one line)
        bool operator==(const Chave&) const = default;
        friend size_t qHash(const Chave& c, size_t semente) { return qHashMulti(semente, c.texto, c.largura); }
    };

    const TextoFormado& formado(int fonte, const QString& texto, double largura);
    const QFontMetricsF& metricas(int fonte);

    const DocumentoRelatorio& doc_;
    const QImage medidor_;
    std::vector<std::unique_ptr<QFontMetricsF>> metricas_;
    std::vector<QHash<Chave, TextoFormado>> formados_;
};
