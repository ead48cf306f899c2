/*
 * Builds the pieces that report screens share on a Relatorio: the standard page header and footer,
 * filter echo lines, a quantity legend sub-report, detail columns laid out left to right,
 * signature lines, a free-text note, and a split of one data set by key. Each builder adds
 * elements in millimetres, relative to a Banda the caller owns, and keeps no state between calls.
 * dispoeColunas has to run before titulosColunas and camposColunas, because those two read the x
 * it assigns.
 */
#include "reports/padrao_relatorio.h"

#include <algorithm>

// The logo takes the left 32 mm and the code the right 20 mm, and the title is centred between
// them, starting at 34 and w - 34 - 22 wide. The rule is drawn at alturaPadraoCabecalho - 1
// whatever altura is passed, so a taller header keeps the rule at 17 mm and leaves the room below
// it to the caller.
Banda& cabecalhoPadrao(Relatorio& r, const PadraoRelatorio& p, double altura) {
    Banda& b = r.cabecalhoPagina(altura);
    const double w = r.larguraUtil();
    b.imagem(0, 0, 32, 15, p.logotipo);
    b.texto(34, 1, w - 34 - 22, 8, p.titulo).fonte(Fonte::negrita(11)).centro();
    b.texto(w - 20, 1, 20, 6, p.codigo).fonte(Fonte::negrita(10)).direita();
    b.linha(0, alturaPadraoCabecalho - 1, w, alturaPadraoCabecalho - 1).espessura(0.3);
    return b;
}

// The footer band is 8 mm high, with every element on one row at y = 2 and fixed x offsets. The
// emission label and date are added only when imprimiDataEmissao is set. The paging pattern is
// right-aligned in the last 40 mm, and its %1 and %2 take the page number and the page count.
void rodapePadrao(Relatorio& r, const PadraoRelatorio& p) {
    Banda& b = r.rodapePagina(8);
    const double w = r.larguraUtil();
    b.linha(0, 1, w, 1).espessura(0.3);
    b.texto(0, 2, 40, 5, QStringLiteral("MORVANTA Software")).fonte(Fonte::negrita(7));
    b.texto(42, 2, 14, 5, QStringLiteral("Usuário:")).fonte(Fonte::normal(7));
    b.texto(56, 2, 40, 5, p.usuario).fonte(Fonte::normal(7));
    if (p.imprimiDataEmissao) {
        b.texto(98, 2, 14, 5, QStringLiteral("Emissão:")).fonte(Fonte::normal(7));
        b.texto(112, 2, 35, 5, p.emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))).fonte(Fonte::normal(7));
    }
    b.paginacao(w - 40, 2, 40, 5, QStringLiteral("Pág.: %1 de %2")).fonte(Fonte::normal(7)).direita();
}

void ecoFiltro(Banda& banda, double x, double y, double larguraRotulo, double larguraValor,
               const QString& rotulo, const QString& coluna, Mascara mascara) {
    // Label and value share this one condition, so a filter whose column is null in the band's
    // data disappears entirely and leaves no bare label.
    const Condicao usado = [coluna](const ContextoBanda& c) { return !c.nulo(coluna); };
    banda.texto(x, y, larguraRotulo, 4.5, rotulo).fonte(Fonte::negrita(8)).visivel(usado);
    banda.campo(x + larguraRotulo, y, larguraValor, 4.5, coluna).mascara(mascara).visivel(usado);
}

double ecoFiltros(Banda& banda, double y, double largura, const QVector<QPair<QString, QString>>& filtros) {
    constexpr double altura = 4.5;
    // Bold labels take about 1.7 mm a character: the labels' column fits the longest of them.
    double larguraRotulo = 27;
    for (const auto& f : filtros)
        larguraRotulo = std::max(larguraRotulo, 1.7 * f.first.size() + 1);
    const double coluna = largura / 2;
    // Filters fill the left column and then the right. Index 3 is odd, so it goes to x = coluna,
    // and 3 / 2 = 1 puts it on the second row, at yi = y + 5.
    for (int i = 0; i < filtros.size(); ++i) {
        const double x = (i % 2) * coluna;
        const double yi = y + (i / 2) * (altura + 0.5);
        banda.texto(x, yi, larguraRotulo, altura, filtros[i].first).negrito();
        // The value gets what is left of its half after the label, minus 2 mm, so it stops short
        // of the next column's label.
        banda.texto(x + larguraRotulo, yi, coluna - larguraRotulo - 2, altura, filtros[i].second);
    }
    // The row count is rounded up: 3 filters take 2 rows, that is 2 * 5 = 10 mm. An empty list
    // returns 0.
    return ((filtros.size() + 1) / 2) * (altura + 0.5);
}

std::shared_ptr<Relatorio> legendaQuantidades(const QString& titulo, const QString& rotuloCodigo,
                                              const QString& campoCodigo, const ConjuntoDados& dados,
                                              const QString& rotuloQuantidade) {
    // A null pointer on empty data lets the caller skip the legend without adding an empty
    // sub-report.
    if (dados.vazio())
        return nullptr;
    auto r = std::make_shared<Relatorio>(titulo);
    r->dados(dados);
    Banda& t = r->titulo(8);
    t.texto(0, 3, 120, 5, titulo).fonte(Fonte::negrita(9));
    // The headings sit in the sub-report's page header band. Its three columns span 0 to 120 mm,
    // the same width as the summary rule.
    Banda& c = r->cabecalhoPagina(5);
    c.texto(0, 0, 25, 5, rotuloCodigo).negrito().cores(0xff000000, 0xffdcdcdc);
    c.texto(25, 0, 75, 5, QStringLiteral("Descrição")).negrito().cores(0xff000000, 0xffdcdcdc);
    c.texto(100, 0, 20, 5, rotuloQuantidade).negrito().direita().cores(0xff000000, 0xffdcdcdc);
    Banda& d = r->detalhe(4.5);
    d.campo(0, 0, 25, 4.5, campoCodigo);
    d.campo(25, 0, 75, 4.5, QStringLiteral("DESCRICAO"));
    d.campo(100, 0, 20, 4.5, QStringLiteral("QUANTIDADE")).mascara(Mascara::Quantidade).direita();
    Banda& s = r->sumario(6);
    s.linha(0, 0.5, 120, 0.5);
    s.texto(25, 1, 75, 4.5, QStringLiteral("Total")).negrito();
    // The sum is taken over the QUANTIDADE column of the legend's rows, beside the "Total"
    // caption.
    s.soma(100, 1, 20, 4.5, QStringLiteral("QUANTIDADE")).negrito();
    return r;
}

