/*
 * Writes raw bytes to a printer through one of three Destino kinds chosen by EscritorPorta::abre
 * from the port name: the print command's standard input, a TCP socket, or a device file. Callers
 * open, write and close in that order; every failure is thrown as ErroPorta tagged with the stage
 * (open, write, close) where it happened. Timeouts for network and command waits come from the
 * device settings.
 */
#include "devices/escritor_porta.h"

#include "devices/configuracao_dispositivos.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

ErroPorta::ErroPorta(Etapa etapa, const QString& motivo) : ErroVelta(motivo), etapa_(etapa) {}

bool enderecoRede(const QString& portaOriginal, QString& host, quint16& portaTcp) {
    static const QRegularExpression comEsquema(
        QStringLiteral("^tcp://([A-Za-z0-9._-]+)(?::([0-9]{1,5}))?/?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression semEsquema(QStringLiteral("^([A-Za-z0-9._-]+):([0-9]{1,5})$"));
    const QString porta = portaOriginal.trimmed();
    auto m = comEsquema.match(porta);
    if (!m.hasMatch())
        m = semEsquema.match(porta);
    if (!m.hasMatch())
        return false;
    const uint numero = m.captured(2).isEmpty() ? 9100u : m.captured(2).toUInt();
    if (numero == 0 || numero > 65535)
        return false;
    host = m.captured(1);
    portaTcp = static_cast<quint16>(numero);
    return true;
}

class EscritorPorta::Destino {
public:
    virtual ~Destino() = default;
    virtual void abre() = 0;
    virtual void escreve(const QByteArray& dados) = 0;
    virtual void fecha() = 0;
};

namespace {
using Etapa = ErroPorta::Etapa;

// Read on every call, so a changed setting applies to the next wait.
int tempoLimiteMs() {
    return ConfiguracaoDispositivos::valor(QStringLiteral("Impressora/TempoLimiteRede"), 5000)
        .toInt();
}

// Writes everything and waits until it has left (a socket or the print command's input).
void escreveTudo(QIODevice& destino, const QByteArray& dados) {
    if (destino.write(dados) != dados.size())
        throw ErroPorta(Etapa::Escrever, destino.errorString());
    // Loops because one wait may flush only part of the pending bytes.
    while (destino.bytesToWrite() > 0)
        if (!destino.waitForBytesWritten(tempoLimiteMs()))
            throw ErroPorta(Etapa::Escrever, destino.errorString());
}

class DestinoArquivo : public EscritorPorta::Destino {
public:
    explicit DestinoArquivo(const QString& caminho) : arquivo_(caminho) {}
    void abre() override {
        // Unbuffered, so each write goes straight to the device.
        if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw ErroPorta(Etapa::Abrir, arquivo_.errorString());
    }
    void escreve(const QByteArray& dados) override {
        if (arquivo_.write(dados) != dados.size())
            throw ErroPorta(Etapa::Escrever, arquivo_.errorString());
    }
    void fecha() override {
        if (!arquivo_.isOpen())
            return;
        // Flushed before closing so a failed flush is still reported with its error.
        const bool ok = arquivo_.flush();
        arquivo_.close();
        if (!ok || arquivo_.error() != QFileDevice::NoError)
            throw ErroPorta(Etapa::Fechar, arquivo_.errorString());
    }

private:
    QFile arquivo_;
};

class DestinoRede : public EscritorPorta::Destino {
public:
    DestinoRede(const QString& host, quint16 porta) : host_(host), porta_(porta) {}
    void abre() override {
        socket_.connectToHost(host_, porta_);
        if (!socket_.waitForConnected(tempoLimiteMs()))
            throw ErroPorta(Etapa::Abrir, socket_.errorString());
    }
    void escreve(const QByteArray& dados) override { escreveTudo(socket_, dados); }
    void fecha() override {
        // A socket that never connected has nothing to close.
        if (socket_.state() == QAbstractSocket::UnconnectedState)
            return;
        socket_.disconnectFromHost();
        // disconnectFromHost may finish at once; only a pending disconnect is waited for.
        if (socket_.state() != QAbstractSocket::UnconnectedState &&
            !socket_.waitForDisconnected(tempoLimiteMs()))
            throw ErroPorta(Etapa::Fechar, socket_.errorString());
    }

private:
    QString host_;
    quint16 porta_;
    QTcpSocket socket_;
};

// The default queue: the print command reads the job on its standard input.
class DestinoFila : public EscritorPorta::Destino {
public:
    void abre() override {
        const QString comando =
            ConfiguracaoDispositivos::valor(QStringLiteral("Impressora/Comando"),
                                            QStringLiteral("lp -o raw"))
                .toString();
        // splitCommand honours quotes, so the program and its arguments may contain spaces when
        // quoted.
        QStringList partes = QProcess::splitCommand(comando);
        if (partes.isEmpty())
            throw ErroPorta(Etapa::Abrir, QStringLiteral("comando de impressão vazio"));
        const QString programa = partes.takeFirst();
        processo_.start(programa, partes);
        if (!processo_.waitForStarted(tempoLimiteMs()))
            throw ErroPorta(Etapa::Abrir, processo_.errorString());
    }
    void escreve(const QByteArray& dados) override { escreveTudo(processo_, dados); }
    void fecha() override {
        if (processo_.state() == QProcess::NotRunning)
            return;
        // Closing the input gives the command end of file, so it can finish the job.
        processo_.closeWriteChannel();
        // A command still running after 30 seconds is killed and reported as unresponsive.
        if (!processo_.waitForFinished(30000)) {
            processo_.kill();
            processo_.waitForFinished(1000);
            throw ErroPorta(Etapa::Fechar, QStringLiteral("a fila de impressão não respondeu"));
        }
        // A crash or nonzero exit is reported with the command's error output as the message.
        if (processo_.exitStatus() != QProcess::NormalExit || processo_.exitCode() != 0)
            throw ErroPorta(Etapa::Fechar,
                            QString::fromLocal8Bit(processo_.readAllStandardError()).trimmed());
    }
    // Kills a command left running, as when an exception skipped fecha.
    ~DestinoFila() override {
        if (processo_.state() != QProcess::NotRunning) {
            processo_.kill();
            processo_.waitForFinished(1000);
        }
    }

private:
    QProcess processo_;
};
}  // namespace

EscritorPorta::EscritorPorta(const QString& porta, bool prnNaFila)
    : porta_(porta.trimmed()), prnNaFila_(prnNaFila) {}

EscritorPorta::~EscritorPorta() = default;

void EscritorPorta::abre() {
    const QString nome = porta_.toUpper();
    QString host;
    quint16 tcp = 0;
    // TSPRN always uses the queue; PRN does so only when prnNaFila is set, otherwise it becomes a
    // device path.
    if (nome == QLatin1String("TSPRN") || (prnNaFila_ && nome == QLatin1String("PRN")))
        destino_ = std::make_unique<DestinoFila>();
    else if (enderecoRede(porta_, host, tcp))
        destino_ = std::make_unique<DestinoRede>(host, tcp);
    else {
        // A port name the settings map to a network printer's address (the fixed names of the
        // port lists, such as "LPT1", reach a network printer this way).
        const QString caminho = CaminhoDispositivo(porta_);
        // Comparing with porta_ skips a second address test on an unchanged name.
        if (caminho != porta_ && enderecoRede(caminho, host, tcp))
            destino_ = std::make_unique<DestinoRede>(host, tcp);
        else
            destino_ = std::make_unique<DestinoArquivo>(caminho);
    }
    destino_->abre();
}

void EscritorPorta::escreve(const QByteArray& dados) {
    if (!destino_)
        throw ErroPorta(Etapa::Escrever, QStringLiteral("porta não aberta"));
    destino_->escreve(dados);
}

void EscritorPorta::fecha() {
    if (!destino_)
        return;
    // Moving out first leaves destino_ empty even when fecha throws, so a later fecha does nothing
    // and escreve throws; the destination is destroyed on leaving the function.
    auto destino = std::move(destino_);
    destino->fecha();
}
