/*
 * Lays out a Relatorio as a DocumentoRelatorio, with pages and positions in millimetres. monta
 * resets all state, opens the first page, places the title and walks the data through processa.
 * processaFaixa splits each group level into runs of equal key, and detalhe places rows in one or
 * more columns. coloca places a band, starting a page when it does not fit, then runs its
 * subreports and side blocks. novaPagina closes the previous page with its footer and repeats the
 * header and the pinned bands. y_, limite_, corpoVazio_ and semDados_ are shared by all these
 * steps. After the walk, page-number texts get the final count, and fonts, images and barcodes are
 * kept as shared document indices.
 */
#include "reports/montador_relatorio.h"

#include "reports/texto_formado.h"

#include <algorithm>
#include <cmath>

namespace {
// Pages are in millimetres.
constexpr double mmPorPixel = 25.4 / dpiTexto;
}  // namespace

MontadorRelatorio::MontadorRelatorio(std::function<void(int)> progresso) : progresso_(std::move(progresso)) {}

// A linear search over the fonts used so far; a new one is registered in the document and
// remembered, so each distinct Fonte maps to one document index.
int MontadorRelatorio::fonte(const Fonte& f) {
    for (const auto& [conhecida, indice] : fontes_) {
        if (conhecida == f)
            return indice;
    }
    QFont q(f.familia);
    q.setPointSizeF(f.pontos);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    // Without ligatures, so that the text extracted from a PDF reads "fi" and not one glyph.
    q.setStyleStrategy(QFont::PreferNoShaping);
    const int i = doc_.indiceFonte(q);
    fontes_.emplace_back(f, i);
    return i;
}

// Shapes the text at the element's width converted to pixels, with negative widths clamped to 0,
// and converts the shaped height back to millimetres.
double MontadorRelatorio::alturaTexto(const Elemento& e, const QString& texto) {
    const int i = fonte(e.fonte_);
    return doc_.textos->formado(i, doc_.fontes[i], texto, std::max(0.0, pixelsDeTexto(e.largura_))).altura * mmPorPixel;
}

// pagina is the page count so far, which is the 1-based number of the page being filled, because
// novaPagina pushes the page before any band is placed.
ContextoBanda MontadorRelatorio::contexto(const ConjuntoDados& d, int linha, int inicio, int fim) const {
    ContextoBanda c;
    c.dados = &d;
    c.linha = linha;
    c.inicio = inicio;
    c.fim = fim;
    c.pagina = doc_.paginas.size();
    return c;
}

DocumentoRelatorio MontadorRelatorio::monta(const Relatorio& r) {
    raiz_ = &r;
    doc_ = DocumentoRelatorio();
    doc_.titulo = r.nomeTitulo();
    const bool paisagem = r.orientacao_ == Orientacao::Paisagem;
    // Landscape swaps the declared width and height.
    doc_.tamanho = paisagem ? QSizeF(r.altura_, r.largura_) : QSizeF(r.largura_, r.altura_);
    doc_.textos = std::make_shared<FormadorTextos>();
    // Every member is reset, so one montador can lay out several reports in turn.
    pendentes_.clear();
    repetidas_.clear();
    // Fonts and images are indices into the document just started.
    fontes_.clear();
    imagens_.clear();
    barras_.clear();
    // -1 marks a report without rows, and band contexts carry it as their row.
    linhaAtual_ = r.dados().vazio() ? -1 : 0;

    // No page exists yet, so novaPagina closes nothing and only opens page 1 with its header.
    novaPagina();
    coloca(r.titulo_, contexto(r.dados(), linhaAtual_, 0, r.dados().linhas()));
    // Reset after the title, whose subreports may have placed rows, so a group that starts its own
    // page does not push the first group away from the title.
    semDados_ = true;
    processa(r, false);
    // Places the footer of the last page, which no later novaPagina would close.
    fechaPagina();

    // Second pass: the page count is known now.
    const QString total = QString::number(doc_.paginas.size());
    // For example, an item on page index 2 of a 5-page report reads "3" for %1 and "5" for %2.
    for (const Pendente& p : pendentes_) {
        doc_.paginas[p.pagina].itens[p.item].texto =
            QString(p.padrao).replace(QLatin1String("%1"), QString::number(p.pagina + 1))
                .replace(QLatin1String("%2"), total);
    }
    // doc_ is left moved-from; the next monta assigns a fresh document before using it.
    return std::move(doc_);
}

