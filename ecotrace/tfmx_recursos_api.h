#pragma once

#include <QSqlDatabase>
#include <QString>

// Finds, per operation, the resource of a service in velta_mat.integracao_recurso: the full
// address (token-header services) or the path below the service address (bearer services).
class TFMXRecursosAPI {
public:
    // idApi 0: the service whose name is nomeApi (letter case ignored).
    TFMXRecursosAPI(const QSqlDatabase& conexao, const QString& nomeApi, int idApi = 0);

    // The trimmed resource; ErroVelta "<operation> , Recurso não encontrado/não cadastrado" when
    // there is no row or it is empty.
    QString BuscaRecurso(const QString& nomeOperacao);
    // ID_INTEGRACAO_RESOURCE of the last lookup (the log's key).
    int ULTIMOIDINTEGRACAO() const { return FULTIMOIDINTEGRACAO; }

    QString RecursoCorrelacionamento() {
        return BuscaRecurso(QStringLiteral("EnviaCorrelacionamentoAbate"));
    }
    QString RecursoClassificacaoAbate() {
        return BuscaRecurso(QStringLiteral("EnviaClassificacaoAbate"));
    }
    QString RecursoPesoResgate() { return BuscaRecurso(QStringLiteral("AtualizaPesoResgate")); }
    QString RecursoConsultaSequencial() {
        return BuscaRecurso(QStringLiteral("ConsultaSequencial"));
    }
    QString RecursoCodigoBarras() { return BuscaRecurso(QStringLiteral("SolicitaCodigoBarras")); }
    QString RecursoEscalaAbate() { return BuscaRecurso(QStringLiteral("EscalaAbate")); }
    QString RecursoCancelaPeso() { return BuscaRecurso(QStringLiteral("CancelaPeso")); }
    QString RecursoCancelaPesoMorto() { return BuscaRecurso(QStringLiteral("CancelaPesoMorto")); }
    QString RecursoAtualizaPeso() { return BuscaRecurso(QStringLiteral("AtualizaPeso")); }

private:
    QSqlDatabase FSQLConnection;
    bool FIsDBX = true;
    QString FDBNAME;
    QString FNOMEAPI;
    int FIdApi = 0;
    int FULTIMOIDINTEGRACAO = 0;
};
