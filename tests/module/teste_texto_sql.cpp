/*
 * Unit tests for the SQL text helpers. SubstituiTexto does plain replacement. SubstituiTextoSQL
 * replaces a marker only when it sits within one line. AlternaBlocosSQL switches named blocks off
 * and back on, and the tests expect the round trip to restore the exact text. sqlRecurso reads SQL
 * from a Qt resource and throws ErroVelta when the resource is missing.
 */
#include "module/erro_banco.h"
#include "module/sql_recurso.h"
#include "module/texto_sql.h"

#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>

namespace {
// Turns UTF-8 literals into QString so that every expectation compares QString with QString.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

// P_LINHA has two separate blocks that share :ID_LINHA, and the P_LOTE block casts with ::numeric,
// so the tests cover a name with several blocks and colons that are not a parameter.
const char* kSqlComDoisBlocos =
    "SELECT R.ID FROM VELTA_PEC.REGISTRO_ABATE R\n"
    "WHERE R.DATA_ABATE = :DATA\n"
    "/*P_LINHA(I)*/ AND R.ID_LINHA = :ID_LINHA /*P_LINHA(F)*/\n"
    "/*P_LOTE(I)*/ AND R.ID_LOTE = :ID_LOTE::numeric /*P_LOTE(F)*/\n"
    "/*P_LINHA(I)*/ OR R.ID_LINHA_ORIGEM = :ID_LINHA /*P_LINHA(F)*/";
}  // namespace

// The expectations describe a left-to-right scan that never rescans inserted text: "aaa" gives six
// a's rather than looping, "aaaa" with "aa"→"a" gives "aa", matching is case-sensitive, and an
// empty pattern leaves the text unchanged.
TEST(SubstituiTextoTeste, EsquerdaParaDireitaSemReexaminar) {
    EXPECT_EQ(SubstituiTexto(q("aaa"), q("a"), q("aa")), q("aaaaaa"));
    EXPECT_EQ(SubstituiTexto(q("abcABC"), q("abc"), q("x")), q("xABC"));
    EXPECT_EQ(SubstituiTexto(q("aaaa"), q("aa"), q("a")), q("aa"));
    EXPECT_EQ(SubstituiTexto(q("sem"), q(""), q("x")), q("sem"));
}

TEST(SubstituiTextoSQLTeste, SoEncontraOMarcadorDentroDeUmaLinha) {
    // The second marker is split by a newline and must stay untouched; only the one-line
    // occurrence is replaced, and the space before it is kept.
    const QString sql = q("SELECT 1\nWHERE 1 = 1 /*FILTRODATAABATE*/\nAND 2 = 2 /*FILTRO\nDATAABATE*/");
    const QString resultado =
        SubstituiTextoSQL(sql, q("/*FILTRODATAABATE*/"), q("AND R.DATA_ABATE BETWEEN :A AND :B"));
    EXPECT_EQ(resultado, q("SELECT 1\nWHERE 1 = 1 AND R.DATA_ABATE BETWEEN :A AND :B\n"
                           "AND 2 = 2 /*FILTRO\nDATAABATE*/"));
}

TEST(AlternaBlocosSQLTeste, DesativarComentaTodosOsBlocosDoNomeEEscondeOsParametros) {
    const QString inativo = AlternaBlocosSQL(q(kSqlComDoisBlocos), {q("P_LINHA")}, false);
    EXPECT_EQ(inativo,
              q("SELECT R.ID FROM VELTA_PEC.REGISTRO_ABATE R\n"
                "WHERE R.DATA_ABATE = :DATA\n"
                "/*P_LINHA(R) AND R.ID_LINHA = **ID_LINHA P_LINHA(R)*/\n"
                "/*P_LOTE(I)*/ AND R.ID_LOTE = :ID_LOTE::numeric /*P_LOTE(F)*/\n"
                "/*P_LINHA(R) OR R.ID_LINHA_ORIGEM = **ID_LINHA P_LINHA(R)*/"));
    // Switching the same name back on must give back the original text byte for byte.
    EXPECT_EQ(AlternaBlocosSQL(inativo, {q("P_LINHA")}, true), q(kSqlComDoisBlocos));
}

