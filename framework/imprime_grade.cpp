/*
 * Paints a model's rows as a paged table with QPainter and offers it in a print preview. desenha
 * measures and scales the columns, splits the rows into pages and draws each page with title,
 * time, header row, rows and page number. visualiza gives desenha to a preview dialog, which calls
 * it again on every repaint.
 */
#include "framework/imprime_grade.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ImprimeGrade {

int desenha(QPagedPaintDevice* dispositivo, const QAbstractItemModel& modelo, const QString& titulo) {
    QPainter p(dispositivo);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSize(8);
    p.setFont(fonte);
    const QFontMetrics fm(fonte, dispositivo);
    // The row height is the font height plus a third, e.g. a 12 px font gives 16 px rows; every
    // vertical position below is a multiple of it.
    const int altura = fm.height() + fm.height() / 3;
    const QRect area(0, 0, dispositivo->width(), dispositivo->height());
    const int colunas = modelo.columnCount();
    const int linhas = modelo.rowCount();

    // Column widths from their contents, scaled to the page width.
    QVector<int> larguras(colunas, 0);
    for (int c = 0; c < colunas; ++c) {
        larguras[c] = fm.horizontalAdvance(modelo.headerData(c, Qt::Horizontal).toString());
        // Only the first 200 rows are measured, so long models cost the same to size as short
        // ones.
        for (int l = 0; l < qMin(linhas, 200); ++l)
            larguras[c] = qMax(larguras[c], fm.horizontalAdvance(modelo.index(l, c).data().toString()));
        larguras[c] += fm.horizontalAdvance(QStringLiteral("  "));
    }
    int total = 0;
    for (int w : larguras)
        total += w;
    // Widths shrink in proportion only when they overflow, e.g. 3000 px of columns on a 2000 px
    // page turns a 600 px column into 400 px.
    if (total > area.width() && total > 0) {
        for (int& w : larguras)
            w = w * area.width() / total;
    }

    // The title sits on row 0, row 1 is a gap and the header fills row 2, so data starts at row 3.
    const int topo = altura * 3;
    // Two row heights are kept free at the bottom for the footer, e.g. a 1000 px page with 20 px
    // rows holds (1000 - 60 - 40) / 20 = 45 rows.
    const int porPagina = qMax(1, (area.height() - topo - altura * 2) / altura);
    // Pages round up, so 100 rows at 45 per page give 3 pages; an empty model still gives one page
    // with its header.
    const int paginas = qMax(1, (linhas + porPagina - 1) / porPagina);
    // The time is read once, so every page shows the same emission time.
    const QString emissao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0)
            dispositivo->newPage();
        QFont negrito = fonte;
        negrito.setBold(true);
        p.setFont(negrito);
        p.drawText(QRect(0, 0, area.width(), altura), Qt::AlignLeft | Qt::AlignVCenter, titulo);
        p.setFont(fonte);
        p.drawText(QRect(0, 0, area.width(), altura), Qt::AlignRight | Qt::AlignVCenter, emissao);
        int x = 0;
        const int yCabecalho = altura * 2;
        p.fillRect(QRect(0, yCabecalho, area.width(), altura), QColor(222, 222, 188));
        for (int c = 0; c < colunas; ++c) {
            p.drawText(QRect(x + 2, yCabecalho, larguras[c] - 4, altura), Qt::AlignLeft | Qt::AlignVCenter,
                       modelo.headerData(c, Qt::Horizontal).toString());
            x += larguras[c];
        }
        const int primeira = pagina * porPagina;
        for (int l = primeira; l < qMin(linhas, primeira + porPagina); ++l) {
            const int y = topo + (l - primeira) * altura;
            if ((l - primeira) % 2 == 1)
                p.fillRect(QRect(0, y, area.width(), altura), QColor(241, 240, 237));
            x = 0;
            for (int c = 0; c < colunas; ++c) {
                const QVariant v = modelo.index(l, c).data();
                // Only non-string values that convert to double are right-aligned, so a text
                // column holding digits stays left-aligned.
                const bool numero = v.metaType().id() != QMetaType::QString && v.canConvert<double>() &&
                                    !v.isNull();
                // Text is elided to the scaled width less the 2 px padding on each side, so a cell
                // never spills into the next column.
                p.drawText(QRect(x + 2, y, larguras[c] - 4, altura),
                           (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           fm.elidedText(v.toString(), Qt::ElideRight, larguras[c] - 4));
                x += larguras[c];
            }
        }
        p.drawText(QRect(0, area.height() - altura, area.width(), altura), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(paginas));
    }
    return paginas;
}

void visualiza(const QAbstractItemModel& modelo, const QString& titulo, QWidget* pai) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(titulo);
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle(titulo);
    // The lambda holds modelo and titulo by reference; they stay valid because exec below runs the
    // whole preview inside this call.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&](QPrinter* destino) { desenha(destino, modelo, titulo); });
    previa.setWindowState(Qt::WindowMaximized);
    previa.exec();
}

}  // namespace ImprimeGrade
