#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <stdexcept>

// One blocking HTTPS exchange on libcurl. It runs on the caller's thread and never enters the Qt
// event loop, so no timer, packet or key handler runs while a confirmation waits for the service.
// TLS always verifies the peer certificate and its host name; only "https" addresses are accepted
// and redirections are not followed.

struct RequisicaoHttp {
    QByteArray metodo = "POST";  // GET, POST or PUT
    QString url;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;  // sent with POST and PUT
};

struct RespostaHttp {
    long status = 0;
    QByteArray corpo;
};

struct ConfiguracaoTransporte {
    int conexaoMs = 1000;  // to connect, TLS handshake included
    int leituraMs = 1000;  // longest silence of the server once connected
    QString caBundle;      // empty: the system's certificate store
    int totalMs = 10000;   // the whole exchange, however the server trickles its bytes
    qsizetype maximoCorpo = 1024 * 1024;  // a longer answer is a failure
};

// A request that got no HTTP answer. Connection failures carry "Socket Error" in their text (the
// client reports them as the server not being found).
class FalhaTransporte : public std::runtime_error {
public:
    enum class Tipo { Endereco, Conexao, Tls, TempoEsgotado, Interrompida, TamanhoExcedido, Outra };
    FalhaTransporte(Tipo tipo, const QString& texto);
    Tipo tipo() const { return tipo_; }
    const QString& texto() const { return texto_; }

private:
    Tipo tipo_;
    QString texto_;
};

// Sends the request; any HTTP status comes back as a response, everything else raises.
RespostaHttp enviaHttp(const RequisicaoHttp& requisicao,
                       const ConfiguracaoTransporte& configuracao);

// The value percent-encoded for a query string.
QString codificaConsulta(const QString& valor);
