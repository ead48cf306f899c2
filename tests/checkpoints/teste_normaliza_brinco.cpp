/*
 * Tests NormalizaBrinco, which turns a read tag text into the tag to store. The fixture inserts
 * two purchase orders, three receptions and eight DIA documents around kDia. The helper normaliza
 * calls it with normalisation on, default siglas and a context of kDia, company 1 and an optional
 * lot. The cases are no-tag codes and a leading zero, six-digit numbers completed from documents
 * not yet slaughtered, two matches on the same day, which return nullopt after a warning, and the
 * choice by the lot's pens.
 */
#include "checkpoints/normaliza_brinco.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <gtest/gtest.h>

namespace {
const QDate kDia(2026, 12, 12);

// Two purchase orders (an older day and the slaughter day), each with one reception whose GTA
// carries the DIA documents given; pens taken from the demo data.
class NormalizaBrincoTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Order 9101 is dated two days before kDia and order 9102 on it; item 9103 is the only one
        // placed in max(id_curral), which lets VariosNoDiaPrefereODosCurraisDoLote tell its
        // document apart from the one received in min(id_curral).
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "  id_linha_producao, data) VALUES "
            "  (9101, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), '2026-12-10'),"
            "  (9102, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), '2026-12-12');"
            "INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (9101, 'T9101'), (9102, 'T9102'),"
            "  (9103, 'T9103');"
            "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "  data_chegada) VALUES (9101, 9101, '2026-12-09'), (9102, 9102, '2026-12-11'),"
            "  (9103, 9102, '2026-12-11');"
            "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "  id_recebimento_gado, id_gta, id_curral, id_especie_gado, quantidade) VALUES "
            "  (9101, 9101, 9101, (SELECT min(id_curral) FROM velta_pec.curral), "
            "   (SELECT min(id_especie_gado) FROM velta_pec.especie_gado), 10),"
            "  (9102, 9102, 9102, (SELECT min(id_curral) FROM velta_pec.curral), "
            "   (SELECT min(id_especie_gado) FROM velta_pec.especie_gado), 10),"
            "  (9103, 9103, 9103, (SELECT max(id_curral) FROM velta_pec.curral), "
            "   (SELECT min(id_especie_gado) FROM velta_pec.especie_gado), 10);"
            "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta) VALUES "
            // 14 characters, short number at 8..13: one older, two of the latest day
            "  (9101, '10500006543219', 9101),"
            "  (9102, '10500001111119', 9101),"
            "  (9103, '10500001111118', 9102),"
            "  (9104, '1050000007777779', 9102),"
            "  (9105, '10500007777779', 9102),"
            // 15 characters, short number at 10..15: received on the slaughter day
            "  (9106, '123456789888888', 9102),"
            "  (9107, '223456789555555', 9102),"
            "  (9108, '323456789555555', 9103);"));
    }

    // Returns nullopt when NormalizaBrinco asks for the whole tag instead of choosing; with no
    // lot, none of the lot's pens can be preferred.
    std::optional<QString> normaliza(const QString& lido, const QVariant& lote = {}) {
        return NormalizaBrinco(lido, true, SiglasRastreabilidade{}, {kDia, 1, lote});
    }
};
}  // namespace

// For example "  SB 12 " is trimmed and mapped to siglas.SB, "SB-UE", and "0105000012345678" loses
// its leading zero; with ativo false every text comes back unchanged, spaces and zero included.
TEST_F(NormalizaBrincoTeste, CodigosSemBrincoEZeroAEsquerda) {
    SiglasRastreabilidade siglas;
    siglas.SB = QStringLiteral("SB-UE");
    const ContextoLeituraBrinco ctx{kDia, 1, {}};
    struct Caso {
        const char* lido;
        bool ativo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"  SB 12 ", true, "SB-UE"},
        {"SB-EX1", true, "SB-EX"},
        {"NR", true, "NR"},
        {"0105000012345678", true, "105000012345678"},
        {"105000012345678", true, "105000012345678"},
        {" SB 12", false, "SB 12"},
        {"0105000012345678", false, "0105000012345678"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NormalizaBrinco(QString::fromUtf8(c.lido), c.ativo, siglas, ctx),
                  std::optional<QString>(QString::fromUtf8(c.esperado)))
            << c.lido;
}

TEST_F(NormalizaBrincoTeste, NumeroCurtoCompletadoPeloDocumentoNaoAbatido) {
    // Captures the warnings NormalizaBrinco would show; an empty avisosGrandes means no warning
    // was raised.
    DialogosRoteirizados dialogos;
    // "654321" matches only document 9101; "111111" matches 9102 on the older order and 9103 on
    // the order of kDia, and 9103 wins.
    EXPECT_EQ(normaliza(QStringLiteral("654321")), QStringLiteral("10500006543219"));
    // Two candidates, the latest day wins.
    EXPECT_EQ(normaliza(QStringLiteral("111111")), QStringLiteral("10500001111118"));
    // 15 characters: from the receptions of the slaughter day.
    EXPECT_EQ(normaliza(QStringLiteral("888888")), QStringLiteral("123456789888888"));
    EXPECT_TRUE(dialogos.avisosGrandes.isEmpty());

    // Once slaughtered, a document is no candidate any more.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_dia) "
        "VALUES (9101, '2026-12-12', 1, 9103)"));
    // With 9103 slaughtered, the older 9102 is now the only candidate.
    EXPECT_EQ(normaliza(QStringLiteral("111111")), QStringLiteral("10500001111119"));
    // Nothing found: the text stays as read.
    EXPECT_EQ(normaliza(QStringLiteral("000000")), QStringLiteral("000000"));
}

TEST_F(NormalizaBrincoTeste, DoisBrincosDoMesmoDiaPedemOBrincoInteiro) {
    DialogosRoteirizados dialogos;
    // "777777" matches 9104 and 9105, both on GTA 9102, so nothing is chosen and a single warning
    // asks for the whole tag.
    EXPECT_EQ(normaliza(QStringLiteral("777777")), std::nullopt);
    ASSERT_EQ(dialogos.avisosGrandes.size(), 1);
    EXPECT_TRUE(dialogos.avisosGrandes[0].contains(QStringLiteral("Informe o brinco inteiro.")));
}

TEST_F(NormalizaBrincoTeste, VariosNoDiaPrefereODosCurraisDoLote) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, "
        "  id_ordem_compra_gado) VALUES (9101, 1, '2026-12-12', 91, 9102);"
        "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) "
        "  VALUES (9101, (SELECT max(id_curral) FROM velta_pec.curral), 10)"));
    // "555555" matches 9107 (GTA 9102, min pen) and 9108 (GTA 9103, max pen); without a lot 9107
    // is returned, while lot 9101, whose pen is max(id_curral), selects 9108.
    EXPECT_EQ(normaliza(QStringLiteral("555555")), QStringLiteral("223456789555555"));
    EXPECT_EQ(normaliza(QStringLiteral("555555"), 9101), QStringLiteral("323456789555555"));
}
