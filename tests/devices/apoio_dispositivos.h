#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>

class QThread;

// A pair of connected ptys made by socat: the reader opens one end, the test writes the other.
class ParPty {
public:
    explicit ParPty(const QString& pasta);
    ~ParPty();
    QString leitor() const { return leitor_; }
    QString dispositivo() const { return dispositivo_; }
    bool ativo() const;
    // Writes to the device end as a reader would.
    void envia(const QByteArray& dados);
    // Ends socat: both ptys vanish.
    void desliga();
    // Starts socat again with the same link names.
    void religa();

private:
    QString leitor_;
    QString dispositivo_;
    QProcess socat_;
};

// The line settings a serial device really has, read from its terminal attributes. Only those a
// pty keeps: it forces eight data bits and no parity whatever was asked.
struct LinhaSerial {
    int velocidade = 0;
    int bitsParada = 0;
};
LinhaSerial leLinhaSerial(const QString& dispositivo);

// A network label printer on loopback: collects what each connection sent.
class ImpressoraRede {
public:
    ImpressoraRede();
    ~ImpressoraRede();
    // The port name that reaches it ("127.0.0.1:NNNN").
    QString porta() const;
    // Waits until n connections were closed (or a few seconds) and returns what they sent.
    QList<QByteArray> trabalhos(int n);
    // Everything received, in order.
    QByteArray tudo(int trabalhosEsperados);
    // True when no connection came in since the printer started or the previous call. A marker
    // connection made now is accepted after any earlier one (the listen queue keeps the order),
    // so once the marker is seen nothing sent before it can still be on its way.
    bool nadaRecebido();

private:
    QThread* thread_;
    std::atomic<bool> parar_{false};
    std::atomic<int> portaTcp_{0};
    mutable std::mutex mutex_;
    QList<QByteArray> trabalhos_;
    QList<quint16> marcas_;           // local ports of marker connections
    QList<quint16> marcasRecebidas_;  // markers the printer accepted
    int conexoes_ = 0;                // connections other than markers
    int conexoesVistas_ = 0;
};

// Per-test settings: a device settings file and temp folder of this test only.
class AmbienteDispositivos {
public:
    AmbienteDispositivos();
    ~AmbienteDispositivos();
    QString pasta() const { return pasta_.path(); }
    QString arquivo(const QString& nome) const { return pasta_.filePath(nome); }
    void define(const QString& chave, const QVariant& valor);

private:
    QTemporaryDir pasta_;
};
