/*
 * Tests the database helper routines on the fixture's data: the server clock, the session user and
 * company, configuration and key lookups, refusal of names that are not identifiers, sequences,
 * the company logo, and AlternaBlocosSQL switching marked SQL blocks on or off.
 */
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

extern "C" void SetEmpresa(double);

using RotinasBancoTeste = TesteComBanco;

TEST_F(RotinasBancoTeste, RelogioUsuarioEEmpresa) {
    // The server clock must be within 5 seconds of the local one with milliseconds cut to 0; the
    // user is the login in upper case, and the company is the fixture's default, 1.
    const QDateTime servidor = DataHoraServidor();
    EXPECT_LE(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(servidor.time().msec(), 0);
    EXPECT_EQ(RetornaUsuario(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(RetornaEmpresa(), QVariant(1));
}

TEST_F(RotinasBancoTeste, BuscaConfiguracaoLeAColunaOuNulo) {
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")).toString(), QStringLiteral("E"));
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("Versao_Rastreabilidade")).toInt(), 2);
    banco->executaComoAdministrador(QStringLiteral("DELETE FROM velta.config_velta"));
    // With the row gone the lookup gives null rather than an error.
    EXPECT_TRUE(BuscaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")).isNull());
}

TEST_F(RotinasBancoTeste, BuscaValorDevolveTextoOuNuloEParentesisaACondicao) {
    const QString tabela = QStringLiteral("velta_fis.empresa");
    const QString campo = QStringLiteral("codigo_empresa");
    const QString chave = QStringLiteral("cgc");
    // Results come back as text even for the integer code ("3"), and the key may be a number, as
    // the uf lookup by code 2 shows.
    EXPECT_EQ(BuscaValor(tabela, campo, chave, QStringLiteral("98.765.432/0001-98")),
              QVariant(QStringLiteral("3")));
    EXPECT_TRUE(BuscaValor(tabela, campo, chave, QStringLiteral("00.000.000/0000-00")).isNull());
    EXPECT_EQ(BuscaValor(tabela, QStringLiteral("uf"), campo, 2), QVariant(QStringLiteral("TO")));
    // Without the parentheses the OR would escape the key and find company 1.
    EXPECT_TRUE(BuscaValor(tabela, campo, chave, QStringLiteral("98.765.432/0001-98"),
                           QStringLiteral("codigo_empresa = 2 OR codigo_empresa = 1"))
                    .isNull());
}

TEST_F(RotinasBancoTeste, NomesQueNaoSaoIdentificadoresSaoRecusados) {
    // Table, field, key and configuration names that fail the identifier check throw ErroVelta;
    // letter case alone does not matter, as the last line shows.
    EXPECT_THROW(BuscaConfiguracao(QStringLiteral("1; DELETE FROM velta.config_velta")), ErroVelta);
    EXPECT_THROW(BuscaValor(QStringLiteral("velta_fis.empresa x, pg_shadow"), QStringLiteral("uf"),
                            QStringLiteral("codigo_empresa"), 1),
                 ErroVelta);
    EXPECT_THROW(BuscaValor(QStringLiteral("velta_fis.empresa"), QStringLiteral("uf"),
                            QStringLiteral("1=1 OR codigo_empresa"), 1),
                 ErroVelta);
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("tipo_sequencia_abate")).toString(), QStringLiteral("E"));
}

TEST_F(RotinasBancoTeste, ProximoSequencialAvancaOuDizQueNaoExiste) {
    banco->executaComoAdministrador(QStringLiteral("CREATE SEQUENCE velta_pec.sq_teste"));
    // Names are trimmed and matched without regard to case, and each call advances the sequence
    // and returns a double.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("VELTA_PEC.SQ_TESTE")), 1.0);
    EXPECT_EQ(ProximoSequencial(QStringLiteral("  velta_pec.sq_teste ")), 2.0);
    for (const char* nome : {"velta_pec.sq_nada", " velta_pec.sq_teste; SELECT 1", "nao existe"}) {
        try {
            ProximoSequencial(QString::fromUtf8(nome));
            ADD_FAILURE() << nome;
        } catch (const ErroVelta& e) {
            // The message quotes the trimmed name whether the sequence is missing or the name is
            // not a valid identifier.
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("Sequence %1 não existe!").arg(QString::fromUtf8(nome).trimmed()));
        }
    }
}

TEST_F(RotinasBancoTeste, LogotipoDaEmpresaDaSessaoOuNadaSemErro) {
    // Company 1 has a 240×80 logo; a company without a logo, a missing company row, and bytes that
    // are not an image each give a null image without throwing.
    const QImage logo = RetornaLogotipo();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(240, 80));
    SetEmpresa(2);  // no logo
    EXPECT_TRUE(RetornaLogotipo().isNull());
    SetEmpresa(0);  // no such company row
    EXPECT_TRUE(RetornaLogotipo().isNull());
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_fis.empresa SET logotipo = 'nao e imagem' WHERE codigo_empresa = 3"));
    SetEmpresa(3);
    EXPECT_TRUE(RetornaLogotipo().isNull());
}

TEST_F(RotinasBancoTeste, BlocosDesativadosNaoPedemSeusParametros) {
    Consulta c(QStringLiteral(
        "SELECT count(*) FROM velta_fis.empresa e WHERE e.codigo_empresa > :MINIMO\n"
        "/*P_UF(I)*/ AND e.uf = :UF /*P_UF(F)*/"));
    // With P_UF off, the text between its markers, :UF included, leaves the SQL, so MINIMO alone
    // is enough and all 3 companies count; switched on, the UF = MS filter leaves 1.
    AlternaBlocosSQL(c, {QStringLiteral("P_UF")}, false);
    c.param(QStringLiteral("MINIMO"), 0);
    EXPECT_EQ(Consulta::escalar(c.sql(), {{QStringLiteral("MINIMO"), 0}}).toInt(), 3);

    AlternaBlocosSQL(c, {QStringLiteral("P_UF")}, true);
    EXPECT_EQ(Consulta::escalar(c.sql(), {{QStringLiteral("MINIMO"), 0}, {QStringLiteral("UF"), QStringLiteral("MS")}})
                  .toInt(),
              1);
}
