#pragma once

#include "reports/relatorio.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

// The page frame every report shares: header with logo, title and report code; footer with
// "MORVANTA Software", the user, the emission date (only when the company asks for it) and
// "page N of M".
struct PadraoRelatorio {
    QString titulo;
    QString codigo;  // "R01"
    QImage logotipo;
    bool imprimiDataEmissao = false;
    QDateTime emissao;
    QString usuario;
};

// Puts the standard header on the report and returns it, so that the screen adds its filter echo
// and column headings below `alturaPadrao`.
Banda& cabecalhoPadrao(Relatorio& r, const PadraoRelatorio& p, double altura);
void rodapePadrao(Relatorio& r, const PadraoRelatorio& p);

// A filter echo line: the label and the value of a column, shown only when the column is not
// null (the header lists only the filters in use).
void ecoFiltro(Banda& banda, double x, double y, double larguraRotulo, double larguraValor,
               const QString& rotulo, const QString& coluna, Mascara mascara = Mascara::Nenhuma);

// The echo of the filters in use ("Label:" and value, two per line) from y down; returns the
// height it takes.
double ecoFiltros(Banda& banda, double y, double largura, const QVector<QPair<QString, QString>>& filtros);

constexpr double alturaPadraoCabecalho = 18;

// A legend printed after the summary: its title, then code, "Descrição" and the quantity per row
// (columns DESCRICAO and QUANTIDADE), and the total. Nothing when the data are empty.
std::shared_ptr<Relatorio> legendaQuantidades(const QString& titulo, const QString& rotuloCodigo,
                                              const QString& campoCodigo, const ConjuntoDados& dados,
                                              const QString& rotuloQuantidade = QStringLiteral("Quantidade"));

// A column of a detail: heading, field, width (mm) and alignment. Hidden columns take no place:
// the visible ones follow each other from the left, so a column after a hidden one moves left into
// its place; the last visible one stretches to the right edge given.
struct ColunaDetalhe {
    QString titulo;
    QString campo;
    double largura = 20;
    bool visivel = true;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    double x = 0;  // set by dispoeColunas
};
std::vector<ColunaDetalhe> dispoeColunas(std::vector<ColunaDetalhe> colunas, double direita);
// The headings (bold, on grey, framed) and the fields of the visible columns.
void titulosColunas(Banda& banda, double y, double altura, const std::vector<ColunaDetalhe>& colunas);
void camposColunas(Banda& banda, double altura, const std::vector<ColunaDetalhe>& colunas, const Fonte& fonte);

// "(continuação)" at the place given, printed only when the band is its group's heading repeated
// on a page the group runs on to (Grupo::repeteCabecalho).
Elemento& continuacao(Banda& banda, double x, double y, double largura, double altura);

// Signature lines, spread evenly over the width from y, each with its caption below it.
void assinaturas(Banda& banda, double y, double largura, const QStringList& cargos);
// "Observação:" and the free text below it, wrapped over the width (the band grows to hold it);
// nothing when the text is blank.
void observacao(Banda& banda, double y, double largura, const QString& texto);

// A legend of each value of a key column (a lot), from one data set that holds the legends of all
// of them (read once, set-based): rows of one key are taken in their order.
class LegendasPorChave {
public:
    LegendasPorChave() = default;
    LegendasPorChave(const ConjuntoDados& dados, const QString& colunaChave);
    // The rows of the key (the columns of the whole set); an empty set when there are none.
    ConjuntoDados da(const QVariant& chave) const;

private:
    ConjuntoDados vazio_;
    QHash<QString, ConjuntoDados> porChave_;
};
