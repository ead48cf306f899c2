/*
 * Builds a post-slaughter summary of exportable items, filtered by production line and slaughter
 * date. executa reads the SQL resource and the standard layout settings into dados_ and padrao_,
 * so it must run before relatorio. relatorio groups rows by GRUPO. Group 1 shows only its header
 * with its total; every other group lists its rows with their totals.
 */
#include "reports/resumo_exportaveis.h"

#include <cmath>

ResumoExportaveis::ResumoExportaveis(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::linha().aceita({QStringLiteral("linha")}),
                                 Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                                     .aceita({QStringLiteral("data")})}) {}

// Whole totals print with no decimals and fractional ones with one: 12 uses 0 places, 12.5 uses 1.
QString ResumoExportaveis::textoTotal(const QVariant& total) {
    const double v = total.toDouble();
    return formataNumero(v, std::floor(v) == v ? 0 : 1);
}

void ResumoExportaveis::executa() {
    // The value read here chooses the standard layout settings below.
    const QVariant empresa = leLinha();
    dados_ = consulta(QStringLiteral(":/relatorios/r09_resumo_exportaveis.sql"));
    padrao_ = padrao(empresa);
    // The current member prints its title spaced apart from its caption.
    if (padrao_.codigo == QLatin1String("R09"))
        padrao_.titulo = QStringLiteral("Resumo Exportáveis Pós - Abate");
}

std::shared_ptr<Relatorio> ResumoExportaveis::relatorio() {
    auto r = std::make_shared<Relatorio>(padrao_.titulo);
    r->dados(dados_);
    const double w = r->larguraUtil();

    const double y = alturaPadraoCabecalho + 0.5;
    Banda& cab = cabecalhoPadrao(*r, padrao_, y + 12);
    cab.campo(34, 9, w - 34 - 22, 5, QStringLiteral("SIF")).centro().pontos(8);
    cab.texto(0, y, 30, 4.5, QStringLiteral("Linha Produção:")).negrito();
    cab.campo(30, y, 100, 4.5, QStringLiteral("LINHA_PRODUCAO"));
    cab.texto(0, y + 5, 30, 4.5, QStringLiteral("Data do Abate:")).negrito();
    cab.campo(30, y + 5, 40, 4.5, QStringLiteral("DATA_ABATE")).mascara(Mascara::Data);

    // The same total expression serves the group header and the detail rows.
    const Expressao total = [](const ContextoBanda& c) -> QVariant { return textoTotal(c.valor(QStringLiteral("TOTAL"))); };
    // The two conditions are exact complements, so each row shows either group 1's header total or
    // its own detail line.
    const Condicao primeiroGrupo = [](const ContextoBanda& c) { return c.valor(QStringLiteral("GRUPO")).toInt() == 1; };
    const Condicao outrosGrupos = [](const ContextoBanda& c) { return c.valor(QStringLiteral("GRUPO")).toInt() != 1; };

    // Group 1 is its header alone, with the count beside it; the others list their rows.
    Grupo& g = r->grupo(QStringLiteral("GRUPO"));
    Banda& gc = g.cabecalho(9);
    gc.campo(0, 3, 150, 5.5, QStringLiteral("DESCRICAO_GRUPO")).fonte(Fonte::negrita(9));
    gc.expressao(w - 30, 3, 30, 5.5, total).fonte(Fonte::negrita(9)).direita().visivel(primeiroGrupo);
    gc.linha(0, 8.6, w, 8.6).espessura(0.2);
    // A 3 mm spacer follows every group except group 1.
    g.rodape(3).visivel(outrosGrupos);

    // Rows of group 1 print no detail line; only that group's header shows.
    Banda& d = r->detalhe(5).visivel(outrosGrupos);
    d.campo(6, 0.5, w - 40, 4.5, QStringLiteral("DESCRICAO"));
    d.expressao(w - 30, 0.5, 30, 4.5, total).direita();

    rodapePadrao(*r, padrao_);
    return r;
}
