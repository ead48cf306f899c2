// The operations of the EcoTrace client: each turns rows of a query prepared by its caller into
// JSON with its field map, sends it with the attempt rule and logs every exchange.
#include "module/conjunto_dados.h"
#include "ecotrace/falhas_ecotrace.h"
#include "ecotrace/json_ordenado.h"
#include "ecotrace/mapas_json.h"
#include "ecotrace/tfmx_ecotrace.h"
#include "ecotrace/tfmx_recursos_api.h"
#include "module/erro_banco.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Title of a log entry for a generation failure, with the method name appended at the end.
QString problemaGeracao(const QString& metodo) {
    return QStringLiteral("Problema com a geração do JSON em ") + metodo;
}

// Failure text used when a method has no JSON to send. It ends with a period, unlike the title
// above.
QString semJson(const QString& metodo) {
    return QStringLiteral("Não foi possível gerar o JSON em ") + metodo + QLatin1Char('.');
}

}  // namespace

// Stores the integration kind and the bar-code flag before looking the service up, so both are set
// even when the lookup fails. A failed lookup is logged and reported as false rather than raised.
bool TFMXEcoTrace::preparaOperacao(TIntegracao tipo, const QString& nomeOperacao,
                                   const QString& metodo) {
    FIntegracao = tipo;
    FisMSGCodigoBarras = tipo == TIntegracao::tiCodigoDeBarra;
    try {
        FServico = recursos().BuscaRecurso(nomeOperacao);
        return true;
    } catch (const std::exception& e) {
        logaProblemaGeracao(metodo, textoDaFalha(e), false);
        return false;
    }
}

// Writes one log entry titled with the origin method. Its body is the JSON error that
// MontaJSONErro builds from falha, and sucessoComoTexto is passed straight on to it.
void TFMXEcoTrace::logaProblemaGeracao(const QString& metodoOrigem, const QString& falha,
                                       bool sucessoComoTexto) {
    GravaLogIntegracao(problemaGeracao(metodoOrigem), MontaJSONErro(falha, sucessoComoTexto));
}

// Unlike the other operations, every failure here raises ErroVelta instead of returning false. So
// when the method returns, the value is always true, meaning TentativasEnvio succeeded.
bool TFMXEcoTrace::EnviaCorrelacionamentoAbateEcotraceMETODO(ConjuntoDados* ADataSet) {
    const QString metodo = QStringLiteral("EnviaCorrelacionamentoAbateMETODO");
    FIntegracao = TIntegracao::tiCorrelacionamento;
    FisMSGCodigoBarras = false;
    QString texto;
    try {
        FServico = recursos().BuscaRecurso(QStringLiteral("EnviaCorrelacionamentoAbate"));
        FMetodo = "POST";
        // Only the current row is sent. A null data set, or one already past its last row, gives
        // empty text, which the check below turns into an error.
        texto = DataSetParaJSON(ADataSet, MapaCorrelacionamento());
    } catch (const std::exception& e) {
        // Nothing was sent: the checkpoint must not record the animal as correlated.
        const QString falha = textoDaFalha(e);
        logaProblemaGeracao(metodo, falha, true);
        throw ErroVelta(falha);
    }
    if (texto.isEmpty()) {
        logaProblemaGeracao(metodo, semJson(metodo), true);
        throw ErroVelta(semJson(metodo));
    }
    QString falha;
    // This is the only operation that calls TentativasEnvio with true and an out-text. The
    // out-text becomes the message that is raised.
    if (!TentativasEnvio(texto, true, &falha))
        throw ErroVelta(falha);
    return true;
}

// Sends each row from the current one onward as a separate request. A row whose JSON fails is
// logged and skipped. The result is true when at least one request succeeded.
bool TFMXEcoTrace::EnviaClassificaoAbateEcotraceMETODO(ConjuntoDados* ADataSet) {
    const QString metodo = QStringLiteral("EnviaClassificacaoAbateMETODO");
    if (!preparaOperacao(TIntegracao::tiClassificacaoAbate,
                         QStringLiteral("EnviaClassificacaoAbate"), metodo))
        return false;
    FMetodo = "POST";
    // A null data set returns false without writing a log entry. A data set already past its end
    // returns false and logs the failure.
    if (!ADataSet)
        return false;
    if (ADataSet->fim()) {
        logaProblemaGeracao(metodo, semJson(metodo), false);
        return false;
    }
    bool algumEnviado = false;
    for (; !ADataSet->fim(); ADataSet->proximo()) {
        const QString texto = DataSetParaJSON(ADataSet, MapaClassificacaoAbate());
        if (texto.isEmpty() || texto == QLatin1String("[]")) {
            logaProblemaGeracao(metodo, semJson(metodo), false);
            continue;
        }
        if (TentativasEnvio(texto, false))
            algumEnviado = true;
    }
    return algumEnviado;
}

