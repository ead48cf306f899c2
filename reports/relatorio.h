#pragma once

#include "module/conjunto_dados.h"
#include "reports/formatos.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <QtGui/qrgb.h>
#include <functional>
#include <memory>
#include <vector>

// A banded report described in C++: data set, bands and their elements. The layout
// (MontadorRelatorio) turns it into pages. Positions and sizes are millimetres within the band.

class Relatorio;

// What an element or a band sees when it is printed: the data row, the rows it sums over (the
// group, the page or the whole report) and the page number.
struct ContextoBanda {
    const ConjuntoDados* dados = nullptr;
    int linha = -1;
    int inicio = 0;  // rows summed: [inicio, fim)
    int fim = 0;
    int pagina = 0;
    // The band is printed again at the top of a page its group or sub-report runs on to.
    bool continuacao = false;

    QVariant valor(const QString& coluna) const;
    QString texto(const QString& coluna) const { return valor(coluna).toString(); }
    bool nulo(const QString& coluna) const { return valor(coluna).isNull(); }
    double soma(const QString& coluna) const;
    int contagem() const { return fim - inicio; }
};

using Condicao = std::function<bool(const ContextoBanda&)>;
using Expressao = std::function<QVariant(const ContextoBanda&)>;

struct Fonte {
    QString familia = QStringLiteral("DejaVu Sans");
    double pontos = 8;
    bool negrito = false;
    bool italico = false;

    bool operator==(const Fonte&) const = default;

    static Fonte normal(double pt = 8) { return {QStringLiteral("DejaVu Sans"), pt, false, false}; }
    static Fonte negrita(double pt = 8) { return {QStringLiteral("DejaVu Sans"), pt, true, false}; }
};

class Elemento {
public:
    enum class Tipo { Texto, Campo, Expressao, Soma, Paginacao, Linha, Retangulo, Imagem, CodigoBarras };

    // Fluent settings.
    Elemento& fonte(const Fonte& f) { fonte_ = f; return *this; }
    Elemento& negrito(bool n = true) { fonte_.negrito = n; return *this; }
    Elemento& pontos(double pt) { fonte_.pontos = pt; return *this; }
    Elemento& esquerda() { alinhamento_ = Qt::AlignLeft | Qt::AlignVCenter; return *this; }
    Elemento& centro() { alinhamento_ = Qt::AlignHCenter | Qt::AlignVCenter; return *this; }
    Elemento& direita() { alinhamento_ = Qt::AlignRight | Qt::AlignVCenter; return *this; }
    Elemento& topo() { alinhamento_ = (alinhamento_ & Qt::AlignHorizontal_Mask) | Qt::AlignTop; return *this; }
    Elemento& mascara(Mascara m) { mascara_ = m; return *this; }
    // Word-wrapped memo: the band grows to hold the whole text.
    Elemento& quebraLinha(bool q = true) { quebra_ = q; return *this; }
    Elemento& cores(QRgb texto, QRgb fundo = 0) { cor_ = texto; fundo_ = fundo; return *this; }
    Elemento& moldura(bool m = true) { moldura_ = m; return *this; }
    Elemento& espessura(double mm) { espessura_ = mm; return *this; }
    Elemento& visivel(Condicao c) { visivel_ = std::move(c); return *this; }
    // Colours chosen per row (white on red cells): returns {texto, fundo}.
    Elemento& estilo(std::function<std::pair<QRgb, QRgb>(const ContextoBanda&)> e) { estilo_ = std::move(e); return *this; }

private:
    friend class Banda;
    friend class MontadorRelatorio;

    Tipo tipo_ = Tipo::Texto;
    double x_ = 0, y_ = 0, largura_ = 0, altura_ = 0;
    QString texto_;  // fixed text, column name, or the page-count pattern ("%1", "%2")
    Expressao expressao_;
    QImage imagem_;
    Fonte fonte_;
    int alinhamento_ = Qt::AlignLeft | Qt::AlignVCenter;
    Mascara mascara_ = Mascara::Nenhuma;
    bool quebra_ = false;
    bool moldura_ = false;
    QRgb cor_ = 0xff000000;
    QRgb fundo_ = 0;
    double espessura_ = 0.2;
    Condicao visivel_;
    std::function<std::pair<QRgb, QRgb>(const ContextoBanda&)> estilo_;
};

class Banda {
public:
    explicit Banda(QString nome = {}, double altura = 0) : nome_(std::move(nome)), altura_(altura) {}

    Elemento& texto(double x, double y, double w, double h, const QString& texto);
    Elemento& campo(double x, double y, double w, double h, const QString& coluna);
    Elemento& expressao(double x, double y, double w, double h, Expressao e);
    // Sum of a column over the band's rows (group, page or whole report).
    Elemento& soma(double x, double y, double w, double h, const QString& coluna);
    // "page N of M": the pattern takes %1 (page) and %2 (page count).
    Elemento& paginacao(double x, double y, double w, double h, const QString& padrao);
    Elemento& linha(double x1, double y1, double x2, double y2);
    Elemento& retangulo(double x, double y, double w, double h);
    // A null image prints nothing.
    Elemento& imagem(double x, double y, double w, double h, const QImage& imagem);
    // A Code 39 symbol of the text (narrow bar 0.254 mm, ratio 3, no text line), its bars as tall
    // as the box and centred in it. Text that does not fit Code 39 (or is null) prints nothing:
    // the screen says why beside it.
    Elemento& codigoBarras(double x, double y, double w, double h, Expressao dados);

