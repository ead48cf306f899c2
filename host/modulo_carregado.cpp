/*
 * Wraps the shared library holding the traceability module. carrega loads it; the other calls
 * resolve a named C export on demand, cast it to the matching function pointer type and call it.
 * Most of them judge success by calling ultimoErro afterwards. ultimoErro first returns and clears
 * an error stored on the host side, and otherwise fetches the module's own last error text, so
 * carrega must succeed first.
 */
#include "host/modulo_carregado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
using FnDBSyncXE = void (*)(void*, void*, const char*);
using FnSetEmpresa = void (*)(double);
using FnLibExit = void (*)();
using FnTela = void (*)(void*, bool);
using FnTexto = const char* (*)();
using FnRelatorio = int (*)(const char*, const char*, const char*, const char*);
}  // namespace

bool ModuloCarregado::carrega(const QString& caminho) {
    QStringList candidatos;
    if (!caminho.isEmpty()) {
        candidatos << caminho;
    } else {
        const QString pasta = QCoreApplication::applicationDirPath();
        // Without a path, the module is sought next to the executable, then in ../lib, then by
        // bare name so the system loader's search applies.
        candidatos << pasta + QStringLiteral("/libvelta_rastreabilidade.so")
                   << pasta + QStringLiteral("/../lib/libvelta_rastreabilidade.so")
                   << QStringLiteral("velta_rastreabilidade");
    }
    for (const QString& c : candidatos) {
        // Absolute candidates that do not exist are skipped and leave no error; when several loads
        // fail, only the last one's error is kept.
        if (c.startsWith(QLatin1Char('/')) && !QFileInfo::exists(c))
            continue;
        biblioteca_.setFileName(c);
        if (biblioteca_.load())
            return true;
        erro_ = biblioteca_.errorString();
    }
    if (erro_.isEmpty())
        erro_ = QStringLiteral("Módulo não encontrado.");
    return false;
}

bool ModuloCarregado::conecta(const QString& textoParametros) {
    auto fn = reinterpret_cast<FnDBSyncXE>(biblioteca_.resolve("DBSyncXE"));
    if (!fn)
        return false;
    const QByteArray texto = textoParametros.toLocal8Bit();
    fn(nullptr, nullptr, texto.constData());
    // The connect export returns nothing, so success means the last error is empty afterwards.
    return ultimoErro().isEmpty();
}

bool ModuloCarregado::defineEmpresa(double empresa) {
    auto fn = reinterpret_cast<FnSetEmpresa>(biblioteca_.resolve("SetEmpresa"));
    if (!fn)
        return false;
    fn(empresa);
    return ultimoErro().isEmpty();
}

bool ModuloCarregado::abreTela(const QString& exportacao, bool modal) {
    // Each screen is its own export, so the export name is looked up directly as a symbol.
    auto fn = reinterpret_cast<FnTela>(biblioteca_.resolve(exportacao.toLatin1().constData()));
    if (!fn) {
        erro_ = QStringLiteral("O módulo não exporta %1.").arg(exportacao);
        return false;
    }
    fn(nullptr, modal);
    return ultimoErro().isEmpty();
}

bool ModuloCarregado::geraRelatorio(const QString& exportacao, const QStringList& parametros,
                                    const QString& pdf, const QString& csv) {
    auto fn = reinterpret_cast<FnRelatorio>(biblioteca_.resolve("VeltaGeraRelatorio"));
    if (!fn) {
        erro_ = QStringLiteral("O módulo não gera relatórios sem tela.");
        return false;
    }
    // Parameters travel as one newline-joined text, e.g. a=1 and b=2 become "a=1\nb=2", so a value
    // holding a newline is refused.
    for (const QString& p : parametros) {
        if (p.contains(QLatin1Char('\n'))) {
            erro_ = QStringLiteral("Parâmetro com quebra de linha: %1").arg(p);
            return false;
        }
    }
    const QByteArray e = exportacao.toUtf8();
    const QByteArray t = parametros.join(QLatin1Char('\n')).toUtf8();
    const QByteArray a = pdf.toUtf8();
    const QByteArray c = csv.toUtf8();
    // The report export signals success by returning 1; any other value counts as failure.
    return fn(e.constData(), t.constData(), a.constData(), c.constData()) == 1;
}

QString ModuloCarregado::ajudaRelatorio(const QString& exportacao) {
    using FnAjuda = const char* (*)(const char*);
    auto fn = reinterpret_cast<FnAjuda>(biblioteca_.resolve("VeltaAjudaRelatorio"));
    if (!fn) {
        erro_ = QStringLiteral("O módulo não descreve os filtros dos relatórios.");
        return {};
    }
    const char* texto = fn(exportacao.toUtf8().constData());
    return texto ? QString::fromUtf8(texto) : QString();
}

void ModuloCarregado::encerra() {
    if (auto fn = reinterpret_cast<FnLibExit>(biblioteca_.resolve("LibExit")))
        fn();
}

QList<ModuloCarregado::Tela> ModuloCarregado::telas() {
    QList<Tela> lista;
    auto fn = reinterpret_cast<FnTexto>(biblioteca_.resolve("VeltaTelas"));
    if (!fn)
        return lista;
    // The screen list is one text of newline-separated lines, each split on tabs into the three
    // Tela fields in order; missing fields become empty strings through value.
    const QStringList linhas = QString::fromUtf8(fn()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& linha : linhas) {
        const QStringList campos = linha.split(QLatin1Char('\t'));
        lista.append({campos.value(0), campos.value(1), campos.value(2)});
    }
    return lista;
}

QString ModuloCarregado::ultimoErro() {
    if (!erro_.isEmpty()) {
        const QString e = erro_;
        // A host error is cleared once read, so the next call falls through to the module's own
        // error.
        erro_.clear();
        return e;
    }
    auto fn = reinterpret_cast<FnTexto>(biblioteca_.resolve("VeltaUltimoErro"));
    return fn ? QString::fromUtf8(fn()) : QStringLiteral("Módulo não carregado.");
}
