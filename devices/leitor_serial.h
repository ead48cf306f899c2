#pragma once

#include "devices/configuracao_porta_serial.h"
#include "devices/divisor_pacotes.h"
#include "devices/parametrizacao_periferico.h"

#include <QObject>
#include <QString>
#include <functional>

class QSerialPort;

// A badge or tag reader on a serial port: the port, its settings and the packet splitter bound to
// it. Packets are delivered on the user-interface thread. A device that vanishes (unplugged USB
// adapter, closed pty) closes the port and says so; it can be opened again once it is back.
class LeitorSerial : public QObject {
    Q_OBJECT
public:
    explicit LeitorSerial(QObject* parent = nullptr);
    ~LeitorSerial() override;

    ConfiguracaoPortaSerial& configuracao() { return configuracao_; }
    const ConfiguracaoPortaSerial& configuracao() const { return configuracao_; }
    DivisorPacotes& pacote() { return pacote_; }

    // Runs just before every opening (a screen may force its own stop string here).
    void defineAntesDeAbrir(std::function<void(LeitorSerial&)> antes) {
        antesDeAbrir_ = std::move(antes);
    }

    // Applies the settings and opens the port; false with erro() when it cannot be opened.
    bool abre();
    void fecha();
    bool aberta() const;
    // Drops what is waiting in the port and any partial packet.
    void limpaBuffers();
    QString erro() const { return erro_; }

    // The hint of the reader's LED: "Leitor Ativado" or "Leitor Desativado".
    QString dica() const;

signals:
    void pacoteRecebido(const QString& texto);
    void estadoMudou(bool aberta);
    // The device went away while open; the port is already closed.
    void dispositivoPerdido(const QString& porta);

private:
    void leDados();
    void trataErro(int erro);

    QSerialPort* porta_;
    ConfiguracaoPortaSerial configuracao_;
    DivisorPacotes pacote_;
    std::function<void(LeitorSerial&)> antesDeAbrir_;
    QString erro_;
};

// True when the port can be opened now (it exists and no other program holds it).
bool PortaSerialDisponivel(const QString& porta);

// Opens reader 1 with the station row (or, for a station without a row, the settings kept in the
// temp folder's "PORT.INI") and binds its packet start and stop strings. Warns and returns false
// when the port is missing or busy; other failures return false silently.
bool AbreLeitorSerial(LeitorSerial* porta, const TParametrizacaoPeriferico& parametros);
// The same for the second reader; its start and stop strings are set only when given, and a
// failure to open warns naming the second reader's port.
bool AbreLeitorSerial2(LeitorSerial* porta, const TParametrizacaoPeriferico& parametros);
// Stores the settings in the temp folder's "PORT.INI", clears the buffers and closes the port.
void FechaPortaSerial(LeitorSerial* porta);
// Stores the port's settings in pasta + arquivo (a blank folder means the temp folder); errors
// are ignored.
void GravaConfiguracaoPorta(const LeitorSerial* porta, const QString& pasta,
                            const QString& arquivo);
// "&Configurar": closes the port, lets the operator change its settings and opens it again
// (warning when it cannot be opened).
bool ConfiguraLeitorSerial(LeitorSerial* porta);

// The warning shown when a reader's port is missing or busy.
QString mensagemPortaIndisponivel(const QString& porta);
