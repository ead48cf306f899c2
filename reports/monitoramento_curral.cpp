/*
 * Implements report R01: lots received for a date and line, one detail row per source row, grouped
 * by lot. A fixed column table sets every title, field, x offset and width in millimetres, and
 * both the header and the detail are built from it. executa reads the main rows, stores heads per
 * habilitation under multi-value key 4 and then runs the two legend queries, all in one
 * transaction, because the habilitation legend SQL reads those stored rows. relatorio lays out a
 * header with the titles, detail rows whose lot text depends on mostraTextoLote, lot footers with
 * sums and a summary with two legend subreports.
 */
#include "reports/monitoramento_curral.h"

#include "module/consulta.h"
#include "module/rotinas_banco.h"

#include <QMap>

#include <cmath>

namespace {
// Column layout of the detail (mm from the left margin).
struct Coluna {
    const char* titulo;
    const char* campo;
    double x;
    double largura;
};
// The columns sit edge to edge: each x is the previous x plus its width (Lote 0+8 gives Curral at
// 8, Curral 8+12 gives Data de Chegada at 20), and GTA ends at 173.5+23.8 = 197.3 mm.
constexpr Coluna colLote{"Lote", "SEQUENCIA", 0, 8};
constexpr Coluna colCurral{"Curral", "CURRAL", 8, 12};
constexpr Coluna colChegada{"Data de Chegada", "DATA_CHEGADA", 20, 16};
constexpr Coluna colPecuarista{"Pecuarista", "PECUARISTA", 36, 29};
constexpr Coluna colPropriedade{"Propriedade Rural", "PROPRIEDADE", 65, 24};
constexpr Coluna colCidade{"Cidade", "CIDADE", 89, 20};
constexpr Coluna colMacho{"Macho", "QUANTIDADE_BOI", 109, 10};
constexpr Coluna colFemea{"Fêmea", "QUANTIDADE_VACA", 119, 10};
constexpr Coluna colTotal{"Total", "QUANTIDADE_TOTAL", 129, 10};
constexpr Coluna colHabilitacao{"Habilitação", "SIGLA", 139, 16};
constexpr Coluna colPlaca{"Placa", "PLACA_CAMINHAO", 155, 18.5};
constexpr Coluna colGta{"GTA", "GTA", 173.5, 23.8};

// The header prints its titles in this order; the detail picks columns from it by name.
const Coluna colunas[] = {colLote, colCurral, colChegada, colPecuarista, colPropriedade, colCidade,
                          colMacho, colFemea, colTotal, colHabilitacao, colPlaca, colGta};

// Opaque ARGB grey, the second colour given to the column titles after black.
constexpr QRgb cinza = 0xffdcdcdc;
}  // namespace

// In "Por Faixa" mode the text prints only on the row whose index equals the rounded half of the
// lot's largest index, and never below row 1. For example, maiorIndice 5 gives floor(2.5+0.5) = 3;
// maiorIndice 4 gives floor(2.5) = 2; maiorIndice 0 gives floor(0.5) = 0, which is raised to 1.
bool MonitoramentoCurral::mostraTextoLote(int indice, int maiorIndice, bool todaNumeracao) {
    if (todaNumeracao)
        return true;
    const int meio = static_cast<int>(std::floor(maiorIndice / 2.0 + 0.5));
    return indice == std::max(1, meio);
}

// The GTA radio has option 0 "Por Faixa" and option 1 "Toda Numeração", and relatorio tests for 1.
// "Imprimir GTA" starts checked, so the GTA column prints unless it is cleared.
MonitoramentoCurral::MonitoramentoCurral(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::linha().aceita({QStringLiteral("linha")}),
                                 Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                                     .aceita({QStringLiteral("data")}),
                                 Filtro::radio(QStringLiteral("P_LISTAR_GTA_SERIE"), QStringLiteral("GTA"),
                                               {QStringLiteral("Por Faixa"), QStringLiteral("Toda Numeração")})
                                     .aceita({QStringLiteral("gta_serie")}),
                                 Filtro::opcao(QStringLiteral("IMPRIMIR_GTA"), QStringLiteral("Imprimir GTA"), true)}) {}