// Closes the current page first, so each page's footer is placed with the rows that page holds.
void MontadorRelatorio::novaPagina() {
    qsizetype itens = 0;
    if (!doc_.paginas.isEmpty()) {
        fechaPagina();
        itens = doc_.paginas.back().itens.size();
    }
    doc_.paginas.push_back({});
    doc_.paginas.back().itens.reserve(itens);  // pages of a report hold about as many items
    const Relatorio& r = *raiz_;
    y_ = r.margemTopo_;
    // The lowest y body bands may reach; for example, a 297 mm page with a 10 mm bottom margin and
    // a 12 mm footer gives 275.
    limite_ = doc_.tamanho.height() - r.margemBase_ - r.rodape_.altura();
    // Stays -1 until a main-report row is placed on this page; the footer then shows an empty row
    // range.
    inicioPagina_ = -1;
    colunaDetalhe_ = 0;
    alturaColunas_ = 0;
    const ContextoBanda ctx = contexto(r.dados(), linhaAtual_, 0, r.dados().linhas());
    if (!r.cabecalho_.vazia() && (!r.cabecalho_.visivel_ || r.cabecalho_.visivel_(ctx))) {
        std::vector<Preparado> prep;
        const double h = altura(r.cabecalho_, ctx, &prep);
        emite(r.cabecalho_, ctx, prep, r.margemEsquerda_, y_, h);
        y_ += h;
    }
    // Placed as they come, without a page break of their own: they start the page.
    for (const Repetida& rep : repetidas_) {
        ContextoBanda ctx = rep.ctx;
        ctx.pagina = doc_.paginas.size();
        ctx.continuacao = true;
        const Banda& b = *rep.banda;
        if (b.vazia() || (b.visivel_ && !b.visivel_(ctx)))
            continue;
        std::vector<Preparado> prep;
        const double h = altura(b, ctx, &prep);
        emite(b, ctx, prep, r.margemEsquerda_, y_, h);
        y_ += h;
    }
    // The header and the repeated bands do not count as body, so the next band is placed here even
    // if it overflows, instead of opening pages without end.
    corpoVazio_ = true;
    semDados_ = true;
    // Called once per page, with the page count so far.
    if (progresso_)
        progresso_(doc_.paginas.size());
}

void MontadorRelatorio::fechaPagina() {
    const Relatorio& r = *raiz_;
    if (r.rodape_.vazia())
        return;
    // The footer's row range covers the main rows placed on this page, or 0..0 when there were
    // none.
    const int inicio = inicioPagina_ < 0 ? 0 : inicioPagina_;
    const int fim = inicioPagina_ < 0 ? 0 : ultimaLinha_ + 1;
    const ContextoBanda ctx = contexto(r.dados(), ultimaLinha_, inicio, fim);
    if (r.rodape_.visivel_ && !r.rodape_.visivel_(ctx))
        return;
    std::vector<Preparado> prep;
    // Only prepares the elements; the footer keeps its declared height and sits right above the
    // bottom margin.
    altura(r.rodape_, ctx, &prep);
    emite(r.rodape_, ctx, prep, r.margemEsquerda_,
          doc_.tamanho.height() - r.margemBase_ - r.rodape_.altura(), r.rodape_.altura());
}

void MontadorRelatorio::processa(const Relatorio& r, bool sub) {
    const ConjuntoDados& d = r.dados();
    const int n = d.linhas();
    if (sub) {
        // A subreport prints its title and header in the flow, and pins its header with row -1 so
        // that pages it breaks repeat the header until its summary is placed.
        coloca(r.titulo_, contexto(d, n ? 0 : -1, 0, n));
        coloca(r.cabecalho_, contexto(d, n ? 0 : -1, 0, n));
        repetidas_.push_back({&r.cabecalho_, contexto(d, -1, 0, n)});
    }
    processaFaixa(r, 0, 0, n);
    fechaColunas();
    // The summary's row is the last one, or -1 when there are no rows.
    coloca(r.sumario_, contexto(d, n - 1, 0, n));
    if (sub)
        repetidas_.pop_back();
}