    Banda& visivel(Condicao c) { visivel_ = std::move(c); return *this; }
    // Reports printed after the band's elements, in the order added, each with its own data
    // (legends, per-row details). A null report prints nothing.
    Banda& subRelatorio(std::function<std::shared_ptr<Relatorio>(const ContextoBanda&)> f) {
        subs_.push_back(std::move(f));
        return *this;
    }
    // Detail laid out in several columns, across then down.
    Banda& colunas(int n) { colunas_ = n; return *this; }
    // Reports printed side by side below the band (after the reports above), each in a box of its
    // width, from `x` with `espaco` between boxes; a null report takes no place, so the next one
    // moves left into it. The row is kept together on one page.
    Banda& subRelatorioAoLado(double largura, std::function<std::shared_ptr<Relatorio>(const ContextoBanda&)> f) {
        lado_.push_back({largura, std::move(f)});
        return *this;
    }
    Banda& ladoALado(double x, double espaco) { xLado_ = x; espacoLado_ = espaco; return *this; }
    // The band starts a new page (a summary on a page of its own).
    Banda& novaPagina(bool n = true) { novaPagina_ = n; return *this; }

    const QString& nome() const { return nome_; }
    double altura() const { return altura_; }
    bool vazia() const { return elementos_.empty() && subs_.empty() && lado_.empty() && altura_ <= 0; }

private:
    friend class MontadorRelatorio;
    Elemento& novo(Elemento::Tipo tipo, double x, double y, double w, double h);

    QString nome_;
    double altura_ = 0;
    int colunas_ = 1;
    std::vector<Elemento> elementos_;
    Condicao visivel_;
    std::vector<std::function<std::shared_ptr<Relatorio>(const ContextoBanda&)>> subs_;
    struct AoLado {
        double largura;
        std::function<std::shared_ptr<Relatorio>(const ContextoBanda&)> fabrica;
    };
    std::vector<AoLado> lado_;
    double xLado_ = 0;
    double espacoLado_ = 5;
    bool novaPagina_ = false;
};

class Grupo {
public:
    Grupo(QString coluna, int nivel);

    Banda& cabecalho(double altura) { cabecalho_ = Banda(nome(QStringLiteral("cabecalho")), altura); return cabecalho_; }
    Banda& rodape(double altura) { rodape_ = Banda(nome(QStringLiteral("rodape")), altura); return rodape_; }
    // Each group starts on a new page.
    Grupo& novaPagina(bool n = true) { novaPagina_ = n; return *this; }
    // The whole group goes to the next page when it does not fit on this one (and fits on one).
    Grupo& mantemJunto(bool m = true) { mantemJunto_ = m; return *this; }
    // A group that runs on to the next page starts it with its heading again (the column headings
    // it holds, and what shows only on such a page: ContextoBanda::continuacao).
    Grupo& repeteCabecalho(bool r = true) { repeteCabecalho_ = r; return *this; }

    const QString& coluna() const { return coluna_; }

private:
    friend class MontadorRelatorio;
    QString nome(const QString& parte) const;

    QString coluna_;
    int nivel_;
    Banda cabecalho_;
    Banda rodape_;
    bool novaPagina_ = false;
    bool mantemJunto_ = false;
    bool repeteCabecalho_ = false;
};

enum class Orientacao { Retrato, Paisagem };

class Relatorio {
public:
    static constexpr int maximoGrupos = 5;

    explicit Relatorio(QString titulo = {});

    // Page in mm (A4 by default), before the orientation turns it.
    Relatorio& pagina(double largura, double altura, Orientacao o = Orientacao::Retrato);
    Relatorio& paisagem() { orientacao_ = Orientacao::Paisagem; return *this; }
    Relatorio& margens(double esquerda, double topo, double direita, double base);
    Relatorio& dados(ConjuntoDados d) { dados_ = std::move(d); return *this; }

    Banda& titulo(double altura) { return titulo_ = Banda(QStringLiteral("titulo"), altura); }
    Banda& cabecalhoPagina(double altura) { return cabecalho_ = Banda(QStringLiteral("cabecalho"), altura); }
    Banda& detalhe(double altura) { return detalhe_ = Banda(QStringLiteral("detalhe"), altura); }
    Banda& sumario(double altura) { return sumario_ = Banda(QStringLiteral("sumario"), altura); }
    Banda& rodapePagina(double altura) { return rodape_ = Banda(QStringLiteral("rodape"), altura); }
    // Groups nest in the order they are added (outermost first), at most five.
    Grupo& grupo(const QString& coluna);

    const QString& nomeTitulo() const { return nomeTitulo_; }
    const ConjuntoDados& dados() const { return dados_; }
    double larguraUtil() const;

private:
    friend class MontadorRelatorio;

    QString nomeTitulo_;
    double largura_ = 210, altura_ = 297;
    Orientacao orientacao_ = Orientacao::Retrato;
    double margemEsquerda_ = 6.35, margemTopo_ = 6.35, margemDireita_ = 6.35, margemBase_ = 19.05;
    ConjuntoDados dados_;
    Banda titulo_, cabecalho_, detalhe_, sumario_, rodape_;
    std::vector<std::unique_ptr<Grupo>> grupos_;
};
