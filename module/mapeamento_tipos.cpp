/*
 * Maps result columns to the field kinds the screens rely on, then converts raw values to those
 * kinds. tipoCampo decides from the PostgreSQL type identifier the driver reports and falls back
 * to the Qt meta type for anything unlisted. tipoNumerico groups the numeric kinds, and
 * converteValor turns a raw value into the C++ type of its kind. A column's kind is decided once
 * with tipoCampo and then applied to each of its raw values with converteValor.
 */
#include "module/mapeamento_tipos.h"

#include <QDateTime>
#include <QSqlField>

namespace {
// PostgreSQL type identifiers reported by the client library.
constexpr int kOidBool = 16;
constexpr int kOidBytea = 17;
constexpr int kOidInt8 = 20;
constexpr int kOidInt2 = 21;
constexpr int kOidInt4 = 23;
constexpr int kOidFloat4 = 700;
constexpr int kOidFloat8 = 701;
constexpr int kOidDate = 1082;
constexpr int kOidTimestamp = 1114;
constexpr int kOidTimestampTz = 1184;
constexpr int kOidNumeric = 1700;

// precisao is the field's length and escala its precision as the driver reports them. Examples:
// NUMERIC(2,0) gives Inteiro8, (4,0) Inteiro16, (8,0) Inteiro32, (12,0) Decimal and (10,2)
// Flutuante. A length of zero or less is tested first, so a NUMERIC without declared precision
// stays Decimal whatever its scale.
TipoCampo tipoNumeric(int precisao, int escala) {
    if (precisao <= 0)
        return TipoCampo::Decimal;
    if (escala >= 1)
        return TipoCampo::Flutuante;
    if (precisao <= 2)
        return TipoCampo::Inteiro8;
    if (precisao <= 4)
        return TipoCampo::Inteiro16;
    if (precisao <= 8)
        return TipoCampo::Inteiro32;
    return TipoCampo::Decimal;
}
}  // namespace

TipoCampo tipoCampo(const QSqlField& campo) {
    switch (campo.typeID()) {
        case kOidNumeric:
            return tipoNumeric(campo.length(), campo.precision());
        case kOidInt2:
            return TipoCampo::Inteiro16;
        case kOidInt4:
            return TipoCampo::Inteiro32;
        case kOidInt8:
            return TipoCampo::Inteiro64;
        case kOidFloat4:
        case kOidFloat8:
            return TipoCampo::Flutuante;
        case kOidDate:
        case kOidTimestamp:
        case kOidTimestampTz:
            return TipoCampo::DataHora;
        case kOidBool:
            return TipoCampo::Logico;
        case kOidBytea:
            return TipoCampo::Binario;
        default:
            break;
    }
    // Reached only for type identifiers not in the table above: a QString meta type gives Texto,
    // and every other type gives Outro.
    switch (campo.metaType().id()) {
        case QMetaType::QString:
            return TipoCampo::Texto;
        default:
            return TipoCampo::Outro;
    }
}

bool tipoNumerico(TipoCampo tipo) {
    switch (tipo) {
        case TipoCampo::Inteiro8:
        case TipoCampo::Inteiro16:
        case TipoCampo::Inteiro32:
        case TipoCampo::Inteiro64:
        case TipoCampo::Decimal:
        case TipoCampo::Flutuante:
            return true;
        default:
            return false;
    }
}

// A Null input gives a Null QVariant that still carries the kind's C++ type, so callers can tell
// the kind of an empty value. Texto, Logico, Binario and Outro values are returned unchanged by
// the default branch.
QVariant converteValor(TipoCampo tipo, const QVariant& bruto) {
    switch (tipo) {
        case TipoCampo::Inteiro8:
            return bruto.isNull() ? QVariant(QMetaType::fromType<qint8>())
                                  : QVariant::fromValue(static_cast<qint8>(bruto.toInt()));
        case TipoCampo::Inteiro16:
            return bruto.isNull() ? QVariant(QMetaType::fromType<qint16>())
                                  : QVariant::fromValue(static_cast<qint16>(bruto.toInt()));
        case TipoCampo::Inteiro32:
            return bruto.isNull() ? QVariant(QMetaType::fromType<qint32>())
                                  : QVariant::fromValue(static_cast<qint32>(bruto.toInt()));
        case TipoCampo::Inteiro64:
            return bruto.isNull() ? QVariant(QMetaType::fromType<qint64>())
                                  : QVariant::fromValue(bruto.toLongLong());
        case TipoCampo::Flutuante:
            return bruto.isNull() ? QVariant(QMetaType::fromType<double>())
                                  : QVariant::fromValue(bruto.toDouble());
        case TipoCampo::Decimal:
            return bruto.isNull() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant::fromValue(bruto.toString());
        case TipoCampo::DataHora: {
            if (bruto.isNull())
                return QVariant(QMetaType::fromType<QDateTime>());
            // A DATE column becomes local midnight of that day. A timestamp in UTC or with an
            // offset is moved to local time, so every DataHora value ends up in local time.
            if (bruto.metaType().id() == QMetaType::QDate)
                return QVariant::fromValue(bruto.toDate().startOfDay());
            QDateTime dt = bruto.toDateTime();
            if (dt.timeSpec() != Qt::LocalTime)
                dt = dt.toLocalTime();
            return QVariant::fromValue(dt);
        }
        default:
            return bruto;
    }
}
