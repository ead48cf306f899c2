/*
 * Looks up a service's resource for a named operation, choosing the query by whether a service id
 * was given, and keeps the matched row's id for the integration log.
 */
#include "ecotrace/tfmx_recursos_api.h"

#include "module/consulta.h"
#include "module/erro_banco.h"

TFMXRecursosAPI::TFMXRecursosAPI(const QSqlDatabase& conexao, const QString& nomeApi, int idApi)
    : FSQLConnection(conexao), FNOMEAPI(nomeApi), FIdApi(idApi) {}

QString TFMXRecursosAPI::BuscaRecurso(const QString& nomeOperacao) {
    Consulta busca(FSQLConnection, QString());
    // Id 0 matches the service by name with letter case ignored; any other id matches it directly.
    // When one operation has several rows, the lowest id wins.
    if (FIdApi == 0) {
        busca.defineSql(QStringLiteral(
            "SELECT r.id_integracao_recurso, r.stored_procedure "
            "  FROM velta_mat.integracao_recurso r "
            "  JOIN velta_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api "
            " WHERE upper(a.nome) = upper(:nome_api) AND r.nome_recurso = :recurso "
            " ORDER BY r.id_integracao_recurso LIMIT 1"));
        busca.param(QStringLiteral("nome_api"), FNOMEAPI);
    } else {
        busca.defineSql(
            QStringLiteral("SELECT r.id_integracao_recurso, r.stored_procedure "
                           "  FROM velta_mat.integracao_recurso r "
                           " WHERE r.id_integracao_api = :id_api AND r.nome_recurso = :recurso "
                           " ORDER BY r.id_integracao_recurso LIMIT 1"));
        busca.param(QStringLiteral("id_api"), FIdApi);
    }
    busca.mantemPreparada().param(QStringLiteral("recurso"), nomeOperacao);
    QString recurso;
    // The id is taken whenever a row exists, even one with a blank resource; with no row, the
    // previous lookup's id stays.
    if (busca.abrePrimeira()) {
        FULTIMOIDINTEGRACAO = int(busca.inteiro(QStringLiteral("id_integracao_recurso")));
        recurso = busca.texto(QStringLiteral("stored_procedure")).trimmed();
    }
    // A blank resource raises just like a missing row.
    if (recurso.isEmpty())
        throw ErroVelta(nomeOperacao + QStringLiteral(" , Recurso não encontrado/não cadastrado"));
    return recurso;
}
