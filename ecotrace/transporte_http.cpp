#include "ecotrace/transporte_http.h"

#include <curl/curl.h>
#include <QUrl>
#include <chrono>
#include <memory>

FalhaTransporte::FalhaTransporte(Tipo tipo, const QString& texto)
    : std::runtime_error(texto.toStdString()), tipo_(tipo), texto_(texto) {}

namespace {

using Relogio = std::chrono::steady_clock;

struct Recepcao {
    QByteArray corpo;
    Relogio::time_point ultimoDado;
    qsizetype maximo = 0;
    bool excedeu = false;
};

// An answer longer than the limit ends the exchange; what arrived up to the limit is kept.
size_t recebeCorpo(char* dados, size_t tamanho, size_t n, void* contexto) {
    auto* r = static_cast<Recepcao*>(contexto);
    const qsizetype chegou = qsizetype(tamanho * n);
    r->ultimoDado = Relogio::now();
    if (r->corpo.size() + chegou > r->maximo) {
        r->corpo.append(dados, r->maximo - r->corpo.size());
        r->excedeu = true;
        return 0;
    }
    r->corpo.append(dados, chegou);
    return tamanho * n;
}

// The start of a discarded answer, for the log.
QString inicioDe(const QByteArray& corpo) {
    constexpr qsizetype kMostrado = 200;
    return QString::fromUtf8(corpo.left(kMostrado)).remove(QChar::ReplacementCharacter);
}

size_t recebeCabecalho(char*, size_t tamanho, size_t n, void* contexto) {
    static_cast<Recepcao*>(contexto)->ultimoDado = Relogio::now();
    return tamanho * n;
}

struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

QUrl urlValida(const QString& texto) {
    const QUrl url(texto, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme().isEmpty())
        throw FalhaTransporte(FalhaTransporte::Tipo::Endereco,
                              QStringLiteral("Endereço do serviço inválido: \"%1\".").arg(texto));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw FalhaTransporte(FalhaTransporte::Tipo::Endereco,
                              QStringLiteral("Endereço do serviço sem TLS recusado (use https): "
                                             "\"%1\".")
                                  .arg(texto));
    return url;
}

FalhaTransporte falhaDe(CURLcode codigo, const char* detalhe, const QUrl& url) {
    using Tipo = FalhaTransporte::Tipo;
    const QString texto = QString::fromUtf8(*detalhe ? detalhe : curl_easy_strerror(codigo));
    const QString destino = QStringLiteral("%1:%2").arg(url.host()).arg(url.port(443));
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
            return FalhaTransporte(Tipo::Conexao, QStringLiteral("Socket Error: não foi possível "
                                                                 "conectar a %1 (%2)")
                                                      .arg(destino, texto));
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
            return FalhaTransporte(
                Tipo::Tls,
                QStringLiteral("Conexão segura com %1 recusada: %2").arg(destino, texto));
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return FalhaTransporte(
                Tipo::Interrompida,
                QStringLiteral("A conexão com %1 foi encerrada antes da resposta "
                               "completa (%2)")
                    .arg(destino, texto));
        default:
            return FalhaTransporte(
                Tipo::Outra, QStringLiteral("Falha na comunicação com %1: %2").arg(destino, texto));
    }
}

// The thread's HTTP client, kept between exchanges: its connection cache (in the multi handle) keeps
// the TLS connection to the service open and its session cache (in the easy handle) lets a new
// connection resume the TLS session, so a station pays the TCP and TLS handshakes once instead of
// at every login and sending. A connection the server has closed meanwhile is found dead before
// it is used, and a request whose kept connection dies before any answer is sent once more on a
// new connection by libcurl itself.
struct CanalHttp {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(),
                                                                curl_multi_cleanup};
    bool emUso = false;
};

CanalHttp& canalDaThread() {
    thread_local CanalHttp canal;
    return canal;
}

}  // namespace

