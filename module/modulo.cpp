#include "module/modulo.h"

#include "module/erro_banco.h"
#include "module/global_library.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logModulo, "velta.modulo")

namespace {
QString ultimoErroTexto;
// Inside a function: the windows layer registers its parts during static initialisation.
Modulo::PartesJanelas& partesJanelas() {
    static Modulo::PartesJanelas partes;
    return partes;
}

int argcProprio = 1;
char nomeProprio[] = "velta_rastreabilidade";
char* argvProprio[] = {nomeProprio, nullptr};
}  // namespace

namespace Modulo {

void inicia() {
    if (!QCoreApplication::instance()) {
        // A host without an application object: the module needs one for its windows.
        if (partesJanelas().criaAplicacao)
            partesJanelas().criaAplicacao(argcProprio, argvProprio);
        else
            new QCoreApplication(argcProprio, argvProprio);
    }
    if (!Global_Library) {
        // Dates as dd/mm/yyyy and Brazilian number formats for everything the module shows.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Global_Library = new TGlobal_Library();
        if (partesJanelas().inicia)
            partesJanelas().inicia();
    }
}

void definePartesJanelas(PartesJanelas partes) {
    partesJanelas() = std::move(partes);
}

void encerra() {
    if (partesJanelas().encerra)
        partesJanelas().encerra();
    TGlobal_Library* library = Global_Library;
    Global_Library = nullptr;
    delete library;
}

QString ultimoErro() {
    return ultimoErroTexto;
}

void defineUltimoErro(const QString& texto) {
    ultimoErroTexto = texto;
}

}  // namespace Modulo

bool protegeExportacao(const char* exportacao, const std::function<void()>& corpo) {
    Modulo::defineUltimoErro({});
    QString erro;
    try {
        Modulo::inicia();
        corpo();
        return true;
    } catch (const ErroBanco& e) {
        erro = e.mensagem();
    } catch (const ErroVelta& e) {
        erro = e.mensagem();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    } catch (...) {
        erro = QStringLiteral("Erro desconhecido.");
    }
    Modulo::defineUltimoErro(erro);
    qCWarning(logModulo).noquote() << exportacao << "falhou:" << erro;
    return false;
}
