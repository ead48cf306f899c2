#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// What the slaughter sequence number depends on.
struct ContextoSequenciaAbate {
    QDate dataAbate;
    int empresa = 0;
    QVariant idLoteAbate;
    bool buscaSequenciaLote = false;  // numbers taken from the lot's range in the day's schedule
    QString tipoSequencia;            // "E": numbered per company; anything else: across companies
};

// The next slaughter sequence number. From the lot's range (lots of the day in schedule order,
// each occupying as many numbers as it has heads) when the configuration asks for it and numbering
// is per company; otherwise one more than the highest number of the day.
qint64 CalculaSequenciaAbate(const ContextoSequenciaAbate& contexto);
// The same on a given session (a write that holds the day's numbering lock on it).
qint64 CalculaSequenciaAbate(const ContextoSequenciaAbate& contexto, const QSqlDatabase& banco);

// The number from the lot's range, when the configuration asks for it and numbering is per
// company and the lot lies in the day's schedule; nothing otherwise (then it is one more than the
// highest number of the day).
std::optional<qint64> SequenciaAbateDaFaixaDoLote(const ContextoSequenciaAbate& contexto,
                                                  const QSqlDatabase& banco);

// The configuration's yes/no items as stored ("S", "1", "T").
bool configuracaoLigada(const QVariant& valor);

// The badge column of a record whose label is printed at the checkpoint: the slaughter sequence
// with at least four digits, zero-padded.
inline QString crachaDaSequencia(qint64 sequenciaAbate) {
    return QStringLiteral("%1").arg(sequenciaAbate, 4, 10, QLatin1Char('0'));
}
