/*
 * Runs the downgraded habilitation check and lays it out as a control-point report. The
 * constructor declares three filters (line, slaughter date and lots) and the command-line names
 * each accepts. `executa` resolves the line, runs the SQL resource inside a transaction and keeps
 * the header defaults for the line's company. `relatorio` then describes the columns, lot header
 * and grouped titles handed to `relatorioPontoControle`. `executa` must run before `relatorio`,
 * which reads `dados_` and `padrao_`.
 */
#include "reports/habilitacao_rebaixada.h"

#include "module/consulta.h"
#include "reports/relatorio_ponto_controle.h"

// Each filter lists the parameter names it accepts; the lot filter takes either lote or lotes.
ConferenciaHabilitacaoRebaixada::ConferenciaHabilitacaoRebaixada(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante, {Filtro::linha().aceita({QStringLiteral("linha")}),
                                 Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                                     .aceita({QStringLiteral("data")}),
                                 Filtro::lotes().aceita({QStringLiteral("lote"), QStringLiteral("lotes")})
                                     .objetoTela(QStringLiteral("edtLote"))}) {}

void ConferenciaHabilitacaoRebaixada::executa() {
    // Runs before the query: it checks that the line exists, sets its display text and returns the
    // company code used for the header defaults.
    const QVariant empresa = leLinha();
    Transacao transacao;
    // With true as the third argument the setting is local to the transaction, so JIT is off only
    // for this query and ends with the commit.
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    dados_ = consulta(QStringLiteral(":/relatorios/r_habilitacao_rebaixada.sql"));
    transacao.confirma();
    padrao_ = padrao(empresa);
}

std::shared_ptr<Relatorio> ConferenciaHabilitacaoRebaixada::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    d.padrao.titulo = QStringLiteral("Conferência Habilitação Rebaixada");
    d.campoSif.clear();
    // Echo of the chosen filter values, built from the current valores().
    d.eco = filtros().eco(valores());
    d.colunaLote = QStringLiteral("LOTE");
    d.lotePorPagina = false;
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    const QString usuario = QStringLiteral("Usuário"), habilitacao = QStringLiteral("Habilitação"),
                  data = QStringLiteral("Data");
    // Each entry gives caption, column of dados_, width and, for some, a flag and alignment. The
    // repeated captions for user, habilitation and date are told apart by the titles placed above
    // them.
    d.colunas = {{QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_ABATE"), 9, true, Qt::AlignRight},
                 {QStringLiteral("#1"), QStringLiteral("DATA_IDENTIFICACAO"), 12, true, Qt::AlignHCenter},
                 {QStringLiteral("#2"), QStringLiteral("DATA_CRONOLOGIA"), 12, true, Qt::AlignHCenter},
                 {usuario, QStringLiteral("USUARIO_IMPRESSAO"), 16},
                 {habilitacao, QStringLiteral("PROCEDENCIA_IMPRESSAO"), 17, true, Qt::AlignHCenter},
                 {data, QStringLiteral("DATA_CLASSIFICACAO"), 23},
                 {usuario, QStringLiteral("USUARIO_SEGUNDA_VIA"), 16},
                 {habilitacao, QStringLiteral("PROCEDENCIA_SEGUNDA_VIA"), 17, true, Qt::AlignHCenter},
                 {data, QStringLiteral("DATA_IMP_SEGUNDA_VIA"), 23},
                 {QStringLiteral("Operação"), QStringLiteral("OPERACAO"), 16},
                 {QStringLiteral("Motivo"), QStringLiteral("MOTIVO_DESCLASSIFICACAO"), 13},
                 {QStringLiteral("Ponto"), QStringLiteral("DESCRICAO_PONTO"), 25},
                 {QStringLiteral("Banda"), QStringLiteral("BANDA"), 9, true, Qt::AlignHCenter},
                 {data, QStringLiteral("DATA_LOG"), 23},
                 {usuario, QStringLiteral("USUARIO_LOG"), 17},
                 {QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_MANUAL"), 9},
                 {QStringLiteral("Antiga"), QStringLiteral("PROCEDENCIA_ANTIGA"), 12, true, Qt::AlignHCenter},
                 {QStringLiteral("Atual"), QStringLiteral("PROCEDENCIA_ATUAL"), 14, true, Qt::AlignHCenter}};
    // Each title names a first and a last column, e.g. "Impressão Etiqueta" from USUARIO_IMPRESSAO
    // through PROCEDENCIA_IMPRESSAO to DATA_CLASSIFICACAO.
    d.titulosAcima = {{QStringLiteral("Ponto de Controle"), QStringLiteral("DATA_IDENTIFICACAO"), QStringLiteral("DATA_CRONOLOGIA")},
                      {QStringLiteral("Impressão Etiqueta"), QStringLiteral("USUARIO_IMPRESSAO"), QStringLiteral("DATA_CLASSIFICACAO")},
                      {QStringLiteral("Segunda Via Etiqueta"), QStringLiteral("USUARIO_SEGUNDA_VIA"),
                       QStringLiteral("DATA_IMP_SEGUNDA_VIA")},
                      {QStringLiteral("Histórico de Desclassificações"), QStringLiteral("OPERACAO"),
                       QStringLiteral("DESCRICAO_MANUAL")},
                      {QStringLiteral("Habilitação"), QStringLiteral("PROCEDENCIA_ANTIGA"), QStringLiteral("PROCEDENCIA_ATUAL")}};
    return relatorioPontoControle(d, dados_);
}
