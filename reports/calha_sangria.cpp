/*
 * Builds the bleeding rail report in two steps that must run in order. executa reads the line's
 * company, runs the main SQL inside a transaction and derives the lot legends from the rows it
 * fetched. relatorio then reads dados_, legendas_ and padrao_ into a checkpoint layout definition
 * and hands it to relatorioPontoControle. The legend rows are split by their TIPO column into
 * reason and habilitation tables, each keyed by ID_LOTE_ABATE, so a lot's page lists only its own
 * codes.
 */
#include "reports/calha_sangria.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"
#include "reports/relatorio_ponto_controle.h"


// EXIBE_RACA is built with a true third argument and EXIBIR_ASSINATURA without one; relatorio
// reads both options back under these names.
CalhaSangria::CalhaSangria(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::linha().aceita({QStringLiteral("linha")}),
                       Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data")}),
                       filtroLoteDoDia(),
                       filtroHabilitacoes(QStringLiteral("Habilitação")),
                       filtroSituacao(),
                       Filtro::opcao(QStringLiteral("EXIBE_RACA"), QStringLiteral("Exibe Raça"), true)
                           .aceita({QStringLiteral("raca")})
                           .objetoTela(QStringLiteral("ckbExibeRaca")),
                       Filtro::opcao(QStringLiteral("EXIBIR_ASSINATURA"), QStringLiteral("Exibir Assinaturas"))
                           .aceita({QStringLiteral("assinatura")})
                           .objetoTela(QStringLiteral("chkExibirAssinatura"))}) {}

void CalhaSangria::executa() {
    const QVariant empresa = leLinha();
    Transacao transacao;
    // In PostgreSQL the third argument true makes the setting local to the current transaction.
    // JIT stays off only for this query and reverts when the transaction ends, which is why this
    // call comes after the Transacao is opened.
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    const QString principal = sqlRecurso(QStringLiteral(":/relatorios/r03_calha_sangria.sql"));
    {
        // The inner scope destroys the Consulta before the legends are derived and the transaction
        // is confirmed.
        Consulta c(principal);
        vincula(c, principal);
        dados_ = ConjuntoDados::de(c);
    }
    // The legends are computed from the rows already fetched, not by a second query, and still
    // inside the transaction.
    legendas_ = legendasDasLinhas(dados_);
    transacao.confirma();
    padrao_ = padrao(empresa);
}

std::shared_ptr<Relatorio> CalhaSangria::relatorio() {
    DefinicaoPontoControle d;
    d.padrao = padrao_;
    d.eco = filtros().eco(valores());
    // The lot header reads SEQUENCIA, while the first table column reads SEQUENCIA_COLUNA.
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    // raca takes the place of the true that other columns carry, so the Raça column is left out
    // when the option is unchecked.
    const bool raca = valor(QStringLiteral("EXIBE_RACA")).toBool();
    d.colunas = {{QStringLiteral("Seq."), QStringLiteral("SEQUENCIA_COLUNA"), 14, true, Qt::AlignRight},
                 {QStringLiteral("Número do Brinco"), QStringLiteral("BRINCO"), 34},
                 {QStringLiteral("SISBOV"), QStringLiteral("DIA"), 34},
                 {QStringLiteral("Idade"), QStringLiteral("SITUACAO_IDADE"), 32},
                 {QStringLiteral("Sexo"), QStringLiteral("SITUACAO_SEXO"), 16},
                 {QStringLiteral("Raça"), QStringLiteral("SITUACAO_RACA"), 30, raca},
                 {QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), 22, true, Qt::AlignHCenter},
                 {QStringLiteral("Motivo Desclassificação"), QStringLiteral("ANOMALIAS"), 40}};
    d.totaisLote = {{QStringLiteral("Total Conforme:"), QStringLiteral("TOTAL_CONFORME")},
                    {QStringLiteral("Total Não Conforme:"), QStringLiteral("TOTAL_NAO_CONFORME")}};

    // Each legend row is copied cell by cell. A row with TIPO "M" goes to motivos, and any other
    // TIPO goes to habilitacoes. Both tables keep the column names of legendas_, so
    // LegendasPorChave can find ID_LOTE_ABATE in either.
    ConjuntoDados motivos(legendas_.nomesColunas()), habilitacoes(legendas_.nomesColunas());
    for (int i = 0; i < legendas_.linhas(); ++i) {
        QVector<QVariant> linha;
        for (int c = 0; c < legendas_.colunas(); ++c)
            linha.append(legendas_.valor(i, c));
        (legendas_.valor(i, QStringLiteral("TIPO")).toString() == QLatin1String("M") ? motivos : habilitacoes)
            .adicionaLinha(std::move(linha));
    }
    d.legendas.push_back({QStringLiteral("Habilitações"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                          LegendasPorChave(habilitacoes, QStringLiteral("ID_LOTE_ABATE")), 100});
    d.legendas.push_back({QStringLiteral("Motivo Desclassificação"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                          LegendasPorChave(motivos, QStringLiteral("ID_LOTE_ABATE")), 110});
    // The day summary reads the TOTAL_GERAL_* columns of dados_, not sums computed here.
    d.resumo = {{{QStringLiteral("Conforme"), QStringLiteral("TOTAL_GERAL_CONFORME")},
                 {QStringLiteral("Não Conforme"), QStringLiteral("TOTAL_GERAL_NAO_CONFORME")},
                 {QStringLiteral("Total"), QStringLiteral("TOTAL_GERAL")}}};
    d.tituloResumo = QStringLiteral("Total Geral");
    // The two signature lines are added only when the option is checked; otherwise d.assinaturas
    // is left as built.
    if (valor(QStringLiteral("EXIBIR_ASSINATURA")).toBool())
        d.assinaturas = {QStringLiteral("Inspetor da Rastreabilidade"), QStringLiteral("Supervisor da Rastreabilidade")};
    return relatorioPontoControle(d, dados_);
}
