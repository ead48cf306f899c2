/*
 * Loads and saves a ConfiguracaoPortaSerial in an INI file under the Porta group, writing parity
 * and flow control as upper-case names and checking baud rates against a fixed list.
 */
#include "devices/configuracao_porta_serial.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Produces the stored text for a parity; the caller passes it through QString::fromUtf8, so the
// accented names are written as UTF-8.
const char* textoParidade(TParidadePeriferico p) {
    switch (p) {
        case TParidadePeriferico::ppNenhum:
            return "NENHUM";
        case TParidadePeriferico::ppPar:
            return "PAR";
        case TParidadePeriferico::ppImpar:
            return "ÍMPAR";
        case TParidadePeriferico::ppMarca:
            return "MARCA";
        case TParidadePeriferico::ppEspaco:
            return "ESPAÇO";
    }
    // Reached only for values outside the enum's named ones.
    return "NENHUM";
}

const char* textoControleFluxo(TControleFluxo c) {
    switch (c) {
        case TControleFluxo::cfNenhum:
            return "NENHUM";
        case TControleFluxo::cfHardware:
            return "HARDWARE";
        case TControleFluxo::cfSoftware:
            return "SOFTWARE";
    }
    return "NENHUM";
}
}  // namespace

bool velocidadeAceita(int velocidade) {
    switch (velocidade) {
        case 2400:
        case 4800:
        case 9600:
        case 14400:
        case 19200:
        case 38400:
            return true;
        default:
            return false;
    }
}

void leConfiguracaoPorta(const QString& arquivo, ConfiguracaoPortaSerial& c) {
    // A missing file leaves every field as the caller set it.
    if (!QFileInfo::exists(arquivo))
        return;
    const QSettings ini(arquivo, QSettings::IniFormat);
    // Each key defaults to the field's current value, so only keys present in the file change it.
    c.porta = ini.value(QStringLiteral("Porta/Nome"), c.porta).toString();
    c.velocidade = ini.value(QStringLiteral("Porta/Velocidade"), c.velocidade).toInt();
    c.bitsDados = ini.value(QStringLiteral("Porta/BitsDados"), c.bitsDados).toInt();
    c.bitsParada = ini.value(QStringLiteral("Porta/BitsParada"), c.bitsParada).toDouble();
    // Parity and flow control change only when their key exists; otherwise the record's value
    // stays.
    if (ini.contains(QStringLiteral("Porta/Paridade")))
        c.paridade = paridadeDeTexto(ini.value(QStringLiteral("Porta/Paridade")).toString());
    if (ini.contains(QStringLiteral("Porta/ControleFluxo")))
        c.controleFluxo =
            controleFluxoDeTexto(ini.value(QStringLiteral("Porta/ControleFluxo")).toString());
}

bool gravaConfiguracaoPorta(const QString& arquivo, const ConfiguracaoPortaSerial& c) {
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Porta/Nome"), c.porta);
    ini.setValue(QStringLiteral("Porta/Velocidade"), c.velocidade);
    ini.setValue(QStringLiteral("Porta/BitsDados"), c.bitsDados);
    ini.setValue(QStringLiteral("Porta/BitsParada"), c.bitsParada);
    ini.setValue(QStringLiteral("Porta/Paridade"), QString::fromUtf8(textoParidade(c.paridade)));
    ini.setValue(QStringLiteral("Porta/ControleFluxo"),
                 QString::fromUtf8(textoControleFluxo(c.controleFluxo)));
    // sync writes now, so status reflects write errors before returning.
    ini.sync();
    return ini.status() == QSettings::NoError;
}
