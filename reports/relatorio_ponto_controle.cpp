/*
 * Builds the slaughter-line checkpoint reports and the queries that feed them.
 * relatorioPontoControle lays out one report from bands: a header with the filter echo, one group
 * per lot with an optional subgroup, styled detail rows, and a lot footer with legend sub-reports
 * side by side. After those comes a summary band that can hold more sub-reports. legendaLote
 * builds each small legend report, and quadroResumo builds a totals table. On the data side,
 * consultaComLegendas runs the main and legends SQL resources in one transaction, passing the main
 * rows' columns as PostgreSQL array literals. legendasDasLinhas groups rows locally and sends them
 * to SQL as compact JSON.
 */
#include "reports/relatorio_ponto_controle.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"
#include "reports/logica_relatorio.h"
#include "reports/formatos.h"
#include "reports/parametros_relatorio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace {
// Opaque background of framed headings and title bars, paired with black text through `cores`.
constexpr QRgb cinza = 0xffdcdcdc;
constexpr QRgb preto = 0xff000000;
// Height in mm of one label/field line and of one detail row; every block height below is a
// multiple of it.
constexpr double alturaLinha = 4.5;

// The headings over runs of visible columns, in a band of height `altura` at `y`.
void titulosAcimaColunas(Banda& b, double y, double altura, const std::vector<ColunaDetalhe>& colunas,
                         const std::vector<TituloAcimaColunas>& titulos) {
    // The title's span runs from the left edge of the visible column `primeiro` to the right edge
    // of the visible column `ultimo`; hidden columns never match.
    for (const TituloAcimaColunas& t : titulos) {
        double x0 = -1, x1 = -1;
        for (const ColunaDetalhe& c : colunas) {
            if (!c.visivel)
                continue;
            if (c.campo == t.primeiro)
                x0 = c.x;
            if (c.campo == t.ultimo)
                x1 = c.x + c.largura;
        }
        // Both ends start at -1 as "not found", so a title is dropped when either column is hidden
        // or absent, or when `ultimo` lies left of `primeiro`.
        if (x0 >= 0 && x1 > x0)
            b.texto(x0, y, x1 - x0, altura, t.titulo).fonte(Fonte::negrita(6.5)).centro().cores(preto, cinza).moldura();
    }
}

// Label and field pairs, two per line; returns the height taken. Numbers print with `casas`
// decimal places when given (-1: as they come).
double rotulosCampos(Banda& b, double y, double largura, const RotulosCampos& pares, double larguraRotulo,
                     int casas = -1) {
    // Pair i goes to half i%2 on line i/2; with 5 pairs, pair 4 lands on the left of the third
    // line, at y + 9.
    const double metade = largura / 2;
    for (int i = 0; i < pares.size(); ++i) {
        // A skipped pair still uses up its index, so the pairs after it keep their places in the
        // grid.
        if (pares[i].second.isEmpty())
            continue;  // a free place in the grid
        const double x = (i % 2) * metade;
        const double yi = y + (i / 2) * alturaLinha;
        double xv = x;
        // An empty label lets the field start at the left edge of its half.
        if (!pares[i].first.isEmpty()) {
            b.texto(x, yi, larguraRotulo, alturaLinha, pares[i].first).fonte(Fonte::negrita(8));
            xv += larguraRotulo;
        }
        if (casas < 0) {
            // The field fills the rest of its half, less a 2 mm gap: width 160 with a 38 mm label
            // gives 80 - 38 - 2 = 40 mm.
            b.campo(xv, yi, metade - (xv - x) - 2, alturaLinha, pares[i].second).fonte(Fonte::normal(8));
        } else {
            // The field name is copied into the closure, which runs at print time for each row; a
            // null value prints blank instead of 0.
            const QString campo = pares[i].second;
            b.expressao(xv, yi, metade - (xv - x) - 2, alturaLinha,
                        [campo, casas](const ContextoBanda& c) {
                            const QVariant v = c.valor(campo);
                            return v.isNull() ? QVariant() : QVariant(formataNumero(v.toDouble(), casas));
                        })
                .fonte(Fonte::normal(8));
        }
    }
    // Rounds up to whole lines, with skipped pairs included: 3 pairs take 2 lines, 9 mm.
    return ((pares.size() + 1) / 2) * alturaLinha;
}
}  // namespace

