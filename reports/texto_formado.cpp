#include "reports/texto_formado.h"

#include <QTextLayout>
#include <cmath>

namespace {
// Characters below this may be put together glyph by glyph (Latin letters, digits, punctuation).
constexpr char16_t limiteSimples = 0x300;

// Width of a line that does not wrap: far beyond any page, within the layout's fixed-point range.
constexpr double semQuebra = 1e6;

// Line feeds break lines as in a boxed text; of a text with length variants, the first variant.
QString textoDeLayout(const QString& texto) {
    QString t = texto.left(texto.indexOf(QChar(0x9c)));
    if (!t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(u'\n', QChar::LineSeparator);
    t.replace(u'\r', QChar::LineSeparator);
    return t;
}
}  // namespace

QImage medidorDeTexto() {
    QImage medidor(1, 1, QImage::Format_RGB32);
    const int pontosPorMetro = static_cast<int>(std::lround(dpiTexto / 0.0254));
    medidor.setDotsPerMeterX(pontosPorMetro);
    medidor.setDotsPerMeterY(pontosPorMetro);
    return medidor;
}

double TextoNaCaixa::inicioLinha(const ItemPagina& item, const QRectF& caixa, const TextoFormado::Linha& linha) const {
    if (item.alinhamento & Qt::AlignRight)
        return caixa.right() - linha.avanco;
    if (item.alinhamento & Qt::AlignHCenter)
        return caixa.left() + (caixa.width() - linha.avanco) / 2;
    return caixa.left();
}

FormadorTextos::FormadorTextos() : medidor_(medidorDeTexto()) {}

FormadorTextos::~FormadorTextos() = default;

std::shared_ptr<FormadorTextos> textosDe(const DocumentoRelatorio& doc) {
    return doc.textos ? doc.textos : std::make_shared<FormadorTextos>();
}

TextoNaCaixa FormadorTextos::coloca(const ItemPagina& item, const QFont& fonte, const QRectF& caixa) {
    TextoNaCaixa t;
    t.formado = &formado(item.fonte, fonte, item.texto, item.quebraLinha ? std::max(0.0, caixa.width()) : -1);
    // A box of the measured height, gone through millimetres, may come back a hair short.
    constexpr double folga = 0.01;
    t.recorta = item.quebraLinha &&
                (t.formado->altura > caixa.height() + folga || t.formado->largura > caixa.width() + folga);
    t.topo = caixa.top();
    if (item.alinhamento & Qt::AlignBottom)
        t.topo = caixa.bottom() - t.formado->altura;
    else if (item.alinhamento & Qt::AlignVCenter)
        t.topo = caixa.top() + (caixa.height() - t.formado->altura) / 2;
    return t;
}

const TextoFormado& FormadorTextos::formado(int indice, const QFont& fonte, const QString& texto, double largura) {
    if (static_cast<size_t>(indice) >= fontes_.size())
        fontes_.resize(indice + 1);
    Fonte& f = fontes_[indice];
    if (!f.metricas) {
        f.fonte = fonte;
        f.metricas = std::make_unique<QFontMetricsF>(fonte, &medidor_);
    }
    if (juntaCaracteres(f, texto, largura))
        return junto_;
    Chave chave{texto, largura};
    if (const auto i = f.formados.constFind(chave); i != f.formados.cend())
        return *i;
    // Bounded: a long report of unique memos would otherwise keep them all.
    if (f.formados.size() >= 20000)
        f.formados.clear();
    return *f.formados.emplace(std::move(chave), pelaDiagramacao(f, texto, largura));
}

TextoFormado FormadorTextos::pelaDiagramacao(Fonte& f, const QString& texto, double largura) {
    QTextLayout layout(textoDeLayout(texto), f.fonte, &medidor_);
    QTextOption opcao;
    opcao.setWrapMode(largura < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout.setTextOption(opcao);
    TextoFormado t;
    const double entrelinha = f.metricas->leading();
    t.altura = -entrelinha;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        // A line is measured only once it has a width (a line left without one would have no
        // height yet, and the block would sit half its height too low in its box).
        linha.setLineWidth(largura >= 0 ? largura : semQuebra);
        t.altura = std::ceil(t.altura + entrelinha);  // lines on whole device pixels
        linha.setPosition(QPointF(0, t.altura));
        t.altura += linha.ascent() + linha.descent();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine linha = layout.lineAt(i);
        TextoFormado::Linha l;
        l.avanco = largura < 0 ? linha.naturalTextWidth() : linha.horizontalAdvance();
        for (const QGlyphRun& corrida : linha.glyphRuns()) {
            const QList<quint32> glifos = corrida.glyphIndexes();
            const QList<QPointF> posicoes = corrida.positions();
            l.corridas.push_back({corrida.rawFont(), {glifos.begin(), glifos.end()}, {posicoes.begin(), posicoes.end()}});
        }
        t.linhas.push_back(std::move(l));
        t.largura = std::max(t.largura, linha.naturalTextWidth());
    }
    return t;
}

const FormadorTextos::Caractere& FormadorTextos::caractere(Fonte& f, char16_t c) {
    if (f.caracteres.empty())
        f.caracteres.resize(limiteSimples);
    Caractere& k = f.caracteres[c];
    if (k.visto)
        return k;
    k.visto = true;
    // The font's own glyphs and line are those of a plain letter.
    if (!f.propria.isValid() && c != u'x' && !caractere(f, u'x').simples)
        return k;
    const TextoFormado t = pelaDiagramacao(f, QString(QChar(c)), -1);
    if (t.linhas.size() != 1 || t.linhas[0].corridas.size() != 1 || t.linhas[0].corridas[0].glifos.size() != 1)
        return k;
    const TextoFormado::Corrida& corrida = t.linhas[0].corridas[0];
    if (!f.propria.isValid()) {
        f.propria = corrida.fonte;
        f.linhaBase = corrida.posicoes[0].y();
        f.altura = t.altura;
    }
    if (corrida.glifos[0] == 0 || !(corrida.fonte == f.propria) || corrida.posicoes[0].y() != f.linhaBase ||
        t.altura != f.altura)
        return k;
    QPointF avanco;
    if (!f.propria.advancesForGlyphIndexes(&corrida.glifos[0], &avanco, 1))
        return k;
    k.glifo = corrida.glifos[0];
    k.avanco = avanco.x();
    k.sobra = t.largura - k.avanco;
    k.simples = true;
    return k;
}

bool FormadorTextos::juntaCaracteres(Fonte& f, const QString& texto, double largura) {
    if (texto.isEmpty())
        return false;
    junto_.linhas.resize(1);
    TextoFormado::Linha& linha = junto_.linhas[0];
    linha.corridas.resize(1);
    TextoFormado::Corrida& corrida = linha.corridas[0];
    corrida.glifos.clear();
    corrida.posicoes.clear();
    double x = 0, sobra = 0;
    bool espacoNoFim = false;
    for (const QChar q : texto) {
        const char16_t c = q.unicode();
        // Controls, soft hyphens and scripts beyond the Latin ones go through the text layout.
        if (c < 0x20 || c >= limiteSimples || (c >= 0x7f && c < 0xa0) || c == 0xad)
            return false;
        const Caractere& k = caractere(f, c);
        if (!k.simples)
            return false;
        corrida.glifos.push_back(k.glifo);
        corrida.posicoes.emplace_back(x, f.linhaBase);
        x += k.avanco;
        espacoNoFim = c == u' ';
        if (!espacoNoFim)
            sobra = k.sobra;
    }
    // A glyph that reaches past the line's end widens it, unless spaces follow it (left to the
    // text layout, which has its own rule for those).
    if (sobra != 0 && espacoNoFim)
        return false;
    const double natural = x + sobra;
    // A wrapped text that fits its box well is the same one line; near the edge or with spaces
    // at the end, where the line breaking has its own rules, it goes through the text layout.
    if (largura >= 0 && (natural + 1 > largura || espacoNoFim || sobra != 0))
        return false;
    corrida.fonte = f.propria;
    linha.avanco = natural;
    junto_.largura = natural;
    junto_.altura = f.altura;
    return true;
}
