/*
 * Writes a report document as a PDF by building each page's content stream directly. gravaPdf
 * reserves the catalog, page tree and info objects, then asks PaginasPdf for each page in order
 * and writes it with a page dictionary pointing at one shared resources object. Fonts and images
 * collected while painting are written only after the last page. PaginasPdf tracks the fill,
 * stroke, width, font and text-object state within a page so each operator is written only on a
 * change, and resets that state at each page and after each clipped block. When a font cannot be
 * embedded, exportaPdf redoes the whole document through exportaPdfPeloPintor.
 */
#include "reports/pdf_relatorio.h"

#include "reports/escritor_pdf.h"
#include "reports/fonte_pdf.h"
#include "reports/pintor_relatorio.h"
#include "reports/texto_formado.h"

#include <QDateTime>
#include <QImage>
#include <QRawFont>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Report pages go straight into PDF content streams: one text command per line of glyphs, the
// state (colour, width, font) written only when it changes, the fonts' used glyphs embedded once.
// Painting through QPainter spends most of a page in the general PDF engine (a positioning command
// per glyph, the whole state per text).

namespace {
// Pages are drawn in the pixels texts were shaped in.
constexpr double dpi = dpiTexto;
// The page matrix scales every pixel coordinate by this, 72 points per inch over the shaping
// resolution.
constexpr double pontosPorPixel = 72.0 / dpi;

// A font that cannot be embedded as TrueType (outlines in another format): the document goes
// through the general engine instead.
struct FonteNaoEmbutivel {};

// Call pagina for every page before gravaRecursos, since the resources dictionary lists what the
// pages used.
class PaginasPdf {
public:
    // The resources object number is reserved at once so every page dictionary can name it before
    // it is written.
    PaginasPdf(const DocumentoRelatorio& doc, EscritorPdf& pdf)
        : doc_(doc), pdf_(pdf), textos_(textosDe(doc)), recursos_(pdf.reserva()) {}

    int recursos() const { return recursos_; }

    // The page's content stream, its images already in the file.
    // Valid until the next page.
    const QByteArray& pagina(int i) {
        // The returned reference is this same buffer, so the caller must write it out before
        // asking for another page.
        c_.truncate(0);  // keeps the room the last page took
        // Each page starts with no colour, width or font set and outside any text object, so the
        // first use of each writes its operator.
        corTraco_.reset();
        corPreenchimento_.reset();
        largura_.reset();
        fonteAtual_ = {-1, 0};
        emTexto_ = false;
        // The matrix [s 0 0 -s 0 H] maps pixel (x, y) to (s·x, H − s·y) points, putting the origin
        // top-left with y growing down; on A4, H is 297 × 72 / 25.4 ≈ 841.89.
        c_ += "q ";
        acrescentaNumero(c_, pontosPorPixel);
        c_ += " 0 0 ";
        acrescentaNumero(c_, -pontosPorPixel);
        c_ += " 0 ";
        acrescentaNumero(c_, doc_.tamanho.height() * 72 / 25.4);
        c_ += " cm 2 J 2 j\n";  // square caps and bevel joins, as the screen and printer draw
        for (const ItemPagina& item : doc_.paginas[i].itens)
            pinta(item);
        // An open text object must end before the closing Q, which cannot stand inside BT…ET.
        fechaTexto();
        c_ += "Q\n";
        return c_;
    }

    // Fonts and images named by the pages, written once all pages are.
    void gravaRecursos() {
        // Fonts get object numbers only now, after every page has passed its glyphs through usa.
        QByteArray dic = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
        for (size_t i = 0; i < fontes_.size(); ++i) {
            const int numero = pdf_.reserva();
            fontes_[i]->grava(pdf_, numero);
            // /Fi is the index into fontes_, the same name glifos writes in Tf.
            dic += " /F" + QByteArray::number(static_cast<int>(i)) + ' ' + QByteArray::number(numero) + " 0 R";
        }
        dic += " >> /XObject <<";
        for (size_t i = 0; i < imagens_.size(); ++i) {
            // Images never drawn still hold 0 and are left out.
            if (imagens_[i] > 0)
                dic += " /Im" + QByteArray::number(static_cast<int>(i)) + ' ' + QByteArray::number(imagens_[i]) + " 0 R";
        }
        dic += " >> >>";
        pdf_.objeto(recursos_, dic);
    }

private:

