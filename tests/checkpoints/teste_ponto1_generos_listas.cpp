/*
 * Checks the genus choice and lookup lists of the first checkpoint on the fixture's database.
 * Genera loaded for an age band are filtered by sex and by what the purchase order allows. A band
 * is checked against a genus, and a chosen genus drops out when the new list lacks it. Stamps,
 * carcass types, qualities, manual motives and the age legend come back as option lists, compared
 * by id, description or whole ordered list.
 */
#include "checkpoints/ponto1_avaliacao.h"
#include "checkpoints/ponto1_generos.h"
#include "checkpoints/ponto1_listas.h"
#include "module/rotinas_banco.h"
#include "tests/checkpoints/mundo_ponto1.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace {
class GenerosListasTeste : public MundoPonto1 {
protected:
    // The genus records offered after the band's genera were loaded.
    QStringList oferecidos(const QVariant& faixa, const char* sexo, int todos = 1,
                           int lote = 9301) {
        // Clearing the key first keeps genera loaded for the previous case out of this result, and
        // the loop over cases depends on it. The final check of the first test shows that a
        // cleared key offers nothing.
        LimpaClausulaIn(kChaveGenerosDaIdade);
        CarregaGenerosPorIdade(faixa, 0);
        return descricoes(Generos(lote, QString::fromUtf8(sexo), 1, todos));
    }

    // Only descriptions are kept, in the order they are returned, so an expected list checks the
    // ordering as well as the membership.
    static QStringList descricoes(const QVector<OpcaoLista>& opcoes) {
        QStringList textos;
        for (const OpcaoLista& o : opcoes)
            textos << o.descricao;
        return textos;
    }
};
}  // namespace

