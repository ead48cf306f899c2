/*
 * Reads the first checkpoint's lookup lists from the database, each from a fixed query whose rows
 * are copied whole into a vector or hash. Most lists go through the anonymous helpers. opcoes
 * builds a Consulta from SQL text, and leOpcoes runs it and maps each row's id, descricao and
 * codigo columns into an OpcaoLista, so each such query must alias its columns to those three
 * names. Carimbos binds the lot before reading, and LegendaIdades alone catches query errors.
 */
#include "checkpoints/ponto1_listas.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"

namespace {
// Every row of a query whose columns are id, descricao and codigo.
QVector<OpcaoLista> leOpcoes(Consulta& c) {
    // Runs the query itself, so the caller must bind every parameter before passing the Consulta
    // in, as Carimbos does.
    c.executa();
    QVector<OpcaoLista> opcoes;
    // Rows keep the order of the query's ORDER BY, and an empty result gives an empty vector.
    while (c.proximo())
        opcoes.append({c.valor(QStringLiteral("id")), c.texto(QStringLiteral("descricao")),
                       c.valor(QStringLiteral("codigo"))});
    return opcoes;
}

QVector<OpcaoLista> opcoes(const QString& sql) {
    Consulta c(sql);
    return leOpcoes(c);
}
}  // namespace

QVector<OpcaoLista> Racas() {
    return opcoes(
        QStringLiteral("SELECT id_raca AS id, descricao, codigo_raca::integer AS codigo\n"
                       "  FROM velta_pec.raca ORDER BY descricao, id_raca"));
}

QVector<OpcaoLista> Tipificacoes() {
    // NULL::integer keeps a codigo column in the row so leOpcoes can read it here as well.
    return opcoes(
        QStringLiteral("SELECT id_tipificacao_carcaca AS id, descricao, NULL::integer AS codigo "
                       "FROM velta_pec.tipificacao_carcaca\n"
                       " WHERE ativo = 1 ORDER BY descricao, id_tipificacao_carcaca"));
}

QVector<OpcaoLista> Qualidades() {
    return opcoes(
        QStringLiteral("SELECT id_qualidade_carcaca AS id, descricao, NULL::integer AS codigo FROM "
                       "velta_pec.qualidade_carcaca\n"
                       " ORDER BY descricao, id_qualidade_carcaca"));
}

QVector<OpcaoLista> MotivosManuais() {
    // The motive code fills both id and codigo, and the description is cut to 20 characters by
    // substr in the query.
    return opcoes(
        QStringLiteral("SELECT codigo AS id, substr(descricao, 1, 20) AS descricao, codigo\n"
                       "  FROM velta_pec.motivo_desclassificacao\n"
                       " WHERE visib_calha = 1 AND coalesce(ativo, 1) = 1 ORDER BY codigo"));
}

QHash<QString, QString> MotivosManuaisPorSigla() {
    Consulta c(QStringLiteral("SELECT trim(sigla) AS sigla, codigo FROM velta_pec.motivo_desclassificacao\n"
                              " WHERE visib_calha = 1 AND coalesce(ativo, 1) = 1 AND trim(sigla) <> ''"));
    // The query has no ORDER BY, and insert replaces an earlier key, so if two motives trim to the
    // same sigla, whichever row comes last wins.
    c.executa();
    QHash<QString, QString> codigos;
    while (c.proximo())
        codigos.insert(c.texto(QStringLiteral("sigla")), c.texto(QStringLiteral("codigo")));
    return codigos;
}

QVector<OpcaoLista> Carimbos(const QVariant& idLote) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_carimbos.sql")));
    // A Null lot is bound as 0.
    c.param(QStringLiteral("lote"), idLote.isNull() ? 0 : idLote.toInt());
    return leOpcoes(c);
}

QStringList LegendaIdades() {
    // The legend only helps the operator: a failing query leaves it empty.
    QStringList linhas;
    try {
        Consulta c(QStringLiteral(
            "SELECT codigo_idade::integer || ' - ' || descricao AS linha FROM velta_pec.idade\n"
            " ORDER BY meses_inicio, codigo_idade"));
        c.executa();
        while (c.proximo())
            linhas << c.texto(QStringLiteral("linha"));
    } catch (const std::exception&) {
        // Drops lines read before the failure too, so a partial legend is never returned.
        linhas.clear();
    }
    return linhas;
}
