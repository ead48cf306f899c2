#include "module/modulo.h"

#include "module/erro_banco.h"
#include "module/global_library.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <utility>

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
QCoreApplication* aplicacaoPropria = nullptr;
QList<QPointer<QObject>> telasNaoModais;
}  // namespace

namespace Modulo {

void inicia() {
    if (!QCoreApplication::instance()) {
        // A host without an application object: the module needs one for its windows.
        if (partesJanelas().criaAplicacao)
            aplicacaoPropria = partesJanelas().criaAplicacao(argcProprio, argvProprio);
        else
            aplicacaoPropria = new QCoreApplication(argcProprio, argvProprio);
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
    // The screens first: they may still use the lookups and the session while closing.
    const QList<QPointer<QObject>> telas = std::exchange(telasNaoModais, {});
    for (const QPointer<QObject>& tela : telas)
        delete tela.data();
    if (partesJanelas().encerra)
        partesJanelas().encerra();
    TGlobal_Library* library = Global_Library;
    Global_Library = nullptr;
    delete library;
    delete std::exchange(aplicacaoPropria, nullptr);
}

void guardaTela(QObject* tela) {
    telasNaoModais.removeAll(nullptr);
    telasNaoModais.append(tela);
}

QString ultimoErro() {
    return ultimoErroTexto;
}

void defineUltimoErro(const QString& texto) {
    ultimoErroTexto = texto;
}

}  // namespace Modulo

bool protegeExportacao(const char* exportacao, const std::function<void()>& corpo,
                       bool iniciaModulo) {
    Modulo::defineUltimoErro({});
    QString erro;
    try {
        if (iniciaModulo)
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
