#pragma once

#include <QVariant>

class QSqlField;

// Field kinds the screens rely on, whatever type the database client reports.
enum class TipoCampo {
    Inteiro8,
    Inteiro16,
    Inteiro32,
    Inteiro64,
    Decimal,      // exact decimal, kept as its digits
    Flutuante,    // 64-bit floating point
    DataHora,     // date and time of day, no time zone
    Texto,
    Logico,
    Binario,
    Outro,
};

// Decides the field kind from what the database reports for a result column: an integer
// NUMERIC of up to 2, 4 or 8 digits becomes an 8, 16 or 32-bit integer, a NUMERIC with decimals
// a double, dates and timestamps a date-time; integer NUMERICs of 9 digits or more and NUMERICs
// without precision stay exact decimals.
TipoCampo tipoCampo(const QSqlField& campo);

// Integer, decimal and floating-point kinds.
bool tipoNumerico(TipoCampo tipo);

// Converts a raw value read with high numeric precision to the field kind.
QVariant converteValor(TipoCampo tipo, const QVariant& bruto);
