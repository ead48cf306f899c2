/*
 * Drives the EcoTrace exchanges. A login posts the account read from the database and returns a
 * token. A sending posts or gets the operation's text on the resource found for it. Every outcome
 * is written to the integration log. TentativasEnvio ties these together: it sets the operation
 * deadline that dentroDoPrazo applies to each HTTP exchange and clears it on exit. Transport
 * failures are rewrapped as ErroVelta with a readable text, and the retry loops catch, log and
 * retry them; setIdApiIntegracao must come before setSQLConexao, since the resource finder keeps
 * the id it was built with.
 */
#include "ecotrace/tfmx_ecotrace.h"

#include "ecotrace/falhas_ecotrace.h"
#include "ecotrace/json_ordenado.h"
#include "ecotrace/sessao_log.h"
#include "ecotrace/tfmx_autenticacao.h"
#include "ecotrace/tfmx_recursos_api.h"
#include "module/configuracao_modulo.h"
#include "module/consulta.h"
#include "module/erro_banco.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(logEcoTrace, "velta.ecotrace")

namespace {

// Service name used both to read the account row when the service id is 0 and to build the
// resource finder.
const QString servicoEcoTrace = QStringLiteral("ECOTRACE");
const QString semServidor = QStringLiteral("Socket Error - Servidor não Localizado");

// ok is false for invalid JSON and also for a valid array or scalar; the returned object is then
// empty, so callers test ok before trusting an absent member.
QJsonObject objetoDe(const QByteArray& corpo, bool* ok) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    *ok = erro.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

// A member read as text: strings as they are, other values as JSON.
QString textoMembro(const QJsonObject& objeto, const QString& nome) {
    const QJsonValue v = objeto.value(nome);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return numeroJson(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isNull())
        return QStringLiteral("null");
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // An absent member gives an empty string.
    return {};
}

// The first of the members present in an error body, or the whole body.
QString textoErro(const QByteArray& corpo, std::initializer_list<const char*> membros,
                  const QString& semMembro) {
    // Members are tried in the given order, so {"error":"a","message":"b"} gives "a", and an empty
    // "error" still wins over a later member. A body that is not a JSON object, or has none of
    // them, gives the prefix joined to the raw body, e.g. "Autenticação falhou: Bad gateway".
    bool ok = false;
    const QJsonObject objeto = objetoDe(corpo, &ok);
    if (ok)
        for (const char* m : membros)
            if (objeto.contains(QLatin1String(m)))
                return textoMembro(objeto, QLatin1String(m));
    return semMembro + QString::fromUtf8(corpo);
}

// Connection failures from the transport begin with "Socket Error:", so an unreachable host is
// reported with the fixed text above instead of host, port and detail.
QString trocaSocket(const QString& texto) {
    return texto.contains(QLatin1String("SOCKET ERROR"), Qt::CaseInsensitive) ? semServidor : texto;
}

QString tokenDe(const QByteArray& corpo) {
    bool ok = false;
    const QJsonObject objeto = objetoDe(corpo, &ok);
    // A missing, non-string or empty token is a failed login even on a 2xx answer, so no caller
    // ever receives an empty token from here.
    const QString token = ok ? objeto.value(QStringLiteral("token")).toString() : QString();
    if (token.isEmpty())
        throw ErroVelta(QStringLiteral("Autenticação falhou: o serviço não devolveu o token."));
    return token;
}

// " Mensagem: " and the body's message of a bearer-service error; semCorpo when the body is empty.
QString mensagemBearer(const QByteArray& corpo, const QString& semCorpo) {
    // A body of only whitespace counts as empty; a non-empty body without "message" contributes
    // its raw text after " Mensagem: ".
    return corpo.trimmed().isEmpty()
               ? semCorpo
               : QStringLiteral(" Mensagem: ") + textoErro(corpo, {"message"}, {});
}

bool sucesso2xx(long status) {
    return status >= 200 && status < 300;
}

// Only a plain yes counts as success: true, 1 or "true". 0, "False", null and the like do not.
bool sucessoDe(const QJsonObject& objeto) {
    const QJsonValue v = objeto.value(QStringLiteral("success"));
    return (v.isBool() && v.toBool()) || (v.isDouble() && v.toDouble() == 1) ||
           (v.isString() && v.toString() == QLatin1String("true"));
}

// A text column cannot hold the NUL character: it is logged as its JSON escape.
QString semNulo(QString texto) {
    // The text is taken by value, so the caller's string is left as it was.
    return texto.replace(QChar(u'\0'), QStringLiteral("\\u0000"));
}

// The message of an answer whose "success" is not a yes; empty for any other answer.
QString recusaDe(const QString& resposta) {
    bool ok = false;
    const QJsonObject objeto = objetoDe(resposta.toUtf8(), &ok);
    // Only an explicit non-yes value is a refusal: {"success":0} is one, while {"data":1} or a
    // non-JSON answer is not.
    if (!ok || !objeto.contains(QStringLiteral("success")) || sucessoDe(objeto))
        return {};
    const QString msg =
        objeto.contains(QStringLiteral("msg")) ? textoMembro(objeto, QStringLiteral("msg")) : QString();
    // A blank msg falls back to a fixed text, so recusaDoServico is never empty after a refusal.
    return msg.trimmed().isEmpty() ? QStringLiteral("O EcoTrace recusou a operação.") : msg;
}

}  // namespace

