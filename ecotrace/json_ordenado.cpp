/*
 * Builds JSON text by hand so that members keep the order they were added in. Each ObjetoJson
 * setter turns its value into finished JSON text and stores it beside its name, and escreve joins
 * the stored pairs, escaping each name through textoJson. numeroJson and arrayJson give the number
 * and array forms that the field maps and the operations also use on their own.
 */
#include "ecotrace/json_ordenado.h"

#include <QLocale>
#include <cmath>

ObjetoJson& ObjetoJson::texto(const QString& nome, const QString& valor) {
    return json(nome, textoJson(valor));
}

ObjetoJson& ObjetoJson::inteiro(const QString& nome, qint64 valor) {
    return json(nome, QString::number(valor));
}

ObjetoJson& ObjetoJson::numero(const QString& nome, double valor) {
    return json(nome, numeroJson(valor));
}

ObjetoJson& ObjetoJson::logico(const QString& nome, bool valor) {
    return json(nome, valor ? QStringLiteral("true") : QStringLiteral("false"));
}

ObjetoJson& ObjetoJson::nulo(const QString& nome) {
    return json(nome, QStringLiteral("null"));
}

// Every typed setter ends here. The value is kept as given and nothing is checked for duplicates,
// so a name added twice is written twice, in the order it was added.
ObjetoJson& ObjetoJson::json(const QString& nome, const QString& jsonPronto) {
    membros_.append({nome, jsonPronto});
    return *this;
}

// Compact by default: members a=1 and b="x" give {"a":1,"b":"x"}, and espacado gives {"a": 1, "b":
// "x"}. With no members the result is {}.
QString ObjetoJson::escreve(bool espacado) const {
    const QString doisPontos = espacado ? QStringLiteral(": ") : QStringLiteral(":");
    const QString virgula = espacado ? QStringLiteral(", ") : QStringLiteral(",");
    QString saida = QStringLiteral("{");
    for (qsizetype i = 0; i < membros_.size(); ++i) {
        if (i > 0)
            saida += virgula;
        saida += textoJson(membros_[i].first) + doisPontos + membros_[i].second;
    }
    return saida + QLatin1Char('}');
}

QString textoJson(const QString& texto) {
    QString saida;
    saida.reserve(texto.size() + 2);
    saida += QLatin1Char('"');
    for (const QChar c : texto) {
        switch (c.unicode()) {
            case '"':
                saida += QStringLiteral("\\\"");
                break;
            case '\\':
                saida += QStringLiteral("\\\\");
                break;
            case '\b':
                saida += QStringLiteral("\\b");
                break;
            case '\f':
                saida += QStringLiteral("\\f");
                break;
            case '\n':
                saida += QStringLiteral("\\n");
                break;
            case '\r':
                saida += QStringLiteral("\\r");
                break;
            case '\t':
                saida += QStringLiteral("\\t");
                break;
            default:
                if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                    saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else
                    saida += c;
        }
    }
    saida += QLatin1Char('"');
    return saida;
}

QString numeroJson(double valor) {
    // NaN and the infinities have no JSON form, so they are sent as null.
    if (!std::isfinite(valor))
        return QStringLiteral("null");
    // QString::number ignores the locale: always a point, never group separators.
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

QString arrayJson(const QVector<QString>& elementos) {
    QString saida = QStringLiteral("[");
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        if (i > 0)
            saida += QLatin1Char(',');
        saida += elementos[i];
    }
    return saida + QLatin1Char(']');
}
