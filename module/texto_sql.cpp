/*
 * Plain text rewriting of SQL: literal replacement done line by line, and named optional blocks
 * switched between their active and inactive marker forms by alternaUmNome.
 */
#include "module/texto_sql.h"

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto) {
    // An empty search text returns the text unchanged.
    if (procurado.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(procurado, substituto, Qt::CaseSensitive);
}

QString SubstituiTextoSQL(const QString& sql, const QString& procurado, const QString& substituto) {
    QStringList linhas = sql.split(QLatin1Char('\n'));
    for (QString& linha : linhas)
        linha = SubstituiTexto(linha, procurado, substituto);
    return linhas.join(QLatin1Char('\n'));
}

namespace {
struct Marcadores {
    QString abertura;
    QString fechamento;
};

Marcadores ativos(const QString& nome) {
    return {QStringLiteral("/*") + nome + QStringLiteral("(I)*/"),
            QStringLiteral("/*") + nome + QStringLiteral("(F)*/")};
}

Marcadores inativos(const QString& nome) {
    return {QStringLiteral("/*") + nome + QStringLiteral("(R)"), nome + QStringLiteral("(R)*/")};
}

QString alternaUmNome(QString texto, const QString& nome, bool ativar) {
    const Marcadores procura = ativar ? inativos(nome) : ativos(nome);
    const Marcadores troca = ativar ? ativos(nome) : inativos(nome);
    const QString deParametro = ativar ? QStringLiteral("**") : QStringLiteral(":");
    const QString paraParametro = ativar ? QStringLiteral(":") : QStringLiteral("**");

    qsizetype desde = 0;
    for (;;) {
        const qsizetype inicio = texto.indexOf(procura.abertura, desde);
        if (inicio < 0)
            break;
        // The closing marker is looked for after the opening one, so that a stray closing marker
        // earlier in the text cannot make an empty block and loop for ever.
        const qsizetype fechamento =
            texto.indexOf(procura.fechamento, inicio + procura.abertura.size());
        // An opening marker without a closing one stops the scan and leaves the rest of the text
        // as it is.
        if (fechamento < 0)
            break;
        const qsizetype fim = fechamento + procura.fechamento.size();
        QString bloco = texto.mid(inicio, fim - inicio);
        bloco.replace(procura.abertura, troca.abertura);
        bloco.replace(procura.fechamento, troca.fechamento);
        bloco.replace(deParametro, paraParametro);
        texto = texto.left(inicio) + bloco + texto.mid(fim);
        // The scan resumes after the rewritten block, so its new markers are never matched again.
        desde = inicio + bloco.size();
    }
    return texto;
}
}  // namespace

QString AlternaBlocosSQL(const QString& sql, const QStringList& nomes, bool ativar) {
    QString texto = sql;
    // Names are applied in list order, and empty names are skipped.
    for (const QString& nome : nomes) {
        if (!nome.isEmpty())
            texto = alternaUmNome(texto, nome, ativar);
    }
    return texto;
}