// Band 9003 with sex X or with an empty sex yields the same three records, so neither sex filters
// there; band 9001 yields none.
TEST_F(GenerosListasTeste, GenerosPelaFaixaPeloSexoEPelaOrdemDeCompra) {
    struct Caso {
        QVariant faixa;
        const char* sexo;
        int todos;
        QStringList esperados;
    };
    const Caso casos[] = {
        {9002, "M", 1, {QStringLiteral("Garrote T")}},  // inactive and genus-less records never
        {9002, "F", 1, {QStringLiteral("Novilha T")}},  // genus 9003 admits every band
        {9003,
         "X",
         1,
         {QStringLiteral("Boi T"), QStringLiteral("Novilha T"), QStringLiteral("Vaca T")}},
        {9003,
         "",
         1,
         {QStringLiteral("Boi T"), QStringLiteral("Novilha T"), QStringLiteral("Vaca T")}},
        {9003, "X", 0, {QStringLiteral("Vaca T")}},  // only what the purchase order negotiated
        {9001, "M", 1, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(oferecidos(c.faixa, c.sexo, c.todos), c.esperados)
            << c.faixa.toInt() << ' ' << c.sexo << ' ' << c.todos;
    // Nothing under the key: nothing offered.
    LimpaClausulaIn(kChaveGenerosDaIdade);
    EXPECT_TRUE(Generos(9301, QStringLiteral("X"), 1, 1).isEmpty());
}

TEST_F(GenerosListasTeste, FaixaAdmiteGeneroEConfereAoSairDoGenero) {
    struct Caso {
        QVariant faixa;
        int especie;
        bool admite;
    };
    const Caso casos[] = {{9002, 9001, true}, {9003, 9001, false}, {9002, 9004, true},
                          {9003, 9003, true}, {9001, 9002, false}, {{}, 9002, true},
                          {9001, 9006, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(GeneroAdmiteIdade(c.faixa, c.especie), c.admite)
            << c.faixa.toInt() << ' ' << c.especie;

    // Genus 9002 admits band 9003, so the check returns true and keeps the band. Genus 9001 does
    // not admit it, so the check returns false and nulls both the band id and its code.
    TRegistroAbate r;
    r.idade.idFaixa = 9003;
    r.idade.codigoFaixa = 903;
    r.idade.meses = 27;
    r.especie = {9002, QStringLiteral("Boi T")};
    EXPECT_TRUE(ConfereIdadeDoGenero(r));
    EXPECT_EQ(r.idade.idFaixa.toInt(), 9003);
    r.especie = {9001, QStringLiteral("Garrote T")};
    EXPECT_FALSE(ConfereIdadeDoGenero(r));
    EXPECT_TRUE(r.idade.idFaixa.isNull() && r.idade.codigoFaixa.isNull());
}

// The chosen genus stays while the new list holds its id. A list holding only 9001 clears both its
// id and its description.
TEST_F(GenerosListasTeste, GeneroEscolhidoForaDaNovaListaSai) {
    TRegistroAbate r;
    r.especie = {9002, QStringLiteral("Boi T")};
    const QVector<OpcaoLista> comBoi{{9002, QStringLiteral("Boi T"), {}}};
    RetiraGeneroForaDaLista(r, comBoi);
    EXPECT_EQ(r.especie.idEspecieGado.toInt(), 9002);
    RetiraGeneroForaDaLista(r, {{9001, QStringLiteral("Garrote T"), {}}});
    EXPECT_TRUE(r.especie.idEspecieGado.isNull());
    EXPECT_TRUE(r.especie.descricao.isEmpty());
}

// One weighing classification for company 1 and genus 9002 is enough to show that the lookup is
// keyed on both: another company or another genus finds nothing.
TEST_F(GenerosListasTeste, ClassificacaoPesagemESexoDoGenero) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, "
        "  id_especie_gado, descricao) VALUES (9001, 1, 9002, 'Boi T')"));
    EXPECT_TRUE(ExisteClassificacaoPesagem(1, 9002));
    EXPECT_FALSE(ExisteClassificacaoPesagem(2, 9002));
    EXPECT_FALSE(ExisteClassificacaoPesagem(1, 9001));
    EXPECT_TRUE(SexoConfereGenero(9002, QStringLiteral("M")));
    EXPECT_FALSE(SexoConfereGenero(9002, QStringLiteral("F")));
    EXPECT_FALSE(SexoConfereGenero(9002, QString()));
    EXPECT_TRUE(SexoConfereGenero(99999, QStringLiteral("F")));  // a record that does not exist
}

// Lot 9301 shows ST-A and then ST-B, each with the lowest reception id that carries it, and lot
// 9302 shows one stamp; a null lot returns an empty list.
TEST_F(GenerosListasTeste, CarimbosDoLote) {
    const QVector<OpcaoLista> lote = Carimbos(9301);
    ASSERT_EQ(lote.size(), 2);
    EXPECT_EQ(lote[0].id.toInt(), 9301);  // the lowest reception of the stamp
    EXPECT_EQ(lote[0].descricao, QStringLiteral("ST-A"));
    EXPECT_EQ(lote[1].id.toInt(), 9304);
    EXPECT_EQ(lote[1].descricao, QStringLiteral("ST-B"));
    const QVector<OpcaoLista> outro = Carimbos(9302);
    ASSERT_EQ(outro.size(), 1);
    EXPECT_EQ(outro[0].id.toInt(), 9302);
    EXPECT_TRUE(Carimbos({}).isEmpty());
}

TEST_F(GenerosListasTeste, ListasDeConsulta) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao, ativo) "
        "VALUES "
        "  (9001, 'Tipo Ativo T', 1), (9002, 'Tipo Inativo T', 0);"
        "INSERT INTO velta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
        "  (9001, 'Qualidade T')"));
    // procura returns a pointer into the list it is given, so the list must outlive the pointer;
    // the temporary from Qualidades() is only tested inside the same expression.
    const auto procura = [](const QVector<OpcaoLista>& lista,
                            const QVariant& id) -> const OpcaoLista* {
        for (const OpcaoLista& o : lista)
            if (o.id == id)
                return &o;
        return nullptr;
    };
    const QVector<OpcaoLista> racas = Racas();
    const OpcaoLista* nelore = procura(racas, 9001);
    ASSERT_TRUE(nelore);
    EXPECT_EQ(nelore->descricao, QStringLiteral("Nelore Teste"));
    EXPECT_EQ(nelore->codigo.toInt(), 9001);

    const QVector<OpcaoLista> tipos = Tipificacoes();
    EXPECT_TRUE(procura(tipos, 9001));
    EXPECT_FALSE(procura(tipos, 9002));
    EXPECT_TRUE(procura(Qualidades(), 9001));

    // Motives are matched by their code string, which serves as both id and codigo.
    const QVector<OpcaoLista> motivos = MotivosManuais();
    const OpcaoLista* manual = procura(motivos, QStringLiteral("MAN1"));
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->descricao, QStringLiteral("Contusão grave na re"));
    EXPECT_EQ(manual->codigo, QVariant(QStringLiteral("MAN1")));
    EXPECT_FALSE(procura(motivos, QStringLiteral("MAN0")));   // inactive
    EXPECT_FALSE(procura(motivos, QStringLiteral("CRO30")));  // not shown at the line

    // Legend entries read as a code, a dash and the description; at least four are required and
    // only the first two are pinned.
    const QStringList legenda = LegendaIdades();
    ASSERT_GE(legenda.size(), 4);
    EXPECT_EQ(legenda.mid(0, 2), QStringList({QStringLiteral("901 - Até 12 meses"),
                                              QStringLiteral("902 - 13 a 24 meses")}));
}