std::shared_ptr<Relatorio> legendaLote(const LegendaLote& l, const ConjuntoDados& dados) {
    // No report at all for an empty data set.
    if (dados.vazio())
        return nullptr;
    auto r = std::make_shared<Relatorio>(l.titulo);
    r->dados(dados);
    const double w = l.largura;
    // Row count of the data, used as the closing figure in list mode or when totalDeLinhas is set.
    const Expressao linhas = [](const ContextoBanda& c) { return QVariant(c.contagem()); };
    // The title goes with the headings: a legend is laid out on a page of its own, whose header
    // comes first.
    Banda& c = r->cabecalhoPagina(l.lista ? 6.5 : 11);
    // Header height is 6.5 mm in list mode (the title bar alone) or 11 mm, so the column headings
    // fit at y 6.5 under the 5 mm bar.
    c.texto(0, 0.5, w, 5, l.titulo).fonte(Fonte::negrita(8)).cores(preto, cinza).moldura().centro();
    if (l.lista) {
        // List mode has only the code field, inset 1 mm, and returns before any table layout.
        r->detalhe(4).campo(1, 0, w - 2, 4, l.campoCodigo).fonte(Fonte::normal(7));
        Banda& s = r->sumario(5.5);
        s.linha(0, 0.5, w, 0.5);
        s.texto(1, 1, 20, 4.5, QStringLiteral("Total:")).fonte(Fonte::negrita(7));
        s.expressao(w - 15, 1, 14, 4.5, linhas).fonte(Fonte::negrita(7)).direita();
        return r;
    }
    // The code column takes 18 mm only when it has a label; otherwise the description starts at x
    // 0 and takes its width.
    const double codigo = l.rotuloCodigo.isEmpty() ? 0 : 18;
    const double qtde = 14;
    if (codigo > 0)
        c.texto(0, 6.5, codigo, 4.5, l.rotuloCodigo).fonte(Fonte::negrita(7));
    c.texto(codigo, 6.5, w - codigo - qtde, 4.5, l.rotuloDescricao).fonte(Fonte::negrita(7));
    c.texto(w - qtde, 6.5, qtde, 4.5, l.rotuloQuantidade).fonte(Fonte::negrita(7)).direita();
    Banda& d = r->detalhe(4);
    if (codigo > 0)
        d.campo(0, 0, codigo, 4, l.campoCodigo).fonte(Fonte::normal(7));
    d.campo(codigo, 0, w - codigo - qtde, 4, QStringLiteral("DESCRICAO")).fonte(Fonte::normal(7));
    const int casas = l.casas;
    // Zero places use the Quantidade mask on the raw field; any other count formats the number
    // through formataNumero, e.g. 1 for halves.
    if (casas == 0)
        d.campo(w - qtde, 0, qtde, 4, QStringLiteral("QUANTIDADE")).fonte(Fonte::normal(7)).mascara(Mascara::Quantidade).direita();
    else
        d.expressao(w - qtde, 0, qtde, 4, [casas](const ContextoBanda& c) {
             return QVariant(formataNumero(c.valor(QStringLiteral("QUANTIDADE")).toDouble(), casas));
         }).fonte(Fonte::normal(7)).direita();
    Banda& s = r->sumario(5.5);
    s.linha(0, 0.5, w, 0.5);
    s.texto(codigo, 1, w - codigo - qtde, 4.5, l.rotuloTotal).fonte(Fonte::negrita(7));
    // The closing figure is the row count, the plain masked sum, or the sum formatted to `casas`
    // places, in that order of precedence.
    if (l.totalDeLinhas)
        s.expressao(w - qtde, 1, qtde, 4.5, linhas).fonte(Fonte::negrita(7)).direita();
    else if (casas == 0)
        s.soma(w - qtde, 1, qtde, 4.5, QStringLiteral("QUANTIDADE")).fonte(Fonte::negrita(7)).direita();
    else
        s.expressao(w - qtde, 1, qtde, 4.5, [casas](const ContextoBanda& c) {
             return QVariant(formataNumero(c.soma(QStringLiteral("QUANTIDADE")), casas));
         }).fonte(Fonte::negrita(7)).direita();
    return r;
}

