#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

// A record read from a result row through a table of {column, member} entries instead of one
// hand-written line per field. The values arrive already converted by the field-kind rules
// (module/mapeamento_tipos.h); each member then takes them by its own type: a QVariant as is
// (Null kept, an exact decimal stays its digits), a QString as text (Null: empty), integers and
// doubles as numbers (Null: 0), bool as non-zero (Null: false), dates as dates (Null: invalid).
// Any other member type, or a value that needs more than that, takes a converter.
void atribuiColuna(QVariant& membro, const QVariant& valor);
void atribuiColuna(QString& membro, const QVariant& valor);
void atribuiColuna(int& membro, const QVariant& valor);
void atribuiColuna(qint64& membro, const QVariant& valor);
void atribuiColuna(double& membro, const QVariant& valor);
void atribuiColuna(bool& membro, const QVariant& valor);
void atribuiColuna(QDateTime& membro, const QVariant& valor);
void atribuiColuna(QDate& membro, const QVariant& valor);

template <typename Registro>
struct ColunaMembro {
    QString coluna;
    std::function<void(Registro&, const QVariant&)> atribui;
};

template <typename Registro>
using MapaColunas = QVector<ColunaMembro<Registro>>;

// The member takes the column's value by its type.
template <typename Registro, typename Tipo>
ColunaMembro<Registro> coluna(const char* nome, Tipo Registro::*membro) {
    return {QString::fromUtf8(nome),
            [membro](Registro& r, const QVariant& v) { atribuiColuna(r.*membro, v); }};
}

// The member takes what the converter makes of the column's value.
template <typename Registro, typename Tipo, typename Conversor>
ColunaMembro<Registro> coluna(const char* nome, Tipo Registro::*membro, Conversor converte) {
    return {QString::fromUtf8(nome),
            [membro, converte](Registro& r, const QVariant& v) { r.*membro = converte(v); }};
}

// Reads every mapped column of the current row of a source that gives values by column name
// (Consulta, which raises an error for a column the row lacks, or ConjuntoDados).
template <typename Fonte, typename Registro>
void leColunas(const Fonte& fonte, const MapaColunas<Registro>& mapa, Registro& registro) {
    for (const ColunaMembro<Registro>& c : mapa)
        c.atribui(registro, fonte.valor(c.coluna));
}
