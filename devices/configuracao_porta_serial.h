#pragma once

#include "devices/parametrizacao_periferico.h"

#include <QString>

// A reader port's settings, as the settings dialog shows them and "PORT.INI" keeps them between
// sessions. The defaults are the reader's designed ones: COM1, 9600 baud, 8 data bits, no parity,
// one stop bit, no flow control.
struct ConfiguracaoPortaSerial {
    QString porta = QStringLiteral("COM1");
    int velocidade = 9600;
    int bitsDados = 8;
    double bitsParada = 1;
    TParidadePeriferico paridade = TParidadePeriferico::ppNenhum;
    TControleFluxo controleFluxo = TControleFluxo::cfNenhum;

    bool operator==(const ConfiguracaoPortaSerial&) const = default;
};

// Reads the settings file; a missing file or key keeps the value already in the record.
void leConfiguracaoPorta(const QString& arquivo, ConfiguracaoPortaSerial& configuracao);
// Writes the whole record; returns false when the file cannot be written.
bool gravaConfiguracaoPorta(const QString& arquivo, const ConfiguracaoPortaSerial& configuracao);

// The baud rates a station row may choose; any other value leaves the port's rate.
bool velocidadeAceita(int velocidade);
