/*
 * Builds the corral checkpoint report from two queries: the per-animal rows and a per-lot set
 * whose TIPO column marks document rows (D), reason legend rows (M) and summary rows (R).
 * relatorio splits that set with doTipo and passes the parts, the columns and the lot headings and
 * totals in a DefinicaoPontoControle to relatorioPontoControle. executa must run first: it fills
 * both data sets and the company's pattern that relatorio copies.
 */
#include "reports/rastreabilidade_curral.h"

#include "module/consulta.h"
#include "reports/relatorio_ponto_controle.h"

namespace {
// Copies every column of the rows whose TIPO equals tipo into a set with the same column names; no
// match gives an empty set with those columns.
ConjuntoDados doTipo(const ConjuntoDados& d, const QString& tipo) {
    ConjuntoDados r(d.nomesColunas());
    for (int i = 0; i < d.linhas(); ++i) {
        if (d.valor(i, QStringLiteral("TIPO")).toString() != tipo)
            continue;
        QVector<QVariant> linha;
        for (int c = 0; c < d.colunas(); ++c)
            linha.append(d.valor(i, c));
        r.adicionaLinha(std::move(linha));
    }
    return r;
}

// "Resumo Geral": per habilitation, the readings received, conforming and not, with their sums.
std::shared_ptr<Relatorio> resumoGeral(const ConjuntoDados& dados) {
    // Without summary rows no report is returned.
    if (dados.vazio())
        return nullptr;
    auto r = std::make_shared<Relatorio>(QStringLiteral("Resumo Geral"));
    r->dados(dados);
    constexpr QRgb cinza = 0xffdcdcdc;
    r->titulo(8).texto(0, 1, 180, 6, QStringLiteral("Resumo Geral")).fonte(Fonte::negrita(10));
    const struct {
        const char* titulo;
        const char* campo;
        double x, w;
    } colunas[] = {{"Procedência", "CODIGO", 0, 80},
                   {"Total Recebido", "QUANTIDADE", 80, 32},
                   {"Total Conforme", "CONFORME", 112, 32},
                   {"Total Não Conforme", "NAO_CONFORME", 144, 36}};
    Banda& c = r->cabecalhoPagina(5.5);
    Banda& d = r->detalhe(4.5);
    Banda& s = r->sumario(6);
    s.linha(0, 0.5, 180, 0.5);
    for (const auto& col : colunas) {
        // Only the first column (x 0) holds text; the others are right-aligned quantities with a
        // total each in the summary band.
        const bool texto = col.x == 0;
        Elemento& t = c.texto(col.x, 0, col.w, 5, QString::fromUtf8(col.titulo)).fonte(Fonte::negrita(8)).cores(0xff000000, cinza).moldura();
        // Values sit 1 mm inside each side of their heading cell.
        Elemento& v = d.campo(col.x + 1, 0, col.w - 2, 4.5, QString::fromLatin1(col.campo)).fonte(Fonte::normal(8));
        if (!texto) {
            t.direita();
            v.mascara(Mascara::Quantidade).direita();
            s.soma(col.x + 1, 1, col.w - 2, 5, QString::fromLatin1(col.campo)).fonte(Fonte::negrita(8)).direita();
        }
    }
    return r;
}
}  // namespace

RastreabilidadeCurral::RastreabilidadeCurral(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::linha().aceita({QStringLiteral("linha")}),
                                 Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                                     .aceita({QStringLiteral("data")})}) {}

void RastreabilidadeCurral::executa() {
    // The company of the chosen line, read before the queries and used for the pattern after them.
    const QVariant empresa = leLinha();
    // set_config with true lasts only for the current transaction, so turning PostgreSQL's JIT off
    // must share one transaction with both queries.
    Transacao transacao;
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    dados_ = consulta(QStringLiteral(":/relatorios/r03_curral.sql"));
    porLote_ = consulta(QStringLiteral(":/relatorios/r03_curral_lotes.sql"));
    transacao.confirma();
    padrao_ = padrao(empresa);
}

std::shared_ptr<Relatorio> RastreabilidadeCurral::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    // The copied pattern keeps its other settings; only title and code are set for this report.
    d.padrao.titulo = QStringLiteral("Relatório de Rastreabilidade Curral");
    d.padrao.codigo = QStringLiteral("R03");
    d.eco = filtros().eco(valores());
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Procedência:"), QStringLiteral("DESTINO")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    d.colunas = {{QStringLiteral("Currais"), QStringLiteral("CURRAL"), 24},
                 {QStringLiteral("Número do Brinco"), QStringLiteral("BRINCO"), 34},
                 {QStringLiteral("SISBOV"), QStringLiteral("DIA"), 34},
                 {QStringLiteral("Idade"), QStringLiteral("DESCRICAO_IDADE"), 30},
                 {QStringLiteral("Sexo"), QStringLiteral("DESCRICAO_SEXO"), 16},
                 {QStringLiteral("Raça"), QStringLiteral("DESCRICAO_RACA"), 30},
                 {QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 24},
                 {QStringLiteral("Motivo"), QStringLiteral("ANOMALIAS_CURRAL"), 40}};
    // Rows that only carry a lot with documents never read print no detail.
    d.detalheVisivel = [](const ContextoBanda& c) { return c.valor(QStringLiteral("RELATORIO")).toInt() == 0; };
    // The empty label and column keep a slot in the list between the conforming and non-conforming
    // totals.
    d.totaisLote = {{QStringLiteral("Total Recebido:"), QStringLiteral("TOTAL")},
                    {QStringLiteral("Total Conforme:"), QStringLiteral("TOTAL_CONFORME")},
                    {QString(), QString()},
                    {QStringLiteral("Total Não Conforme:"), QStringLiteral("TOTAL_NAO_CONFORME")}};
    // The D and M rows are keyed by ID_LOTE_ABATE, so each lot shows only its own documents and
    // reasons.
    LegendaLote documentos{QStringLiteral("Documentos não Lidos"), QString(), QStringLiteral("CODIGO"),
                           LegendasPorChave(doTipo(porLote_, QStringLiteral("D")), QStringLiteral("ID_LOTE_ABATE")), 68};
    documentos.lista = true;
    LegendaLote motivos{QStringLiteral("Motivo Desclassificação"), QString(), QStringLiteral("CODIGO"),
                        LegendasPorChave(doTipo(porLote_, QStringLiteral("M")), QStringLiteral("ID_LOTE_ABATE")), 110,
                        QStringLiteral("Total")};
    motivos.totalDeLinhas = true;
    // The documents at 0.3 inch, the legend at 3 inches beside them, or at 0.3 inch without them.
    d.xLegendas = 7.6;
    d.legendas = {documentos, motivos};
    d.resumoNovaPagina = true;
    // Summary rows are taken once and captured by value, so the sub-summary builds resumoGeral
    // from its own copy.
    const ConjuntoDados resumo = doTipo(porLote_, QStringLiteral("R"));
    d.subResumos.push_back([resumo](const ContextoBanda&) { return resumoGeral(resumo); });
    return relatorioPontoControle(d, dados_);
}
