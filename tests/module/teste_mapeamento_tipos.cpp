/*
 * Checks the TipoCampo and QVariant type Consulta gives each PostgreSQL column type, for a filled
 * row and for an all-NULL row whose values stay null but keep their type.
 */
#include "module/consulta.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

using MapeamentoTiposTeste = TesteComBanco;

TEST_F(MapeamentoTiposTeste, ColunasNumericasEDatasViramOsTiposCombinados) {
    banco->executaComoAdministrador(QStringLiteral(
        "CREATE TABLE velta.tipos (n2 numeric(2,0), n4 numeric(4,0), n8 numeric(8,0), "
        "n9 numeric(9,0), n10_2 numeric(10,2), livre numeric, data timestamp(0), dia date, "
        "texto varchar(10), grande bigint);"
        "GRANT SELECT ON velta.tipos TO velta_user;"
        "INSERT INTO velta.tipos VALUES (12, 1234, 12345678, 123456789, 12345678.25, "
        "123456789012345678901234567890, '2026-12-15 13:45:07', '2026-12-15', 'abc', 9007199254740993);"
        "INSERT INTO velta.tipos VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));

    // NULLS LAST puts the filled row first, so proximo then reaches the NULL row.
    Consulta c(QStringLiteral("SELECT * FROM velta.tipos ORDER BY n2 NULLS LAST"));
    ASSERT_TRUE(c.abrePrimeira());
    struct Caso {
        const char* coluna;
        TipoCampo tipo;
        QMetaType::Type meta;
        QVariant esperado;
    };
    // Scale-0 numerics take the smallest integer fitting their precision (2 → 8 bits, 4 → 16, 8 →
    // 32); numeric(9,0) and unscaled numeric come back as text, scaled numeric as double, and date
    // as a QDateTime at midnight.
    const Caso casos[] = {
        {"n2", TipoCampo::Inteiro8, QMetaType::SChar, QVariant::fromValue<qint8>(12)},
        {"n4", TipoCampo::Inteiro16, QMetaType::Short, QVariant::fromValue<qint16>(1234)},
        {"n8", TipoCampo::Inteiro32, QMetaType::Int, QVariant::fromValue<qint32>(12345678)},
        {"n9", TipoCampo::Decimal, QMetaType::QString, QStringLiteral("123456789")},
        {"n10_2", TipoCampo::Flutuante, QMetaType::Double, 12345678.25},
        {"livre", TipoCampo::Decimal, QMetaType::QString,
         QStringLiteral("123456789012345678901234567890")},
        {"data", TipoCampo::DataHora, QMetaType::QDateTime,
         QDateTime(QDate(2026, 12, 15), QTime(13, 45, 7))},
        {"dia", TipoCampo::DataHora, QMetaType::QDateTime, QDateTime(QDate(2026, 12, 15), QTime(0, 0))},
        {"texto", TipoCampo::Texto, QMetaType::QString, QStringLiteral("abc")},
        {"grande", TipoCampo::Inteiro64, QMetaType::LongLong,
         QVariant::fromValue<qint64>(9007199254740993LL)},
    };
    for (const Caso& caso : casos) {
        const QString coluna = QString::fromUtf8(caso.coluna);
        EXPECT_EQ(c.tipo(c.indice(coluna)), caso.tipo) << caso.coluna;
        const QVariant v = c.valor(coluna);
        // QVariant equality compares numbers by value across types, so the metatype id is checked
        // on its own.
        EXPECT_EQ(v.metaType().id(), caso.meta) << caso.coluna;
        EXPECT_EQ(v, caso.esperado) << caso.coluna << " = " << v.toString().toStdString();
    }

    ASSERT_TRUE(c.proximo());
    for (const Caso& caso : casos) {
        const QVariant v = c.valor(QString::fromUtf8(caso.coluna));
        // On the NULL row each value is null yet carries the same metatype as in the filled row.
        EXPECT_TRUE(v.isNull()) << caso.coluna;
        EXPECT_EQ(v.metaType().id(), caso.meta) << caso.coluna;
    }
}