RespostaHttp enviaHttp(const RequisicaoHttp& requisicao,
                       const ConfiguracaoTransporte& configuracao) {
    const QUrl url = urlValida(requisicao.url);
    const QByteArray endereco = url.toEncoded();

    // A nested call (none is expected) gets a channel of its own.
    std::unique_ptr<CanalHttp> avulso;
    CanalHttp* canal = &canalDaThread();
    if (canal->emUso) {
        avulso = std::make_unique<CanalHttp>();
        canal = avulso.get();
    }
    if (!canal->easy || !canal->multi)
        throw FalhaTransporte(FalhaTransporte::Tipo::Outra,
                              QStringLiteral("Não foi possível iniciar o cliente HTTP."));
    struct EmUso {
        bool& emUso;
        explicit EmUso(bool& b) : emUso(b) { emUso = true; }
        ~EmUso() { emUso = false; }
    } emUso(canal->emUso);
    CURL* e = canal->easy.get();
    CURLM* multi = canal->multi.get();
    // Every option is set again for each exchange; the reset keeps the live connections and the
    // TLS session cache.
    curl_easy_reset(e);

    std::unique_ptr<curl_slist, LiberaLista> lista;
    // No "Expect: 100-continue" round trip before larger bodies.
    lista.reset(curl_slist_append(lista.release(), "Expect:"));
    for (const auto& [nome, valor] : requisicao.cabecalhos)
        lista.reset(curl_slist_append(lista.release(), (nome + ": " + valor).constData()));

    Recepcao recepcao;
    recepcao.maximo = configuracao.maximoCorpo;
    char detalhe[CURL_ERROR_SIZE] = {};
    const QByteArray ca = configuracao.caBundle.toLocal8Bit();
    // The kept handle must not point at this exchange's buffers and lists once it is over.
    struct Esquece {
        CURL* e;
        ~Esquece() { curl_easy_reset(e); }
    } esquece{e};

    curl_easy_setopt(e, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(configuracao.conexaoMs));
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, lista.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, recebeCorpo);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &recepcao);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, recebeCabecalho);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &recepcao);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detalhe);
    if (requisicao.metodo == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(requisicao.corpo.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, requisicao.corpo.constData());
        if (requisicao.metodo != "POST")
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, requisicao.metodo.constData());
    }

    // The exchange runs here, on this thread; the read time-out counts the server's silence from
    // the end of the TLS handshake or its last byte.
    curl_multi_add_handle(multi, e);
    const Relogio::time_point inicio = Relogio::now();
    bool conectado = false;
    bool tempoEsgotado = false;
    bool tempoTotalEsgotado = false;
    int ativos = 1;
    while (ativos > 0) {
        if (curl_multi_perform(multi, &ativos) != CURLM_OK)
            break;
        if (ativos == 0 || recepcao.excedeu)
            break;
        const auto decorrido =
            std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count();
        if (decorrido >= configuracao.totalMs) {
            tempoTotalEsgotado = true;
            break;
        }
        if (!conectado) {
            // The request is about to go out: after the handshakes of a new connection, at once
            // on a kept one (which has no handshake time).
            curl_off_t apos = 0;
            curl_easy_getinfo(e, CURLINFO_PRETRANSFER_TIME_T, &apos);
            if (apos > 0) {
                conectado = true;
                recepcao.ultimoDado = Relogio::now();
            }
        }
        int espera = 50;
        if (conectado) {
            const auto calado = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    Relogio::now() - recepcao.ultimoDado)
                                    .count();
            if (calado >= configuracao.leituraMs) {
                tempoEsgotado = true;
                break;
            }
            espera = int(std::min<long long>(espera, configuracao.leituraMs - calado));
        }
        espera = int(std::min<long long>(espera, configuracao.totalMs - decorrido));
        curl_multi_poll(multi, nullptr, 0, espera, nullptr);
    }

    CURLcode resultado = CURLE_OK;
    int restantes = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &restantes))
        if (msg->msg == CURLMSG_DONE)
            resultado = msg->data.result;
    curl_multi_remove_handle(multi, e);

    if (recepcao.excedeu)
        throw FalhaTransporte(FalhaTransporte::Tipo::TamanhoExcedido,
                              QStringLiteral("Resposta do serviço %1 maior que o limite de %2 bytes: "
                                             "descartada. Início: %3")
                                  .arg(url.host())
                                  .arg(configuracao.maximoCorpo)
                                  .arg(inicioDe(recepcao.corpo)));
    if (tempoTotalEsgotado)
        throw FalhaTransporte(FalhaTransporte::Tipo::TempoEsgotado,
                              QStringLiteral("Tempo total esgotado: o serviço %1 não concluiu a "
                                             "resposta em %2 ms.")
                                  .arg(url.host())
                                  .arg(configuracao.totalMs));
    if (tempoEsgotado)
        throw FalhaTransporte(FalhaTransporte::Tipo::TempoEsgotado,
                              QStringLiteral("Tempo de espera esgotado: o serviço %1 não respondeu "
                                             "em %2 ms.")
                                  .arg(url.host())
                                  .arg(configuracao.leituraMs));
    if (resultado != CURLE_OK)
        throw falhaDe(resultado, detalhe, url);

    RespostaHttp resposta;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &resposta.status);
    if (resposta.status == 0)
        throw FalhaTransporte(
            FalhaTransporte::Tipo::Interrompida,
            QStringLiteral("O serviço %1 não enviou resposta HTTP.").arg(url.host()));
    resposta.corpo = recepcao.corpo;
    return resposta;
}

QString codificaConsulta(const QString& valor) {
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}