std::shared_ptr<Relatorio> relatorioPontoControle(const DefinicaoPontoControle& d, const ConjuntoDados& dados) {
    auto r = std::make_shared<Relatorio>(d.padrao.titulo);
    if (d.paisagem)
        r->paisagem();
    r->dados(dados);
    const double w = r->larguraUtil();

    // Page header: the frame, the federal inspection text and the filters in use.
    const double alturaEco = ((d.eco.size() + 1) / 2) * 5.0;
    // Header height adds room for the filter echo, at two filters per 5 mm line: 3 filters take 2
    // lines, 10 mm.
    Banda& cab = cabecalhoPadrao(*r, d.padrao, alturaPadraoCabecalho + 1 + alturaEco);
    // SIF text is centred between x 34 and 22 mm from the right edge.
    if (!d.campoSif.isEmpty())
        cab.campo(34, 9, w - 34 - 22, 5, d.campoSif).centro().pontos(8);
    // The filter echo starts 0.5 mm below the standard header block.
    ecoFiltros(cab, alturaPadraoCabecalho + 0.5, w, d.eco);

    // One lot per page: its lines, then the headings of the columns; both again on each page a
    // long lot runs on to.
    const std::vector<ColunaDetalhe> colunas = dispoeColunas(d.colunas, w);
    // The lot group breaks the page per lot only when lotePorPagina is set, and repeats its header
    // on continuation pages.
    Grupo& lote = r->grupo(d.colunaLote).novaPagina(d.lotePorPagina).repeteCabecalho();
    const double alturaLote = ((d.cabecalhoLote.size() + 1) / 2) * alturaLinha;
    const bool subgrupo = !d.colunaSubgrupo.isEmpty();
    const double alturaAcima = d.titulosAcima.empty() ? 0 : 5;
    // With a subgroup, the lot header holds only the lot's lines; the column headings move to the
    // subgroup header so they repeat under each subgroup title. Without one, 7 mm of headings are
    // added, plus 5 mm when there are titles above.
    Banda& cl = lote.cabecalho(subgrupo ? alturaLote + 1 : alturaLote + 1 + alturaAcima + 7);
    rotulosCampos(cl, 0, w, d.cabecalhoLote, d.larguraRotuloLote);
    continuacao(cl, w / 2 - 32, 0, 30, alturaLinha);  // beside the lot's number, which is short
    if (subgrupo) {
        Grupo& g = r->grupo(d.colunaSubgrupo).repeteCabecalho();
        // 1 mm gap, title line, 1 mm gap, optional titles above, then 7 mm of headings; the y
        // values in the next calls are these running sums.
        Banda& cg = g.cabecalho(1 + alturaLinha + 1 + alturaAcima + 7);
        cg.campo(0, 1, w, alturaLinha, d.campoTituloSubgrupo).fonte(Fonte::negrita(8));
        titulosAcimaColunas(cg, 1 + alturaLinha + 1, alturaAcima, colunas, d.titulosAcima);
        titulosColunas(cg, 1 + alturaLinha + 1 + alturaAcima, 7, colunas);
        // Subgroup footer: a thin rule, then the totals at 1 mm; their width is capped at 160 mm,
        // so each half is at most 80 mm even on a wider page.
        Banda& rg = g.rodape(1 + ((d.totaisSubgrupo.size() + 1) / 2) * alturaLinha + 1);
        rg.linha(0, 0.5, w, 0.5).espessura(0.1);
        rotulosCampos(rg, 1, std::min(w, 160.0), d.totaisSubgrupo, 38, d.casasTotais);
    } else {
        titulosAcimaColunas(cl, alturaLote + 1, alturaAcima, colunas, d.titulosAcima);
        titulosColunas(cl, alturaLote + 1 + alturaAcima, 7, colunas);
    }

    Banda& det = r->detalhe(alturaLinha);
    // Styled fields are hidden in this copy so the plain pass skips them; the loop below prints
    // them with their colours in the same columns.
    std::vector<ColunaDetalhe> simples = colunas;
    for (ColunaDetalhe& c : simples)
        if (d.estilos.contains(c.campo))
            c.visivel = false;
    camposColunas(det, alturaLinha, simples, Fonte::normal(7));
    for (const ColunaDetalhe& c : colunas) {
        if (!c.visivel || !d.estilos.contains(c.campo))
            continue;
        // Inset 0.5 mm on each side of the column; `estilo` gets the per-row colour function for
        // this field.
        Elemento& e = det.campo(c.x + 0.5, 0, c.largura - 1, alturaLinha, c.campo).fonte(Fonte::normal(7)).estilo(d.estilos.value(c.campo));
        // Alignment comes from the column's flags, with centre checked before right; otherwise it
        // stays at the default.
        if (c.alinhamento & Qt::AlignHCenter)
            e.centro();
        else if (c.alinhamento & Qt::AlignRight)
            e.direita();
    }
    // The visibility condition is applied only when one is set; with none the detail always
    // prints.
    if (d.detalheVisivel)
        det.visivel(d.detalheVisivel);

    // Lot footer: 2 mm for the rule, the totals lines, then 2 mm below.
    Banda& rod = lote.rodape(2 + ((d.totaisLote.size() + 1) / 2) * alturaLinha + 2);
    rod.linha(0, 0.5, w, 0.5).espessura(0.2);
    rotulosCampos(rod, 1.5, std::min(w, 160.0), d.totaisLote, 38, d.casasTotais);
    rod.ladoALado(d.xLegendas, 6);
    for (const LegendaLote& l : d.legendas) {
        const QString coluna = d.colunaLote;
        // Each legend filters its keyed data by the current lot's value at print time, so the
        // legend and the column name are captured by value.
        rod.subRelatorioAoLado(l.largura, [l, coluna](const ContextoBanda& c) {
            return legendaLote(l, l.dados.da(c.valor(coluna)));
        });
    }

    // The day's summary.
    const double alturaResumo = (d.tituloResumo.isEmpty() ? 0 : 6) + d.resumo.size() * 5.5 + 2
                                + (d.assinaturas.isEmpty() ? 0 : 22) + (d.observacao.trimmed().isEmpty() ? 0 : 12);
    // Example: a title, two summary lines and signatures give 6 + 11 + 2 + 22 = 41 mm.
    Banda& sum = r->sumario(alturaResumo);
    sum.novaPagina(d.resumoNovaPagina);
    double y = 1;
    if (!d.tituloResumo.isEmpty()) {
        sum.texto(0, y, 120, 5, d.tituloResumo).fonte(Fonte::negrita(9));
        y += 6;
    }
    // Each pair takes 52 mm: a 28 mm right-aligned label, then an 18 mm figure at +29.
    for (const RotulosCampos& linha : d.resumo) {
        double x = 0;
        for (const auto& [rotulo, campo] : linha) {
            sum.texto(x, y, 28, 5, rotulo).fonte(Fonte::negrita(8)).direita();
            if (d.casasTotais == 0) {
                sum.campo(x + 29, y, 18, 5, campo).fonte(Fonte::normal(8)).mascara(Mascara::Quantidade);
            } else {
                const int casas = d.casasTotais;
                sum.expressao(x + 29, y, 18, 5, [campo, casas](const ContextoBanda& c) {
                       return QVariant(formataNumero(c.valor(campo).toDouble(), casas));
                   }).fonte(Fonte::normal(8));
            }
            x += 52;
        }
        // The thin rule spans only the pairs drawn on this line: 52 mm each.
        sum.linha(0, y + 5.2, x, y + 5.2).espessura(0.1);
        y += 5.5;
    }
    if (!d.assinaturas.isEmpty()) {
        assinaturas(sum, y + 2, w, d.assinaturas);
        y += 22;
    }
    // Last in the band: a long text grows it downwards.
    if (!d.observacao.trimmed().isEmpty())
        observacao(sum, y + 1, w, d.observacao);
    for (const LegendaLote& l : d.legendasResumo) {
        // Day-wide legends read the rows stored under key 0.
        const ConjuntoDados dadosLegenda = l.dados.da(QVariant(0));
        sum.subRelatorio([l, dadosLegenda](const ContextoBanda&) { return legendaLote(l, dadosLegenda); });
    }
    // Extra summaries follow the day's legends, in the order given.
    for (const auto& sub : d.subResumos)
        sum.subRelatorio(sub);
    rodapePadrao(*r, d.padrao);
    return r;
}

