// Filling a ZPL template never lets data add printer commands: the output has exactly the
// template's tildes, and at most one caret more per field than the template (the ^FH that makes a
// field print data carets as text).

#include "devices/modelo_zpl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString pedaco(const uint8_t*& dados, size_t& tamanho) {
    if (tamanho == 0)
        return {};
    size_t n = dados[0] % 40;
    ++dados;
    --tamanho;
    n = n < tamanho ? n : tamanho;
    QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(n));
    dados += n;
    tamanho -= n;
    return texto;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QStringList nomes = {QStringLiteral("a"), QStringLiteral("SEQ"), QStringLiteral("x_1")};
    QList<ColunaEtiqueta> colunas;
    for (const QString& nome : nomes)
        colunas.append({nome, pedaco(dados, tamanho)});
    const QString modelo =
        QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const QString saida = preencheModeloZPL(modelo, colunas);

    const qsizetype campos = modelo.count(QLatin1String("^FD"), Qt::CaseInsensitive) +
                             modelo.count(QLatin1String("^FV"), Qt::CaseInsensitive);
    if (saida.count(QLatin1Char('~')) != modelo.count(QLatin1Char('~')))
        abort();
    if (saida.count(QLatin1Char('^')) > modelo.count(QLatin1Char('^')) + campos)
        abort();
    return 0;
}