void MonitoramentoCurral::executa() {
    const QVariant empresa = leLinha();

    // A large day's plans cost enough to start JIT compilation, which takes seconds for queries
    // of this size and gains nothing on the rows they read.
    Transacao transacao;
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));

    dados_ = consulta(QStringLiteral(":/relatorios/r01_monitoramento_curral.sql"));

    // The habilitation legend reads the heads per habilitation of these rows through key 4 of
    // the multi-value table.
    QMap<QString, qlonglong> cabecasPorSigla;
    // Column indices are looked up once, then used for every row.
    const int sigla = dados_.indice(QStringLiteral("SIGLA"));
    const int total = dados_.indice(QStringLiteral("QUANTIDADE_TOTAL"));
    // Rows that share a habilitation add into one entry; for example, two lots with SIGLA "X" and
    // 10 and 5 heads give one entry of 15. The QMap also orders the inserts by sigla.
    for (int i = 0; i < dados_.linhas(); ++i)
        cabecasPorSigla[dados_.valor(i, sigla).toString()] += dados_.valor(i, total).toLongLong();
    // Runs before the inserts below, each of which adds one row under the same key.
    LimpaClausulaIn(chaveHabilitacoes);
    // Prepared once; each entry rebinds the three parameters and executes it again.
    Consulta chave(QStringLiteral("INSERT INTO velta.clausula_in (chave, caracter, numero) VALUES (:chave, :sigla, :cabecas)"));
    for (auto c = cabecasPorSigla.cbegin(); c != cabecasPorSigla.cend(); ++c) {
        chave.param(QStringLiteral("chave"), chaveHabilitacoes)
            .param(QStringLiteral("sigla"), c.key())
            .param(QStringLiteral("cabecas"), c.value())
            .executa();
    }

    // Both legends run after the inserts and inside the same transaction, so the habilitation
    // legend sees the rows just written.
    motivos_ = consulta(QStringLiteral(":/relatorios/r01_legenda_motivos.sql"));
    habilitacoes_ = consulta(QStringLiteral(":/relatorios/r01_legenda_habilitacoes.sql"));
    transacao.confirma();
    padrao_ = padrao(empresa);
}