TEST(AlternaBlocosSQLTeste, IdaEVoltaDeVariosNomesRestauraOTexto) {
    const QStringList nomes = {q("P_LOTE"), q("P_LINHA"), q("CRITERIO-00")};
    const QString inativo = AlternaBlocosSQL(q(kSqlComDoisBlocos), nomes, false);
    EXPECT_FALSE(inativo.contains(q(":ID_LOTE")));
    // The cast's "::" is also turned into "****", so ":ID_LOTE::numeric" becomes
    // "**ID_LOTE****numeric". The name CRITERIO-00 is absent and must not disturb the round trip.
    EXPECT_TRUE(inativo.contains(q("**ID_LOTE****numeric")));
    EXPECT_EQ(AlternaBlocosSQL(inativo, nomes, true), q(kSqlComDoisBlocos));
}

TEST(AlternaBlocosSQLTeste, NadaMudaQuandoONomeNaoExisteOuJaEstaNoEstado) {
    const QString sql = q(kSqlComDoisBlocos);
    // An unknown name, enabling blocks that are already active, and disabling blocks that are
    // already inactive must each return the input unchanged.
    EXPECT_EQ(AlternaBlocosSQL(sql, {q("SEM_CONTRATO")}, false), sql);
    EXPECT_EQ(AlternaBlocosSQL(sql, {q("P_LINHA")}, true), sql);
    const QString inativo = AlternaBlocosSQL(sql, {q("P_LINHA")}, false);
    EXPECT_EQ(AlternaBlocosSQL(inativo, {q("P_LINHA")}, false), inativo);
}

TEST(AlternaBlocosSQLTeste, FechamentoAntesDaAberturaNaoTravaNemCorrompe) {
    // A close marker before any open is left alone. The first (I) pairs with the next (F). The
    // trailing (I), which has no (F) after it, stays active together with :C.
    const QString sql = q("/*X(F)*/ :A /*X(I)*/ :B /*X(F)*/ /*X(I)*/ :C");
    EXPECT_EQ(AlternaBlocosSQL(sql, {q("X")}, false),
              q("/*X(F)*/ :A /*X(R) **B X(R)*/ /*X(I)*/ :C"));
}

TEST(SqlRecursoTeste, LeOTextoSemAsLinhasDeComentarioEFalhaSemORecurso) {
    // A ":/" path is a Qt resource. The test expects the text to begin with SELECT and to have no
    // line whose trimmed text begins with "--".
    const QString sql = sqlRecurso(q(":/pontos_controle/ponto1_lotes.sql"));
    EXPECT_TRUE(sql.startsWith(q("SELECT "))) << sql.left(40).toStdString();
    for (const QString& linha : sql.split(QLatin1Char('\n')))
        EXPECT_FALSE(linha.trimmed().startsWith(q("--"))) << linha.toStdString();
    // Each use switches one block of each pair off: what is left names only its own parameters.
    const QString umLote = AlternaBlocosSQL(sql, {q("ABATIDOS_SEMPRE"), q("LOTES_DA_DATA")}, false);
    EXPECT_TRUE(umLote.contains(q(":lote")));
    EXPECT_TRUE(umLote.contains(q(":data")));
    // Switching off the other block of each pair leaves a query that no longer names :data.
    const QString semData = AlternaBlocosSQL(sql, {q("ABATIDOS_NA_DATA"), q("LOTES_DA_DATA")}, false);
    EXPECT_FALSE(semData.contains(q(":data")));

    // A resource that does not exist must raise ErroVelta, not return empty text.
    EXPECT_THROW(sqlRecurso(q(":/pontos_controle/nao_existe.sql")), ErroVelta);
}
