#include "devices/leitor_teclado_rajada.h"
#include "tests/support/impressao_qt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Types the text key by key; returns the readings that came out and the keys let through.
struct Digitado {
    QStringList codigos;
    QString passaram;
};

Digitado digita(LeitorTecladoRajada& leitor, const QString& texto) {
    Digitado d;
    for (QChar c : texto) {
        const auto r = leitor.recebe(c);
        if (r.codigo)
            d.codigos << *r.codigo;
        if (!r.engolida)
            d.passaram += c;
    }
    return d;
}
}  // namespace

TEST(LeitorTecladoRajadaTeste, RajadaDoLeitorViraUmCodigo) {
    struct Caso {
        const char* digitado;
        QStringList codigos;
        const char* passaram;
    };
    const Caso casos[] = {
        {"X123456\r", {QStringLiteral("123456")}, ""},
        {"xs2\r", {QStringLiteral("S2")}, ""},
        {"X900000\rX105123456789012\r", {QStringLiteral("900000"), QStringLiteral("105123456789012")}, ""},
        {"12\r", {}, "12\r"},              // typing without the prefix reaches the field
        {"Xbxc\r", {QStringLiteral("BXC")}, ""},  // an "x" inside a burst does not restart it
        {"\r", {}, "\r"},
    };
    for (const Caso& c : casos) {
        LeitorTecladoRajada leitor;
        const Digitado d = digita(leitor, QString::fromUtf8(c.digitado));
        EXPECT_EQ(d.codigos, c.codigos) << c.digitado;
        EXPECT_EQ(d.passaram, QString::fromUtf8(c.passaram)) << c.digitado;
        EXPECT_TRUE(leitor.vazio()) << c.digitado;
    }
}

TEST(LeitorTecladoRajadaTeste, NulTambemTerminaARajada) {
    LeitorTecladoRajada leitor;
    digita(leitor, QStringLiteral("X42"));
    const auto r = leitor.recebe(QChar());
    ASSERT_TRUE(r.codigo.has_value());
    EXPECT_EQ(*r.codigo, QStringLiteral("42"));
}
