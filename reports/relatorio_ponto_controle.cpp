#include "reports/relatorio_ponto_controle.h"

#include "reports/logica_relatorio.h"
#include "reports/parametros_relatorio.h"

namespace {
constexpr QRgb cinza = 0xffdcdcdc;
constexpr QRgb preto = 0xff000000;
constexpr double alturaLinha = 4.5;

// Label and field pairs, two per line; returns the height taken.
double rotulosCampos(Banda& b, double y, double largura, const RotulosCampos& pares, double larguraRotulo = 28) {
    const double metade = largura / 2;
    for (int i = 0; i < pares.size(); ++i) {
        if (pares[i].second.isEmpty())
            continue;  // a free place in the grid
        const double x = (i % 2) * metade;
        const double yi = y + (i / 2) * alturaLinha;
        double xv = x;
        if (!pares[i].first.isEmpty()) {
            b.texto(x, yi, larguraRotulo, alturaLinha, pares[i].first).fonte(Fonte::negrita(8));
            xv += larguraRotulo;
        }
        b.campo(xv, yi, metade - (xv - x) - 2, alturaLinha, pares[i].second).fonte(Fonte::normal(8));
    }
    return ((pares.size() + 1) / 2) * alturaLinha;
}
}  // namespace

std::shared_ptr<Relatorio> legendaLote(const LegendaLote& l, const ConjuntoDados& dados) {
    if (dados.vazio())
        return nullptr;
    auto r = std::make_shared<Relatorio>(l.titulo);
    r->dados(dados);
    const double w = l.largura;
    const Expressao linhas = [](const ContextoBanda& c) { return QVariant(c.contagem()); };
    // The title goes with the headings: a legend is laid out on a page of its own, whose header
    // comes first.
    Banda& c = r->cabecalhoPagina(l.lista ? 6.5 : 11);
    c.texto(0, 0.5, w, 5, l.titulo).fonte(Fonte::negrita(8)).cores(preto, cinza).moldura().centro();
    if (l.lista) {
        r->detalhe(4).campo(1, 0, w - 2, 4, l.campoCodigo).fonte(Fonte::normal(7));
        Banda& s = r->sumario(5.5);
        s.linha(0, 0.5, w, 0.5);
        s.texto(1, 1, 20, 4.5, QStringLiteral("Total:")).fonte(Fonte::negrita(7));
        s.expressao(w - 15, 1, 14, 4.5, linhas).fonte(Fonte::negrita(7)).direita();
        return r;
    }
    const double codigo = l.rotuloCodigo.isEmpty() ? 0 : 18;
    const double qtde = 14;
    if (codigo > 0)
        c.texto(0, 6.5, codigo, 4.5, l.rotuloCodigo).fonte(Fonte::negrita(7));
    c.texto(codigo, 6.5, w - codigo - qtde, 4.5, QStringLiteral("Descrição")).fonte(Fonte::negrita(7));
    c.texto(w - qtde, 6.5, qtde, 4.5, l.rotuloQuantidade).fonte(Fonte::negrita(7)).direita();
    Banda& d = r->detalhe(4);
    if (codigo > 0)
        d.campo(0, 0, codigo, 4, l.campoCodigo).fonte(Fonte::normal(7));
    d.campo(codigo, 0, w - codigo - qtde, 4, QStringLiteral("DESCRICAO")).fonte(Fonte::normal(7));
    d.campo(w - qtde, 0, qtde, 4, QStringLiteral("QUANTIDADE")).fonte(Fonte::normal(7)).mascara(Mascara::Quantidade).direita();
    Banda& s = r->sumario(5.5);
    s.linha(0, 0.5, w, 0.5);
    s.texto(codigo, 1, w - codigo - qtde, 4.5, QStringLiteral("Total")).fonte(Fonte::negrita(7));
    if (l.totalDeLinhas)
        s.expressao(w - qtde, 1, qtde, 4.5, linhas).fonte(Fonte::negrita(7)).direita();
    else
        s.soma(w - qtde, 1, qtde, 4.5, QStringLiteral("QUANTIDADE")).fonte(Fonte::negrita(7)).direita();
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
    Banda& cab = cabecalhoPadrao(*r, d.padrao, alturaPadraoCabecalho + 1 + alturaEco);
    if (!d.campoSif.isEmpty())
        cab.campo(34, 9, w - 34 - 22, 5, d.campoSif).centro().pontos(8);
    ecoFiltros(cab, alturaPadraoCabecalho + 0.5, w, d.eco);

    // One lot per page: its lines, then the headings of the columns; both again on each page a
    // long lot runs on to.
    const std::vector<ColunaDetalhe> colunas = dispoeColunas(d.colunas, w);
    Grupo& lote = r->grupo(d.colunaLote).novaPagina().repeteCabecalho();
    const double alturaLote = ((d.cabecalhoLote.size() + 1) / 2) * alturaLinha;
    Banda& cl = lote.cabecalho(alturaLote + 1 + 7);
    rotulosCampos(cl, 0, w, d.cabecalhoLote);
    continuacao(cl, w / 2 - 32, 0, 30, alturaLinha);  // beside the lot's number, which is short
    titulosColunas(cl, alturaLote + 1, 7, colunas);

    Banda& det = r->detalhe(alturaLinha);
    camposColunas(det, alturaLinha, colunas, Fonte::normal(7));
    if (d.detalheVisivel)
        det.visivel(d.detalheVisivel);

    Banda& rod = lote.rodape(2 + ((d.totaisLote.size() + 1) / 2) * alturaLinha + 2);
    rod.linha(0, 0.5, w, 0.5).espessura(0.2);
    rotulosCampos(rod, 1.5, std::min(w, 160.0), d.totaisLote, 36);
    rod.ladoALado(d.xLegendas, 6);
    for (const LegendaLote& l : d.legendas) {
        const QString coluna = d.colunaLote;
        rod.subRelatorioAoLado(l.largura, [l, coluna](const ContextoBanda& c) {
            return legendaLote(l, l.dados.da(c.valor(coluna)));
        });
    }

    // The day's summary.
    const double alturaResumo = (d.tituloResumo.isEmpty() ? 0 : 6) + d.resumo.size() * 5.5 + 2
                                + (d.assinaturas.isEmpty() ? 0 : 22) + (d.observacao.trimmed().isEmpty() ? 0 : 12);
    Banda& sum = r->sumario(alturaResumo);
    sum.novaPagina(d.resumoNovaPagina);
    double y = 1;
    if (!d.tituloResumo.isEmpty()) {
        sum.texto(0, y, 120, 5, d.tituloResumo).fonte(Fonte::negrita(9));
        y += 6;
    }
    for (const RotulosCampos& linha : d.resumo) {
        double x = 0;
        for (const auto& [rotulo, campo] : linha) {
            sum.texto(x, y, 28, 5, rotulo).fonte(Fonte::negrita(8)).direita();
            sum.campo(x + 29, y, 18, 5, campo).fonte(Fonte::normal(8)).mascara(Mascara::Quantidade);
            x += 52;
        }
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
    if (d.subResumo)
        sum.subRelatorio(d.subResumo);
    rodapePadrao(*r, d.padrao);
    return r;
}

Parametro filtroLoteDoDia() {
    return Filtro::lote().objetoTela(QStringLiteral("DBLookupComboBoxLote"));
}

Parametro filtroHabilitacoes(const QString& rotulo) {
    Parametro p = Filtro::habilitacoes().aceita({QStringLiteral("habilitacao"), QStringLiteral("habilitacoes"),
                                                 QStringLiteral("procedencia")})
                      .objetoTela(QStringLiteral("edtDestinos"));
    p.nome = QStringLiteral("HABILITACOES");
    p.rotulo = rotulo;
    return p;
}

Parametro filtroSituacao() {
    return Filtro::radio(QStringLiteral("SITUACAO"), QStringLiteral("Situação"),
                         {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"), QStringLiteral("Todas")}, 2)
        .aceita({QStringLiteral("situacao")})
        .objetoTela(QStringLiteral("rgSituacao"));
}
