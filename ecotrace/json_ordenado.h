#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// JSON text written member by member in the order given (the service reads the members in that
// order), with strings escaped and numbers written the same way whatever the locale.
class ObjetoJson {
public:
    ObjetoJson& texto(const QString& nome, const QString& valor);
    ObjetoJson& inteiro(const QString& nome, qint64 valor);
    ObjetoJson& numero(const QString& nome, double valor);
    ObjetoJson& logico(const QString& nome, bool valor);
    ObjetoJson& nulo(const QString& nome);
    // A value already written as JSON (an object or array built elsewhere).
    ObjetoJson& json(const QString& nome, const QString& jsonPronto);

    bool vazio() const { return membros_.isEmpty(); }
    // Compact text, or with a blank after each colon and comma.
    QString escreve(bool espacado = false) const;

private:
    QVector<QPair<QString, QString>> membros_;
};

// A JSON string literal of the text (quotes included).
QString textoJson(const QString& texto);
// A JSON number: the shortest text that reads back as the same double; null when not finite.
QString numeroJson(double valor);
// A JSON array of texts already written as JSON.
QString arrayJson(const QVector<QString>& elementos);
