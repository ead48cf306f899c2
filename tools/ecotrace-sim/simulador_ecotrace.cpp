/*
 * A loopback HTTPS test server that takes TLS connections, cuts each byte stream into HTTP
 * requests, writes each request to a journal, and answers it from a script file or from built-in
 * default handlers. Each accepted socket gets its own receive buffer and connection number, which
 * novaConexao keeps in a readyRead lambda. That lambda hands each complete request to atende,
 * which picks a reply and passes it to envia. The script cache and per-path counters
 * (roteiroLido_, contagem_) and the token table (tokens_) are shared by all connections. Nothing
 * is accepted until escuta has loaded the certificate and started listening.
 */
#include "simulador_ecotrace.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {

// Compact output has no whitespace, so the Content-Length that envia computes counts exactly the
// bytes of the serialized object.
QByteArray json(const QJsonObject& objeto) {
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact);
}

// Gives the reason phrase for the status line. Any code not listed gets the generic "Status", so a
// scripted odd status still produces a well-formed line.
QByteArray frase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

// Only stores the configuration and connects the server's signals; no port is open until escuta
// succeeds.
SimuladorEcoTrace::SimuladorEcoTrace(const Conta& conta, const QString& arquivoRoteiro,
                                     const QString& arquivoDiario, int validadeTokenS, QObject* pai)
    : QObject(pai),
      conta_(conta),
      arquivoRoteiro_(arquivoRoteiro),
      arquivoDiario_(arquivoDiario),
      validadeTokenS_(validadeTokenS) {
    connect(&servidor_, &QSslServer::pendingConnectionAvailable, this,
            &SimuladorEcoTrace::novaConexao);
    // A client that refuses the certificate ends the handshake: nothing to do but forget it.
    connect(&servidor_, &QSslServer::errorOccurred, this,
            [](QSslSocket* socket, QAbstractSocket::SocketError) { socket->deleteLater(); });
}

// Returns an empty string on success, otherwise a message. The key is read as an elliptic-curve
// PEM key, so a key of another algorithm loads as null and gives the "invalid" message.
QString SimuladorEcoTrace::escuta(const QString& certificado, const QString& chave, quint16 porta) {
    QFile arquivoCert(certificado);
    QFile arquivoChave(chave);
    if (!arquivoCert.open(QIODevice::ReadOnly) || !arquivoChave.open(QIODevice::ReadOnly))
        return QStringLiteral("certificado ou chave ilegível: %1, %2").arg(certificado, chave);
    const QSslCertificate cert(&arquivoCert, QSsl::Pem);
    const QSslKey key(&arquivoChave, QSsl::Ec, QSsl::Pem);
    if (cert.isNull() || key.isNull())
        return QStringLiteral("certificado ou chave inválidos");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(cert);
    tls.setPrivateKey(key);
    // Clients are not asked for a certificate, so any client can finish the handshake without
    // presenting one.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    servidor_.setSslConfiguration(tls);
    servidor_.setHandshakeTimeout(5000);
    // Binds to loopback only; with porta 0 the system chooses a free port, which porta() reports
    // afterwards.
    if (!servidor_.listen(QHostAddress::LocalHost, porta))
        return servidor_.errorString();
    return {};
}

// Drains every pending connection, because a single signal can cover several accepted sockets.
void SimuladorEcoTrace::novaConexao() {
    while (servidor_.hasPendingConnections()) {
        auto* socket = static_cast<QSslSocket*>(servidor_.nextPendingConnection());
        // The buffer is shared with the lambda, so bytes from partial reads build up across
        // readyRead calls for as long as the connection lives.
        auto buffer = std::make_shared<QByteArray>();
        // Connection numbers start at 1 and go up for the life of the simulator.
        const int conexao = ++conexoes_;
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // HTTP/1.1 keeps the connection for the next request unless the client asks to close
        // it; the client sends one request at a time.
        connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer, conexao] {
            buffer->append(socket->readAll());
            // Handles several requests that arrive in one read. It returns when the headers or the
            // body are still incomplete, and the rest waits for the next readyRead, which parses
            // the headers again.
            for (;;) {
                const qsizetype fim = buffer->indexOf("\r\n\r\n");
                if (fim < 0)
                    return;
                Requisicao req;
                req.conexao = conexao;
                // Splitting on '\n' leaves a trailing '\r', which trimmed() removes. For example,
                // "GET /api/x?sequenceNr=7 HTTP/1.1" gives metodo "GET", caminho "/api/x" and
                // consulta "sequenceNr=7".
                const QList<QByteArray> linhas = buffer->left(fim).split('\n');
                const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
                req.metodo = inicio.value(0);
                const QByteArray alvo = inicio.value(1);
                const qsizetype interrogacao = alvo.indexOf('?');
                req.caminho = QString::fromUtf8(interrogacao < 0 ? alvo : alvo.left(interrogacao));
                req.consulta =
                    interrogacao < 0 ? QString() : QString::fromUtf8(alvo.mid(interrogacao + 1));
                // Header names are lowercased, so lookups must use lowercase keys. When a header
                // repeats, the last value wins. Lines with no colon, or a colon in the first
                // column, are skipped.
                for (qsizetype i = 1; i < linhas.size(); ++i) {
                    const qsizetype dp = linhas[i].indexOf(':');
                    if (dp > 0)
                        req.cabecalhos.insert(linhas[i].left(dp).trimmed().toLower(),
                                              linhas[i].mid(dp + 1).trimmed());
                }
                // A missing or non-numeric Content-Length counts as 0. Example: with the blank
                // line at fim=100 and Content-Length 20, the request is complete once the buffer
                // holds 124 bytes.
                const qsizetype tamanho = req.cabecalhos.value("content-length", "0").toLongLong();
                if (buffer->size() < fim + 4 + tamanho)
                    return;
                req.corpo = buffer->mid(fim + 4, tamanho);
                buffer->remove(0, fim + 4 + tamanho);
                // HTTP/1.0 and any other version string also mean the connection closes after the
                // answer.
                req.fecha = req.cabecalhos.value("connection").toLower() == "close" ||
                            !inicio.value(2).startsWith("HTTP/1.1");
                atende(socket, req);
                // atende may abort or disconnect the socket; parsing stops then, so no later bytes
                // are answered. The object stays valid here because deletion is deferred.
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
            }
        });
    }
}