// At the last group level the rows become detail bands. Above it, each run of consecutive rows
// with an equal key is one group, so the data must be sorted by the group columns: keys A, A, B, A
// give three groups.
void MontadorRelatorio::processaFaixa(const Relatorio& r, int nivel, int inicio, int fim) {
    if (nivel == static_cast<int>(r.grupos_.size())) {
        for (int i = inicio; i < fim; ++i)
            detalhe(r, i);
        return;
    }
    const Grupo& g = *r.grupos_[nivel];
    const ConjuntoDados& d = r.dados();
    const int coluna = d.indice(g.coluna_);
    for (int i = inicio; i < fim;) {
        const QVariant chave = d.valor(i, coluna);
        int j = i + 1;
        while (j < fim && d.valor(j, coluna) == chave)
            ++j;
        // Ends a row of detail columns before the group header, so the header starts below the
        // tallest cell.
        fechaColunas();
        if (&r == raiz_)
            linhaAtual_ = i;
        // Skipped while nothing has been placed since the page began, which avoids a blank page
        // before the first group.
        if (g.novaPagina_ && !semDados_) {
            novaPagina();
        } else if (g.mantemJunto_ && !corpoVazio_) {
            const double h = alturaFaixa(r, nivel, i, j);
            const double cabe = limite_ - raiz_->margemTopo_ - raiz_->cabecalho_.altura();
            if (y_ + h > limite_ && h <= cabe)
                novaPagina();
        }
        const ContextoBanda ctx = contexto(d, i, i, j);
        coloca(g.cabecalho_, ctx);
        semDados_ = false;
        // The footer too: totals carried to the next page still show whose they are.
        if (g.repeteCabecalho_)
            repetidas_.push_back({&g.cabecalho_, ctx});
        processaFaixa(r, nivel + 1, i, j);
        fechaColunas();
        // The footer's context points at the run's last row, and its range i..j lets sums cover
        // the whole group.
        coloca(g.rodape_, contexto(d, j - 1, i, j));
        if (g.repeteCabecalho_)
            repetidas_.pop_back();
        i = j;
    }
}

// Single-column details go through coloca. Multi-column ones are placed side by side, at the
// useful width divided by the column count, and break the page only before the first column of a
// row.
void MontadorRelatorio::detalhe(const Relatorio& r, int linha) {
    const Banda& banda = r.detalhe_;
    const bool raiz = &r == raiz_;
    if (raiz)
        linhaAtual_ = linha;
    const ContextoBanda ctx = contexto(r.dados(), linha, linha, linha + 1);
    if (banda.colunas_ <= 1) {
        coloca(banda, ctx);
    } else if (!banda.visivel_ || banda.visivel_(ctx)) {
        std::vector<Preparado> prep;
        const double h = altura(banda, ctx, &prep);
        if (colunaDetalhe_ == 0 && !corpoVazio_ && y_ + h > limite_)
            novaPagina();
        const double largura = r.larguraUtil() / banda.colunas_;
        emite(banda, ctx, prep, raiz_->margemEsquerda_ + colunaDetalhe_ * largura, y_, h);
        alturaColunas_ = std::max(alturaColunas_, h);
        corpoVazio_ = false;
        // A full row of columns advances y_ by its tallest cell.
        if (++colunaDetalhe_ == banda.colunas_)
            fechaColunas();
    }
    // Set even when the band is hidden: the row still counts as data for later group page breaks.
    semDados_ = false;
    // Only main-report rows set the range the page footer receives.
    if (raiz) {
        if (inicioPagina_ < 0)
            inicioPagina_ = linha;
        ultimaLinha_ = linha;
    }
}

// Advances only when a partial or full row of columns is open.
void MontadorRelatorio::fechaColunas() {
    if (colunaDetalhe_ > 0)
        y_ += alturaColunas_;
    colunaDetalhe_ = 0;
    alturaColunas_ = 0;
}