// Shared path of the single-row operations. The logged method name is nomeOperacao plus "METODO",
// so "AtualizaPeso" gives "AtualizaPesoMETODO". FMetodo is left as it stands; CancelaPeso sets it
// before calling.
bool TFMXEcoTrace::enviaLinha(TIntegracao tipo, const QString& nomeOperacao,
                              const ConjuntoDados* ADataSet, const MapaCampos& mapa) {
    const QString metodo = nomeOperacao + QStringLiteral("METODO");
    if (!preparaOperacao(tipo, nomeOperacao, metodo))
        return false;
    const QString texto = DataSetParaJSON(ADataSet, mapa);
    if (texto.isEmpty()) {
        logaProblemaGeracao(metodo, semJson(metodo), false);
        return false;
    }
    return TentativasEnvio(texto, false);
}

bool TFMXEcoTrace::AtualizaPesoResgateEcotraceMETODO(ConjuntoDados* ADataSet) {
    return enviaLinha(TIntegracao::tiPesoResgate, QStringLiteral("AtualizaPesoResgate"), ADataSet,
                      MapaPesoResgate());
}

// Puts the service's answer text in ARetorno. Makes up to three attempts, each with a fresh token,
// and logs every attempt under the query text.
bool TFMXEcoTrace::ConsultaSequencialMETODO_IA(const QDate& ADataAbate, const QString& ASequencia,
                                               int ABanda, QString& ARetorno) {
    ARetorno.clear();
    if (!preparaOperacao(TIntegracao::tiConsultaSequencialIA, QStringLiteral("ConsultaSequencial"),
                         QStringLiteral("ConsultaSequencialMETODO_IA")))
        return false;
    // Builds the GET query. A sequence "12" on side 2 gives sequenceNr=12&sideNr=2&slaughterDt=
    // followed by the date as yyyy-MM-dd. The text parts pass through codificaConsulta.
    const QString consulta = QStringLiteral("sequenceNr=") + codificaConsulta(ASequencia) +
                             QStringLiteral("&sideNr=") + QString::number(ABanda) +
                             QStringLiteral("&slaughterDt=") +
                             codificaConsulta(ADataAbate.toString(QStringLiteral("yyyy-MM-dd")));
    FJSONEnvio = consulta;
    // An exception from the token or from the request is logged, and the next attempt starts.
    // After the third failure the result is false and ARetorno stays empty.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            const QString token = AutenticacaoExceptionEcoTraceMETODO_IA();
            EnviaRequisicaoREST(1, "GET", consulta, token);
        } catch (const std::exception& e) {
            GravaLogIntegracao(consulta, MontaJSONErro(textoDaFalha(e)));
            continue;
        }
        GravaLogIntegracao(consulta, FMSGRetorno);
        ARetorno = FMSGRetorno;
        return true;
    }
    return false;
}