// Both arguments are unused: every address comes from the account row or from the resource lookup.
// The two transports share the CA bundle chosen here until defineTransportes replaces them.
TFMXEcoTrace::TFMXEcoTrace(const QString&, int) {
    const QString ca = caBundlePadrao();
    FTransporteToken = ConfiguracaoTransporte{1000, 1000, ca, 3000};
    FTransporteBearer = ConfiguracaoTransporte{3000, 5000, ca, 10000};
}

TFMXEcoTrace::~TFMXEcoTrace() = default;

void TFMXEcoTrace::setSQLConexao(const QSqlDatabase& conexao) {
    FSQLConnection = conexao;
    FDataBaseNameLog.clear();
    FIsDBX = true;
    // The finder captures FIdApiIntegracao now, so an id set later reaches lookups only after the
    // connection is set again; the previous finder and its last resource id are dropped.
    FRecursoAPI = std::make_unique<TFMXRecursosAPI>(conexao, servicoEcoTrace, FIdApiIntegracao);
}

void TFMXEcoTrace::defineTransportes(const ConfiguracaoTransporte& tokenHeader,
                                     const ConfiguracaoTransporte& bearer) {
    FTransporteToken = tokenHeader;
    FTransporteBearer = bearer;
}

QString TFMXEcoTrace::caBundlePadrao() {
    // The variable's file is passed on without an existence check, unlike the settings-folder
    // file; an empty result leaves the transport without a CA file.
    const QString definido = qEnvironmentVariable("VELTA_ECOTRACE_CA_BUNDLE");
    if (!definido.isEmpty())
        return definido;
    const QString arquivo =
        ConfiguracaoModulo::pastaConfiguracao() + QStringLiteral("/ecotrace-ca.pem");
    return QFileInfo::exists(arquivo) ? arquivo : QString();
}

ConfiguracaoTransporte TFMXEcoTrace::dentroDoPrazo(ConfiguracaoTransporte transporte) const {
    // Outside TentativasEnvio no deadline is set, so logins and sendings called directly keep
    // their full times.
    if (!FFimOperacao)
        return transporte;
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                           *FFimOperacao - std::chrono::steady_clock::now())
                           .count();
    // Raised as FalhaTransporte so the callers' transport handlers wrap it like any other network
    // failure.
    if (resta <= 0)
        throw FalhaTransporte(FalhaTransporte::Tipo::TempoEsgotado,
                              QStringLiteral("Prazo da operação esgotado (%1 ms).")
                                  .arg(FPrazoOperacaoMs));
    // Example: with 2500 ms left, a connect limit of 3000 ms and any larger total are both cut to
    // 2500 ms; the silence limit stays, since the total already ends the exchange.
    transporte.totalMs = int(std::min<long long>(transporte.totalMs, resta));
    transporte.conexaoMs = int(std::min<long long>(transporte.conexaoMs, resta));
    return transporte;
}

TFMXRecursosAPI& TFMXEcoTrace::recursos() {
    // Raised until setSQLConexao has built the finder.
    if (!FRecursoAPI)
        throw ErroVelta(QStringLiteral("O cliente EcoTrace não recebeu a conexão com o banco."));
    return *FRecursoAPI;
}

