#pragma once

#include "reports/documento_relatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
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
    struct Corrida {
        QRawFont fonte;
        std::vector<quint32> glifos;
        std::vector<QPointF> posicoes;  // from the top-left of the text's block
    };
    struct Linha {
        std::vector<Corrida> corridas;
        double avanco = 0;
    };
    std::vector<Linha> linhas;
    double largura = 0;  // of the widest line
    double altura = 0;
};

// A page item's text placed in its box (device pixels).
struct TextoNaCaixa {
    const TextoFormado* formado = nullptr;  // valid until the next text is placed
    double topo = 0;  // of the block
    bool recorta = false;  // the block leaves the box: draw it clipped to the box

    double inicioLinha(const ItemPagina& item, const QRectF& caixa, const TextoFormado::Linha& linha) const;
};

// Shapes the texts of one document (device pixels at dpiTexto). The layout measures wrapped texts
// with it and hands it on in the document, so a painter draws the very lines the layout measured,
// without shaping them again. A text of plain characters on one line (most of a report: codes,
// dates, names, numbers, cells that fit) is put together from the glyphs of its characters, each
// shaped once per font, which gives what the text layout gives at a small part of its cost.
class FormadorTextos {
public:
    FormadorTextos();
    ~FormadorTextos();

    // `fonte` is the document's font number `indice`; largura < 0: one line.
    const TextoFormado& formado(int indice, const QFont& fonte, const QString& texto, double largura);
    TextoNaCaixa coloca(const ItemPagina& item, const QFont& fonte, const QRectF& caixa);

private:
    struct Chave {
        QString texto;
        double largura;  // a word-wrapped text depends on the box's width as well (-1: one line)
        bool operator==(const Chave&) const = default;
        friend size_t qHash(const Chave& c, size_t semente) { return qHashMulti(semente, c.texto, c.largura); }
    };
    // The glyph of each plain character of a font (Latin scripts), learnt as met.
    struct Caractere {
        bool visto = false;
        bool simples = false;  // one glyph of the font's own, placed by its advance alone
        quint32 glifo = 0;
        double avanco = 0;
        double sobra = 0;  // of a glyph that reaches past its advance, when it ends the line
    };
    struct Fonte {
        QFont fonte;
        std::unique_ptr<QFontMetricsF> metricas;
        QHash<Chave, TextoFormado> formados;
        QRawFont propria;  // null until a character was shaped
        double linhaBase = 0;
        double altura = 0;  // of one line
        std::vector<Caractere> caracteres;
    };

    TextoFormado pelaDiagramacao(Fonte& f, const QString& texto, double largura);
    bool juntaCaracteres(Fonte& f, const QString& texto, double largura);
    const Caractere& caractere(Fonte& f, char16_t c);

    const QImage medidor_;
    std::vector<Fonte> fontes_;
    TextoFormado junto_;  // the last text put together from its characters
};
// The document's shaped texts, or new ones when it has none.
std::shared_ptr<FormadorTextos> textosDe(const DocumentoRelatorio& doc);
