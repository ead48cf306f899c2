/*
 * Sends the first line checkpoint's slaughter record to EcoTrace as a correlation and notes in the
 * EcoTrace log what happened to records already correlated. EnviaCorrelacionamentoEcoTrace builds
 * an authenticated client, reads the correlation row on the caller's connection and sends it. It
 * raises when delivery fails and returns the service's refusal text otherwise. The two log writers
 * differ in connection and error handling: one runs on the caller's connection inside its
 * transaction and lets errors propagate, the other runs on the log's own session and swallows
 * them.
 */
#include "checkpoints/ponto1_correlacao.h"

#include "ecotrace/sessao_log.h"
#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "module/conjunto_dados.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/sql_recurso.h"

#include <QDateTime>

namespace {

// Service name that selects the authentication account the client is built from.
const QString servicoEcoTrace = QStringLiteral("ECOTRACE");

}  // namespace

// True only when the look-up finds a row; an invalid banco falls back to the main connection.
bool EcoTraceConfigurado(const QSqlDatabase& banco) {
    return Consulta(conexaoOuPrincipal(banco),
                    QStringLiteral("SELECT id_integracao_api FROM velta_mat.integracao_api "
                                   " WHERE nome = 'ECOTRACE'"))
        .abrePrimeira();
}

// Account, host, port, company and connection must all be on the client before sending, since the
// client is built fresh on every call and keeps nothing between sends.
QString EnviaCorrelacionamentoEcoTrace(const TRegistroAbate& reg, int empresa,
                                       const QSqlDatabase& banco, QString* identificador) {
    const QSqlDatabase db = conexaoOuPrincipal(banco);
    const TFMXAutenticacao conta(db, 0, servicoEcoTrace, empresa);
    TFMXEcoTrace cliente(conta.HOST(), conta.portaServico());
    cliente.setCodigoEmpresaAutenticacao(empresa);
    cliente.setSQLConexao(db);
    cliente.defineConta(conta);

    Consulta q(db, sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_correlacionamento.sql")));
    // The same lot id is bound under two names because the correlation SQL refers to the lot
    // twice.
    const qint64 lote = reg.idLoteAbate.toLongLong();
    q.mantemPreparada()
        .param(QStringLiteral("id_lote_abate_1"), lote)
        .param(QStringLiteral("id_lote_abate_2"), lote)
        .param(QStringLiteral("id_registro_abate"), reg.idRegistroAbate.toLongLong());
    ConjuntoDados linha = ConjuntoDados::de(q);
    // With no row the identifier is left unset but the send is still attempted with the empty data
    // set. Example: lot "12", sequence 34 gives "Lote 12 - Sequencial 34".
    if (!linha.vazio())
        cliente.setIdentificador(
            QStringLiteral("Lote %1 - Sequencial %2")
                .arg(linha.valor(QStringLiteral("nr_lote_abate")).toString())
                .arg(linha.valor(QStringLiteral("nr_sequencial")).toLongLong()));
    // A failed delivery raises, falling back to a fixed text when the service returned no message;
    // a delivered but refused correlation instead returns its refusal text below.
    if (!cliente.EnviaCorrelacionamentoAbateEcotraceMETODO(&linha))
        throw ErroVelta(cliente.MSGRetorno().isEmpty()
                            ? QStringLiteral("Correlacionamento não aceito pelo EcoTrace.")
                            : cliente.MSGRetorno());
    // Filled only after a successful delivery, because a failure has already thrown.
    if (identificador)
        *identificador = cliente.Identificador();
    return cliente.recusaDoServico();
}

// Runs on the log's own session, so the entry survives the rollback of the caller's transaction;
// any std::exception is reduced to a warning.
void RegistraCorrelacaoSemRegistro(const QString& identificador) {
    try {
        SessaoLogEcoTrace::executa([&identificador](const QSqlDatabase& log) {
            Consulta(log, sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_retirada_sem_registro.sql")))
                .param(QStringLiteral("datahora"),
                       QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss")))
                .param(QStringLiteral("identificador"), identificador)
                .param(QStringLiteral("mensagem"),
                       QStringLiteral("Registro de abate não gravado: a gravação falhou depois do "
                                      "correlacionamento. O correlacionamento já enviado não foi "
                                      "desfeito no EcoTrace; ao confirmar o animal de novo, outro é "
                                      "enviado."))
                .executa();
        });
    } catch (const std::exception& e) {
        qWarning("Registro da correlação sem registro não gravado: %s", e.what());
    }
}

// Runs on the caller's connection with no catch, so a failed insert propagates and can abort the
// caller's transaction.
void RegistraRetiradaCorrelacionamento(const QVariant& idRegistroAbate, const QSqlDatabase& banco) {
    Consulta(conexaoOuPrincipal(banco),
             sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_retirada_ecotrace.sql")))
        .param(QStringLiteral("datahora"),
               QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss")))
        .param(QStringLiteral("mensagem"),
               QStringLiteral("Registro de abate removido: falhou a impressão da etiqueta de "
                              "identificação. O correlacionamento já enviado não foi desfeito no "
                              "EcoTrace; ao confirmar o animal de novo, outro é enviado."))
        .param(QStringLiteral("id"), idRegistroAbate.toLongLong())
        .executa();
}