// Returns no report for empty data or no columns.
std::shared_ptr<Relatorio> quadroResumo(const QString& titulo, const RotulosCampos& colunas, const ConjuntoDados& dados) {
    if (dados.vazio() || colunas.isEmpty())
        return nullptr;
    auto r = std::make_shared<Relatorio>(titulo);
    r->dados(dados);
    constexpr double larguraTexto = 80, larguraNumero = 38;
    // The first column is text and the rest are numbers: 3 columns give 80 + 2 * 38 = 156 mm.
    const double w = larguraTexto + (colunas.size() - 1) * larguraNumero;
    // The title goes with the headings: a sub-report is laid out on a page of its own, whose
    // header comes first.
    Banda& c = r->cabecalhoPagina(13);
    c.texto(0, 1, w, 6, titulo).fonte(Fonte::negrita(10));
    Banda& det = r->detalhe(4.5);
    Banda& s = r->sumario(6);
    s.linha(0, 0.5, w, 0.5);
    s.texto(1, 1, larguraTexto - 2, 5, QStringLiteral("TOTAL")).fonte(Fonte::negrita(8));
    double x = 0;
    for (int i = 0; i < colunas.size(); ++i) {
        const double largura = i == 0 ? larguraTexto : larguraNumero;
        // An empty framed grey box is drawn first; the heading text goes over it, inset 1 mm.
        c.texto(x, 7.5, largura, 5, QString()).cores(preto, cinza).moldura();
        Elemento& t = c.texto(x + 1, 7.5, largura - 2, 5, colunas[i].first).fonte(Fonte::negrita(8));
        Elemento& v = det.campo(x + 1, 0, largura - 2, 4.5, colunas[i].second).fonte(Fonte::normal(8));
        // Every column after the first is a figure: it is right-aligned, masked, and summed into
        // the TOTAL line.
        if (i > 0) {
            t.direita();
            v.mascara(Mascara::Quantidade).direita();
            s.soma(x + 1, 1, largura - 2, 5, colunas[i].second).fonte(Fonte::negrita(8)).mascara(Mascara::Quantidade).direita();
        }
        x += largura;
    }
    return r;
}

