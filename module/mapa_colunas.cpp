/*
 * Copies a column value into a typed member, turning SQL NULL into the type's empty or zero value.
 */
#include "module/mapa_colunas.h"

void atribuiColuna(QVariant& membro, const QVariant& valor) {
    membro = valor;
}

void atribuiColuna(QString& membro, const QVariant& valor) {
    membro = valor.isNull() ? QString() : valor.toString();
}

void atribuiColuna(int& membro, const QVariant& valor) {
    membro = valor.isNull() ? 0 : static_cast<int>(valor.toLongLong());
}

void atribuiColuna(qint64& membro, const QVariant& valor) {
    membro = valor.isNull() ? 0 : valor.toLongLong();
}

void atribuiColuna(double& membro, const QVariant& valor) {
    membro = valor.isNull() ? 0.0 : valor.toDouble();
}

void atribuiColuna(bool& membro, const QVariant& valor) {
    // Null and zero give false; any other number gives true.
    membro = !valor.isNull() && valor.toLongLong() != 0;
}

void atribuiColuna(QDateTime& membro, const QVariant& valor) {
    membro = valor.isNull() ? QDateTime() : valor.toDateTime();
}

void atribuiColuna(QDate& membro, const QVariant& valor) {
    // Read through toDateTime, so a timestamp keeps only its day.
    membro = valor.isNull() ? QDate() : valor.toDateTime().date();
}