QString TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO() {
    try {
        // An account given by defineConta is copied and used as it is; otherwise the row of the
        // service named ECOTRACE is read on every login.
        const TFMXAutenticacao conta =
            FContaLida ? *FContaLida
                       : TFMXAutenticacao(FSQLConnection, 0, servicoEcoTrace,
                                          FCodigoEmpresaAutenticacao);
        RequisicaoHttp req;
        req.metodo = "POST";
        req.url = conta.BASEURL() + QStringLiteral("/Ecotrace/Autenticacao");
        req.cabecalhos = {{"Cache-Control", "no-cache"}, {"Content-Type", "application/json"}};
        req.corpo = ObjetoJson()
                        .texto(QStringLiteral("cnpj"), conta.CNPJ())
                        .texto(QStringLiteral("email"), conta.EMAIL())
                        .texto(QStringLiteral("password"), conta.SENHA())
                        .escreve()
                        .toUtf8();
        // A spent deadline or a network failure raised here is caught below and wrapped.
        const RespostaHttp resp = enviaHttp(req, dentroDoPrazo(FTransporteToken));
        // Any 2xx counts as success. On failure the text is the body's "error", else its
        // "message", else the prefix plus the raw body.
        if (!sucesso2xx(resp.status))
            throw ErroVelta(textoErro(resp.corpo, {"error", "message"},
                                      QStringLiteral("Autenticação falhou: ")));
        return tokenDe(resp.corpo);
    } catch (const ErroVelta&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroVelta(QStringLiteral("Autenticação falhou: ") + trocaSocket(textoDaFalha(e)));
    }
}

QString TFMXEcoTrace::AutenticacaoEcoTraceMETODO() {
    // Each failure is logged; after three the empty token is returned, so callers must treat an
    // empty result as a failed login.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            return AutenticacaoExceptionEcoTraceMETODO();
        } catch (const std::exception& e) {
            // The envio column gets the fixed advice text, never the login body, and the error
            // JSON makes the row a failed execution.
            GravaLogIntegracao(
                QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais "
                               "cadastradas. "),
                ObjetoJson()
                    .texto(QStringLiteral("msg"), trocaSocket(textoDaFalha(e)))
                    .logico(QStringLiteral("success"), false)
                    .escreve(true));
        }
    }
    return {};
}

QString TFMXEcoTrace::AutenticacaoExceptionEcoTraceMETODO_IA() {
    try {
        // Reads the account for the configured service id on every call and ignores defineConta;
        // with id 0 the row is found by the ECOTRACE name.
        const TFMXAutenticacao conta(FSQLConnection, FIdApiIntegracao, servicoEcoTrace,
                                     FCodigoEmpresaAutenticacao);
        RequisicaoHttp req;
        req.metodo = "POST";
        req.url = conta.BASEURL() + QStringLiteral("/auth/get-token");
        req.cabecalhos = {{"Content-Type", "application/json"}};
        req.corpo = ObjetoJson()
                        .texto(QStringLiteral("email"), conta.EMAIL())
                        .texto(QStringLiteral("password"), conta.SENHA())
                        .escreve()
                        .toUtf8();
        const RespostaHttp resp = enviaHttp(req, dentroDoPrazo(FTransporteBearer));
        // Only 200 succeeds here; e.g. 401 with {"message":"x"} gives "Autenticação falhou.
        // Código: 401 Mensagem: x".
        if (resp.status != 200)
            throw ErroVelta(
                QStringLiteral("Autenticação falhou. Código: %1").arg(resp.status) +
                mensagemBearer(resp.corpo, QStringLiteral(" Mensagem:  Erro desconhecido")));
        return tokenDe(resp.corpo);
    } catch (const ErroVelta&) {
        throw;
    } catch (const std::exception& e) {
        // Unlike the token-header login, socket texts are not reworded here.
        throw ErroVelta(QStringLiteral("Autenticação falhou: ") + textoDaFalha(e));
    }
}

