/*
 * Gives the text of a PDF file through pdftotext with its layout kept, or gives "pdftotext
 * falhou:" and the tool's stderr. The document overload first exports to a PDF in a temporary
 * folder.
 */
#pragma once

#include "reports/documento_relatorio.h"
#include "reports/pdf_relatorio.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The text of a PDF as pdftotext extracts it (layout kept), or the error.
inline QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          arquivo, QStringLiteral("-")});
    // The call waits up to 30 seconds, and a timeout counts as a failure.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext falhou: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString textoPdf(const DocumentoRelatorio& doc) {
    // The folder is deleted when it goes out of scope, so the text is read before returning.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    exportaPdf(doc, arquivo);
    return textoPdf(arquivo);
}
