#pragma once

#include "ecotrace/mapas_json.h"
#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/transporte_http.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class ConjuntoDados;
class TFMXRecursosAPI;

// Kind of the operation being sent.
enum class TIntegracao {
    tiCorrelacionamento,
    tiClassificacaoAbate,
    tiCodigoDeBarra,
    tiPesoResgate,
    tiEscalaAbate,
    tiCancelaPeso,
    tiCancelaPesoMorto,
    tiAtualizaPeso,
    tiConsultaSequencialIA,
};

// The EcoTrace client: lives for one operation (created, configured, used once, freed). Each
// attempt logs in again, sends and writes the exchange to velta_mat.integracao_log on a session
// of its own, so the log survives a rollback of the caller's transaction. Passwords, tokens, the
// login bodies and the authentication headers are never logged.
//
// Time-outs: the token-header service 1000 ms to connect and 1000 ms of silence while reading; the
// bearer service (automatic classification) 3000 ms to connect and 5000 ms of silence, as its
// answer is computed on demand. The attempts of one sending end after 12 s at most
// (definePrazoOperacao). CA bundle: VELTA_ECOTRACE_CA_BUNDLE, else "ecotrace-ca.pem" in the
// settings folder when present, else the system's certificate store.
class TFMXEcoTrace {
public:
    TFMXEcoTrace(const QString& ABaseURL, int APorta);
    ~TFMXEcoTrace();
    TFMXEcoTrace(const TFMXEcoTrace&) = delete;
    TFMXEcoTrace& operator=(const TFMXEcoTrace&) = delete;

    // Configuration, in the order the screens set it.
    void setIdApiIntegracao(int id) { FIdApiIntegracao = id; }
    int IdApiIntegracao() const { return FIdApiIntegracao; }
    void setCodigoEmpresaAutenticacao(int empresa) { FCodigoEmpresaAutenticacao = empresa; }
    int CodigoEmpresaAutenticacao() const { return FCodigoEmpresaAutenticacao; }
    // A new connection makes a new resource finder for "ECOTRACE" and the current service id.
    void setSQLConexao(const QSqlDatabase& conexao);
    // The service's account as the caller has just read it (for the company set above): the
    // logins of this operation use it instead of reading it again.
    void defineConta(const TFMXAutenticacao& conta) { FContaLida = conta; }
    void setIdentificador(const QString& texto) { FIdentificador = texto; }
    const QString& Identificador() const { return FIdentificador; }
    void setSeqCodBarras(const QString& t) { FSeqCodBarras = t; }
    void setLoteCodBarras(const QString& t) { FLoteCodBarras = t; }
    void setBandaCodBarras(const QString& t) { FBandaCodBarras = t; }
    void setverificaAPIECOTRace(bool v) { FverificaAPIECOTRace = v; }
    bool verificaAPIECOTRace() const { return FverificaAPIECOTRace; }
    void setJSONEnvio(const QString& t) { FJSONEnvio = t; }
    const QString& JSONEnvio() const { return FJSONEnvio; }
    const QString& MSGRetorno() const { return FMSGRetorno; }
    // The service's message when its last answer said "success": false: the exchange went
    // through and is logged as a failed execution, but the service refused the content. Empty
    // when it accepted.
    const QString& recusaDoServico() const { return FRecusa; }

    // Time-outs and CA bundle of the two transports (tests shorten the time-outs).
    void defineTransportes(const ConfiguracaoTransporte& tokenHeader,
                           const ConfiguracaoTransporte& bearer);
    static QString caBundlePadrao();
    // The longest one operation may take, every attempt and login included: no attempt starts
    // after it and each exchange is cut at it, so a stalled service cannot hold a confirmation
    // (and the day's numbering lock with it) for long.
    void definePrazoOperacao(int ms) { FPrazoOperacaoMs = ms; }

