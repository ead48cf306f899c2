#pragma once

#include <QByteArray>
#include <QList>

// Cuts a reader's byte stream into packets found between a start string and a stop string (the
// strings themselves are not part of the packet). Bytes before a start string are noise and are
// dropped; a packet that grows past the maximum size without its stop string is dropped and the
// search starts again after its start string, so one lost stop never swallows later reads. A start
// string seen again before the stop restarts the packet (unless one string holds the other).
// Without a stop string everything received after the start is one packet.
class DivisorPacotes {
public:
    static constexpr int kTamanhoMaximoPadrao = 1024;

    void defineInicio(const QByteArray& inicio);
    void defineFim(const QByteArray& fim);
    void defineTamanhoMaximo(int bytes);
    const QByteArray& inicio() const { return inicio_; }
    const QByteArray& fim() const { return fim_; }

    // Takes the bytes received and returns the packets they completed, in order.
    QList<QByteArray> recebe(const QByteArray& dados);
    // Forgets a partial packet.
    void limpa();
    // Packets dropped for growing past the maximum size.
    int descartados() const { return descartados_; }

private:
    QByteArray inicio_;
    QByteArray fim_;
    int tamanhoMaximo_ = kTamanhoMaximoPadrao;
    QByteArray buffer_;
    bool dentro_ = false;
    bool descartando_ = false;  // the rest of an overlong packet, up to its stop string
    int descartados_ = 0;
};