// The vector is taken by value and returned with x set. Hidden columns keep whatever x they had.
// Example: widths 20, 30 (hidden) and 25 with direita 100 place the first at 0 and the third at
// 20, then stretch the third to 80 mm. The last column is resized to reach direita exactly, so it
// is also narrowed if it ran past it. It is left alone only when direita is not right of its x.
std::vector<ColunaDetalhe> dispoeColunas(std::vector<ColunaDetalhe> colunas, double direita) {
    double x = 0;
    ColunaDetalhe* ultima = nullptr;
    for (ColunaDetalhe& c : colunas) {
        if (!c.visivel)
            continue;
        c.x = x;
        x += c.largura;
        ultima = &c;
    }
    if (ultima && direita > ultima->x)
        ultima->largura = direita - ultima->x;
    return colunas;
}

void titulosColunas(Banda& banda, double y, double altura, const std::vector<ColunaDetalhe>& colunas) {
    for (const ColunaDetalhe& c : colunas) {
        if (!c.visivel)
            continue;
        // Uses the x assigned by dispoeColunas, so headings line up with the fields camposColunas
        // places at the same offsets.
        banda.texto(c.x, y, c.largura, altura, c.titulo)
            .fonte(Fonte::negrita(7))
            .centro()
            .cores(0xff000000, 0xffdcdcdc)
            .moldura();
    }
}

void camposColunas(Banda& banda, double altura, const std::vector<ColunaDetalhe>& colunas, const Fonte& fonte) {
    for (const ColunaDetalhe& c : colunas) {
        if (!c.visivel)
            continue;
        // The field is inset 0.5 mm on each side of its column, so its text stays inside the
        // framed heading above it.
        Elemento& e = banda.campo(c.x + 0.5, 0, c.largura - 1, altura, c.campo).fonte(fonte);
        // Centre is checked before right, so an alignment with both flags centres. Any other
        // alignment keeps the field's default.
        if (c.alinhamento & Qt::AlignHCenter)
            e.centro();
        else if (c.alinhamento & Qt::AlignRight)
            e.direita();
    }
}

// The condition reads ContextoBanda::continuacao, so the caption shows only on a repeated heading.
Elemento& continuacao(Banda& banda, double x, double y, double largura, double altura) {
    return banda.texto(x, y, largura, altura, QStringLiteral("(continuação)"))
        .fonte(Fonte::negrita(8))
        .direita()
        .visivel([](const ContextoBanda& c) { return c.continuacao; });
}

void assinaturas(Banda& banda, double y, double largura, const QStringList& cargos) {
    if (cargos.isEmpty())
        return;
    // Example: a width of 180 with 3 captions gives cada = 60 and linha = min(50, 80) = 50, so
    // lines start at i * 60 + 5. A single caption on 180 mm caps the line at 80 and centres it at
    // x = 50. Each line is drawn at y + 10, with its caption just below at y + 11.
    const double cada = largura / cargos.size();
    const double linha = std::min(cada - 10, 80.0);
    for (int i = 0; i < cargos.size(); ++i) {
        const double x = i * cada + (cada - linha) / 2;
        banda.linha(x, y + 10, x + linha, y + 10).espessura(0.3);
        banda.texto(x, y + 11, linha, 5, cargos.at(i)).fonte(Fonte::normal(8)).centro();
    }
}

void observacao(Banda& banda, double y, double largura, const QString& texto) {
    // Whitespace-only text adds nothing. Otherwise the trimmed text is what gets printed.
    if (texto.trimmed().isEmpty())
        return;
    banda.texto(0, y, 30, 5, QStringLiteral("Observação:")).fonte(Fonte::negrita(8));
    banda.texto(0, y + 5, largura, 5, texto.trimmed()).fonte(Fonte::normal(8)).quebraLinha().topo();
}

LegendasPorChave::LegendasPorChave(const ConjuntoDados& dados, const QString& colunaChave)
    : vazio_(dados.nomesColunas()) {
    // Keys are compared through toString, so a numeric 1 and the text "1" land in the same set.
    // Each key's set is created with all the source columns the first time that key is met.
    const int chave = dados.indice(colunaChave);
    for (int i = 0; i < dados.linhas(); ++i) {
        const QString k = dados.valor(i, chave).toString();
        auto it = porChave_.find(k);
        if (it == porChave_.end())
            it = porChave_.insert(k, ConjuntoDados(dados.nomesColunas()));
        QVector<QVariant> linha;
        linha.reserve(dados.colunas());
        // Each row is copied cell by cell into its key's set, in source order.
        for (int c = 0; c < dados.colunas(); ++c)
            linha.append(dados.valor(i, c));
        it->adicionaLinha(std::move(linha));
    }
}

ConjuntoDados LegendasPorChave::da(const QVariant& chave) const {
    // An unknown key returns vazio_, which has the source's column names and no rows.
    return porChave_.value(chave.toString(), vazio_);
}
