// The C exports of the module. The host loads the library, calls DBSyncXE once, SetEmpresa when
// the company changes, any screen export, and LibExit before unloading.

#include "module/conexao_banco.h"
#include "module/consulta.h"
#include "module/global_library.h"
#include "module/modulo.h"
#include "module/registro_telas.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace {
QByteArray textoExportado;
}

VELTA_EXPORTA void DBSyncXE(void*, void*, const char* parametros) {
    protegeExportacao("DBSyncXE", [&] {
        const QString texto = parametros ? QString::fromLocal8Bit(parametros) : QString();
        Global_Library->DBXConnection.defineParametros(ParametrosConexao::deTexto(texto));
        Global_Library->DBXConnection.abre();
        // The session works with company 0; the host still learns that its text was not used.
        const QString empresa = Global_Library->DBXConnection.parametros().empresaPadrao;
        bool legivel = true;
        empresaDoTexto(empresa, QLocale::system(), &legivel);
        if (!legivel)
            Modulo::defineUltimoErro(
                QStringLiteral("A empresa padrão (DEFAULT COMPANY) \"%1\" não é um número; "
                               "a sessão usa a empresa 0.")
                    .arg(empresa));
    });
}

VELTA_EXPORTA void SetEmpresa(double empresa) {
    protegeExportacao("SetEmpresa", [&] {
        ConexaoBanco::defineEmpresa(conexaoPrincipal(), empresa);
        Global_Library->DBXConnection.lembraEmpresa(empresa);
    });
}

VELTA_EXPORTA void LibExit() {
    // Ending creates nothing: a host that never used the module gets nothing started.
    protegeExportacao("LibExit", [] { Modulo::encerra(); }, false);
}

// The last failure of an export as UTF-8 text, empty when the last call succeeded. The pointer is
// valid until the next call into the module.
VELTA_EXPORTA const char* VeltaUltimoErro() {
    textoExportado = Modulo::ultimoErro().toUtf8();
    return textoExportado.constData();
}

// The screen exports, one per line: export name, caption and kind separated by tabs (UTF-8).
VELTA_EXPORTA const char* VeltaTelas() {
    QString lista;
    for (const TelaRegistrada& t : RegistroTelas::todas())
        lista += t.exportacao + QLatin1Char('\t') + t.legenda + QLatin1Char('\t') + t.tipo + QLatin1Char('\n');
    textoExportado = lista.toUtf8();
    return textoExportado.constData();
}