// Each row's members are read back out of the JSON that the map builds, so dates and integers
// already have the service's forms. They are then sent as query-string parameters, one GET per row
// from the current row on.
bool TFMXEcoTrace::SolicitaCodigoBarrasEcotraceMETODO(ConjuntoDados* ADataSet) {
    const QString metodo = QStringLiteral("SolicitaCodigoBarrasMETODO");
    if (!preparaOperacao(TIntegracao::tiCodigoDeBarra, QStringLiteral("SolicitaCodigoBarras"),
                         metodo))
        return false;
    if (!ADataSet || ADataSet->fim()) {
        logaProblemaGeracao(metodo, semJson(metodo), false);
        return false;
    }
    bool algumEnviado = false;
    for (; !ADataSet->fim(); ADataSet->proximo()) {
        const QJsonObject linha =
            QJsonDocument::fromJson(DataSetParaJSON(ADataSet, MapaSolicitaCodigoBarras()).toUtf8())
                .object();
        // Integer members come back as JSON numbers and are written without a decimal part. Text
        // members are written as they are, and a missing member gives empty text.
        const auto valor = [&linha](const char* membro) {
            const QJsonValue v = linha.value(QLatin1String(membro));
            return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
        };
        const QString consulta =
            QStringLiteral("in_dt_abate=") + codificaConsulta(valor("in_dt_abate")) +
            QStringLiteral("&in_nr_sequencial=") + codificaConsulta(valor("in_nr_sequencial")) +
            QStringLiteral("&in_nr_lote_abate=") + codificaConsulta(valor("in_nr_lote_abate")) +
            QStringLiteral("&in_nr_lado=") + codificaConsulta(valor("in_nr_lado"));
        // These fields keep the sequence, lot and side of the latest row, each with its own label
        // prefix. The next row overwrites them.
        FSeqCodBarras = QStringLiteral("Sequência: ") + valor("in_nr_sequencial");
        FLoteCodBarras = QStringLiteral(" Lote: ") + valor("in_nr_lote_abate");
        FBandaCodBarras = QStringLiteral(" Banda: ") + valor("in_nr_lado");
        FMetodo = "GET";
        if (TentativasEnvio(consulta, false))
            algumEnviado = true;
    }
    return algumEnviado;
}

// Sends all scale rows in a single request as a JSON array. Each object carries the same
// notas_fiscais array, built from every row of ANotaFiscalDS, or [] when that data set is null.
bool TFMXEcoTrace::EscalaAbateEcotraceMETODO(ConjuntoDados* ADataSet,
                                             ConjuntoDados* ANotaFiscalDS) {
    const QString metodo = QStringLiteral("EscalaAbateMETODO");
    if (!preparaOperacao(TIntegracao::tiEscalaAbate, QStringLiteral("EscalaAbate"), metodo))
        return false;
    // vazio tests the row count, not the cursor. The loop below restarts from the first row
    // anyway, so every row is sent.
    if (!ADataSet || ADataSet->vazio()) {
        logaProblemaGeracao(metodo, semJson(metodo), false);
        return false;
    }
    // Written in UTF-8 as it is: no character is escaped beyond what JSON requires.
    const QString notas = DataSetParaJSONArray(ANotaFiscalDS, MapaNotasFiscaisEscala());
    QVector<QString> escalas;
    for (ADataSet->primeiro(); !ADataSet->fim(); ADataSet->proximo())
        escalas.append(DataSetParaJSON(ADataSet, MapaEscalaAbate(), &notas));
    return TentativasEnvio(arrayJson(escalas), false);
}

// Only the last row is sent, because ultimo moves the cursor there first. With no rows ultimo sets
// 0, which fim reads as past the end, so no JSON is made and the failure is logged.
bool TFMXEcoTrace::CancelaPesoEcotraceMETODO(ConjuntoDados* ADataSet) {
    FMetodo = "POST";
    if (ADataSet)
        ADataSet->ultimo();
    return enviaLinha(TIntegracao::tiCancelaPeso, QStringLiteral("CancelaPeso"), ADataSet,
                      MapaCancelaPeso());
}

// Sends a request with an empty body and a token from AutenticacaoEcoTraceMETODO, with no retries.
// An empty token is logged and the method returns false.
bool TFMXEcoTrace::CancelaPesoMortoEcotraceMETODO() {
    if (!preparaOperacao(TIntegracao::tiCancelaPesoMorto, QStringLiteral("CancelaPesoMorto"),
                         QStringLiteral("CancelaPesoMortoMETODO")))
        return false;
    FMetodo = "POST";
    const QString token = AutenticacaoEcoTraceMETODO();
    if (token.isEmpty()) {
        GravaLogIntegracao(QStringLiteral("Problema com a geração do Token"),
                           MontaJSONErro(QStringLiteral("Problema com a geração do Token")));
        return false;
    }
    try {
        EnviaRequisicao(token, QString());
    } catch (const std::exception& e) {
        GravaLogIntegracao(QString(), MontaJSONErro(textoDaFalha(e)));
        return false;
    }
    GravaLogIntegracao(QString(), FMSGRetorno);
    return true;
}

// Sends only the current row, with MapaAtualizaPeso and the request method that FMetodo holds at
// that moment.
bool TFMXEcoTrace::AtualizaPesoEcotraceMETODO(ConjuntoDados* ADataSet) {
    return enviaLinha(TIntegracao::tiAtualizaPeso, QStringLiteral("AtualizaPeso"), ADataSet,
                      MapaAtualizaPeso());
}
