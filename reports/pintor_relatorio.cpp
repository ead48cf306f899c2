#include "reports/pintor_relatorio.h"

#include "module/erro_banco.h"

#include <QPageLayout>
#include <QPageSize>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <vector>

void pintaPagina(QPainter& p, const DocumentoRelatorio& doc, int pagina, double dpi) {
    const double s = dpi / 25.4;
    const auto px = [s](const QRectF& r) {
        return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
    };
    // State changes cost in the PDF stream: font and pen are set only when they change.
    int fonteAtual = -1;
    std::vector<std::unique_ptr<QFontMetricsF>> metricas(doc.fontes.size());
    QRgb corAtual = 0;
    bool canetaFina = false;
    const auto caneta = [&](QRgb cor) {
        if (cor != corAtual || !canetaFina) {
            p.setPen(QColor::fromRgba(cor));
            corAtual = cor;
            canetaFina = true;
        }
    };
    for (const ItemPagina& item : doc.paginas[pagina].itens) {
        const QRectF area = px(item.area);
        switch (item.tipo) {
        case ItemPagina::Texto:
            if (item.texto.isEmpty())
                break;
            if (item.fonte != fonteAtual) {
                p.setFont(doc.fontes[item.fonte]);
                fonteAtual = item.fonte;
            }
            caneta(item.cor);
            if (item.quebraLinha) {
                p.drawText(area, item.alinhamento | Qt::TextWordWrap, item.texto);
            } else {
                // One line: placed by hand, which spares the line-breaking pass of the boxed call.
                auto& fm = metricas[item.fonte];
                if (!fm)
                    fm = std::make_unique<QFontMetricsF>(doc.fontes[item.fonte], p.device());
                double x = area.left();
                if (item.alinhamento & (Qt::AlignRight | Qt::AlignHCenter)) {
                    const double largura = fm->horizontalAdvance(item.texto);
                    x = item.alinhamento & Qt::AlignRight ? area.right() - largura
                                                          : area.center().x() - largura / 2;
                }
                double y = area.center().y() - (fm->ascent() + fm->descent()) / 2 + fm->ascent();
                if (item.alinhamento & Qt::AlignTop)
                    y = area.top() + fm->ascent();
                else if (item.alinhamento & Qt::AlignBottom)
                    y = area.bottom() - fm->descent();
                p.drawText(QPointF(x, y), item.texto);
            }
            break;
        case ItemPagina::Linha:
            p.setPen(QPen(QColor::fromRgba(item.cor), item.espessura * s));
            canetaFina = false;
            p.drawLine(area.topLeft(), area.bottomRight());
            break;
        case ItemPagina::Retangulo:
            if (item.fundo)
                p.fillRect(area, QColor::fromRgba(item.fundo));
            if (item.espessura > 0) {
                p.setPen(QPen(QColor::fromRgba(item.cor), item.espessura * s));
                canetaFina = false;
                p.setBrush(Qt::NoBrush);
                p.drawRect(area);
            }
            break;
        case ItemPagina::Imagem: {
            // Keeps the picture's proportions inside its box.
            const QImage& img = doc.imagens[item.imagem];
            QSizeF tam = img.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(area.topLeft(), tam), img);
            break;
        }
        }
    }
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
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        pintaPagina(p, doc, i, pdf.resolution());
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
    for (int i = primeira; i <= ultima; ++i) {
        if (i > primeira)
            impressora.newPage();
        pintaPagina(p, doc, i, impressora.resolution());
    }
    p.end();
}
