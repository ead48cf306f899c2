/*
 * Builds the analytic slaughter report. The constructor declares the filters. executa reads the
 * data inside one transaction: it creates a working table, fills it once from the filtered row
 * query, and then reads the listing, the legends and the summaries from that table. relatorio
 * assembles the layout from the rows executa stored, so executa must run before relatorio.
 */
#include "reports/abate_analitico.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"
#include "reports/relatorio_ponto_controle.h"

// Order of filters: line, slaughter date, day's lot, situation, habilitations, and the age-range
// summary option, which is on by default.
AbateAnalitico::AbateAnalitico(const VarianteRelatorio& variante)
    : LogicaRelatorio(variante,
                      {Filtro::linha().aceita({QStringLiteral("linha")}),
                       Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate"))
                           .aceita({QStringLiteral("data")}),
                       filtroLoteDoDia().objetoTela(QStringLiteral("cmdLole")),
                       filtroSituacao(),
                       filtroHabilitacoes(QStringLiteral("Habilitação")),
                       Filtro::opcao(QStringLiteral("RESUMO_IDADE"), QStringLiteral("Imprimir Resumo por Faixa Idade"), true)
                           .aceita({QStringLiteral("idade"), QStringLiteral("resumo_idade")})
                           .objetoTela(QStringLiteral("cb_idade"))}) {}

ConjuntoDados AbateAnalitico::executaSql(const QString& sql) const {
    // vincula receives the statement text along with the query it binds.
    Consulta c(sql);
    vincula(c, sql);
    return ConjuntoDados::de(c);
}

void AbateAnalitico::executa() {
    // The company is read before the transaction starts, and padrao uses it after commit.
    const QVariant empresa = leLinha();
    Transacao transacao;
    // The third argument of set_config makes the setting local to the transaction, so it must run
    // after Transacao is created.
    Consulta::escalar(QStringLiteral("SELECT set_config('jit', 'off', true)"));
    // The day's rows are built once; the list, the legends of every lot and the day's summaries
    // each read them in one statement.
    Consulta(sqlRecurso(QStringLiteral(":/relatorios/r05_abate_analitico_tabela.sql"))).executa();
    // The row statement is prefixed with the INSERT. The table-creating statement above must have
    // run first.
    const QString linhas = QStringLiteral("INSERT INTO analitico_linhas\n")
                           + sqlRecurso(QStringLiteral(":/relatorios/r05_abate_analitico_linhas.sql"));
    {
        Consulta c(linhas);
        vincula(c, linhas);
        c.executa();
    }
    const QString tabela = QStringLiteral("SELECT * FROM analitico_linhas");
    const QString principal =
        sqlRecurso(QStringLiteral(":/relatorios/r05_abate_analitico.sql")).replace(QStringLiteral("/*LINHAS*/"), tabela);
    dados_ = executaSql(principal);
    // The legends come from the listing rows, so dados_ must be filled first.
    legendas_ = legendasDasLinhas(dados_);
    resumos_ = executaSql(sqlRecurso(QStringLiteral(":/relatorios/r05_abate_analitico_resumo.sql"))
                              .replace(QStringLiteral("/*LINHAS*/"), tabela));
    // The description is cleared so a previous run's single habilitation does not stay when the
    // new run chose none or several.
    habilitacaoUnica_.clear();
    const QVariantList codigos = valor(QStringLiteral("HABILITACOES")).toList();
    // The description is looked up only when exactly one code was chosen. An unknown code leaves
    // the field empty, and the echo then keeps the code.
    if (codigos.size() == 1) {
        Consulta c(QStringLiteral("SELECT descricao FROM velta_pec.destino_abate WHERE sigla = :SIGLA"));
        c.param(QStringLiteral("SIGLA"), codigos.first().toString());
        if (c.abrePrimeira())
            habilitacaoUnica_ = c.texto(QStringLiteral("descricao"));
    }
    // The transaction is committed only after every statement has succeeded.
    transacao.confirma();
    padrao_ = padrao(empresa);
}