    // Each number is followed by a space, so the operator can be appended directly.
    void numeros(std::initializer_list<double> v) {
        for (const double n : v) {
            acrescentaNumero(c_, n);
            c_ += ' ';
        }
    }

    // Qt's 0–255 channels become PDF's 0–1 range: 255, 128, 0 gives 1, about 0.502 and 0.
    static void cor(QByteArray& c, QRgb rgb) {
        acrescentaNumero(c, qRed(rgb) / 255.0);
        c += ' ';
        acrescentaNumero(c, qGreen(rgb) / 255.0);
        c += ' ';
        acrescentaNumero(c, qBlue(rgb) / 255.0);
    }
    // Texts and filled shapes share this fill colour, so rg is skipped when it is already in
    // effect.
    void corDePreenchimento(QRgb rgb) {
        if (corPreenchimento_ == rgb)
            return;
        corPreenchimento_ = rgb;
        cor(c_, rgb);
        c_ += " rg\n";
    }
    void corDeTraco(QRgb rgb, double largura) {
        if (corTraco_ != rgb) {
            corTraco_ = rgb;
            cor(c_, rgb);
            c_ += " RG\n";
        }
        if (largura_ != largura) {
            largura_ = largura;
            numeros({largura});
            c_ += "w\n";
        }
    }

    // Path operators are not allowed inside a text object. pinta closes it before each shape, so
    // consecutive texts share one BT…ET.
    void abreTexto() {
        if (!emTexto_)
            c_ += "BT\n";
        emTexto_ = true;
    }
    void fechaTexto() {
        if (emTexto_)
            c_ += "ET\n";
        emTexto_ = false;
    }

    // Resolves an exact match from vistas_ first, then looks up a face key of family, style name,
    // weight and style. That way one face at 8 and 10 pixels shares one embedding.
    int fontePdf(const QRawFont& raw) {
        for (const auto& [conhecida, indice] : vistas_) {
            if (conhecida == raw)
                return indice;
        }
        // One embedded font for every size of the same face.
        const QString chave = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                              QString::number(raw.weight()) + QLatin1Char('|') + QString::number(raw.style());
        int indice = static_cast<int>(chaves_.indexOf(chave));
        if (indice < 0) {
            // The font's index in base 26 fills the tag from the right: font 0 is AAAAAA, font 1
            // AAAAAB, font 27 AAAABB.
            QByteArray marca(6, 'A');  // subset tag: six capitals, one per font of the file
            for (int n = static_cast<int>(fontes_.size()), k = 5; n > 0 && k >= 0; n /= 26, --k)
                marca[k] = static_cast<char>('A' + n % 26);
            std::unique_ptr<FontePdf> f = FontePdf::cria(raw, marca);
            // Caught in exportaPdf, which starts the document over through the painter.
            if (!f)
                throw FonteNaoEmbutivel{};
            fontes_.push_back(std::move(f));
            chaves_.push_back(chave);
            indice = static_cast<int>(fontes_.size()) - 1;
        }
        vistas_.emplace_back(raw, indice);
        return indice;
    }