// Hidden or empty bands take no space and start no page.
void MontadorRelatorio::coloca(const Banda& banda, const ContextoBanda& ctx) {
    if (banda.vazia() || (banda.visivel_ && !banda.visivel_(ctx)))
        return;
    std::vector<Preparado> prep;
    const double h = altura(banda, ctx, &prep);
    // The page breaks only if the body already holds something; a band taller than an empty page
    // is placed anyway.
    if (!corpoVazio_ && (banda.novaPagina_ || y_ + h > limite_)) {
        novaPagina();
        // The page number changed: texts that show it are prepared again.
        ContextoBanda novo = ctx;
        novo.pagina = doc_.paginas.size();
        prep.clear();
        altura(banda, novo, &prep);
    }
    emite(banda, ctx, prep, raiz_->margemEsquerda_, y_, h);
    y_ += h;
    corpoVazio_ = false;
    // Subreports follow the band that creates them, then the side blocks.
    for (const auto& fabrica : banda.subs_) {
        if (std::shared_ptr<Relatorio> sub = fabrica(ctx))
            processa(*sub, true);
    }
    if (!banda.lado_.empty())
        colocaAoLado(banda, ctx);
}

// Only the first page of each side report is used, and its height is the lowest bottom among its
// bands. Blocks go left to right from xLado_, each starting after the previous width plus
// espacoLado_.
void MontadorRelatorio::colocaAoLado(const Banda& banda, const ContextoBanda& ctx) {
    // Each report is laid out on its own, in a box of its width and of a height no legend
    // reaches, then its items move into this page beside the others.
    struct Bloco {
        DocumentoRelatorio doc;
        double x;
        double altura;
    };
    std::vector<Bloco> blocos;
    double x = raiz_->margemEsquerda_ + banda.xLado_;
    double maior = 0;
    for (const Banda::AoLado& lado : banda.lado_) {
        std::shared_ptr<Relatorio> sub = lado.fabrica(ctx);
        if (!sub)
            continue;
        // 5000 mm of height with no margins keeps the side report on one page, with coordinates
        // relative to its own corner.
        sub->pagina(lado.largura, 5000).margens(0, 0, 0, 0);
        MontadorRelatorio m;
        Bloco b{m.monta(*sub), x, 0};
        if (b.doc.paginas.isEmpty())
            continue;
        for (const BandaColocada& c : b.doc.paginas.front().bandas)
            b.altura = std::max(b.altura, c.topo + c.altura);
        maior = std::max(maior, b.altura);
        x += lado.largura + banda.espacoLado_;
        blocos.push_back(std::move(b));
    }
    if (blocos.empty())
        return;
    // All blocks move to a new page together if the tallest does not fit.
    if (!corpoVazio_ && y_ + maior > limite_)
        novaPagina();
    for (const Bloco& b : blocos) {
        const PaginaRelatorio& origem = b.doc.paginas.front();
        PaginaRelatorio& pagina = doc_.paginas.back();
        // The side document's font, image and barcode indices are rebuilt for this document: fonts
        // are matched through indiceFonte, while images and barcodes are appended without sharing
        // the existing entries.
        QVector<int> fontes;
        for (const QFont& f : b.doc.fontes)
            fontes.append(doc_.indiceFonte(f));
        QVector<int> imagens;
        for (const QImage& i : b.doc.imagens) {
            doc_.imagens.push_back(i);
            imagens.append(doc_.imagens.size() - 1);
        }
        QVector<int> barras;
        for (const BarrasCode39& c : b.doc.barras) {
            doc_.barras.push_back(c);
            barras.append(doc_.barras.size() - 1);
        }
        // Band item ranges in the side page become offsets past this page's existing items.
        const int base = pagina.itens.size();
        for (ItemPagina item : origem.itens) {
            item.area.translate(b.x, y_);
            if (item.tipo == ItemPagina::Texto)
                item.fonte = static_cast<quint8>(fontes.value(item.fonte));
            else if (item.tipo == ItemPagina::Imagem)
                item.imagem = imagens.value(item.imagem, -1);
            else if (item.tipo == ItemPagina::Barras)
                item.imagem = barras.value(item.imagem, -1);
            pagina.itens.append(std::move(item));
        }
        for (BandaColocada c : origem.bandas) {
            c.topo += y_;
            c.primeiroItem += base;
            c.fimItens += base;
            pagina.bandas.append(std::move(c));
        }
    }
    // The flow goes on below the tallest block.
    y_ += maior;
    corpoVazio_ = false;
}

