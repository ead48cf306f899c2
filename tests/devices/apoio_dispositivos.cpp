/*
 * Test doubles for the devices: socat-made pty pairs that stand in for serial readers, a reader of
 * a serial line's real settings, a loopback TCP label printer and a per-test device settings file.
 * ImpressoraRede runs its server and event processing on its own thread. The test thread reaches
 * it only through the lists guarded by mutex_ and the atomic port and stop flag.
 * AmbienteDispositivos points VELTA_DISPOSITIVOS at its settings file for as long as the object
 * lives.
 */
#include "tests/devices/apoio_dispositivos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// Both link paths sit inside pasta. religa throws when socat fails to start, so a failed
// construction leaves no object behind.
ParPty::ParPty(const QString& pasta)
    : leitor_(pasta + QStringLiteral("/leitor")),
      dispositivo_(pasta + QStringLiteral("/dispositivo")) {
    religa();
}

ParPty::~ParPty() {
    desliga();
}

bool ParPty::ativo() const {
    return socat_.state() == QProcess::Running;
}

void ParPty::religa() {
    // raw,echo=0 passes bytes through unchanged and echoes nothing back. link= gives each pty a
    // fixed path, which stays the same across religa calls.
    socat_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + leitor_,
                                           QStringLiteral("pty,raw,echo=0,link=") + dispositivo_});
    if (!socat_.waitForStarted(5000))
        throw std::runtime_error("socat não iniciou");
    QElapsedTimer t;
    t.start();
    // socat makes the links some time after it starts. This loop polls every 10 ms for both links
    // and gives up after 5 s.
    while (!(QFileInfo::exists(leitor_) && QFileInfo::exists(dispositivo_))) {
        if (t.elapsed() > 5000)
            throw std::runtime_error("socat não criou os ptys");
        QThread::msleep(10);
    }
}

void ParPty::desliga() {
    // Does nothing when socat is not running, so calling it twice or from the destructor after
    // desliga is harmless.
    if (socat_.state() == QProcess::NotRunning)
        return;
    socat_.terminate();
    socat_.waitForFinished(5000);
    // Removing the links makes religa's wait loop see new links rather than stale names.
    QFile::remove(leitor_);
    QFile::remove(dispositivo_);
}

void ParPty::envia(const QByteArray& dados) {
    // Opened anew on each call and unbuffered, so the bytes reach the pty before envia returns.
    QFile f(dispositivo_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw std::runtime_error("pty do dispositivo não abriu");
    f.write(dados);
    f.close();
}

LinhaSerial leLinhaSerial(const QString& dispositivo) {
    // O_NOCTTY keeps the pty from becoming the controlling terminal. O_NONBLOCK keeps open from
    // waiting on the line.
    const int fd = ::open(QFile::encodeName(dispositivo).constData(),
                          O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw std::runtime_error("dispositivo serial não abriu");
    termios t{};
    const int lido = tcgetattr(fd, &t);
    ::close(fd);
    if (lido != 0)
        throw std::runtime_error("atributos do dispositivo serial não lidos");
    LinhaSerial l;
    // Only the input speed is read. Speeds outside this list give -1, which sets them apart from
    // the struct's default 0.
    switch (cfgetispeed(&t)) {
        case B9600: l.velocidade = 9600; break;
        case B19200: l.velocidade = 19200; break;
        case B38400: l.velocidade = 38400; break;
        case B57600: l.velocidade = 57600; break;
        case B115200: l.velocidade = 115200; break;
        default: l.velocidade = -1; break;
    }
    // Two stop bits when CSTOPB is set, otherwise one.
    l.bitsParada = (t.c_cflag & CSTOPB) ? 2 : 1;
    return l;
}

ImpressoraRede::ImpressoraRede() {
    // The server, every socket and all event handling live on this thread. The constructor only
    // waits for the port to appear.
    thread_ = QThread::create([this] {
        QTcpServer servidor;
        // Port 0 lets the system pick a free port, which serverPort reads back below.
        servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this, &servidor] {
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                {
                    std::lock_guard<std::mutex> trava(mutex_);
                    // A marker is only noted as accepted and then freed when it disconnects. It
                    // neither counts as a connection nor adds a job.
                    if (marcas_.contains(s->peerPort())) {
                        marcasRecebidas_ << s->peerPort();
                        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                        continue;
                    }
                    ++conexoes_;
                }
                // Shared by both lambdas, so the buffer lives as long as the socket's connections
                // do.
                auto recebido = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead,
                                 [s, recebido] { *recebido += s->readAll(); });
                // A job is complete only on disconnect. The last readAll takes bytes that came
                // with the close, and jobs are kept in the order connections closed.
                QObject::connect(s, &QTcpSocket::disconnected, [this, s, recebido] {
                    *recebido += s->readAll();
                    std::lock_guard<std::mutex> trava(mutex_);
                    trabalhos_ << *recebido;
                    s->deleteLater();
                });
            }
        });
        // The constructor's wait loop ends when this becomes non-zero.
        portaTcp_ = servidor.serverPort();
        // Events are handled for up to 20 ms at a time, and parar_ is checked between rounds so
        // the destructor can end the loop.
        while (!parar_) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
    });
    thread_->start();
    while (portaTcp_ == 0)
        QThread::msleep(2);
}