ConjuntoDados linhasDoTipo(const ConjuntoDados& dados, const QString& tipo) {
    // The result keeps every column name even when no row matches.
    ConjuntoDados r(dados.nomesColunas());
    for (int i = 0; i < dados.linhas(); ++i) {
        // Exact, case-sensitive comparison; a null TIPO reads as empty text.
        if (dados.valor(i, QStringLiteral("TIPO")).toString() != tipo)
            continue;
        QVector<QVariant> linha;
        for (int c = 0; c < dados.colunas(); ++c)
            linha.append(dados.valor(i, c));
        r.adicionaLinha(std::move(linha));
    }
    return r;
}

Parametro filtroLoteDoDia() {
    return Filtro::lote().objetoTela(QStringLiteral("DBLookupComboBoxLote"));
}

Parametro filtroHabilitacoes(const QString& rotulo) {
    // The habilitation filter accepts several aliases, and its name and caption are overwritten
    // after building.
    Parametro p = Filtro::habilitacoes().aceita({QStringLiteral("habilitacao"), QStringLiteral("habilitacoes"),
                                                 QStringLiteral("procedencia")})
                      .objetoTela(QStringLiteral("edtDestinos"));
    p.nome = QStringLiteral("HABILITACOES");
    p.rotulo = rotulo;
    return p;
}