// Invisible elements, null images and values that cannot be encoded in Code 39 are dropped here,
// so neither measurement nor emission sees them. A style function can then replace the colours for
// each row.
void MontadorRelatorio::prepara(const Banda& banda, const ContextoBanda& ctx, std::vector<Preparado>& prep) {
    prep.reserve(banda.elementos_.size());
    for (const Elemento& e : banda.elementos_) {
        if (e.visivel_ && !e.visivel_(ctx))
            continue;
        Preparado p{&e, {}, e.cor_, e.fundo_};
        switch (e.tipo_) {
        case Elemento::Tipo::Texto:
        case Elemento::Tipo::Paginacao: p.texto = e.texto_; break;
        case Elemento::Tipo::Campo: p.texto = formata(ctx.valor(e.texto_), e.mascara_); break;
        case Elemento::Tipo::Expressao: p.texto = formata(e.expressao_(ctx), e.mascara_); break;
        case Elemento::Tipo::Soma: p.texto = formata(ctx.soma(e.texto_), e.mascara_); break;
        case Elemento::Tipo::Imagem:
            if (e.imagem_.isNull())
                continue;
            break;
        case Elemento::Tipo::CodigoBarras: {
            const QVariant v = e.expressao_ ? e.expressao_(ctx) : QVariant();
            p.texto = v.isNull() ? QString() : v.toString();
            if (!cabeEmCode39(p.texto))
                continue;
            break;
        }
        default: break;
        }
        if (e.estilo_)
            std::tie(p.cor, p.fundo) = e.estilo_(ctx);
        prep.push_back(std::move(p));
    }
}

// A band is at least its declared height. Each wrapping element with text can grow it to its y
// plus the larger of its declared and measured height; for example, y 1 with 9 mm of measured text
// grows a 4.5 mm band to 10.
double MontadorRelatorio::altura(const Banda& banda, const ContextoBanda& ctx, std::vector<Preparado>* prep) {
    std::vector<Preparado> local;
    // Callers that only measure pass nullptr and the preparation is discarded.
    std::vector<Preparado>& p = prep ? *prep : local;
    prepara(banda, ctx, p);
    double h = banda.altura_;
    for (const Preparado& x : p) {
        const Elemento& e = *x.elemento;
        if (!e.quebra_ || x.texto.isEmpty())
            continue;
        h = std::max(h, e.y_ + std::max(e.altura_, alturaTexto(e, x.texto)));
    }
    return h;
}

// Mirrors processaFaixa without placing anything. Rows are summed one row of columns at a time;
// for example, with 3 columns and 7 rows the height is the tallest of rows 1–3, plus 4–6, plus row
// 7.
double MontadorRelatorio::alturaFaixa(const Relatorio& r, int nivel, int inicio, int fim) {
    const ConjuntoDados& d = r.dados();
    if (nivel == static_cast<int>(r.grupos_.size())) {
        double h = 0;
        const int colunas = std::max(1, r.detalhe_.colunas_);
        double linhaColunas = 0;
        for (int i = inicio; i < fim; ++i) {
            const double a = altura(r.detalhe_, contexto(d, i, i, i + 1), nullptr);
            linhaColunas = std::max(linhaColunas, a);
            if ((i - inicio + 1) % colunas == 0 || i + 1 == fim) {
                h += linhaColunas;
                linhaColunas = 0;
            }
        }
        return h;
    }
    const Grupo& g = *r.grupos_[nivel];
    const int coluna = d.indice(g.coluna_);
    double h = 0;
    for (int i = inicio; i < fim;) {
        int j = i + 1;
        while (j < fim && d.valor(j, coluna) == d.valor(i, coluna))
            ++j;
        h += altura(g.cabecalho_, contexto(d, i, i, j), nullptr) + alturaFaixa(r, nivel + 1, i, j) +
             altura(g.rodape_, contexto(d, j - 1, i, j), nullptr);
        i = j;
    }
    return h;
}

