#pragma once

#include "reports/relatorio.h"

#include <QDateTime>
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