std::shared_ptr<Relatorio> MonitoramentoCurral::relatorio() {
    // The layout uses padrao_, dados_ and the legends that executa filled, so executa must run
    // first.
    auto r = std::make_shared<Relatorio>(padrao_.titulo);
    r->dados(dados_);
    const double w = r->larguraUtil();

    const auto eco = filtros().eco(valores());
    // titulos is the y of the column titles: the standard header, 0.5 mm, 5 mm for each pair of
    // echoed filters, and 5.5 mm for the company line. For example, 3 echoed filters make (3+1)/2
    // = 2 lines, or 10 mm. The header is 7 mm taller than titulos to hold the 7 mm title cells.
    const double titulos = alturaPadraoCabecalho + 0.5 + ((eco.size() + 1) / 2) * 5 + 5.5;
    Banda& cab = cabecalhoPadrao(*r, padrao_, titulos + 7);
    // The SIF field is centred in the space between x 34 and 22 mm short of the right edge.
    cab.campo(34, 9, w - 34 - 22, 5, QStringLiteral("SIF")).centro().pontos(8);
    // ecoFiltros returns the height the echo used, so the company line goes just below it.
    const double y = alturaPadraoCabecalho + 0.5 + ecoFiltros(cab, alturaPadraoCabecalho + 0.5, w, eco);
    cab.texto(0, y, 27, 4.5, QStringLiteral("Empresa:")).negrito();
    cab.campo(27, y, 120, 4.5, QStringLiteral("EMPRESA"));
    const bool gta = valor(QStringLiteral("IMPRIMIR_GTA")).toBool();
    for (const Coluna& c : colunas) {
        // When GTA printing is off, the GTA title is left out; the detail skips its field the same
        // way.
        if (!gta && c.campo == colGta.campo)
            continue;
        cab.texto(c.x, titulos, c.largura, 7, QString::fromUtf8(c.titulo)).fonte(Fonte::negrita(7)).quebraLinha()
            .centro().cores(0xff000000, cinza).moldura();
    }

    const bool toda = valor(QStringLiteral("P_LISTAR_GTA_SERIE")).toInt() == 1;
    // Each detail row supplies its own INDICE_SEQUENCIA and MAIOR_INDICE, so the condition is
    // decided row by row.
    const Condicao textoLote = [toda](const ContextoBanda& c) {
        return mostraTextoLote(c.valor(QStringLiteral("INDICE_SEQUENCIA")).toInt(),
                               c.valor(QStringLiteral("MAIOR_INDICE")).toInt(), toda);
    };
    Banda& d = r->detalhe(4.5);
    const Fonte corpo = Fonte::normal(7);
    // Only the lot's text columns follow the condition; quantities, habilitation and plate print
    // on every row.
    for (const Coluna& c : {colLote, colCurral, colPecuarista, colPropriedade, colCidade, colGta})
        if (gta || c.campo != colGta.campo)
            d.campo(c.x + 0.5, 0.3, c.largura - 1, 4, QString::fromLatin1(c.campo)).fonte(corpo).quebraLinha().topo().visivel(textoLote);
    d.campo(colChegada.x + 0.5, 0.3, colChegada.largura - 1, 4, QStringLiteral("DATA_CHEGADA"))
        .fonte(corpo).mascara(Mascara::DataHoraMinuto).quebraLinha().topo().visivel(textoLote);
    for (const Coluna& c : {colMacho, colFemea, colTotal})
        d.campo(c.x, 0.3, c.largura - 0.5, 4, QString::fromLatin1(c.campo)).fonte(corpo).mascara(Mascara::Quantidade).direita().topo();
    d.campo(colHabilitacao.x, 0.3, colHabilitacao.largura, 4, QStringLiteral("SIGLA")).fonte(corpo).centro().topo();
    d.campo(colPlaca.x + 0.5, 0.3, colPlaca.largura - 1, 4, QStringLiteral("PLACA_CAMINHAO")).fonte(corpo).topo();
    // These vertical lines run the full 4.5 mm of the detail band, which the layout engine
    // stretches when wrapped text makes a row taller.
    if (toda) {
        d.linha(colGta.x, 0, colGta.x, 4.5);  // the GTA column's dividing line
    } else {
        d.linha(0, 0, 0, 4.5);  // the lines that frame the lot's columns
        d.linha(colMacho.x, 0, colMacho.x, 4.5);
    }

    // The lot group is kept together: if the whole lot does not fit in the rest of the page but
    // does fit on an empty one, it starts a new page.
    Grupo& lote = r->grupo(QStringLiteral("SEQUENCIA_QUEBRA")).mantemJunto();
    // Each lot footer sums its own rows for the three quantity columns.
    Banda& rod = lote.rodape(6);
    rod.linha(0, 0.3, w, 0.3).espessura(0.15);
    rod.texto(colCidade.x, 0.8, colCidade.largura, 4.5, QStringLiteral("Total do Lote")).negrito().pontos(7).direita();
    for (const Coluna& c : {colMacho, colFemea, colTotal})
        rod.soma(c.x, 0.8, c.largura - 0.5, 4.5, QString::fromLatin1(c.campo)).negrito().pontos(7);

    // The grand totals move 4 mm left and gain 3.5 mm of width, to fit the larger 8-point bold
    // font.
    Banda& sum = r->sumario(9);
    sum.linha(0, 1, w, 1).espessura(0.4);
    sum.texto(colCidade.x - 10, 2, colCidade.largura + 10, 5, QStringLiteral("Total Geral")).fonte(Fonte::negrita(8)).direita();
    for (const Coluna& c : {colMacho, colFemea, colTotal})
        sum.soma(c.x - 4, 2, c.largura + 3.5, 5, QString::fromLatin1(c.campo)).fonte(Fonte::negrita(8));
    // The lambdas capture these locals rather than this, so the subreports read the legends
    // without going back through the object.
    const ConjuntoDados motivos = motivos_;
    const ConjuntoDados habilitacoes = habilitacoes_;
    // The layout engine runs subreports after the summary band is placed, in the order they were
    // added: reasons first, then habilitations.
    sum.subRelatorio([motivos](const ContextoBanda&) {
        return legendaQuantidades(QStringLiteral("Motivos de Desclassificação"), QStringLiteral("Código"), QStringLiteral("CODIGO"), motivos);
    });
    sum.subRelatorio([habilitacoes](const ContextoBanda&) {
        return legendaQuantidades(QStringLiteral("Habilitações"), QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), habilitacoes);
    });

    // The page footer is added last, after the body bands.
    rodapePadrao(*r, padrao_);
    return r;
}