    void texto(const ItemPagina& item, const QRectF& area) {
        const TextoNaCaixa t = textos_->coloca(item, doc_.fontes[item.fonte], area);
        if (t.recorta) {
            // q and W must stand outside a text object, so any open one is closed first; re W n
            // makes the box the clip without painting it.
            fechaTexto();
            c_ += "q ";
            numeros({area.x(), area.y(), area.width(), area.height()});
            c_ += "re W n\n";
        }
        abreTexto();
        corDePreenchimento(item.cor);
        for (const TextoFormado::Linha& linha : t.formado->linhas) {
            const QPointF origem(t.inicioLinha(item, area, linha), t.topo);
            for (const TextoFormado::Corrida& corrida : linha.corridas)
                glifos(corrida, origem, item.texto);
        }
        if (t.recorta) {
            fechaTexto();
            c_ += "Q\n";
            // What was set inside the clipped block is gone with it.
            corPreenchimento_.reset();
            corTraco_.reset();
            largura_.reset();
            fonteAtual_ = {-1, 0};
        }
    }

    // One run of glyphs: a text position, then the glyphs with the corrections between them that
    // keep each at its shaped place.
    void glifos(const TextoFormado::Corrida& corrida, QPointF origem, const QString& texto) {
        const std::vector<quint32>& indices = corrida.glifos;
        if (indices.empty())
            return;
        const std::vector<QPointF>& posicoes = corrida.posicoes;
        const QRawFont& raw = corrida.fonte;
        const int f = fontePdf(raw);
        FontePdf& fonte = *fontes_[f];
        const double tamanho = raw.pixelSize();
        // Tf is written only when the font index or pixel size differs from the last one set.
        if (fonteAtual_ != std::make_pair(f, tamanho)) {
            fonteAtual_ = {f, tamanho};
            c_ += "/F" + QByteArray::number(f) + ' ';
            acrescentaNumero(c_, tamanho);
            c_ += " Tf\n";
        }
        double x = 0, y = 0;
        bool aberto = false, glifoNovo = false;
        for (size_t i = 0; i < indices.size(); ++i) {
            const quint32 g = indices[i];
            glifoNovo |= !fonte.usa(g);
            const QPointF p = posicoes[i] + origem;
            // A new Tm starts whenever the glyph sits on another baseline (more than 0.01 pixel
            // off); its 1 0 0 -1 undoes the page's y flip so glyphs stand upright.
            if (!aberto || std::abs(p.y() - y) > 0.01) {
                if (aberto)
                    c_ += ">] TJ\n";
                c_ += "1 0 0 -1 ";
                numeros({p.x(), p.y()});
                c_ += "Tm [<";
                aberto = true;
                x = p.x();
                y = p.y();
            } else {
                // TJ numbers move the next glyph back by thousandths of the em.
                const long ajuste = std::lround((x - p.x()) * 1000 / tamanho);
                // x is where the previous advance left the pen: at 20 px, x 105.0 and a shaped
                // 104.5, ajuste is round(0.5 × 1000 / 20) = 25, and x moves back 0.5 to match.
                if (ajuste != 0) {
                    c_ += "> ";
                    acrescentaNumero(c_, ajuste);
                    c_ += " <";
                    x -= ajuste * tamanho / 1000;
                }
            }
            // Each glyph id goes in as four hex digits, two bytes per glyph.
            static constexpr char digitos[] = "0123456789ABCDEF";
            const char h[4] = {digitos[(g >> 12) & 15], digitos[(g >> 8) & 15], digitos[(g >> 4) & 15], digitos[g & 15]};
            c_.append(h, 4);
            // Widths are in thousandths of the em: a 500-unit glyph at 20 px advances the pen 10
            // px.
            x += fonte.largura(g) * tamanho / 1000;
        }
        c_ += ">] TJ\n";
        // If usa reported any glyph of the run as new, the item's whole text is handed to mapeia.
        if (glifoNovo)
            fonte.mapeia(texto);
    }

