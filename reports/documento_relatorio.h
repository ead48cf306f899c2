#pragma once

#include "reports/codigo_barras.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <QtGui/qrgb.h>
#include <memory>

class FormadorTextos;

// The laid-out report: pages of positioned items in millimetres from the page's top-left corner.
// Painters (PDF, printer, preview) draw it; tests read it.

struct ItemPagina {
    enum Tipo : quint8 { Texto, Linha, Retangulo, Imagem, Barras };
    Tipo tipo = Texto;
    bool quebraLinha = false;
    quint8 fonte = 0;  // index into DocumentoRelatorio::fontes
    int alinhamento = 0;  // Qt::Alignment
    QRectF area;  // a line goes from the top-left to the bottom-right corner
    QString texto;
    QRgb cor = 0xff000000;
    QRgb fundo = 0;  // 0: transparent
    float espessura = 0.2f;  // lines and frames, mm
    int imagem = -1;  // index into DocumentoRelatorio::imagens, or DocumentoRelatorio::barras
};

// Where a band was put on the page: the band's name, the data row it printed (or -1) and its
// vertical place. Lets readers of the model see groups, breaks and totals without parsing text.
struct BandaColocada {
    QString nome;
    int linha = -1;
    double topo = 0;
    double altura = 0;
    int primeiroItem = 0;  // the band's items are itens[primeiroItem, fimItens)
    int fimItens = 0;
};

struct PaginaRelatorio {
    QVector<ItemPagina> itens;
    QVector<BandaColocada> bandas;

    // The texts of the page in order of placement (for tests and searches).
    QStringList textos() const;
    // The texts placed by the bands with this name.
    QStringList textosDaBanda(const QString& nome) const;
    bool temBanda(const QString& nome) const;
};

struct DocumentoRelatorio {
    QString titulo;
    QSizeF tamanho;  // mm, already turned for landscape
    QVector<QFont> fontes;
    QVector<QImage> imagens;
    QVector<BarrasCode39> barras;  // the bars of each barcode item, from the box's left edge
    QVector<PaginaRelatorio> paginas;
    // The texts the layout shaped, for painters to draw without shaping them again (null: a
    // painter shapes its own).
    std::shared_ptr<FormadorTextos> textos;

    int indiceFonte(const QFont& fonte);
};
