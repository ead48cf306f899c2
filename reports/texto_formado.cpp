#include "reports/texto_formado.h"

#include <QTextLayout>
#include <cmath>

namespace {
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

FormadorTextos::FormadorTextos(const DocumentoRelatorio& doc)
    : doc_(doc), medidor_(medidorDeTexto()), metricas_(doc.fontes.size()), formados_(doc.fontes.size()) {}

FormadorTextos::~FormadorTextos() = default;

TextoNaCaixa FormadorTextos::coloca(const ItemPagina& item, const QRectF& caixa) {
    TextoNaCaixa t;
    t.formado = &formado(item.fonte, item.texto, item.quebraLinha ? std::max(0.0, caixa.width()) : -1);
    // A word-wrapped text keeps to its box; a one-line text goes on past it, as in the layout.
    t.recorta = item.quebraLinha && (t.formado->altura > caixa.height() || t.formado->largura > caixa.width());
    t.topo = caixa.top();
    if (item.alinhamento & Qt::AlignBottom)
        t.topo = caixa.bottom() - t.formado->altura;
    else if (item.alinhamento & Qt::AlignVCenter)
        t.topo = caixa.top() + (caixa.height() - t.formado->altura) / 2;
    return t;
}

const QFontMetricsF& FormadorTextos::metricas(int fonte) {
    auto& fm = metricas_[fonte];
    if (!fm)
        fm = std::make_unique<QFontMetricsF>(doc_.fontes[fonte], &medidor_);
    return *fm;
}

const TextoFormado& FormadorTextos::formado(int fonte, const QString& texto, double largura) {
    auto& tabela = formados_[fonte];
    Chave chave{texto, largura};
    if (const auto i = tabela.constFind(chave); i != tabela.cend())
        return *i;
    // Bounded: a long report of unique codes would otherwise keep them all.
    if (tabela.size() >= 20000)
        tabela.clear();
    QTextLayout layout(textoDeLayout(texto), doc_.fontes[fonte], &medidor_);
    QTextOption opcao;
    opcao.setWrapMode(largura < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
    layout.setTextOption(opcao);
    TextoFormado f;
    const double entrelinha = metricas(fonte).leading();
    f.altura = -entrelinha;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        // A line is measured only once it has a width (a line left without one would have no
        // height yet, and the block would sit half its height too low in its box).
        linha.setLineWidth(largura >= 0 ? largura : semQuebra);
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