// Skipped when no journal path was given. The file is reopened in append mode for each request,
// and access is limited to the owner because request bodies, including login passwords, are
// written out in full.
void SimuladorEcoTrace::registra(const Requisicao& req) {
    if (arquivoDiario_.isEmpty())
        return;
    QJsonObject cabecalhos;
    for (auto it = req.cabecalhos.cbegin(); it != req.cabecalhos.cend(); ++it)
        cabecalhos.insert(QString::fromLatin1(it.key()), QString::fromUtf8(it.value()));
    const QJsonObject linha{
        {QStringLiteral("instante"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
        {QStringLiteral("metodo"), QString::fromLatin1(req.metodo)},
        {QStringLiteral("caminho"), req.caminho},
        {QStringLiteral("consulta"), req.consulta},
        {QStringLiteral("cabecalhos"), cabecalhos},
        {QStringLiteral("corpo"), QString::fromUtf8(req.corpo)},
        {QStringLiteral("conexao"), req.conexao},
    };
    QFile diario(arquivoDiario_);
    if (diario.open(QIODevice::Append)) {
        diario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        diario.write(json(linha) + '\n');
    }
}

// The script is read again on every call. A missing or unreadable file counts as an empty script.
// Any change in content, including the file disappearing, resets every path's counter. The counter
// advances even for paths that have no replies.
QJsonObject SimuladorEcoTrace::respostaRoteirizada(const QString& caminho) {
    QByteArray roteiro;
    QFile arquivo(arquivoRoteiro_);
    if (!arquivoRoteiro_.isEmpty() && arquivo.open(QIODevice::ReadOnly))
        roteiro = arquivo.readAll();
    if (roteiro != roteiroLido_) {
        roteiroLido_ = roteiro;
        contagem_.clear();
    }
    // Invalid JSON, a non-object root or a path that is not listed all give an empty array, and so
    // the default answer.
    const QJsonArray respostas = QJsonDocument::fromJson(roteiro).object().value(caminho).toArray();
    const int n = contagem_.value(caminho, 0);
    contagem_[caminho] = n + 1;
    if (respostas.isEmpty())
        return {};
    // Example: with replies [A, B], the first request gets A, and the second and every later one
    // get B.
    return respostas.at(std::min<qsizetype>(n, respostas.size() - 1)).toObject();
}

// The request is journaled and its counter advanced before any reply is chosen, so dropped and
// paused requests are still recorded and counted.
void SimuladorEcoTrace::atende(QSslSocket* socket, const Requisicao& req) {
    registra(req);
    const QJsonObject roteiro = respostaRoteirizada(req.caminho);
    // abort() discards any unwritten data and closes at once, without the graceful shutdown of
    // disconnectFromHost.
    if (roteiro.value(QStringLiteral("derruba")).toBool()) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (roteiro.value(QStringLiteral("pausa")).toBool())
        return;  // the connection stays open and silent until the client gives up
    Resposta resposta;
    // An empty reply object means no script entry for this path. "json" takes precedence over
    // "corpo" when both are present.
    if (roteiro.isEmpty() || roteiro.value(QStringLiteral("padrao")).toBool()) {
        resposta = respostaPadrao(req);
    } else {
        resposta.status = roteiro.value(QStringLiteral("status")).toInt(200);
        if (roteiro.contains(QStringLiteral("json")))
            resposta.corpo =
                QJsonDocument::fromVariant(roteiro.value(QStringLiteral("json")).toVariant())
                    .toJson(QJsonDocument::Compact);
        else
            resposta.corpo = roteiro.value(QStringLiteral("corpo")).toString().toUtf8();
    }
    // Padding applies to default answers as well. A body already at least this long is left
    // unchanged. Example: 10 with body "{}" appends 8 'x'.
    const qsizetype tamanho = roteiro.value(QStringLiteral("tamanho_corpo")).toInteger(0);
    if (tamanho > resposta.corpo.size())
        resposta.corpo.append(QByteArray(tamanho - resposta.corpo.size(), 'x'));
    resposta.gotejamentoMs = roteiro.value(QStringLiteral("gotejamento_ms")).toInt(0);
    // A trickled reply always announces and performs a close.
    resposta.fecha = req.fecha || resposta.gotejamentoMs > 0;
    resposta.encerraCalado = roteiro.value(QStringLiteral("encerra_depois")).toBool();
    const int atraso = roteiro.value(QStringLiteral("atraso_ms")).toInt(0);
    if (atraso <= 0) {
        envia(socket, resposta);
        return;
    }
    // During the delay the socket may disconnect and be deleted. The QPointer then reads null and
    // nothing is sent. The timer is tied to this object, so it is dropped if the simulator is
    // destroyed.
    QPointer<QSslSocket> vivo(socket);
    QTimer::singleShot(atraso, this, [vivo, resposta] {
        if (vivo && vivo->state() == QAbstractSocket::ConnectedState)
            envia(vivo, resposta);
    });
}

// The Content-Type is always JSON, even for text bodies. With encerraCalado the header promises
// keep-alive, but the socket is closed right after the write. disconnectFromHost first flushes
// pending data.
void SimuladorEcoTrace::envia(QSslSocket* socket, const Resposta& resposta) {
    QByteArray saida =
        "HTTP/1.1 " + QByteArray::number(resposta.status) + ' ' + frase(resposta.status) + "\r\n";
    saida += "Content-Type: application/json; charset=utf-8\r\n";
    saida += "Content-Length: " + QByteArray::number(resposta.corpo.size()) + "\r\n";
    saida += resposta.fecha ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    saida += resposta.corpo;
    if (resposta.gotejamentoMs <= 0) {
        socket->write(saida);
        if (resposta.fecha || resposta.encerraCalado)
            socket->disconnectFromHost();
        return;
    }
    // A byte at a time: a server that never stays silent long enough for a read time-out.
    QPointer<QSslSocket> vivo(socket);
    // The timer is a child of the socket, so it is destroyed with it. The position counter is
    // shared across ticks through the lambda's copy of the pointer.
    auto* gotas = new QTimer(socket);
    auto posicao = std::make_shared<qsizetype>(0);
    QObject::connect(gotas, &QTimer::timeout, gotas, [vivo, gotas, saida, posicao] {
        if (!vivo || vivo->state() != QAbstractSocket::ConnectedState) {
            gotas->stop();
            return;
        }
        vivo->write(saida.mid(*posicao, 1));
        // After the last byte the timer stops and the connection closes. A disconnect in the
        // middle stops it early at the check above.
        if (++*posicao >= saida.size()) {
            gotas->stop();
            vivo->disconnectFromHost();
        }
    });
    gotas->start(resposta.gotejamentoMs);
}

// The token is four random 64-bit values, each written as 16 zero-padded hex digits, giving 64
// characters. It is stored with its kind and an expiry of validadeTokenS_ seconds from now.
// Entries are never removed from the table.
QString SimuladorEcoTrace::emiteToken(const QString& tipo) {
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                          QLatin1Char('0'));
    tokens_.insert(token, {tipo, QDateTime::currentDateTimeUtc().addSecs(validadeTokenS_)});
    return token;
}

// A token is accepted only for the kind it was issued with, so a bearer token fails under
// /Ecotrace/ and a header token fails under /api/.
bool SimuladorEcoTrace::tokenValido(const QString& token, const QString& tipo) {
    const auto it = tokens_.constFind(token);
    return it != tokens_.cend() && it->first == tipo &&
           it->second > QDateTime::currentDateTimeUtc();
}

SimuladorEcoTrace::Resposta SimuladorEcoTrace::respostaPadrao(const Requisicao& req) {
    // A body that is not a JSON object gives empty field strings, which fail the credential
    // checks.
    const QJsonObject corpo = QJsonDocument::fromJson(req.corpo).object();
    const auto texto = [&corpo](const char* nome) {
        return corpo.value(QLatin1String(nome)).toString();
    };
    if (req.caminho == QLatin1String("/Ecotrace/Autenticacao")) {
        if (req.metodo != "POST" || texto("cnpj") != conta_.cnpj ||
            texto("email") != conta_.email || texto("password") != conta_.senha)
            return {401,
                    json({{QStringLiteral("error"), QStringLiteral("Credenciais inválidas")}})};
        return {200, json({{QStringLiteral("token"), emiteToken(QStringLiteral("cabecalho"))}})};
    }
    if (req.caminho == QLatin1String("/auth/get-token")) {
        if (req.metodo != "POST" || texto("email") != conta_.email ||
            texto("password") != conta_.senha)
            return {401,
                    json({{QStringLiteral("message"), QStringLiteral("Credenciais inválidas")}})};
        return {200, json({{QStringLiteral("token"), emiteToken(QStringLiteral("bearer"))},
                           {QStringLiteral("tokenType"), QStringLiteral("Bearer")}})};
    }
    if (req.caminho.startsWith(QLatin1String("/Ecotrace/"))) {
        if (!tokenValido(QString::fromUtf8(req.cabecalhos.value("x-access-token")),
                         QStringLiteral("cabecalho")))
            return {
                401,
                json({{QStringLiteral("error"), QStringLiteral("Token inválido ou expirado")}})};
        // Drops the 10-character "/Ecotrace/" prefix, so "/Ecotrace/X" gives "X".
        const QString operacao = req.caminho.mid(10);
        if (req.metodo == "GET") {
            const QUrlQuery q(req.consulta);
            // GET echoes the query fields. For example, in_nr_sequencial=12 and in_nr_lado=1 give
            // cod_barra "789121". Only the lot number is fully percent-decoded.
            const QJsonObject codigo{
                {QStringLiteral("cod_barra"),
                 QStringLiteral("789%1%2").arg(q.queryItemValue(QStringLiteral("in_nr_sequencial")),
                                               q.queryItemValue(QStringLiteral("in_nr_lado")))},
                {QStringLiteral("dt_abate"), q.queryItemValue(QStringLiteral("in_dt_abate"))},
                {QStringLiteral("nr_sequencial"),
                 q.queryItemValue(QStringLiteral("in_nr_sequencial"))},
                {QStringLiteral("nr_lote_abate"),
                 q.queryItemValue(QStringLiteral("in_nr_lote_abate"), QUrl::FullyDecoded)},
                {QStringLiteral("nr_lado"), q.queryItemValue(QStringLiteral("in_nr_lado"))},
            };
            return {200,
                    json({{QStringLiteral("msg"), codigo}, {QStringLiteral("success"), true}})};
        }
        // Any other method accepts an empty body or valid JSON and answers with the operation
        // name.
        QJsonParseError erro{};
        QJsonDocument::fromJson(req.corpo, &erro);
        if (!req.corpo.isEmpty() && erro.error != QJsonParseError::NoError)
            return {400, json({{QStringLiteral("error"), QStringLiteral("JSON inválido")}})};
        return {200, json({{QStringLiteral("msg"), operacao + QStringLiteral(" recebido")},
                           {QStringLiteral("success"), true}})};
    }
    if (req.caminho.startsWith(QLatin1String("/api/"))) {
        const QByteArray autorizacao = req.cabecalhos.value("authorization");
        // The prefix check is case-sensitive. The token is whatever follows the 7 characters of
        // "Bearer ".
        if (!autorizacao.startsWith("Bearer ") ||
            !tokenValido(QString::fromUtf8(autorizacao.mid(7)), QStringLiteral("bearer")))
            return {
                401,
                json({{QStringLiteral("message"), QStringLiteral("Token inválido ou expirado")}})};
        const QUrlQuery q(req.consulta);
        // The grading of a carcass follows its sequence number: 1 to 5.
        const int grading = 1 + q.queryItemValue(QStringLiteral("sequenceNr")).toInt() % 5;
        return {
            200,
            json({{QStringLiteral("success"), true},
                  {QStringLiteral("code"), false},
                  {QStringLiteral("data"),
                   QJsonObject{{QStringLiteral("gradingId"), grading},
                               {QStringLiteral("gradingName"), QStringLiteral("Acabamento %1").arg(grading)}}},
                  {QStringLiteral("sequenceNr"),
                   q.queryItemValue(QStringLiteral("sequenceNr")).toInt()},
                  {QStringLiteral("sideNr"), q.queryItemValue(QStringLiteral("sideNr")).toInt()},
                  {QStringLiteral("slaughterDt"), q.queryItemValue(QStringLiteral("slaughterDt"))},
                  {QStringLiteral("id_acabamento"), 2},
                  {QStringLiteral("id_conformacao"), 3}})};
    }
    // Every path outside the two logins and the two prefixes gets 404.
    return {404, json({{QStringLiteral("error"), QStringLiteral("Recurso não encontrado")}})};
}
