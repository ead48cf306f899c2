#pragma once

#include "reports/padrao_relatorio.h"
#include "reports/relatorio.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

// The layout the slaughter-line checkpoint reports share: one lot per page under the standard
// header with its filter echo; the lot's own lines (sequence, habilitation, owner, farm) and the
// column headings; one line per record; the lot's totals with its legends side by side below them;
// the day's summary, the signatures and the observation.

// A legend printed beside the others under each lot's totals, fed from one data set that holds the
// legends of every lot of the day (column ID_LOTE_ABATE; code, DESCRICAO and QUANTIDADE).
struct LegendaLote {
    QString titulo;
    QString rotuloCodigo;  // empty: no code column (the description alone)
    QString campoCodigo;
    LegendasPorChave dados;
    double largura = 90;
    QString rotuloQuantidade = QStringLiteral("Qtde");
    // A plain list: the code of each row alone, closed by "Total:" and the number of rows.
    bool lista = false;
    // The closing figure is the number of lines, not the sum of the quantities.
    bool totalDeLinhas = false;
    int casas = 0;  // decimal places of the quantities (halves of carcasses: 1)
    QString rotuloDescricao = QStringLiteral("Descrição");
    QString rotuloTotal = QStringLiteral("Total");
};

using RotulosCampos = QVector<QPair<QString, QString>>;  // "Label:" and the column printed after it

// A heading over a run of column headings, from the column of field `primeiro` to that of `ultimo`.
struct TituloAcimaColunas {
    QString titulo;
    QString primeiro;
    QString ultimo;
};

// Colours {text, background} of a detail field on each row (a non-conforming situation in red).
using EstiloCampo = std::function<std::pair<QRgb, QRgb>(const ContextoBanda&)>;

struct DefinicaoPontoControle {
    PadraoRelatorio padrao;
    bool paisagem = true;
    QVector<QPair<QString, QString>> eco;  // the filters in use, "Label:" and value
    QString campoSif = QStringLiteral("SIF");
    QString colunaLote = QStringLiteral("ID_LOTE_ABATE");
    bool lotePorPagina = true;  // false: the lots follow each other
    RotulosCampos cabecalhoLote;  // two per line: left and right
    double larguraRotuloLote = 34;  // mm of each label before its field: "Propriedade Rural:" in bold
    // A group inside the lot (a control point): its title field above the column headings, which
    // then repeat under each title, and its totals below its rows.
    QString colunaSubgrupo;  // empty: none
    QString campoTituloSubgrupo;
    RotulosCampos totaisSubgrupo;
    std::vector<ColunaDetalhe> colunas;  // dispoeColunas is applied to them
    std::vector<TituloAcimaColunas> titulosAcima;  // a second level of headings above the columns
    QMap<QString, EstiloCampo> estilos;  // by field
    Condicao detalheVisivel;  // rows that only carry a lot (no animal) print no detail
    RotulosCampos totaisLote;  // read from the lot's last row
    int casasTotais = 0;  // decimal places of the figures of the totals and of the summary
    std::vector<LegendaLote> legendas;
    double xLegendas = 0;
    QVector<RotulosCampos> resumo;  // lines of "Label" and the day's figure
    QString tituloResumo;
    bool resumoNovaPagina = false;
    // Legends of the whole day printed one below the other under the summary's figures (their
    // rows under the key 0).
    std::vector<LegendaLote> legendasResumo;
    // Reports printed under the summary, in order (the day's summary per habilitation).
    std::vector<std::function<std::shared_ptr<Relatorio>(const ContextoBanda&)>> subResumos;
    QStringList assinaturas;  // empty: none
    QString observacao;
};

std::shared_ptr<Relatorio> relatorioPontoControle(const DefinicaoPontoControle& d, const ConjuntoDados& dados);

// A legend: its title, the code, "Descrição" and the quantity of each row, and the total.
std::shared_ptr<Relatorio> legendaLote(const LegendaLote& l, const ConjuntoDados& dados);

// A summary table: its title, then one line per row of the text column and the figures of the
// others ("#,0"), closed by "TOTAL" and their sums. `colunas` pairs a heading with its column; the
// first is the text. Nothing when the data are empty.
std::shared_ptr<Relatorio> quadroResumo(const QString& titulo, const RotulosCampos& colunas, const ConjuntoDados& dados);

// The rows of a data set whose column TIPO holds `tipo` (one statement gives several legends).
ConjuntoDados linhasDoTipo(const ConjuntoDados& dados, const QString& tipo);

// The legends of every lot at once (reasons "M": a record with two codes counts once under each;
// habilitations "H") over a report's own rows (ID_LOTE_ABATE, ANOMALIAS_COMPLETAS, SIGLA,
// DESCRICAO_DESTINO, PRIORIDADE), without reading the day again.
ConjuntoDados legendasDasLinhas(const ConjuntoDados& linhas);

class LogicaRelatorio;
// Runs a report's main SQL resource with the filters bound, then its legends' resource once over
// the rows read (the main statement is not run again): the legends' SQL reads the arrays :LOTES
// (ID_LOTE_ABATE), :SIGLAS (SIGLA), :ANOMALIAS (ANOMALIAS_COMPLETAS) and :QTDES (QTDE, 1 when the
// rows have none), one element per row.
struct ConsultaComLegendas {
    ConjuntoDados dados;
    ConjuntoDados legendas;
};
ConsultaComLegendas consultaComLegendas(const LogicaRelatorio& logica, const QString& principal,
                                        const QString& legendas);

struct Parametro;

// "Lote" of the checkpoint reports: the standard one-lot filter (0 for every lot).
Parametro filtroLoteDoDia();
// "Habilitação" (or "Procedência"): the standard habilitation memo (key 3, flag
// FILTRARPROCEDENCIA) under the name and caption these reports use.
Parametro filtroHabilitacoes(const QString& rotulo);
// "Situação": "Conforme" 0, "Não Conforme" 1, "Todas" 2 (the default).
Parametro filtroSituacao();
