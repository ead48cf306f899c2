#include "module/texto_sql.h"

#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>

namespace {
QString q(const char* s) {
    return QString::fromUtf8(s);
}

const char* kSqlComDoisBlocos =
    "SELECT R.ID FROM VELTA_PEC.REGISTRO_ABATE R\n"
    "WHERE R.DATA_ABATE = :DATA\n"
    "/*P_LINHA(I)*/ AND R.ID_LINHA = :ID_LINHA /*P_LINHA(F)*/\n"
    "/*P_LOTE(I)*/ AND R.ID_LOTE = :ID_LOTE::numeric /*P_LOTE(F)*/\n"
    "/*P_LINHA(I)*/ OR R.ID_LINHA_ORIGEM = :ID_LINHA /*P_LINHA(F)*/";
}  // namespace

TEST(SubstituiTexto, EsquerdaParaDireitaSemReexaminar) {
    EXPECT_EQ(SubstituiTexto(q("aaa"), q("a"), q("aa")), q("aaaaaa"));
    EXPECT_EQ(SubstituiTexto(q("abcABC"), q("abc"), q("x")), q("xABC"));
    EXPECT_EQ(SubstituiTexto(q("aaaa"), q("aa"), q("a")), q("aa"));
    EXPECT_EQ(SubstituiTexto(q("sem"), q(""), q("x")), q("sem"));
}

TEST(SubstituiTextoSQL, SoEncontraOMarcadorDentroDeUmaLinha) {
    const QString sql = q("SELECT 1\nWHERE 1 = 1 /*FILTRODATAABATE*/\nAND 2 = 2 /*FILTRO\nDATAABATE*/");
    const QString resultado =
        SubstituiTextoSQL(sql, q("/*FILTRODATAABATE*/"), q("AND R.DATA_ABATE BETWEEN :A AND :B"));
    EXPECT_EQ(resultado, q("SELECT 1\nWHERE 1 = 1 AND R.DATA_ABATE BETWEEN :A AND :B\n"
                           "AND 2 = 2 /*FILTRO\nDATAABATE*/"));
}

TEST(AlternaBlocosSQL, DesativarComentaTodosOsBlocosDoNomeEEscondeOsParametros) {
    const QString inativo = AlternaBlocosSQL(q(kSqlComDoisBlocos), {q("P_LINHA")}, false);
    EXPECT_EQ(inativo,
              q("SELECT R.ID FROM VELTA_PEC.REGISTRO_ABATE R\n"
                "WHERE R.DATA_ABATE = :DATA\n"
                "/*P_LINHA(R) AND R.ID_LINHA = **ID_LINHA P_LINHA(R)*/\n"
                "/*P_LOTE(I)*/ AND R.ID_LOTE = :ID_LOTE::numeric /*P_LOTE(F)*/\n"
                "/*P_LINHA(R) OR R.ID_LINHA_ORIGEM = **ID_LINHA P_LINHA(R)*/"));
    EXPECT_EQ(AlternaBlocosSQL(inativo, {q("P_LINHA")}, true), q(kSqlComDoisBlocos));
}

TEST(AlternaBlocosSQL, IdaEVoltaDeVariosNomesRestauraOTexto) {
    const QStringList nomes = {q("P_LOTE"), q("P_LINHA"), q("CRITERIO-00")};
    const QString inativo = AlternaBlocosSQL(q(kSqlComDoisBlocos), nomes, false);
    EXPECT_FALSE(inativo.contains(q(":ID_LOTE")));
    EXPECT_TRUE(inativo.contains(q("**ID_LOTE****numeric")));
    EXPECT_EQ(AlternaBlocosSQL(inativo, nomes, true), q(kSqlComDoisBlocos));
}

TEST(AlternaBlocosSQL, NadaMudaQuandoONomeNaoExisteOuJaEstaNoEstado) {
    const QString sql = q(kSqlComDoisBlocos);
    EXPECT_EQ(AlternaBlocosSQL(sql, {q("SEM_CONTRATO")}, false), sql);
    EXPECT_EQ(AlternaBlocosSQL(sql, {q("P_LINHA")}, true), sql);
    const QString inativo = AlternaBlocosSQL(sql, {q("P_LINHA")}, false);
    EXPECT_EQ(AlternaBlocosSQL(inativo, {q("P_LINHA")}, false), inativo);
}

TEST(AlternaBlocosSQL, FechamentoAntesDaAberturaNaoTravaNemCorrompe) {
    const QString sql = q("/*X(F)*/ :A /*X(I)*/ :B /*X(F)*/ /*X(I)*/ :C");
    EXPECT_EQ(AlternaBlocosSQL(sql, {q("X")}, false),
              q("/*X(F)*/ :A /*X(R) **B X(R)*/ /*X(I)*/ :C"));
}
