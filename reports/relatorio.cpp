/*
 * Implements the report model's builders: each Banda method appends one Elemento and returns a
 * reference to it for the fluent settings. Grupo names its bands by nesting level, Relatorio keeps
 * page size, margins and up to five groups, and ContextoBanda reads a row's value or sums a column
 * over a row range.
 */
#include "reports/relatorio.h"

#include "module/erro_banco.h"

QVariant ContextoBanda::valor(const QString& coluna) const {
    // Null when there is no data set or no current row (linha -1).
    return dados && linha >= 0 ? dados->valor(linha, coluna) : QVariant();
}

// Sums rows [inicio, fim) of one column looked up once by name: inicio 3, fim 6 adds rows 3, 4 and
// 5; no data or an empty range gives 0.
double ContextoBanda::soma(const QString& coluna) const {
    if (!dados)
        return 0;
    const int c = dados->indice(coluna);
    double total = 0;
    for (int i = inicio; i < fim; ++i)
        total += dados->valor(i, c).toDouble();
    return total;
}

Elemento& Banda::novo(Elemento::Tipo tipo, double x, double y, double w, double h) {
    Elemento e;
    e.tipo_ = tipo;
    e.x_ = x;
    e.y_ = y;
    e.largura_ = w;
    e.altura_ = h;
    elementos_.push_back(std::move(e));
    // The reference points into elementos_, which may reallocate when the next element is added,
    // so it holds only until then.
    return elementos_.back();
}

Elemento& Banda::texto(double x, double y, double w, double h, const QString& texto) {
    Elemento& e = novo(Elemento::Tipo::Texto, x, y, w, h);
    e.texto_ = texto;
    return e;
}

Elemento& Banda::campo(double x, double y, double w, double h, const QString& coluna) {
    Elemento& e = novo(Elemento::Tipo::Campo, x, y, w, h);
    e.texto_ = coluna;
    return e;
}

Elemento& Banda::expressao(double x, double y, double w, double h, Expressao ex) {
    Elemento& e = novo(Elemento::Tipo::Expressao, x, y, w, h);
    e.expressao_ = std::move(ex);
    return e;
}

// Sums start with the quantity mask and right alignment; later fluent calls may change both.
Elemento& Banda::soma(double x, double y, double w, double h, const QString& coluna) {
    Elemento& e = novo(Elemento::Tipo::Soma, x, y, w, h);
    e.texto_ = coluna;
    e.mascara_ = Mascara::Quantidade;
    e.alinhamento_ = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

Elemento& Banda::paginacao(double x, double y, double w, double h, const QString& padrao) {
    Elemento& e = novo(Elemento::Tipo::Paginacao, x, y, w, h);
    e.texto_ = padrao;
    return e;
}

Elemento& Banda::linha(double x1, double y1, double x2, double y2) {
    // Stored as a box from (x1, y1) sized by the differences, so a horizontal line has height 0
    // and the painter draws from its top-left to its bottom-right corner.
    return novo(Elemento::Tipo::Linha, x1, y1, x2 - x1, y2 - y1);
}

Elemento& Banda::retangulo(double x, double y, double w, double h) {
    return novo(Elemento::Tipo::Retangulo, x, y, w, h);
}

Elemento& Banda::imagem(double x, double y, double w, double h, const QImage& imagem) {
    Elemento& e = novo(Elemento::Tipo::Imagem, x, y, w, h);
    e.imagem_ = imagem;
    return e;
}

Elemento& Banda::codigoBarras(double x, double y, double w, double h, Expressao dados) {
    Elemento& e = novo(Elemento::Tipo::CodigoBarras, x, y, w, h);
    e.expressao_ = std::move(dados);
    return e;
}

// Both bands start named and of height 0, so a group whose header or footer is never set has an
// empty band.
Grupo::Grupo(QString coluna, int nivel) : coluna_(std::move(coluna)), nivel_(nivel) {
    cabecalho_ = Banda(nome(QStringLiteral("cabecalho")), 0);
    rodape_ = Banda(nome(QStringLiteral("rodape")), 0);
}

QString Grupo::nome(const QString& parte) const {
    // Level 2 and "cabecalho" give "grupo2_cabecalho".
    return QStringLiteral("grupo%1_%2").arg(nivel_).arg(parte);
}

Relatorio::Relatorio(QString titulo) : nomeTitulo_(std::move(titulo)) {}

Relatorio& Relatorio::pagina(double largura, double altura, Orientacao o) {
    largura_ = largura;
    altura_ = altura;
    orientacao_ = o;
    return *this;
}

Relatorio& Relatorio::margens(double esquerda, double topo, double direita, double base) {
    margemEsquerda_ = esquerda;
    margemTopo_ = topo;
    margemDireita_ = direita;
    margemBase_ = base;
    return *this;
}

Grupo& Relatorio::grupo(const QString& coluna) {
    // A sixth group raises ErroVelta; levels count from 1 in the order groups are added.
    if (grupos_.size() >= maximoGrupos)
        throw ErroVelta(QStringLiteral("Um relatório aceita no máximo %1 grupos.").arg(maximoGrupos));
    grupos_.push_back(std::make_unique<Grupo>(coluna, static_cast<int>(grupos_.size()) + 1));
    return *grupos_.back();
}

double Relatorio::larguraUtil() const {
    // In landscape the stored height is the page's width: A4 landscape gives 297 − 6.35 − 6.35 =
    // 284.3 mm.
    const double largura = orientacao_ == Orientacao::Paisagem ? altura_ : largura_;
    return largura - margemEsquerda_ - margemDireita_;
}