    void imagem(const ItemPagina& item, const QRectF& area) {
        const QImage& img = doc_.imagens[item.imagem];
        if (img.isNull())
            return;
        // imagens_ grows to the document's image count on first use, so a picture drawn on several
        // pages is written once and shared as /ImN.
        if (imagens_.size() < static_cast<size_t>(doc_.imagens.size()))
            imagens_.resize(doc_.imagens.size(), 0);
        if (!imagens_[item.imagem])
            imagens_[item.imagem] = gravaImagem(img);
        // Keeps the picture's proportions inside its box, from the box's top-left corner.
        const QSizeF tam = img.size().scaled(area.size().toSize(), Qt::KeepAspectRatio);
        // The matrix w 0 0 −h x y+h puts the image's top row at the box's top: a 400×200 picture
        // in a 100×100 box becomes 100×50 with 50 left empty below.
        c_ += "q ";
        numeros({tam.width(), 0, 0, -tam.height(), area.x(), area.y() + tam.height()});
        c_ += "cm /Im" + QByteArray::number(item.imagem) + " Do Q\n";
    }

    int gravaImagem(const QImage& original) {
        const QImage img = original.convertToFormat(QImage::Format_RGB888);
        QByteArray rgb;
        rgb.reserve(img.width() * img.height() * 3);
        // Only width × 3 bytes per row are copied, dropping any padding at the end of QImage scan
        // lines.
        for (int y = 0; y < img.height(); ++y)
            rgb.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 3);
        const QByteArray tamanho =
            " /Width " + QByteArray::number(img.width()) + " /Height " + QByteArray::number(img.height());
        QByteArray mascara;
        // Transparency goes in a separate grayscale image, one alpha byte per pixel, that the
        // colour image names as its /SMask.
        if (original.hasAlphaChannel()) {
            const QImage alfa = original.convertToFormat(QImage::Format_ARGB32);
            QByteArray a;
            a.reserve(img.width() * img.height());
            for (int y = 0; y < alfa.height(); ++y) {
                const auto* linha = reinterpret_cast<const QRgb*>(alfa.constScanLine(y));
                for (int x = 0; x < alfa.width(); ++x)
                    a += static_cast<char>(qAlpha(linha[x]));
            }
            const int numero = pdf_.reserva();
            pdf_.fluxo(numero, a,
                       "/Type /XObject /Subtype /Image" + tamanho + " /ColorSpace /DeviceGray /BitsPerComponent 8");
            mascara = " /SMask " + QByteArray::number(numero) + " 0 R";
        }
        const int numero = pdf_.reserva();
        pdf_.fluxo(numero, rgb,
                   "/Type /XObject /Subtype /Image" + tamanho + " /ColorSpace /DeviceRGB /BitsPerComponent 8" + mascara);
        return numero;
    }

    void pinta(const ItemPagina& item) {
        // Item areas are in document units; pixelsDeTexto converts them to the pixels the page
        // matrix expects.
        const QRectF area = pixelsDeTexto(item.area);
        switch (item.tipo) {
        case ItemPagina::Texto:
            if (!item.texto.isEmpty())
                texto(item, area);
            return;
        case ItemPagina::Linha:
            fechaTexto();
            corDeTraco(item.cor, pixelsDeTexto(item.espessura));
            // A line runs from the area's top-left to its bottom-right corner, so a horizontal
            // rule has zero height.
            numeros({area.left(), area.top()});
            c_ += "m ";
            numeros({area.right(), area.bottom()});
            c_ += "l S\n";
            return;
        case ItemPagina::Retangulo: {
            const bool traco = item.espessura > 0;
            // A fundo of 0 means no fill and an espessura of 0 no outline; with neither, nothing
            // is drawn.
            if (!item.fundo && !traco)
                return;
            fechaTexto();
            if (traco)
                corDeTraco(item.cor, pixelsDeTexto(item.espessura));
            if (item.fundo)
                corDePreenchimento(item.fundo);
            numeros({area.x(), area.y(), area.width(), area.height()});
            // B fills then strokes, f only fills, S only strokes.
            c_ += item.fundo ? (traco ? "re B\n" : "re f\n") : "re S\n";
            return;
        }
        case ItemPagina::Imagem:
            fechaTexto();
            imagem(item, area);
            return;
        case ItemPagina::Barras: {
            fechaTexto();
            const BarrasCode39& b = doc_.barras[item.imagem];
            // The barcode's own width is centred in the item's area, in document units before
            // conversion to pixels.
            const double inicio = item.area.x() + (item.area.width() - b.largura) / 2;
            corDePreenchimento(item.cor);
            for (const auto& [x, largura] : b.barras) {
                numeros({pixelsDeTexto(inicio + x), area.y(), pixelsDeTexto(largura), area.height()});
                c_ += "re\n";
            }
            // Every bar was added as a subpath, and this one f fills them all.
            c_ += "f\n";
            return;
        }
        }
    }

