/*
 * Implements report R21 on the shared report logic. The constructor declares six filters, and the
 * spinal-cord class radio starts on its first option, "Apta". executa reads the chosen line, runs
 * the detail and per-lot legend SQL in one transaction, and then builds the page frame for that
 * company. relatorio only fills a DefinicaoPontoControle from what executa stored and hands it to
 * relatorioPontoControle, so executa must run first; otherwise padrao_, dados_ and legenda_ are
 * empty.
 */
#include "reports/medulas_calha_sangria.h"

#include "module/consulta.h"
#include "reports/relatorio_ponto_controle.h"

MedulasCalhaSangria::MedulasCalhaSangria(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::linha().aceita({QStringLiteral("linha")}),
                       Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data")}),
                       filtroLoteDoDia(),
                       filtroHabilitacoes(QStringLiteral("Procedência")),
                       filtroSituacao(),
                       Filtro::radio(QStringLiteral("CLASSIFICACAO_MEDULA"), QStringLiteral("Classificação Medula"),
                                     {QStringLiteral("Apta"), QStringLiteral("Inapta"), QStringLiteral("Todas")}, 0)
                           .aceita({QStringLiteral("medula")})
                           .objetoTela(QStringLiteral("RDG_ClassificacaoMedula"))}) {}

void MedulasCalhaSangria::executa() {
    // Read before the transaction opens; the company it returns is used only after the commit, to
    // build the page frame.
    const QVariant empresa = leLinha();
    Transacao transacao;
    // The third argument true makes the setting local to the transaction, so it ends when confirma
    // runs and does not carry over to later statements on the connection.
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    dados_ = consulta(QStringLiteral(":/relatorios/r21_medulas.sql"));
    legenda_ = consulta(QStringLiteral(":/relatorios/r21_medulas_legenda.sql"));
    // Both data sets are read by now; the frame is built outside the transaction from the company
    // read above.
    transacao.confirma();
    padrao_ = padrao(empresa);
}

std::shared_ptr<Relatorio> MedulasCalhaSangria::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    d.padrao.titulo = QStringLiteral("Relatório de Calha de Sangria");
    // The chosen filter values, echoed in the page header.
    d.eco = filtros().eco(valores());
    // Each pair is a caption and the field of the lot row printed beside it.
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Destino:"), QStringLiteral("DESTINO")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    d.colunas = {{QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_COLUNA"), 14, true, Qt::AlignRight},
                 {QStringLiteral("Número do Brinco"), QStringLiteral("BRINCO"), 34},
                 {QStringLiteral("SISBOV"), QStringLiteral("DIA"), 34},
                 {QStringLiteral("Idade"), QStringLiteral("SITUACAO_IDADE"), 32},
                 {QStringLiteral("Sexo"), QStringLiteral("SITUACAO_SEXO"), 16},
                 {QStringLiteral("Raça"), QStringLiteral("SITUACAO_RACA"), 30},
                 {QStringLiteral("Motivo"), QStringLiteral("ANOMALIAS"), 40}};
    // Per-lot counts printed below the lot's rows.
    d.totaisLote = {{QStringLiteral("Total Conforme:"), QStringLiteral("TOTAL_CONFORME")},
                    {QStringLiteral("Total Não Conforme:"), QStringLiteral("TOTAL_NAO_CONFORME")}};
    // The reason legend is cut per lot by ID_LOTE_ABATE, so each lot lists only its own codes,
    // with a "Total" column.
    d.legendas.push_back({QStringLiteral("Motivo Desclassificação"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                          LegendasPorChave(legenda_, QStringLiteral("ID_LOTE_ABATE")), 110, QStringLiteral("Total")});
    // Two summary blocks for the whole day: conforming against non-conforming, and fit against
    // unfit, each with its own total.
    d.resumo = {{{QStringLiteral("Conforme"), QStringLiteral("TOTAL_GERAL_CONFORME")},
                 {QStringLiteral("Não Conforme"), QStringLiteral("TOTAL_GERAL_NAO_CONFORME")},
                 {QStringLiteral("Total"), QStringLiteral("TOTAL_GERAL")}},
                {{QStringLiteral("Aptas"), QStringLiteral("TOTAL_APTOS")},
                 {QStringLiteral("Inaptas"), QStringLiteral("TOTAL_INAPTOS")},
                 {QStringLiteral("Total"), QStringLiteral("TOTAL_CLASSIFICACOES")}}};
    d.tituloResumo = QStringLiteral("Total Geral");
    // dados_ drives the rows; the definition only names the fields that are read from it.
    return relatorioPontoControle(d, dados_);
}
