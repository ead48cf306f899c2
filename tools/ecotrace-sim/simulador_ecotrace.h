#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSslServer>
#include <QString>

class QSslSocket;

// A loopback HTTPS server speaking the EcoTrace protocol: the token-header login and operations
// under /Ecotrace/, the bearer login /auth/get-token and the bearer resources under /api/.
//
// Connections are kept open between requests (HTTP/1.1 keep-alive) unless the client asks to close
// them. Every request is appended to the journal (one JSON object per line: instante, metodo,
// caminho, consulta, cabecalhos, corpo, and conexao, the serial number of the connection it came
// on, so that a test sees which requests shared a connection) before it is answered. The script file, re-read at every request,
// maps a path to a list of replies; the n-th request to that path since the file last changed
// takes the n-th reply (the last one repeats). A reply is an object with any of: "status"
// (default 200), "json" (any JSON value as the body) or "corpo" (the body as text; neither: an
// empty body), "atraso_ms" (wait before answering anything), "pausa": true (never answer),
// "derruba": true (close the connection without an answer), "padrao": true (the normal answer),
// "tamanho_corpo" (the body padded with "x" to that many bytes), "gotejamento_ms" (the answer
// sent one byte at a time, this many milliseconds apart), "encerra_depois": true (answer as if the
// connection stayed open, then close it: a server dropping an idle connection).
class SimuladorEcoTrace : public QObject {
    Q_OBJECT
public:
    struct Conta {
        QString cnpj;
        QString email;
        QString senha;
    };

    SimuladorEcoTrace(const Conta& conta, const QString& arquivoRoteiro,
                      const QString& arquivoDiario, int validadeTokenS, QObject* pai = nullptr);

    // Listens on 127.0.0.1 (port 0: any free port).
    QString escuta(const QString& certificado, const QString& chave, quint16 porta);
    quint16 porta() const { return servidor_.serverPort(); }

private:
    struct Requisicao {
        QByteArray metodo;
        QString caminho;
        QString consulta;
        QHash<QByteArray, QByteArray> cabecalhos;
        QByteArray corpo;
        int conexao = 0;     // serial number of the accepted connection
        bool fecha = false;  // the client asked to close the connection after the answer
    };
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        int gotejamentoMs = 0;
        bool fecha = false;
        bool encerraCalado = false;  // promise to keep the connection, then close it
    };

    void novaConexao();
    void recebe(QSslSocket* socket);
    void atende(QSslSocket* socket, const Requisicao& req);
    void registra(const Requisicao& req);
    QJsonObject respostaRoteirizada(const QString& caminho);
    Resposta respostaPadrao(const Requisicao& req);
    QString emiteToken(const QString& tipo);
    bool tokenValido(const QString& token, const QString& tipo);
    static void envia(QSslSocket* socket, const Resposta& resposta);

    QSslServer servidor_;
    Conta conta_;
    QString arquivoRoteiro_;
    QString arquivoDiario_;
    int validadeTokenS_;
    QByteArray roteiroLido_;
    QHash<QString, int> contagem_;
    int conexoes_ = 0;
    QHash<QString, QPair<QString, QDateTime>> tokens_;  // token → (kind, valid until)
};