ImpressoraRede::~ImpressoraRede() {
    // Sets the flag, then joins the thread before deleting it, so the lambda never runs after the
    // object is gone.
    parar_ = true;
    thread_->wait();
    delete thread_;
}

QString ImpressoraRede::porta() const {
    return QStringLiteral("127.0.0.1:%1").arg(portaTcp_.load());
}

QList<QByteArray> ImpressoraRede::trabalhos(int n) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        {
            std::lock_guard<std::mutex> trava(mutex_);
            // Returns as soon as n jobs exist, or after 5 s with whatever arrived, so callers
            // compare the size. The list is returned as a copy made under the lock.
            if (trabalhos_.size() >= n || t.elapsed() > 5000)
                return trabalhos_;
        }
        QThread::msleep(5);
    }
}

QByteArray ImpressoraRede::tudo(int trabalhosEsperados) {
    QByteArray todos;
    for (const QByteArray& t : trabalhos(trabalhosEsperados))
        todos += t;
    return todos;
}

// The marker binds to a known local port before connecting, so the server thread can tell it apart
// by peerPort.
bool ImpressoraRede::nadaRecebido() {
    QTcpSocket marca;
    if (!marca.bind(QHostAddress::LocalHost, 0))
        throw std::runtime_error("a conexão de marca não abriu");
    const quint16 porta = marca.localPort();
    {
        std::lock_guard<std::mutex> trava(mutex_);
        // Registered before connecting, so the server can never accept the marker before it knows
        // it.
        marcas_ << porta;
    }
    marca.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(portaTcp_.load()));
    if (!marca.waitForConnected(5000))
        throw std::runtime_error("a conexão de marca não chegou à impressora");
    QElapsedTimer t;
    t.start();
    for (;;) {
        {
            std::lock_guard<std::mutex> trava(mutex_);
            if (marcasRecebidas_.contains(porta)) {
                // Compares the count with the one recorded by the previous call, then records it.
                // Example: two jobs before the first call give 2 against 0, so false. A later call
                // with no new job gives 2 against 2, so true.
                const bool nada = conexoes_ == conexoesVistas_;
                conexoesVistas_ = conexoes_;
                return nada;
            }
        }
        if (t.elapsed() > 5000)
            throw std::runtime_error("a impressora não aceitou a conexão de marca");
        QThread::msleep(5);
    }
}

AmbienteDispositivos::AmbienteDispositivos() {
    // Points the program at this test's file in its own temporary folder.
    qputenv("VELTA_DISPOSITIVOS", arquivo(QStringLiteral("dispositivos.ini")).toUtf8());
    define(QStringLiteral("Pastas/Temporaria"), arquivo(QStringLiteral("tmp")));
    define(QStringLiteral("Estacao/Nome"), QStringLiteral("TESTE01"));
}

AmbienteDispositivos::~AmbienteDispositivos() {
    // Unset so that later code does not read a path whose folder QTemporaryDir has just deleted.
    qunsetenv("VELTA_DISPOSITIVOS");
}

void AmbienteDispositivos::define(const QString& chave, const QVariant& valor) {
    // Each call opens the file anew. QSettings writes pending changes when it is destroyed, so the
    // value is on disk once define returns.
    QSettings ini(arquivo(QStringLiteral("dispositivos.ini")), QSettings::IniFormat);
    ini.setValue(chave, valor);
}
