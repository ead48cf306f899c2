/*
 * Builds the disqualified carcasses report. executa fetches the main rows and the legend rows
 * through consultaComLegendas and keeps both, along with the company's standard header under its
 * own title. relatorio describes a portrait checkpoint layout grouped by lot and, within each lot,
 * by control point, then hands it with dados_ to relatorioPontoControle. One legend set feeds all
 * three legend blocks, filtered by kind H, M or G and keyed by ID_LOTE_ABATE.
 */
#include "reports/carcacas_desclassificadas.h"

#include "reports/relatorio_ponto_controle.h"

CarcacasDesclassificadas::CarcacasDesclassificadas(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::linha().aceita({QStringLiteral("linha")}).objetoTela(QStringLiteral("DBLookupComboBoxLinha")),
                       Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data")})
                           .objetoTela(QStringLiteral("cxDateEditDataAbate")),
                       Filtro::lotes().objetoTela(QStringLiteral("edtLote"))}) {}

void CarcacasDesclassificadas::executa() {
    // The line is read first, and its company is used for the header only after the queries have
    // run.
    const QVariant empresa = leLinha();
    ConsultaComLegendas c = consultaComLegendas(*this, QStringLiteral(":/relatorios/r07_carcacas_desclassificadas.sql"),
                                                QStringLiteral(":/relatorios/r07_legendas.sql"));
    dados_ = std::move(c.dados);
    legendas_ = std::move(c.legendas);
    padrao_ = padrao(empresa);
    // The title is set after padrao, so it replaces whatever title padrao returned.
    padrao_.titulo = QStringLiteral("Desclassificações Abate");
}

std::shared_ptr<Relatorio> CarcacasDesclassificadas::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    d.paisagem = false;
    d.eco = filtros().eco(valores());
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("LOTE")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    // Within each lot, rows are grouped by GRUPO_PONTO. Each group is titled with
    // DESCRICAO_PONTO_CONTROLE and closed with TOTAL_PONTO.
    d.colunaSubgrupo = QStringLiteral("GRUPO_PONTO");
    d.campoTituloSubgrupo = QStringLiteral("DESCRICAO_PONTO_CONTROLE");
    d.totaisSubgrupo = {{QStringLiteral("Total por Lote:"), QStringLiteral("TOTAL_PONTO")}};
    // Totals and legend quantities use one place, so a count that includes single sides at half a
    // carcass each, for example 3 sides giving 1.5, is not rounded.
    d.casasTotais = 1;
    d.colunas = {{QStringLiteral("Câmara"), QStringLiteral("DESCRICAO"), 44},
                 {QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_ABATE"), 14, true, Qt::AlignRight},
                 {QStringLiteral("Banda"), QStringLiteral("BANDA"), 13, true, Qt::AlignHCenter},
                 {QStringLiteral("SISBOV"), QStringLiteral("RASTREABILIDADE"), 36},
                 {QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), 22, true, Qt::AlignHCenter},
                 {QStringLiteral("Motivo"), QStringLiteral("ANOMALIAS"), 40}};
    // linhasDoTipo keeps only the legend rows of one kind. LegendasPorChave then serves them per
    // ID_LOTE_ABATE, so the same lambda builds all three legend blocks.
    const auto legenda = [this](const QString& tipo) {
        return LegendasPorChave(linhasDoTipo(legendas_, tipo), QStringLiteral("ID_LOTE_ABATE"));
    };
    LegendaLote habilitacoes{QStringLiteral("Habilitações"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                             legenda(QStringLiteral("H")), 90, QStringLiteral("Qtde")};
    LegendaLote motivos{QStringLiteral("Motivos Desclassificação"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                        legenda(QStringLiteral("M")), 100, QStringLiteral("Qtde")};
    habilitacoes.casas = motivos.casas = 1;
    d.legendas = {habilitacoes, motivos};
    // Kind G holds the day rows, stored under lot 0. The block has no code heading, labels its
    // description column Habilitação and prints TOTAL on its closing row.
    LegendaLote geral{QStringLiteral("Resumo Geral"), {}, QStringLiteral("CODIGO"), legenda(QStringLiteral("G")), 110,
                      QStringLiteral("Total Abatido")};
    geral.casas = 1;
    geral.rotuloDescricao = QStringLiteral("Habilitação");
    geral.rotuloTotal = QStringLiteral("TOTAL");
    // Placed in legendasResumo rather than legendas, this block goes with the day summary instead
    // of with each lot.
    d.legendasResumo = {geral};
    return relatorioPontoControle(d, dados_);
}