void MontadorRelatorio::emite(const Banda& banda, const ContextoBanda& ctx, const std::vector<Preparado>& prep,
                              double x0, double y0, double alturaBanda) {
    PaginaRelatorio& pagina = doc_.paginas.back();
    // Records which items the band produced, from the current item count up to fimItens.
    BandaColocada colocada{banda.nome(), ctx.linha, y0, alturaBanda, static_cast<int>(pagina.itens.size()), 0};
    for (const Preparado& p : prep) {
        const Elemento& e = *p.elemento;
        ItemPagina item;
        item.area = QRectF(x0 + e.x_, y0 + e.y_, e.largura_, e.altura_);
        item.cor = p.cor;
        item.fundo = p.fundo;
        item.espessura = static_cast<float>(e.espessura_);
        switch (e.tipo_) {
        case Elemento::Tipo::Linha:
            item.tipo = ItemPagina::Linha;
            // Vertical lines that reach the band's foot follow the band when it grows.
            if (e.largura_ == 0 && e.y_ + e.altura_ >= banda.altura_ - 0.01)
                item.area.setBottom(y0 + alturaBanda);
            break;
        case Elemento::Tipo::Retangulo:
            item.tipo = ItemPagina::Retangulo;
            if (!e.moldura_)
                item.espessura = 0;
            break;
        case Elemento::Tipo::Imagem: {
            item.tipo = ItemPagina::Imagem;
            // Images are shared by cacheKey, so an image drawn on many pages is stored once.
            const qint64 chave = e.imagem_.cacheKey();
            auto it = imagens_.constFind(chave);
            if (it == imagens_.constEnd()) {
                doc_.imagens.push_back(e.imagem_);
                it = imagens_.insert(chave, doc_.imagens.size() - 1);
            }
            item.imagem = it.value();
            break;
        }
        case Elemento::Tipo::CodigoBarras: {
            // Barcodes are shared by their text; one that cannot be encoded emits no item.
            auto it = barras_.constFind(p.texto);
            if (it == barras_.constEnd()) {
                const std::optional<BarrasCode39> b = barrasCode39(p.texto);
                if (!b)
                    continue;
                doc_.barras.push_back(*b);
                it = barras_.insert(p.texto, doc_.barras.size() - 1);
            }
            item.tipo = ItemPagina::Barras;
            item.texto = p.texto;
            item.imagem = it.value();
            break;
        }
        default:
            // The frame or background becomes a rectangle item before the text, and the text's
            // fill is cleared so it is not painted twice.
            if (e.moldura_ || p.fundo) {
                ItemPagina caixa = item;
                caixa.tipo = ItemPagina::Retangulo;
                if (!e.moldura_)
                    caixa.espessura = 0;
                pagina.itens.push_back(caixa);
                item.fundo = 0;
            }
            item.tipo = ItemPagina::Texto;
            item.texto = p.texto;
            item.fonte = static_cast<quint8>(fonte(e.fonte_));
            item.alinhamento = e.alinhamento_;
            item.quebraLinha = e.quebra_;
            // Wrapped text gets the band's full height below its y, because the band may have
            // grown.
            if (e.quebra_)
                item.area.setHeight(std::max(e.altura_, alturaBanda - e.y_));
            // The index saved is the one this item takes when it is pushed below, after any frame
            // rectangle; monta fills in the numbers.
            if (e.tipo_ == Elemento::Tipo::Paginacao)
                pendentes_.push_back({static_cast<int>(doc_.paginas.size()) - 1, static_cast<int>(pagina.itens.size()), e.texto_});
            break;
        }
        pagina.itens.push_back(std::move(item));
    }
    colocada.fimItens = pagina.itens.size();
    pagina.bandas.push_back(colocada);
}
