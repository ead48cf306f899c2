/*
 * Opens and closes a station's serial reader around a per-station settings file. Opening loads the
 * port settings and sets the packet end; closing saves the settings back and then closes the port.
 */
#include "checkpoints/leitor_da_tela.h"

#include "devices/leitor_serial.h"
#include "module/configuracao_modulo.h"

#include <QDir>

QString arquivoLeitorDaTela(const QString& tela) {
    return ConfiguracaoModulo::pastaConfiguracao() + QLatin1Char('/') + tela +
           QStringLiteral("-leitor.ini");
}

bool abreLeitorDaTela(LeitorSerial& leitor, const QString& tela, const QByteArray& fim) {
    leConfiguracaoPorta(arquivoLeitorDaTela(tela), leitor.configuracao());
    leitor.defineAntesDeAbrir([fim](LeitorSerial& l) { l.pacote().defineFim(fim); });
    leitor.fecha();
    return leitor.abre();
}

void fechaLeitorDaTela(LeitorSerial& leitor, const QString& tela) {
    // The folder is created first so that the settings file can be written into it.
    QDir().mkpath(ConfiguracaoModulo::pastaConfiguracao());
    gravaConfiguracaoPorta(arquivoLeitorDaTela(tela), leitor.configuracao());
    leitor.fecha();
}
