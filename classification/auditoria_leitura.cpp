/*
 * Writes one audit row per badge read into velta.log_velta, through a named database connection
 * that is reused while it is open and otherwise opened again as a separate session.
 */
#include "classification/auditoria_leitura.h"

#include "module/consulta.h"
#include "module/global_library.h"
#include "module/rotinas_banco.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logAuditoria, "velta.classificacao.auditoria")

void RegistraLogAuditoria(const QString& cracha, const QString& lote, const QString& registro) {
    try {
        const QString ativa = BuscaConfiguracao(QStringLiteral("ativa_log_auditoria")).toString().trimmed();
        // Any other value, including empty or missing configuration, leaves the log off and
        // returns before touching the database.
        if (ativa != QLatin1String("S") && ativa != QLatin1String("1"))
            return;
        const QString nome = QStringLiteral("velta_auditoria_leitura");
        // The named connection is reused only when it exists and is still open; database(nome,
        // false) does not try to open it, so a closed one is replaced by a new separate session.
        QSqlDatabase sessao = QSqlDatabase::contains(nome) && QSqlDatabase::database(nome, false).isOpen()
                                  ? QSqlDatabase::database(nome, false)
                                  : Global_Library->DBXConnection.abreSessaoSeparada(nome);
        Consulta(sessao, QStringLiteral("INSERT INTO velta.log_velta (usuario, data, form, action, observacao)\n"
                                        "VALUES (upper(session_user), localtimestamp(0), 'F_ClassificacaoFinal',\n"
                                        "        'UPDATE', :observacao)"))
            .param(QStringLiteral("observacao"),
                   QStringLiteral("ID_LOTE_ABATE:%1; ID_REGISTRO_ABATE:%2; Codigo de Barras:%3")
                       .arg(lote, registro, cracha))
            .executa();
    } catch (const std::exception& e) {
        qCWarning(logAuditoria) << "log de auditoria:" << e.what();
    }
}
