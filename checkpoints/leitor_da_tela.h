#pragma once

#include <QString>

class LeitorSerial;

// The reader of a station that keeps its own port settings: the file "<tela>-leitor.ini" in the
// per-user settings folder (never the current directory, whose "PORT.INI" belongs to the printer
// ports).
QString arquivoLeitorDaTela(const QString& tela);

// Reads the settings file, forces the packet stop string and opens the port; false (and nothing
// said) when the port is missing or busy.
bool abreLeitorDaTela(LeitorSerial& leitor, const QString& tela, const QByteArray& fim);

// Stores the port's settings in the station's file (errors ignored) and closes the port.
void fechaLeitorDaTela(LeitorSerial& leitor, const QString& tela);
