#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Label printer port names offered to the operator, in order. The generic dialog also offers
// "LPT4" and "COM4". A network printer may be typed as "host:port".
QStringList PortasImpressao(bool generico = false);

// The workstation's printer-port file ("PORT.INI" in the settings folder, or the [Impressora]
// ArquivoPorta setting): one line "[PORTA] " + port.
QString ArquivoPortaImpressao();
// The port in the file (text from the eighth character of its first line, trimmed), or nothing
// when there is no file.
std::optional<QString> LePortaImpressao();
// Replaces the file with the line of the port; false when it cannot be written.
bool GravaPortaImpressao(const QString& porta);
