#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Reads barcodes the way a station's reader would, with a decoder of its own: every Code 39
// symbol on the pages of a PDF (rasterised at 300 dpi) or on an image, one text per symbol,
// blanks kept, sorted; the error text in the list when a tool failed.
inline QStringList leCodigosImagem(const QString& png) {
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                        QStringLiteral("-Scode39.enable"), png});
    if (!z.waitForFinished(60000) || (z.exitCode() != 0 && z.exitCode() != 4))  // 4: nothing found
        return {QStringLiteral("zbarimg falhou: ") + QString::fromUtf8(z.readAllStandardError())};
    QStringList codigos = QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'));
    codigos.removeAll(QString());
    return codigos;
}

inline QStringList leCodigosPdf(const QString& pdf) {
    QTemporaryDir pasta;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), pdf, pasta.filePath(QStringLiteral("p"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("pdftoppm falhou: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList codigos;
    for (const QString& png : QDir(pasta.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name))
        codigos << leCodigosImagem(pasta.filePath(png));
    codigos.sort();
    return codigos;
}

inline QStringList leCodigosImagem(const QImage& imagem) {
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("i.png"));
    imagem.save(png);
    QStringList codigos = leCodigosImagem(png);
    codigos.sort();
    return codigos;
}
