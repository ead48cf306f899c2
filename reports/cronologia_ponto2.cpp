/*
 * Builds report R23 from one query and hands it to the shared checkpoint layout. The constructor
 * declares the line, slaughter date, situation and altered-ages filters. executa() reads the
 * line's company and fetches the rows inside a transaction. relatorio() passes those rows, with a
 * column and total definition, to the layout, and it must follow executa() because it only reads
 * the padrao_ and dados_ that executa() stored.
 */
#include "reports/cronologia_ponto2.h"

#include "module/consulta.h"
#include "reports/relatorio_ponto_controle.h"

CronologiaPonto2::CronologiaPonto2(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::linha().aceita({QStringLiteral("linha")}),
                       Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data")}),
                       filtroSituacao(),
                       Filtro::opcao(QStringLiteral("LISTAR_IDADES_CONFERIDAS"),
                                     QStringLiteral("Listar Exclusivamente Idades Alteradas na Conferência de Cronologia"))
                           .aceita({QStringLiteral("idades_alteradas")})
                           .objetoTela(QStringLiteral("chkListarIdadeDiferentesEntrePonto1Ponto2"))}) {}

void CronologiaPonto2::executa() {
    const QVariant empresa = leLinha();
    Transacao transacao;
    // The third argument of set_config makes the JIT switch local to the open transaction. It
    // therefore covers only the query that follows and lapses when the transaction ends, which is
    // why it comes after the Transacao is opened.
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    dados_ = consulta(QStringLiteral(":/relatorios/r23_cronologia_ponto2.sql"));
    transacao.confirma();
    // The company returned by leLinha() selects the standard header, which is looked up after the
    // transaction is confirmed.
    padrao_ = padrao(empresa);
}

std::shared_ptr<Relatorio> CronologiaPonto2::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    d.padrao.codigo = QStringLiteral("R23");
    d.eco = filtros().eco(valores());
    // An extra echo line shows the altered-ages option as a check mark: "[X] " before the text
    // when LISTAR_IDADES_CONFERIDAS is true, and "[ ] " otherwise.
    d.eco.append({QStringLiteral("Idades:"),
                  (valor(QStringLiteral("LISTAR_IDADES_CONFERIDAS")).toBool() ? QStringLiteral("[X] ") : QStringLiteral("[ ] "))
                      + QStringLiteral("Exclusivamente Idades Alteradas na Conferência de Cronologia")});
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Destino:"), QStringLiteral("DESTINO")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    // Each entry gives a heading and the upper-case row field it prints. The SISBOV heading reads
    // field DIA, and the two age columns read IDADE_PONTO1 and IDADE.
    d.colunas = {{QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_COLUNA"), 13, true, Qt::AlignRight},
                 {QStringLiteral("Número do Brinco"), QStringLiteral("BRINCO"), 32},
                 {QStringLiteral("SISBOV"), QStringLiteral("DIA"), 32},
                 {QStringLiteral("Idade SISBOV"), QStringLiteral("IDADE_MESES_DIA"), 22},
                 {QStringLiteral("Idade Ponto #1"), QStringLiteral("IDADE_PONTO1"), 30},
                 {QStringLiteral("Idade Ponto #2"), QStringLiteral("IDADE"), 30},
                 {QStringLiteral("Sexo"), QStringLiteral("SITUACAO_SEXO"), 15},
                 {QStringLiteral("Raça"), QStringLiteral("SITUACAO_RACA"), 28},
                 {QStringLiteral("Motivo"), QStringLiteral("ANOMALIAS"), 40}};
    d.totaisLote = {{QStringLiteral("Total Conforme:"), QStringLiteral("TOTAL_CONFORME")},
                    {QStringLiteral("Total Não Conforme:"), QStringLiteral("TOTAL_NAO_CONFORME")}};
    d.resumo = {{{QStringLiteral("Conforme"), QStringLiteral("TOTAL_GERAL_CONFORME")},
                 {QStringLiteral("Não Conforme"), QStringLiteral("TOTAL_GERAL_NAO_CONFORME")},
                 {QStringLiteral("Total"), QStringLiteral("TOTAL_GERAL")}}};
    d.tituloResumo = QStringLiteral("Total Geral");
    return relatorioPontoControle(d, dados_);
}
