/*
 * Drives a badge or tag reader on a serial port. LeitorSerial owns the QSerialPort, applies its
 * settings at each opening, splits incoming bytes into packets and closes itself when the device
 * vanishes. The free functions open the first or second reader from the station's parameters or
 * from the settings kept in the temp folder's port file, store those settings on closing, and let
 * the operator change them. Both opening functions go through preparaLeitor, which first closes
 * the port (storing its settings if it was open), so a station without parameters reopens with
 * what was last stored.
 */
#include "devices/leitor_serial.h"

#include "devices/configuracao_dispositivos.h"
#include "devices/dialogs_dispositivos.h"
#include "module/dialogs.h"

#include <QSerialPort>

namespace {
const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kArquivoPorta = QStringLiteral("PORT.INI");

QSerialPort::Parity paridadeSerial(TParidadePeriferico p) {
    switch (p) {
        case TParidadePeriferico::ppNenhum:
            return QSerialPort::NoParity;
        case TParidadePeriferico::ppPar:
            return QSerialPort::EvenParity;
        case TParidadePeriferico::ppImpar:
            return QSerialPort::OddParity;
        case TParidadePeriferico::ppMarca:
            return QSerialPort::MarkParity;
        case TParidadePeriferico::ppEspaco:
            return QSerialPort::SpaceParity;
    }
    // Reached only for values outside the enum.
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl fluxoSerial(TControleFluxo c) {
    switch (c) {
        case TControleFluxo::cfNenhum:
            return QSerialPort::NoFlowControl;
        case TControleFluxo::cfHardware:
            return QSerialPort::HardwareControl;
        case TControleFluxo::cfSoftware:
            return QSerialPort::SoftwareControl;
    }
    return QSerialPort::NoFlowControl;
}

// Applies a station row's reader fields: unsupported rates and data bits leave the port's value.
void aplicaParametros(ConfiguracaoPortaSerial& c, const QString& porta, int velocidade,
                      int bitsDados, double bitsParada, TParidadePeriferico paridade,
                      TControleFluxo fluxo) {
    c.porta = porta;
    // Example: a rate that velocidadeAceita rejects, or 9 data bits, keeps what the port already
    // had.
    if (velocidadeAceita(velocidade))
        c.velocidade = velocidade;
    if (bitsDados >= 5 && bitsDados <= 8)
        c.bitsDados = bitsDados;
    // Exactly 1 and 1.5 are kept; any other value, 0 included, becomes 2.
    c.bitsParada = bitsParada == 1 ? 1 : (bitsParada == 1.5 ? 1.5 : 2);
    c.paridade = paridade;
    c.controleFluxo = fluxo;
}

QString arquivoPortaTemporaria() {
    return PastaTemporariaModulo() + kArquivoPorta;
}
}  // namespace

QString mensagemPortaIndisponivel(const QString& porta) {
    return QStringLiteral(
               "Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(porta);
}

LeitorSerial::LeitorSerial(QObject* parent) : QObject(parent), porta_(new QSerialPort(this)) {
    connect(porta_, &QSerialPort::readyRead, this, &LeitorSerial::leDados);
    connect(porta_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { trataErro(static_cast<int>(e)); });
}

LeitorSerial::~LeitorSerial() {
    if (porta_->isOpen())
        porta_->close();
}

bool LeitorSerial::abre() {
    // The hook runs before the settings are read below, so whatever it changes in the settings or
    // the packet splitter applies to this opening.
    if (antesDeAbrir_)
        antesDeAbrir_(*this);
    // An open port is closed first, so the new settings take effect.
    if (porta_->isOpen())
        porta_->close();
    erro_.clear();
    // The stored name goes through CaminhoDispositivo before it reaches QSerialPort.
    porta_->setPortName(CaminhoDispositivo(configuracao_.porta));
    porta_->setBaudRate(configuracao_.velocidade);
    porta_->setDataBits(static_cast<QSerialPort::DataBits>(configuracao_.bitsDados));
    // One and a half stop bits exist only on some Windows drivers; a receiver reads such a
    // frame correctly with one.
    porta_->setStopBits(configuracao_.bitsParada == 2 ? QSerialPort::TwoStop
                                                      : QSerialPort::OneStop);
    porta_->setParity(paridadeSerial(configuracao_.paridade));
    porta_->setFlowControl(fluxoSerial(configuracao_.controleFluxo));
    if (!porta_->open(QIODevice::ReadWrite)) {
        erro_ = porta_->errorString();
        // The message stays in erro() while the port's own error state is reset.
        porta_->clearError();
        return false;
    }
    // Bytes queued before this opening and any half-read packet are dropped, so the first packet
    // starts clean; estadoMudou(true) is sent only on success.
    limpaBuffers();
    emit estadoMudou(true);
    return true;
}

void LeitorSerial::fecha() {
    if (!porta_->isOpen())
        return;
    // Pending bytes are discarded before closing, and estadoMudou(false) is sent only when the
    // port was open.
    porta_->clear();
    porta_->close();
    pacote_.limpa();
    emit estadoMudou(false);
}

bool LeitorSerial::aberta() const {
    return porta_->isOpen();
}

void LeitorSerial::limpaBuffers() {
    if (porta_->isOpen())
        porta_->clear();
    pacote_.limpa();
}

QString LeitorSerial::dica() const {
    return aberta() ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado");
}

void LeitorSerial::leDados() {
    const QByteArray dados = porta_->readAll();
    // One read may hold several packets or part of one; the splitter keeps the unfinished rest for
    // the next read. Each packet is decoded as Latin-1, one character per byte.
    for (const QByteArray& p : pacote_.recebe(dados))
        emit pacoteRecebido(QString::fromLatin1(p));
}

void LeitorSerial::trataErro(int erro) {
    // A vanished device shows as a resource error or, for a pty or a USB adapter whose other end
    // went away, as a read error that repeats at every notification.
    if ((erro != QSerialPort::ResourceError && erro != QSerialPort::ReadError) || !porta_->isOpen())
        return;
    erro_ = porta_->errorString();
    // The port is closed before both signals, so their receivers find aberta() false.
    porta_->close();
    pacote_.limpa();
    emit estadoMudou(false);
    emit dispositivoPerdido(configuracao_.porta);
}

bool PortaSerialDisponivel(const QString& porta) {
    // A throwaway port is opened and closed again; failing to open for any reason counts as
    // unavailable.
    QSerialPort teste;
    teste.setPortName(CaminhoDispositivo(porta));
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

void GravaConfiguracaoPorta(const LeitorSerial* porta, const QString& pasta,
                            const QString& arquivo) {
    if (!porta)
        return;
    // Example: a pasta of blanks uses the temp folder, and C:/cfg becomes C:/cfg/ before the file
    // name is added.
    QString destino = pasta.trimmed().isEmpty() ? PastaTemporariaModulo() : pasta;
    if (!destino.endsWith(QLatin1Char('/')))
        destino += QLatin1Char('/');
    gravaConfiguracaoPorta(destino + arquivo, porta->configuracao());
}

void FechaPortaSerial(LeitorSerial* porta) {
    if (!porta || !porta->aberta())
        return;
    // Settings are stored before closing and only for an open port; for a closed port the last
    // stored file stays as it was.
    GravaConfiguracaoPorta(porta, PastaTemporariaModulo(), kArquivoPorta);
    porta->fecha();
}

namespace {
bool portaValida(LeitorSerial* porta) {
    if (porta)
        return true;
    dialogos().aviso(
        QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"),
        kTituloAdvertencia);
    return false;
}

// The first steps of opening either reader: close the port (keeping its settings), check it and,
// for a station without a row, take the settings kept in the temp folder.
ConfiguracaoPortaSerial* preparaLeitor(LeitorSerial* porta, const TParametrizacaoPeriferico& p) {
    FechaPortaSerial(porta);
    if (!portaValida(porta))
        return nullptr;
    // Without a station row the settings come back from the file FechaPortaSerial just wrote, or
    // from an earlier one when the port was already closed.
    if (!p.Parametrizado)
        leConfiguracaoPorta(arquivoPortaTemporaria(), porta->configuracao());
    return &porta->configuracao();
}
}  // namespace

bool AbreLeitorSerial(LeitorSerial* porta, const TParametrizacaoPeriferico& p) {
    ConfiguracaoPortaSerial* configuracao = preparaLeitor(porta, p);
    if (!configuracao)
        return false;
    ConfiguracaoPortaSerial& c = *configuracao;
    // The check uses the station's port when parametrized, else the port in the loaded settings;
    // the station's other values are applied only after the port proved available.
    const QString nome = p.Parametrizado ? p.PortaComunicacaoLeitor : c.porta;
    if (!PortaSerialDisponivel(nome)) {
        dialogos().aviso(mensagemPortaIndisponivel(nome), kTituloAdvertencia);
        return false;
    }
    if (p.Parametrizado)
        aplicaParametros(c, nome, p.BitsSegundosLeitor, p.BitsDadosLeitor, p.BitsParadaLeitor,
                         p.ParidadeLeitor, p.ControleFluxoLeitor);
    // Start and stop strings are set even when empty, replacing earlier ones, and are converted to
    // Latin-1 bytes.
    porta->pacote().defineInicio(p.StringInicioLeitor.toLatin1());
    porta->pacote().defineFim(p.StringFimLeitor.toLatin1());
    return porta->abre();
}

bool AbreLeitorSerial2(LeitorSerial* porta, const TParametrizacaoPeriferico& p) {
    ConfiguracaoPortaSerial* c = preparaLeitor(porta, p);
    if (!c)
        return false;
    // The second reader has no availability check; a missing port shows only as the failed opening
    // below.
    if (p.Parametrizado)
        aplicaParametros(*c, p.PortaComunicacaoLeitor2, p.BitsSegundosLeitor2, p.BitsDadosLeitor2,
                         p.BitsParadaLeitor2, p.ParidadeLeitor2, p.ControleFluxoLeitor2);
    // An empty start or stop string keeps what the splitter already had.
    if (!p.StringInicioLeitor2.isEmpty())
        porta->pacote().defineInicio(p.StringInicioLeitor2.toLatin1());
    if (!p.StringFimLeitor2.isEmpty())
        porta->pacote().defineFim(p.StringFimLeitor2.toLatin1());
    if (!porta->abre()) {
        // The warning names the second reader's parametrized port, whichever settings were used.
        dialogos().aviso(mensagemPortaIndisponivel(p.PortaComunicacaoLeitor2), kTituloAdvertencia);
        return false;
    }
    return true;
}

bool ConfiguraLeitorSerial(LeitorSerial* porta) {
    if (!portaValida(porta))
        return false;
    // Closing with fecha rather than FechaPortaSerial means the settings are not stored here.
    porta->fecha();
    ConfiguracaoPortaSerial c = porta->configuracao();
    // The dialog edits a copy, so a cancelled dialog leaves the settings untouched; the port is
    // reopened either way.
    if (dialogosDispositivos().configuraPortaSerial(c))
        porta->configuracao() = c;
    if (porta->abre())
        return true;
    dialogos().aviso(mensagemPortaIndisponivel(porta->configuracao().porta), kTituloAdvertencia);
    return false;
}
