/*
 * Checks that leColunas fills a struct from the current row. A MapaColunas ties each member to a
 * column name and converts the value to the member's type, or passes it through an optional
 * function. A Consulta and an in-memory ConjuntoDados serve alike as the source. The fixture table
 * velta.mapa holds one filled row and one all-NULL row, told apart by ordem.
 */
#include "module/conjunto_dados.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/mapa_colunas.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {
// The defaults differ from each type's empty value, so the NULL-row checks show leColunas writing
// 0, false or empty rather than leaving a member untouched.
struct Registro {
    QVariant bruto;
    QVariant exato;
    QString textoExato;
    QString texto;
    int pequeno = -1;
    qint64 grande = -1;
    double real = -1;
    bool ligado = true;
    QDateTime quando;
    QDate dia;
    QString maiusculo;
};

const MapaColunas<Registro>& mapa() {
    // Built once; a column may feed several members, as livre, n4 and texto each do here, and the
    // last texto entry upper-cases through its function.
    static const MapaColunas<Registro> m = {
        coluna("n4", &Registro::bruto),
        coluna("livre", &Registro::exato),
        coluna("livre", &Registro::textoExato),
        coluna("texto", &Registro::texto),
        coluna("n4", &Registro::pequeno),
        coluna("grande", &Registro::grande),
        coluna("n10_2", &Registro::real),
        coluna("n1", &Registro::ligado),
        coluna("data", &Registro::quando),
        coluna("dia", &Registro::dia),
        coluna("texto", &Registro::maiusculo,
               [](const QVariant& v) { return v.toString().toUpper(); }),
    };
    return m;
}

class MapaColunasTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Created by the administrator and granted to velta_user, the role the module's session
        // runs as, so Consulta can read it.
        banco->executaComoAdministrador(QStringLiteral(
            "CREATE TABLE velta.mapa (ordem integer, n1 numeric(1,0), n4 numeric(4,0), "
            "n10_2 numeric(10,2), livre numeric, grande bigint, texto varchar(10), "
            "data timestamp(0), dia date);"
            "GRANT SELECT ON velta.mapa TO velta_user;"
            "INSERT INTO velta.mapa VALUES (1, 1, 1234, 12345678.25, "
            "123456789012345678901234567890, 9007199254740993, 'abc', '2026-12-15 13:45:07', "
            "'2026-12-16');"
            "INSERT INTO velta.mapa VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    }
};

void esperaPrimeiraLinha(const Registro& r) {
    EXPECT_EQ(r.bruto, QVariant::fromValue<qint16>(1234));
    // Unscaled numeric arrives as text, keeping all 30 digits in both the QVariant and the QString
    // member.
    EXPECT_EQ(r.exato, QVariant(QStringLiteral("123456789012345678901234567890")));
    EXPECT_EQ(r.textoExato, QStringLiteral("123456789012345678901234567890"));
    EXPECT_EQ(r.texto, QStringLiteral("abc"));
    EXPECT_EQ(r.pequeno, 1234);
    // 9007199254740993 is 2^53 + 1, which no double holds exactly, so an exact match shows the
    // bigint reached qint64 without passing through a double.
    EXPECT_EQ(r.grande, 9007199254740993LL);
    EXPECT_DOUBLE_EQ(r.real, 12345678.25);
    EXPECT_TRUE(r.ligado);
    EXPECT_EQ(r.quando, QDateTime(QDate(2026, 12, 15), QTime(13, 45, 7)));
    EXPECT_EQ(r.dia, QDate(2026, 12, 16));
    EXPECT_EQ(r.maiusculo, QStringLiteral("ABC"));
}
}  // namespace

TEST_F(MapaColunasTeste, CadaMembroLeSuaColunaPeloTipoENuloViraOVazioDoTipo) {
    Consulta c(QStringLiteral("SELECT * FROM velta.mapa ORDER BY ordem"));
    ASSERT_TRUE(c.abrePrimeira());
    Registro r;
    leColunas(c, mapa(), r);
    esperaPrimeiraLinha(r);

    ASSERT_TRUE(c.proximo());
    leColunas(c, mapa(), r);
    EXPECT_TRUE(r.bruto.isNull());
    EXPECT_TRUE(r.exato.isNull());
    EXPECT_TRUE(r.textoExato.isEmpty());
    EXPECT_TRUE(r.texto.isEmpty());
    // On the NULL row numbers become 0, bool false, dates invalid and text empty.
    EXPECT_EQ(r.pequeno, 0);
    EXPECT_EQ(r.grande, 0);
    EXPECT_EQ(r.real, 0.0);
    EXPECT_FALSE(r.ligado);
    EXPECT_FALSE(r.quando.isValid());
    EXPECT_FALSE(r.dia.isValid());
    EXPECT_TRUE(r.maiusculo.isEmpty());
}

TEST_F(MapaColunasTeste, UmConjuntoEmMemoriaServeDeFonteIgualAConsulta) {
    Consulta c(QStringLiteral("SELECT * FROM velta.mapa ORDER BY ordem"));
    ConjuntoDados dados = ConjuntoDados::de(c);
    dados.primeiro();
    Registro r;
    leColunas(dados, mapa(), r);
    esperaPrimeiraLinha(r);
}

// Only ordem is selected, so the first mapped column, n4, is missing from the row and its name
// must appear in the ErroBanco text.
TEST_F(MapaColunasTeste, ColunaAusenteDaLinhaEErroComONomeDela) {
    Consulta c(QStringLiteral("SELECT ordem FROM velta.mapa"));
    ASSERT_TRUE(c.abrePrimeira());
    Registro r;
    try {
        leColunas(c, mapa(), r);
        FAIL() << "a coluna ausente passou";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("n4"))) << e.what();
    }
}
