/*
 * Looks up which cattle genera the first line checkpoint may offer, through Consulta statements
 * that are mostly read from SQL resources and kept prepared. CarregaGenerosPorIdade and
 * GeneroAdmiteIdade run the same age-band query. The first stores each returned genus as a filter
 * row under kChaveGenerosDaIdade, and the second only asks whether any row comes back. Generos
 * passes that key to its own query, so it sees only what an earlier load stored. The remaining
 * checks are single scalar statements.
 */
#include "checkpoints/ponto1_generos.h"

#include "module/consulta.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

namespace {
// A null id is bound as 0, so the statements never receive a Null for these parameters.
qint64 idOuZero(const QVariant& id) {
    return id.isNull() ? 0 : id.toLongLong();
}

void vinculaFaixaEGenero(Consulta& c, const QVariant& idFaixa, const QVariant& idEspecieGado) {
    c.param(QStringLiteral("idade"), idOuZero(idFaixa))
        .param(QStringLiteral("especie"), idOuZero(idEspecieGado));
}
}  // namespace

void CarregaGenerosPorIdade(const QVariant& idFaixa, const QVariant& idEspecieGado) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_generos_da_idade.sql")));
    c.mantemPreparada();
    vinculaFaixaEGenero(c, idFaixa, idEspecieGado);
    c.executa();
    // Read to the end first: a statement run meanwhile on the connection discards the rows left.
    QVector<qint64> generos;
    while (c.proximo())
        generos.append(c.valor(0).toLongLong());
    // Each genus becomes its own filter row under the shared key, so loading twice without
    // clearing adds duplicates.
    for (const qint64 genero : generos)
        InsereClausulaIn(kChaveGenerosDaIdade, genero);
}

bool GeneroAdmiteIdade(const QVariant& idFaixa, const QVariant& idEspecieGado) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_generos_da_idade.sql")));
    c.mantemPreparada();
    vinculaFaixaEGenero(c, idFaixa, idEspecieGado);
    // True when the query yields at least one row, meaning the band admits some genus of the
    // record.
    return c.abrePrimeira();
}

QVector<OpcaoLista> Generos(const QVariant& idLote, const QString& sexo, int empresa,
                            int abateGeneroNaoNegociado) {
    // Blank or whitespace-only sex becomes "X", for example " " gives "X" and " M " gives "M".
    const QString sexoFiltro = sexo.trimmed().isEmpty() ? QStringLiteral("X") : sexo.trimmed();
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_generos.sql")));
    c.mantemPreparada();
    c.param(QStringLiteral("sexo"), sexoFiltro)
        .param(QStringLiteral("chave"), kChaveGenerosDaIdade)
        .param(QStringLiteral("todos"), abateGeneroNaoNegociado)
        .param(QStringLiteral("lote"), idOuZero(idLote))
        .param(QStringLiteral("empresa"), empresa)
        .executa();
    QVector<OpcaoLista> opcoes;
    while (c.proximo())
        opcoes.append({c.valor(QStringLiteral("id_especie_gado")),
                       c.texto(QStringLiteral("descricao")), c.valor(QStringLiteral("sexo"))});
    return opcoes;
}

bool ExisteClassificacaoPesagem(int empresa, const QVariant& idEspecieGado) {
    return Consulta::escalar(
               QStringLiteral(
                   "SELECT EXISTS (SELECT 1 FROM velta_pec.classificacao_pesagem c\n"
                   "  WHERE c.codigo_empresa = :empresa AND c.id_especie_gado = :especie)"),
               {{QStringLiteral("empresa"), empresa},
                {QStringLiteral("especie"), idOuZero(idEspecieGado)}})
        .toBool();
}

bool SexoConfereGenero(const QVariant& idEspecieGado, const QString& sexo) {
    const QVariant sexoGenero = Consulta::escalar(
        QStringLiteral(
            "SELECT e.sexo FROM velta_pec.especie_gado e WHERE e.id_especie_gado = :especie"),
        {{QStringLiteral("especie"), idOuZero(idEspecieGado)}});
    // A Null result, from a missing record or one without a sex, passes; otherwise "M " matches
    // "M" because both sides are trimmed.
    return sexoGenero.isNull() || sexoGenero.toString().trimmed() == sexo.trimmed();
}