    const DocumentoRelatorio& doc_;
    EscritorPdf& pdf_;
    std::shared_ptr<FormadorTextos> textos_;
    const int recursos_;
    // fontes_ and chaves_ run in parallel, and an index into them is the /F number.
    std::vector<std::unique_ptr<FontePdf>> fontes_;
    QStringList chaves_;
    std::vector<std::pair<QRawFont, int>> vistas_;
    std::vector<int> imagens_;  // object numbers by document image, 0 until written

    QByteArray c_;
    std::optional<QRgb> corTraco_, corPreenchimento_;
    std::optional<double> largura_;
    // −1 forces the first Tf of a page or after a clipped block.
    std::pair<int, double> fonteAtual_{-1, 0};
    bool emTexto_ = false;
};

// Catalog, tree and info numbers are reserved first so page dictionaries can name the tree as
// parent before it is written.
void gravaPdf(const DocumentoRelatorio& doc, const QString& arquivo, const std::function<void(int, int)>& progresso) {
    EscritorPdf pdf(arquivo);
    const int catalogo = pdf.reserva(), arvore = pdf.reserva(), informacoes = pdf.reserva();
    PaginasPdf paginas(doc, pdf);
    // MediaBox is in points: 210 × 297 mm gives [0 0 595.28 841.89].
    const QByteArray tamanho = "[0 0 " + QByteArray::number(doc.tamanho.width() * 72 / 25.4, 'f', 2) + ' ' +
                               QByteArray::number(doc.tamanho.height() * 72 / 25.4, 'f', 2) + ']';
    QByteArray filhas;
    for (int i = 0; i < doc.paginas.size(); ++i) {
        const int pagina = pdf.reserva(), conteudo = pdf.reserva();
        pdf.fluxo(conteudo, paginas.pagina(i));
        pdf.objeto(pagina, "<< /Type /Page /Parent " + QByteArray::number(arvore) + " 0 R /MediaBox " + tamanho +
                               " /Resources " + QByteArray::number(paginas.recursos()) + " 0 R /Contents " +
                               QByteArray::number(conteudo) + " 0 R >>");
        filhas += QByteArray::number(pagina) + " 0 R ";
        // progresso receives pages done and the total, after each page.
        if (progresso)
            progresso(i + 1, doc.paginas.size());
    }
    // Resources follow the loop, once every page has added its fonts and images.
    paginas.gravaRecursos();
    pdf.objeto(arvore, "<< /Type /Pages /Kids [" + filhas + "] /Count " + QByteArray::number(doc.paginas.size()) + " >>");
    pdf.objeto(catalogo, "<< /Type /Catalog /Pages " + QByteArray::number(arvore) + " 0 R >>");
    // Local time as D:yyyyMMddHHmmss, with no time zone part.
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QByteArray programa = EscritorPdf::texto(QStringLiteral("VELTA Rastreabilidade"));
    pdf.objeto(informacoes, "<< /Title " + EscritorPdf::texto(doc.titulo) + " /Creator " + programa + " /Producer " +
                                programa + " /CreationDate (D:" + agora.toLatin1() + ") >>");
    pdf.fecha(catalogo, informacoes);
}
}  // namespace

void exportaPdf(const DocumentoRelatorio& doc, const QString& arquivo, const std::function<void(int, int)>& progresso) {
    try {
        gravaPdf(doc, arquivo, progresso);
    } catch (const FonteNaoEmbutivel&) {
        exportaPdfPeloPintor(doc, arquivo, progresso);
    }
}