bool TFMXEcoTrace::EnviaRequisicao(const QString& token, const QString& texto) {
    QString falha;
    try {
        RequisicaoHttp req;
        req.metodo = FMetodo;
        req.cabecalhos = {{"Cache-Control", "no-cache"},
                          {"Content-type", "application/json"},
                          {"x-access-token", token.toUtf8()}};
        // FMetodo decides between a query string and a body; for GET the text is appended after
        // "?" without being encoded here.
        if (FMetodo == "GET") {
            req.url = FServico + QLatin1Char('?') + texto;
        } else {
            req.url = FServico;
            req.corpo = texto.toUtf8();
        }
        // FServico holds the full address from the resource lookup, not a path below BASEURL.
        const RespostaHttp resp = enviaHttp(req, dentroDoPrazo(FTransporteToken));
        // The body is kept even when it says "success": false; TentativasEnvio reads the refusal
        // from it.
        if (sucesso2xx(resp.status)) {
            FMSGRetorno = QString::fromUtf8(resp.corpo);
            return true;
        }
        // Example: a 503 with an empty body gives "O serviço respondeu 503 sem mensagem."; a body
        // gives its "error", "message" or "code", in that order, else the raw text.
        falha = resp.corpo.trimmed().isEmpty()
                    ? QStringLiteral("O serviço respondeu %1 sem mensagem.").arg(resp.status)
                    : textoErro(resp.corpo, {"error", "message", "code"}, {});
    } catch (const std::exception& e) {
        falha = trocaSocket(textoDaFalha(e));
    }
    // For the scale-closing operation, a fixed notice and a carriage return are put before
    // whatever failure was found.
    if (FIntegracao == TIntegracao::tiEscalaAbate)
        falha = QStringLiteral(
                    "Não foi possível fechar a Escala de Abate porque houve falha na "
                    "comunicação! Por favor, contacte o Setor de TI!\r") +
                falha;
    // Every failure ends in this raise, so true is the only value returned.
    throw ErroVelta(falha);
}

bool TFMXEcoTrace::EnviaRequisicaoREST(int modoToken, const QByteArray& metodo,
                                       const QString& texto, const QString& token) {
    // The account row is read on each call only for its BASEURL; FServico is the path below it.
    const TFMXAutenticacao conta(FSQLConnection, FIdApiIntegracao, servicoEcoTrace,
                                 FCodigoEmpresaAutenticacao);
    RequisicaoHttp req;
    req.metodo = metodo;
    req.url = conta.BASEURL() + FServico;
    // modoToken 0 sends the token header; any other value sends a Bearer authorization.
    if (modoToken == 0)
        req.cabecalhos.append(qMakePair(QByteArray("x-access-token"), token.toUtf8()));
    else
        req.cabecalhos.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.toUtf8()));
    // Content-Type is sent only with a body; a GET carries the text in the query string as given.
    if (metodo == "GET") {
        req.url += QLatin1Char('?') + texto;
    } else {
        req.cabecalhos.append(
            qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        req.corpo = texto.toUtf8();
    }
    RespostaHttp resp;
    // Only transport failures are wrapped here, a spent deadline among them; other exceptions
    // reach the caller unchanged.
    try {
        resp = enviaHttp(req, dentroDoPrazo(FTransporteBearer));
    } catch (const FalhaTransporte& f) {
        throw ErroVelta(QStringLiteral("O Serviço (%1) falhou: %2").arg(FServico, f.texto()));
    }
    // Any status other than 200 fails, so 201 or 204 are failures here, unlike the token-header
    // path.
    if (resp.status != 200)
        throw ErroVelta(
            QStringLiteral("O Serviço (%1) falhou. Código: %2").arg(FServico).arg(resp.status) +
            mensagemBearer(resp.corpo, QStringLiteral(" Mensagem: Erro desconhecido")));
    FMSGRetorno = QString::fromUtf8(resp.corpo);
    return true;
}

QString TFMXEcoTrace::MontaJSONErro(const QString& falha, bool sucessoComoTexto) {
    ObjetoJson objeto;
    objeto.texto(QStringLiteral("msg"), falha);
    // Either form makes sucessoDe and recusaDe see a failure, so the log row is a failed
    // execution.
    if (sucessoComoTexto)
        objeto.texto(QStringLiteral("success"), QStringLiteral("false"));
    else
        objeto.logico(QStringLiteral("success"), false);
    return objeto.escreve();
}