// Uses dados_, legendas_, resumos_, padrao_ and habilitacaoUnica_, so it must run after executa.
std::shared_ptr<Relatorio> AbateAnalitico::relatorio() {
    DefinicaoPontoControle d;
    // The stored layout defaults are copied first, then the title and code are set for this
    // report.
    d.padrao = padrao_;
    d.padrao.titulo = QStringLiteral("Relatório de Rastreabilidade Abate - Analítico");
    d.padrao.codigo = QStringLiteral("R05");
    d.eco = filtros().eco(valores());
    // One habilitation chosen: its description; several: their codes.
    for (auto& [rotulo, texto] : d.eco)
        if (rotulo == QStringLiteral("Habilitação:") && !habilitacaoUnica_.isEmpty())
            texto = habilitacaoUnica_;
    d.cabecalhoLote = {{QStringLiteral("Lote:"), QStringLiteral("SEQUENCIA")},
                       {QStringLiteral("Pecuarista:"), QStringLiteral("PECUARISTA")},
                       {QStringLiteral("Propriedade Rural:"), QStringLiteral("PROPRIEDADE_RURAL")}};
    // Each entry gives the caption, the field and the width. Some entries also give a flag and an
    // alignment.
    d.colunas = {{QStringLiteral("Sequência"), QStringLiteral("SEQUENCIA_COLUNA"), 18, true, Qt::AlignRight},
                 {QStringLiteral("Banda"), QStringLiteral("BANDA"), 12, true, Qt::AlignHCenter},
                 {QStringLiteral("Situação"), QStringLiteral("SITUACAO"), 24},
                 {QStringLiteral("Número do Brinco"), QStringLiteral("BRINCO"), 34},
                 {QStringLiteral("SISBOV"), QStringLiteral("DIA"), 34},
                 {QStringLiteral("Idade"), QStringLiteral("SITUACAO_IDADE"), 24},
                 {QStringLiteral("Sexo"), QStringLiteral("SITUACAO_SEXO"), 24},
                 {QStringLiteral("Habilitação"), QStringLiteral("SIGLA"), 22, true, Qt::AlignHCenter},
                 {QStringLiteral("Motivo"), QStringLiteral("ANOMALIAS"), 40}};
    // Cell style for SITUACAO: the first colour of the pair is chosen when the row's text is "Não
    // Conforme", and a different one otherwise. The second is always 0.
    d.estilos.insert(QStringLiteral("SITUACAO"), [](const ContextoBanda& c) {
        return std::pair<QRgb, QRgb>(c.texto(QStringLiteral("SITUACAO")) == QStringLiteral("Não Conforme") ? 0xffff0000 : 0xff000000, 0);
    });
    d.totaisLote = {{QStringLiteral("Total Conforme:"), QStringLiteral("TOTAL_CONFORME")},
                    {QStringLiteral("Total Não Conforme:"), QStringLiteral("TOTAL_NAO_CONFORME")}};
    // Habilitation legends use the "H" legend rows, grouped by ID_LOTE_ABATE.
    d.legendas.push_back({QStringLiteral("Habilitações"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                          LegendasPorChave(linhasDoTipo(legendas_, QStringLiteral("H")), QStringLiteral("ID_LOTE_ABATE")), 100});
    // The reason legend is left out when only conforming rows are listed.
    if (valor(QStringLiteral("SITUACAO")).toInt() != 0)
        d.legendas.push_back({QStringLiteral("Motivos Desclassificação"), QStringLiteral("Código"), QStringLiteral("CODIGO"),
                              LegendasPorChave(linhasDoTipo(legendas_, QStringLiteral("M")), QStringLiteral("ID_LOTE_ABATE")),
                              110});
    const RotulosCampos figuras = {{QStringLiteral("Total Abatido"), QStringLiteral("RESUMO_TOTAL")},
                                   {QStringLiteral("Total Conforme"), QStringLiteral("RESUMO_CONFORME")},
                                   {QStringLiteral("Total Não Conforme"), QStringLiteral("RESUMO_NAO_CONFORME")}};
    const ConjuntoDados geral = linhasDoTipo(resumos_, QStringLiteral("G"));
    // The summary datasets are captured by value, so each lambda keeps its own rows after
    // relatorio returns.
    d.subResumos.push_back([geral, figuras](const ContextoBanda&) {
        return quadroResumo(QStringLiteral("Resumo Geral"),
                            RotulosCampos{{QStringLiteral("Habilitações"), QStringLiteral("DESCRICAO")}} + figuras, geral);
    });
    // The age-range summary is added only when the option is on, using the "I" summary rows with
    // the same three figures.
    if (valor(QStringLiteral("RESUMO_IDADE")).toBool()) {
        const ConjuntoDados idades = linhasDoTipo(resumos_, QStringLiteral("I"));
        d.subResumos.push_back([idades, figuras](const ContextoBanda&) {
            return quadroResumo(QStringLiteral("Resumo por Faixa Idade"),
                                RotulosCampos{{QStringLiteral("Faixa Idade"), QStringLiteral("DESCRICAO")}} + figuras, idades);
        });
    }
    return relatorioPontoControle(d, dados_);
}
