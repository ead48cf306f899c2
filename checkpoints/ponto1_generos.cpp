#include "checkpoints/ponto1_generos.h"

#include "module/consulta.h"
#include "module/rotinas_banco.h"

namespace {
qint64 idOuZero(const QVariant& id) {
    return id.isNull() ? 0 : id.toLongLong();
}

// Genera admitted by the band (0: any band) among those of the genus record (0: any).
const char* kGenerosDaIdade =
    "SELECT DISTINCT g.id_genero\n"
    "  FROM velta_pec.genero g\n"
    " WHERE (CAST(:especie AS bigint) = 0\n"
    "        OR g.id_genero IN (SELECT e.id_genero FROM velta_pec.especie_gado e\n"
    "                            WHERE e.id_especie_gado = :especie))\n"
    "   AND (EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
    "                 WHERE gi.id_genero = g.id_genero\n"
    "                   AND (CAST(:idade AS bigint) = 0 OR gi.id_idade = :idade))\n"
    "        OR NOT EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
    "                        WHERE gi.id_genero = g.id_genero))\n";

void vinculaFaixaEGenero(Consulta& c, const QVariant& idFaixa, const QVariant& idEspecieGado) {
    c.param(QStringLiteral("idade"), idOuZero(idFaixa))
        .param(QStringLiteral("especie"), idOuZero(idEspecieGado));
}
}  // namespace

void CarregaGenerosPorIdade(const QVariant& idFaixa, const QVariant& idEspecieGado) {
    Consulta c(QString::fromUtf8(kGenerosDaIdade));
    vinculaFaixaEGenero(c, idFaixa, idEspecieGado);
    c.executa();
    // Read to the end first: a statement run meanwhile on the connection discards the rows left.
    QVector<qint64> generos;
    while (c.proximo())
        generos.append(c.valor(0).toLongLong());
    for (const qint64 genero : generos)
        InsereClausulaIn(kChaveGenerosDaIdade, genero);
}

bool GeneroAdmiteIdade(const QVariant& idFaixa, const QVariant& idEspecieGado) {
    Consulta c(QString::fromUtf8(kGenerosDaIdade));
    vinculaFaixaEGenero(c, idFaixa, idEspecieGado);
    return c.abrePrimeira();
}

QVector<OpcaoLista> Generos(const QVariant& idLote, const QString& sexo, int empresa,
                            int abateGeneroNaoNegociado) {
    const QString sexoFiltro = sexo.trimmed().isEmpty() ? QStringLiteral("X") : sexo.trimmed();
    Consulta c(QStringLiteral(
        "SELECT e.id_especie_gado, e.descricao, e.sexo\n"
        "  FROM velta_pec.especie_gado e\n"
        " WHERE e.ativo = 1\n"
        "   AND (CAST(:sexo AS varchar) = 'X' OR e.sexo = :sexo)\n"
        "   AND e.id_genero IN (SELECT c.numero FROM velta.clausula_in c WHERE c.chave = :chave)\n"
        "   AND (CAST(:todos AS integer) = 1\n"
        "        OR e.id_especie_gado IN (\n"
        "             SELECT it.id_especie_gado\n"
        "               FROM velta_pec.lote_abate la\n"
        "               JOIN velta_pec.item_ordem_compra_gado it\n"
        "                 ON it.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
        "              WHERE la.id_lote_abate = :lote AND la.codigo_empresa = :empresa))\n"
        " ORDER BY e.descricao, e.id_especie_gado"));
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
    return sexoGenero.isNull() || sexoGenero.toString().trimmed() == sexo.trimmed();
}