void TFMXEcoTrace::GravaLogIntegracao(const QString& envio, const QString& retorno) {
    // A blank answer writes no row at all.
    if (retorno.trimmed().isEmpty())
        return;
    bool ok = false;
    const QJsonObject objeto = objetoDe(retorno.toUtf8(), &ok);
    QString jsonRetorno;
    QString mensagem = retorno;
    QString situacao = QStringLiteral("Falha na Execução");
    // A non-JSON answer is logged only as the message: json_retorno stays empty and the row is a
    // failure.
    if (ok) {
        jsonRetorno = retorno;
        if (objeto.contains(QStringLiteral("msg")))
            mensagem = textoMembro(objeto, QStringLiteral("msg"));
        if (sucessoDe(objeto))
            situacao = QStringLiteral("Executada");
    }
    QString identificador = FIdentificador;
    // In bar-code mode the identifier is the sequence, band and lot joined in that order, and a
    // success gets a fixed message instead of the service's msg.
    if (FisMSGCodigoBarras) {
        identificador = FSeqCodBarras + FBandaCodBarras + FLoteCodBarras;
        if (situacao == QLatin1String("Executada"))
            mensagem = QStringLiteral("Código Solicitado com Sucesso");
    }
    // The last lookup's resource id keys the row and fills both id and chave; it is 0 when no
    // finder exists.
    const int idRecurso = FRecursoAPI ? FRecursoAPI->ULTIMOIDINTEGRACAO() : 0;
    const QString datahora =
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
    try {
        // Every value is bound by name, so quotes inside a text cannot alter the statement.
        SessaoLogEcoTrace::executa([&](const QSqlDatabase& sessao) {
            Consulta(sessao,
                     QStringLiteral("SELECT velta_mat.pkg_integracao_log__inserir_log_ecotrace("
                                    ":id_integracao_recurso, :datahora, :identificador, :chave, "
                                    ":situacao, :json_envio, :json_retorno, :mensagem_retorno)"))
                .mantemPreparada()
                .param(QStringLiteral("id_integracao_recurso"), idRecurso)
                .param(QStringLiteral("datahora"), datahora)
                .param(QStringLiteral("identificador"), semNulo(identificador))
                .param(QStringLiteral("chave"), idRecurso)
                .param(QStringLiteral("situacao"), situacao)
                .param(QStringLiteral("json_envio"), semNulo(envio))
                .param(QStringLiteral("json_retorno"), semNulo(jsonRetorno))
                .param(QStringLiteral("mensagem_retorno"), semNulo(mensagem))
                .executa();
        });
    } catch (const std::exception& e) {
        // The log never interrupts the operation. Only the failure is written: the exchange may
        // carry the company's data.
        qCWarning(logEcoTrace) << "Registro da integração EcoTrace não gravado:" << textoDaFalha(e);
    } catch (...) {
        qCWarning(logEcoTrace) << "Registro da integração EcoTrace não gravado.";
    }
}

bool TFMXEcoTrace::TentativasEnvio(const QString& texto, bool sucessoComoTexto,
                                   QString* ultimaFalha) {
    // FJSONEnvio and FRecusa are reset for each operation, so an earlier refusal does not carry
    // over.
    FJSONEnvio = texto;
    FRecusa.clear();
    QString falha;
    // The deadline spans the logins, sendings and logging of all attempts; the guard below clears
    // it on every exit, exceptions included, so later direct calls are not cut.
    FFimOperacao = std::chrono::steady_clock::now() + std::chrono::milliseconds(FPrazoOperacaoMs);
    struct FimDaOperacao {
        std::optional<std::chrono::steady_clock::time_point>& fim;
        ~FimDaOperacao() { fim.reset(); }
    } fimDaOperacao{FFimOperacao};
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // The first attempt always starts; a later one is skipped once the deadline has passed.
        // Example: with 12000 ms and failures at 5000 and 10500 ms, the third starts with 1500 ms
        // left and its exchanges are cut to that.
        if (tentativa > 0 && std::chrono::steady_clock::now() >= *FFimOperacao)
            break;
        try {
            // A new token is fetched for every attempt.
            const QString token = AutenticacaoExceptionEcoTraceMETODO();
            EnviaRequisicao(token, texto);
        } catch (const std::exception& e) {
            // Raised further as it is logged: a NUL from the service's answer would cut the text
            // wherever it is read as a C string.
            falha = semNulo(textoDaFalha(e));
            GravaLogIntegracao(texto, MontaJSONErro(falha, sucessoComoTexto));
            continue;
        }
        // The service answered: a refusal ("success": false) is logged as a failed execution
        // and sending the same content again would only be refused again.
        GravaLogIntegracao(texto, FMSGRetorno);
        FRecusa = semNulo(recusaDe(FMSGRetorno));
        return true;
    }
    // ultimaFalha is left untouched on success or when null.
    if (ultimaFalha)
        *ultimaFalha = falha;
    return false;
}