    // Shared steps.
    QString AutenticacaoExceptionEcoTraceMETODO();
    QString AutenticacaoEcoTraceMETODO();
    QString AutenticacaoExceptionEcoTraceMETODO_IA();
    bool EnviaRequisicao(const QString& token, const QString& texto);
    bool EnviaRequisicaoREST(int modoToken, const QByteArray& metodo, const QString& texto,
                             const QString& token);
    // {"msg": failure, "success": false} written by a JSON writer (success as the text "false" when
    // asked), so that a failure text cannot change the members.
    static QString MontaJSONErro(const QString& falha, bool sucessoComoTexto = false);
    void GravaLogIntegracao(const QString& envio, const QString& retorno);

    // Operations. The correlation raises its failure (resource, JSON or three failed attempts) so
    // the checkpoint can roll back; the others return false when nothing was sent successfully.
    // An answer that refuses ("success": false) is a delivered exchange: not repeated, see
    // recusaDoServico().
    bool EnviaCorrelacionamentoAbateEcotraceMETODO(ConjuntoDados* ADataSet);
    bool EnviaClassificaoAbateEcotraceMETODO(ConjuntoDados* ADataSet);
    bool AtualizaPesoResgateEcotraceMETODO(ConjuntoDados* ADataSet);
    bool ConsultaSequencialMETODO_IA(const QDate& ADataAbate, const QString& ASequencia, int ABanda,
                                     QString& ARetorno);
    bool SolicitaCodigoBarrasEcotraceMETODO(ConjuntoDados* ADataSet);
    bool EscalaAbateEcotraceMETODO(ConjuntoDados* ADataSet, ConjuntoDados* ANotaFiscalDS);
    bool CancelaPesoEcotraceMETODO(ConjuntoDados* ADataSet);
    bool CancelaPesoMortoEcotraceMETODO();
    bool AtualizaPesoEcotraceMETODO(ConjuntoDados* ADataSet);

private:
    // Up to three attempts of login + send + log, until the service answers; false after three
    // failures, the last failure text in ultimaFalha.
    bool TentativasEnvio(const QString& texto, bool sucessoComoTexto,
                         QString* ultimaFalha = nullptr);
    TFMXRecursosAPI& recursos();
    // The transport with its times cut to what is left of the running operation's deadline;
    // raises when nothing is left.
    ConfiguracaoTransporte dentroDoPrazo(ConfiguracaoTransporte transporte) const;
    // Looks up the operation's resource into FServico; false (logged) when it fails.
    bool preparaOperacao(TIntegracao tipo, const QString& nomeOperacao, const QString& metodo);
    // Sends one row with the operation's map and the attempt rule (no row: logged, false).
    bool enviaLinha(TIntegracao tipo, const QString& nomeOperacao, const ConjuntoDados* ADataSet,
                    const MapaCampos& mapa);
    void logaProblemaGeracao(const QString& metodoOrigem, const QString& falha,
                             bool sucessoComoTexto);

    bool FisMSGCodigoBarras = false;
    QString FSeqCodBarras;
    QString FLoteCodBarras;
    QString FBandaCodBarras;
    QString FIdentificador;
    bool FverificaAPIECOTRace = false;
    // Method of the token-header transport: POST (what a login leaves) unless the operation sets
    // it.
    QByteArray FMetodo = "POST";
    ConfiguracaoTransporte FTransporteToken;
    ConfiguracaoTransporte FTransporteBearer;
    int FPrazoOperacaoMs = 12000;
    std::optional<std::chrono::steady_clock::time_point> FFimOperacao;
    QString FJSONEnvio;
    QString FMSGRetorno;
    QString FRecusa;
    QString FServico;
    QString FDataBaseNameLog;
    std::unique_ptr<TFMXRecursosAPI> FRecursoAPI;
    std::optional<TFMXAutenticacao> FContaLida;
    int FCodigoEmpresaAutenticacao = 0;
    int FIdApiIntegracao = 0;
    QSqlDatabase FSQLConnection;
    bool FIsDBX = false;
    TIntegracao FIntegracao = TIntegracao::tiCorrelacionamento;
};
