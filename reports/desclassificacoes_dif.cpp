/*
 * Builds report R04 and hands it to the shared checkpoint layout. executa() runs the detail query
 * together with the legend query, keeps both sets and sets the header title. relatorio() builds a
 * portrait checkpoint definition with per-lot totals, two legends split out of the legend rows,
 * optional signatures and the observation. relatorio() depends on the sets that executa() stored.
 */
#include "reports/desclassificacoes_dif.h"

#include "reports/relatorio_ponto_controle.h"

DesclassificacoesDif::DesclassificacoesDif(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::linha().aceita({QStringLiteral("linha")}).objetoTela(QStringLiteral("DBLookupComboBoxLinha")),
                       Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data")})
                           .objetoTela(QStringLiteral("cxDateEditDataAbate")),
                       Filtro::lotes().objetoTela(QStringLiteral("edtLote")),
                       Filtro::opcao(QStringLiteral("EXIBIR_ASSINATURA"), QStringLiteral("Exibir Assinaturas"))
                           .aceita({QStringLiteral("assinatura")})
                           .objetoTela(QStringLiteral("chkExibirAssinatura")),
                       Filtro::observacao().objetoTela(QStringLiteral("mmObservacao"))}) {}

void DesclassificacoesDif::executa() {
    const QVariant empresa = leLinha();
    // consultaComLegendas receives this object and returns the detail rows and the legend rows as
    // one pair, whose parts are moved into the members below.
    ConsultaComLegendas c = consultaComLegendas(*this, QStringLiteral(":/relatorios/r04_desclassificacoes_dif.sql"),
                                                QStringLiteral(":/relatorios/r04_legendas.sql"));
    dados_ = std::move(c.dados);
    legendas_ = std::move(c.legendas);
    padrao_ = padrao(empresa);
    padrao_.titulo = QStringLiteral("Relatório do Departamento de Inspeção Final");
}

std::shared_ptr<Relatorio> DesclassificacoesDif::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    // Portrait, with lots following one another on the same page instead of one lot per page.
    d.paisagem = false;
    d.lotePorPagina = false;
    d.eco = filtros().eco(valores());
    d.colunas = {{QStringLiteral("Câmara"), QStringLiteral("DESCRICAO"), 44},
                 {QStringLiteral("Lote"), QStringLiteral("LOTE"), 14, true, Qt::AlignRight},
                 {QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_ABATE"), 14, true, Qt::AlignRight},
                 {QStringLiteral("Banda"), QStringLiteral("BANDA"), 13, true, Qt::AlignHCenter},
                 {QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), 22, true, Qt::AlignHCenter},
                 {QStringLiteral("SISBOV"), QStringLiteral("RASTREABILIDADE"), 34},
                 {QStringLiteral("Motivo"), QStringLiteral("ANOMALIAS"), 40}};
    d.totaisLote = {{QStringLiteral("Total por Lote:"), QStringLiteral("TOTAL_LOTE")}};
    d.resumo = {{{QStringLiteral("TOTAL:"), QStringLiteral("TOTAL_GERAL")}}};
    // Each legend row carries a kind letter: "H" rows feed the habilitation legend and "M" rows
    // the reason legend, both keyed by ID_LOTE_ABATE.
    const LegendasPorChave habilitacoes(linhasDoTipo(legendas_, QStringLiteral("H")), QStringLiteral("ID_LOTE_ABATE"));
    const LegendasPorChave motivos(linhasDoTipo(legendas_, QStringLiteral("M")), QStringLiteral("ID_LOTE_ABATE"));
    d.legendasResumo.push_back({QStringLiteral("Habilitações"), QStringLiteral("Sigla"), QStringLiteral("CODIGO"),
                                habilitacoes, 110, QStringLiteral("Qtde")});
    // The reason legend's title is the rows' own text.
    const QString tituloMotivos = dados_.vazio() ? QStringLiteral("Resumo destinações no DIF")
                                                 : dados_.valor(0, QStringLiteral("DESCLASSIFICADOS")).toString();
    d.legendasResumo.push_back({tituloMotivos, QStringLiteral("Código"), QStringLiteral("CODIGO"), motivos, 110,
                                QStringLiteral("Qtde")});
    // Every legend pushed above ends with a total row captioned TOTAL.
    for (LegendaLote& l : d.legendasResumo)
        l.rotuloTotal = QStringLiteral("TOTAL");
    if (valor(QStringLiteral("EXIBIR_ASSINATURA")).toBool())
        d.assinaturas = {QStringLiteral("Inspetor da Rastreabilidade"), QStringLiteral("Supervisor da Rastreabilidade")};
    // Surrounding blanks are trimmed, so an observation made only of spaces becomes empty.
    d.observacao = valor(QStringLiteral("OBSERVACAO")).toString().trimmed();
    return relatorioPontoControle(d, dados_);
}
