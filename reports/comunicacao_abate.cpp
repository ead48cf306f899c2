/*
 * Builds the slaughter notice. executa reads the line's company, runs one query and loads the
 * standard header under its own title. relatorio lays the report out by hand rather than through
 * the checkpoint layout: a header with the filter echo and the column titles, a two-line detail
 * per purchase order, and a summary with sums per sex and overall. The column table is shared by
 * header, detail and summary, so they stay aligned.
 */
#include "reports/comunicacao_abate.h"

ComunicacaoAbate::ComunicacaoAbate(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::linha(), Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                                                      .aceita({QStringLiteral("data")})}) {}

void ComunicacaoAbate::executa() {
    const QVariant empresa = leLinha();
    dados_ = consulta(QStringLiteral(":/relatorios/r100_comunicacao_abate.sql"));
    padrao_ = padrao(empresa);
    padrao_.titulo = QStringLiteral("Comunicação de Abate");
}

std::shared_ptr<Relatorio> ComunicacaoAbate::relatorio() {
    auto r = std::make_shared<Relatorio>(padrao_.titulo);
    r->dados(dados_);
    const double w = r->larguraUtil();
    // Positions are in millimetres. Each x is the previous x plus its width, for example 14 + 16 =
    // 30 and 30 + 70 = 100, and the last column ends at 177 + 20 = 197.
    struct Coluna {
        const char* titulo;
        double x, largura;
    };
    const Coluna oc{"OC", 0, 14}, codigo{"Código", 14, 16}, pecuarista{"Pecuarista", 30, 70}, cidade{"Cidade", 100, 45},
        macho{"Macho", 145, 16}, femea{"Fêmea", 161, 16}, total{"Total", 177, 20};

    const auto eco = filtros().eco(valores());
    const double y = alturaPadraoCabecalho + 0.5;
    // The header height allows one 5 mm row per pair of echoed filters: (n + 1) / 2 gives 2 rows
    // for 3 filters. Another 7 mm is added for the 6 mm column titles.
    Banda& cab = cabecalhoPadrao(*r, padrao_, y + 5 + ((eco.size() + 1) / 2) * 5 + 7);
    cab.campo(34, 9, w - 34 - 22, 5, QStringLiteral("SIF")).centro().pontos(8);
    cab.texto(0, y, 27, 4.5, QStringLiteral("Empresa:")).negrito();
    cab.campo(27, y, 120, 4.5, QStringLiteral("EMPRESA"));
    // The titles are placed below the height that ecoFiltros actually returns, not below the
    // estimate used for the band height.
    const double yTitulos = y + 5 + ecoFiltros(cab, y + 5, w, eco);
    for (const Coluna& c : {oc, codigo, pecuarista, cidade})
        cab.texto(c.x, yTitulos, c.largura, 6, QString::fromUtf8(c.titulo)).negrito().moldura();
    // The quantity titles are right-aligned to sit over the right-aligned quantities and sums.
    for (const Coluna& c : {macho, femea, total})
        cab.texto(c.x, yTitulos, c.largura, 6, QString::fromUtf8(c.titulo)).negrito().direita().moldura();

    // The 9.5 mm band holds two 4.5 mm lines. The second line puts the farm's id under Código, its
    // description under Pecuarista and its city under Cidade.
    Banda& d = r->detalhe(9.5);
    d.campo(oc.x, 0, oc.largura, 4.5, QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    d.campo(codigo.x, 0, codigo.largura, 4.5, QStringLiteral("CODIGO_PECUARISTA"));
    d.campo(pecuarista.x, 0, pecuarista.largura, 4.5, QStringLiteral("NOME_PECUARISTAR"));
    d.campo(cidade.x, 0, cidade.largura, 4.5, QStringLiteral("CIDADE_PECUARISTA"));
    d.campo(macho.x, 0, macho.largura, 4.5, QStringLiteral("QTDE_MACHO")).mascara(Mascara::Quantidade).direita();
    d.campo(femea.x, 0, femea.largura, 4.5, QStringLiteral("QTDE_FEMEA")).mascara(Mascara::Quantidade).direita();
    d.campo(total.x, 0, total.largura, 4.5, QStringLiteral("QUANTIDADE_TOTAL")).mascara(Mascara::Quantidade).direita();
    d.campo(codigo.x, 4.5, codigo.largura, 4.5, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    d.campo(pecuarista.x, 4.5, pecuarista.largura, 4.5, QStringLiteral("DESCRICAO"));
    d.campo(cidade.x, 4.5, cidade.largura, 4.5, QStringLiteral("CIDADE_PROPRIEDADE"));

    // A rule at 1 mm separates the summary from the details. The TOTAL label sits in the city
    // column, and the three sums add each quantity column over all rows.
    Banda& s = r->sumario(8);
    s.linha(0, 1, w, 1).espessura(0.3);
    s.texto(cidade.x, 2, cidade.largura, 5, QStringLiteral("TOTAL")).negrito();
    s.soma(macho.x, 2, macho.largura, 5, QStringLiteral("QTDE_MACHO")).negrito();
    s.soma(femea.x, 2, femea.largura, 5, QStringLiteral("QTDE_FEMEA")).negrito();
    s.soma(total.x, 2, total.largura, 5, QStringLiteral("QUANTIDADE_TOTAL")).negrito();

    rodapePadrao(*r, padrao_);
    return r;
}
