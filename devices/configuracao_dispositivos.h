#pragma once

#include <QString>
#include <QVariant>

// Per-workstation device settings, kept in "dispositivos.ini" in the settings folder (or the file
// named by VELTA_DISPOSITIVOS):
//   [Estacao]    Nome=            workstation name, before "ClientName" and the host name
//   [Pastas]     Temporaria=      the module's temp folder
//   [Portas]     COM1=/dev/ttyUSB0, LPT1=..., PRN=...   port names mapped to devices
//   [Impressora] Comando=lp -o raw   raw print to the default queue ("TSPRN")
//                ArquivoPorta=    the printer-port file of the graphics upload
//                TempoLimiteRede=5000   milliseconds to reach a network printer
namespace ConfiguracaoDispositivos {

QString arquivo();
QVariant valor(const QString& chave, const QVariant& padrao = {});

}  // namespace ConfiguracaoDispositivos

// The workstation's name, upper case: the setting, else "ClientName" when it names a real
// remote client, else the host name.
QString NomeEstacaoTrabalho();
// The rule itself, on the given values.
QString escolheNomeEstacao(const QString& definido, const QString& clientName,
                           const QString& nomeComputador);

// The module's temp folder, ending with "/"; it exists on return.
QString PastaTemporariaModulo();

// The device file a port name stands for: absolute paths as they are, then the [Portas] map,
// then COMn -> /dev/ttyS(n-1), LPTn -> /dev/usb/lp(n-1), PRN -> /dev/usb/lp0; other names as
// they are.
QString CaminhoDispositivo(const QString& porta);