Parametro filtroSituacao() {
    // The last argument selects "Todas" as the default choice.
    return Filtro::radio(QStringLiteral("SITUACAO"), QStringLiteral("Situação"),
                         {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"), QStringLiteral("Todas")}, 2)
        .aceita({QStringLiteral("situacao")})
        .objetoTela(QStringLiteral("rgSituacao"));
}

namespace {
// A PostgreSQL array literal of the texts, each element quoted (null elements NULL).
QString literalArray(const QVector<QVariant>& valores) {
    QStringList itens;
    itens.reserve(valores.size());
    for (const QVariant& v : valores) {
        if (v.isNull()) {
            itens << QStringLiteral("NULL");
            continue;
        }
        QString t = v.toString();
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        itens << QLatin1Char('"') + t + QLatin1Char('"');
    }
    // An empty input gives {}.
    return QLatin1Char('{') + itens.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString colunaComoArray(const ConjuntoDados& d, const QString& coluna, const QVariant& padrao = {}) {
    QVector<QVariant> valores;
    valores.reserve(d.linhas());
    // The column lookup ignores case. A missing column gives `padrao` for every row (null, hence
    // NULL, by default), so the array length always equals the row count.
    const bool existe = d.nomesColunas().contains(coluna, Qt::CaseInsensitive);
    for (int i = 0; i < d.linhas(); ++i)
        valores.append(existe ? d.valor(i, coluna) : padrao);
    return literalArray(valores);
}
}  // namespace

ConsultaComLegendas consultaComLegendas(const LogicaRelatorio& logica, const QString& principal,
                                        const QString& legendas) {
    ConsultaComLegendas r;
    Transacao transacao;
    // The local flag of set_config limits the setting to this transaction, which spans both
    // statements.
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    const QString sql = sqlRecurso(principal);
    {
        // This block ends the first query before the legends query is built.
        Consulta c(sql);
        logica.vincula(c, sql);
        r.dados = ConjuntoDados::de(c);
    }
    Consulta c(sqlRecurso(legendas));
    // The four arrays line up by position, one element per main row.
    c.param(QStringLiteral("LOTES"), colunaComoArray(r.dados, QStringLiteral("ID_LOTE_ABATE")))
        .param(QStringLiteral("SIGLAS"), colunaComoArray(r.dados, QStringLiteral("SIGLA")))
        .param(QStringLiteral("ANOMALIAS"), colunaComoArray(r.dados, QStringLiteral("ANOMALIAS_COMPLETAS")))
        .param(QStringLiteral("QTDES"), colunaComoArray(r.dados, QStringLiteral("QTDE"), 1));
    r.legendas = ConjuntoDados::de(c);
    // Commits only after both reads succeed.
    transacao.confirma();
    return r;
}

// Rows of a lot with the same codes and habilitation go over once, with their number.
ConjuntoDados legendasDasLinhas(const ConjuntoDados& linhas) {
    // The map is keyed by the five fields' texts, so the groups come out sorted by those texts.
    QMap<QVector<QString>, QPair<QJsonObject, qint64>> grupos;
    const QStringList campos{QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("ANOMALIAS_COMPLETAS"),
                             QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO_DESTINO"), QStringLiteral("PRIORIDADE")};
    for (int i = 0; i < linhas.linhas(); ++i) {
        QVector<QString> chave;
        QJsonObject grupo;
        for (const QString& campo : campos) {
            const QVariant v = linhas.valor(i, campo);
            // A null becomes a marker that differs from empty text, keeping null and "" in
            // separate groups.
            chave.append(v.isNull() ? QStringLiteral("\x01") : v.toString());
            grupo.insert(campo.toLower(), QJsonValue::fromVariant(v));
        }
        // Repeated keys overwrite an identical object and raise the count.
        auto& g = grupos[chave];
        g.first = grupo;
        ++g.second;
    }
    QJsonArray agrupadas;
    for (auto g = grupos.begin(); g != grupos.end(); ++g) {
        // The row count goes in as "linhas"; the other keys are the field names in lower case.
        g->first.insert(QStringLiteral("linhas"), g->second);
        agrupadas.append(g->first);
    }
    Consulta c(sqlRecurso(QStringLiteral(":/relatorios/r03_calha_sangria_legendas.sql")));
    // The grouped rows reach the SQL as one compact JSON text parameter.
    c.param(QStringLiteral("LINHAS"), QString::fromUtf8(QJsonDocument(agrupadas).toJson(QJsonDocument::Compact)));
    return ConjuntoDados::de(c);
}
