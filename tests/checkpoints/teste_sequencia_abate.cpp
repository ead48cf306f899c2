/*
 * Checks CalculaSequenciaAbate on one fixed day of fixture data, with numbering per company ("E")
 * or shared across companies ("G" or empty), with and without a lot's range of numbers. It also
 * checks configuracaoLigada's accepted yes values and crachaDaSequencia's padding.
 */
#include "checkpoints/sequencia_abate.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {
const QDate kDia(2026, 12, 12);

// Company 1 slaughters lot sequence 1 (50 heads, numbers 1–50) and lot sequence 2 (20 heads,
// numbers 51–70); company 2 has recorded number 30 on the same day.
class SequenciaAbateTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Lot 9201 gets 30 + 20 heads from two pens and lot 9202 gets 20 heads. Records are number
        // 10 for company 1 on lot 9201, number 30 for company 2, and number 99 for company 1 on
        // the previous day. The last one must not count.
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "  id_linha_producao, data) VALUES "
            "  (9201, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), '2026-12-12');"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, "
            "  id_ordem_compra_gado) VALUES (9201, 1, '2026-12-12', 1, 9201), (9202, 1, '2026-12-12', 2, 9201);"
            "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) VALUES "
            "  (9201, (SELECT min(id_curral) FROM velta_pec.curral), 30),"
            "  (9201, (SELECT max(id_curral) FROM velta_pec.curral), 20),"
            "  (9202, (SELECT min(id_curral) FROM velta_pec.curral), 20);"
            "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
            "  id_lote_abate, sequencia_abate) VALUES "
            "  (9201, '2026-12-12', 1, 9201, 10), (9202, '2026-12-12', 2, NULL, 30),"
            "  (9203, '2026-12-11', 1, NULL, 99)"));
    }

    // Fills the argument struct in order: day, company, lot, whether the lot's range is used, and
    // numbering type.
    qint64 proxima(int empresa, const QVariant& lote, bool buscaLote, const char* tipo) {
        return CalculaSequenciaAbate({kDia, empresa, lote, buscaLote, QString::fromUtf8(tipo)});
    }
};
}  // namespace

TEST_F(SequenciaAbateTeste, PorEmpresaOuEntreEmpresas) {
    // Per company the next number follows its own highest: 10 gives 11 for company 1, and 30 gives
    // 31 for company 2. Company 3 has none and starts at 1. The 99 from the day before is ignored.
    EXPECT_EQ(proxima(1, 9201, false, "E"), 11);
    EXPECT_EQ(proxima(2, {}, false, "E"), 31);
    EXPECT_EQ(proxima(3, {}, false, "E"), 1);
    EXPECT_EQ(proxima(1, 9201, false, "G"), 31);  // one sequence shared by the companies
    // An empty type numbers like "G", from the highest of any company: 30 + 1.
    EXPECT_EQ(proxima(3, {}, false, ""), 31);
}

TEST_F(SequenciaAbateTeste, FaixaDoLoteNaEscala) {
    // Lot sequence 2 starts after lot 1's 50 heads, at 51.
    EXPECT_EQ(proxima(1, 9202, true, "E"), 51);  // first number of the second lot
    EXPECT_EQ(proxima(1, 9201, true, "E"), 11);
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
        "  id_lote_abate, sequencia_abate) VALUES (9204, '2026-12-12', 1, 9202, 51), "
        "  (9205, '2026-12-12', 1, 9201, 60)"));
    // Lot 9202 only looks at numbers in its range 51..70: 51 + 1 = 52. Lot 9201's 60 is ignored.
    EXPECT_EQ(proxima(1, 9202, true, "E"), 52);  // not 61: its own range
    // Without per-company numbering the lot range does not apply.
    EXPECT_EQ(proxima(1, 9202, true, "G"), 61);
}

// Surrounding spaces and lower case are accepted. A null QVariant counts as off.
TEST(ConfiguracaoLigadaTeste, ValoresDeSimDaConfiguracao) {
    for (const char* sim : {"S", "s", "1", "T", " S "})
        EXPECT_TRUE(configuracaoLigada(QString::fromUtf8(sim))) << sim;
    for (const QVariant& nao : {QVariant(QStringLiteral("N")), QVariant(), QVariant(QStringLiteral("0"))})
        EXPECT_FALSE(configuracaoLigada(nao));
}

// Pads to four digits and never cuts longer numbers.
TEST(CrachaDaSequenciaTeste, PeloMenosQuatroDigitos) {
    EXPECT_EQ(crachaDaSequencia(7), QStringLiteral("0007"));
    EXPECT_EQ(crachaDaSequencia(1234), QStringLiteral("1234"));
    EXPECT_EQ(crachaDaSequencia(123456), QStringLiteral("123456"));
}
