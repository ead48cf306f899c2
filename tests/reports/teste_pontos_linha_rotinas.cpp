// The slaughter-line checkpoint reports gather the anomaly codes of all their rows in one
// statement instead of asking the anomaly routines record by record: each row's codes must stay
// what the routine gives for its record (the bleeding rail per carcass side, the spinal cord at
// every checkpoint, the corral per reading), and a record with the chronology anomaly at two
// checkpoints stays one row.

#include "module/consulta.h"
#include "reports/calha_sangria.h"
#include "reports/cronologia_ponto2.h"
#include "reports/logica_relatorio.h"
#include "reports/medulas_calha_sangria.h"
#include "reports/rastreabilidade_curral.h"
#include "tests/reports/apoio_relatorios.h"
#include "tests/support/banco_teste.h"

#include <QMap>

namespace {
// "lot|sequence" -> codes, from a routine query returning (lot, sequence, codes).
QMap<QString, QString> porChave(const QString& sql, const QVariantMap& parametros = {}) {
    // The key comes from the first two result columns and the value from the third. When two rows
    // give the same key, the last one read wins, since insert replaces.
    QMap<QString, QString> r;
    Consulta c(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        c.param(it.key(), it.value());
    c.executa();
    while (c.proximo())
        r.insert(c.valor(0).toString() + QLatin1Char('|') + c.valor(1).toString(), c.valor(2).toString());
    return r;
}

// Compares the report's codes column with the routine's, row by row; returns the rows compared.
int comparaComRotina(const ConjuntoDados& d, const QString& sequencia, const QString& codigos,
                     const QMap<QString, QString>& rotina) {
    // Rows with a null sequence are skipped and not counted. Every other row must find its key in
    // the routine's map and carry exactly its codes. The count lets callers check that enough rows
    // took part.
    int comparados = 0;
    for (int i = 0; i < d.linhas(); ++i) {
        if (d.valor(i, sequencia).isNull())
            continue;
        const QString chave = d.valor(i, QStringLiteral("ID_LOTE_ABATE")).toString() + QLatin1Char('|')
                              + d.valor(i, sequencia).toString();
        EXPECT_TRUE(rotina.contains(chave)) << chave.toStdString();
        EXPECT_EQ(d.valor(i, codigos).toString(), rotina.value(chave)) << chave.toStdString();
        ++comparados;
    }
    return comparados;
}

// Fixture that adds four historico_anomalia rows, for records 18000003, 18000004 and 18000008, as
// administrator after the base setup.
class PontosLinhaRotinasTeste : public TesteComBanco {
protected:
    void SetUp() override {
        // The base setup must run first, since the inserts use its banco.
        TesteComBanco::SetUp();
        // Lot 21 of the demo day: codes on one side each, one at another checkpoint, and the
        // chronology anomaly of a raised record also at the bleeding rail.
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao,\n"
            "                                          motivo_desclassificacao, ponto_controle, banda)\n"
            "VALUES (18000003, 'NE', 'CONTUS', 'CAL', 'B'), (18000003, 'NE', 'HEMAT', 'CAL', 'A'),\n"
            "       (18000004, 'NE', 'FRATUR', 'CRO', 'AB'), (18000008, 'NE', 'I#D.I.A.', 'CAL', 'AB')"));
    }

};

// With utiliza_desclassificacao_banda 0 the routine is asked for side AB, and record 1803 gets
// both CONTUS (side B) and HEMAT (side A). With 1 it is asked for side A, and only HEMAT remains.
// The report must match the routine under either setting.
TEST_F(PontosLinhaRotinasTeste, CalhaMotivosIguaisARotinaPorLadoDaCarcaca) {
    const struct {
        int usaBanda;
        const char* lado;
        const char* registro3;
    } casos[] = {{0, "AB", "CONTUS,HEMAT"}, {1, "A", "HEMAT"}};
    for (const auto& caso : casos) {
        banco->executaComoAdministrador(
            QStringLiteral("UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = %1").arg(caso.usaBanda));
        const auto l = rodaRelatorio<CalhaSangria>(QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaV6"), {}, dataServidor(0));
        // The routine runs once per record of the server's current day for checkpoint 'CAL', with
        // the side bound as :lado.
        const auto rotina = porChave(QStringLiteral(
            "SELECT r.id_lote_abate, r.sequencia_abate,\n"
            "       velta_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(r.id_registro_abate, 'CAL', 0, 0, :lado)\n"
            "  FROM velta_pec.registro_abate r\n"
            " WHERE r.data_abate >= current_date AND r.data_abate < current_date + 1"),
            {{QStringLiteral("lado"), QString::fromLatin1(caso.lado)}});
        // If the routine itself does not give the expected codes for 1803, the comparison proves
        // nothing, so the test stops here.
        ASSERT_EQ(rotina.value(QStringLiteral("18001|1803")), QString::fromLatin1(caso.registro3)) << caso.lado;
        const ConjuntoDados& d = l->dadosPrincipais();
        // At least 40 rows, lot 21's count, must be compared.
        EXPECT_GE(comparaComRotina(d, QStringLiteral("SEQUENCIA_COLUNA"), QStringLiteral("ANOMALIAS_COMPLETAS"), rotina), 40)
            << caso.lado;
    }
}

// The routine's codes are cut to 40 characters with left(), so the report column must match that
// cut form. Record 1804's FRATUR comes from the 'CRO' checkpoint, so this report takes codes from
// every checkpoint.
TEST_F(PontosLinhaRotinasTeste, MedulasMotivosIguaisARotina) {
    const auto l = rodaRelatorio<MedulasCalhaSangria>(QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaClassificacao"),
                                                      {{QStringLiteral("medula"), QStringLiteral("2")}});
    const auto rotina = porChave(QStringLiteral(
        "SELECT r.id_lote_abate, r.sequencia_abate,\n"
        "       left(velta_pec.pkg_historico_anomalia__concatena_anomalias(r.id_registro_abate, 0, 1), 40)\n"
        "  FROM velta_pec.registro_abate r\n"
        " WHERE r.data_abate >= current_date AND r.data_abate < current_date + 1"));
    ASSERT_EQ(rotina.value(QStringLiteral("18001|1803")), QStringLiteral("CONTUS,HEMAT"));
    ASSERT_EQ(rotina.value(QStringLiteral("18001|1804")), QStringLiteral("FRATUR"));
    EXPECT_GE(comparaComRotina(l->dadosPrincipais(), QStringLiteral("SEQUENCIA_COLUNA"), QStringLiteral("ANOMALIAS"), rotina),
              40);
}

TEST_F(PontosLinhaRotinasTeste, CurralMotivosIguaisARotina) {
    const auto l = rodaRelatorio<RastreabilidadeCurral>(QStringLiteral("Ex_F_RRastreabilidadeCurral"), {}, dataServidor(1));
    const auto rotina = porChave(QStringLiteral(
        "SELECT rc.id_lote_abate, rc.sequencia,\n"
        "       left(velta_pec.pkg_historico_anomalia_curral__anomalias_curral(rc.id_registro_curral), 40)\n"
        "  FROM velta_pec.registro_curral rc\n"
        " WHERE rc.id_lote_abate = 18003 AND rc.data_leitura >= current_date - 1 AND rc.data_leitura < current_date"));
    // Reading 4 of lot 18003 must give two codes from the corral routine, or the comparison proves
    // nothing.
    ASSERT_EQ(rotina.value(QStringLiteral("18003|4")), QStringLiteral("I#D.I.A.,S#D.I.A."));
    // The report's rows of lot 23 (the others are not in the routine's map).
    ConjuntoDados lote23(l->dadosPrincipais().nomesColunas());
    const ConjuntoDados& d = l->dadosPrincipais();
    for (int i = 0; i < d.linhas(); ++i) {
        if (d.valor(i, QStringLiteral("ID_LOTE_ABATE")).toInt() != 18003 || d.valor(i, QStringLiteral("RELATORIO")).toInt() != 0)
            continue;
        QVector<QVariant> linha;
        for (int c = 0; c < d.colunas(); ++c)
            linha.append(d.valor(i, c));
        lote23.adicionaLinha(std::move(linha));
    }
    // Exactly the 10 readings of lot 18003 must be compared.
    EXPECT_EQ(comparaComRotina(lote23, QStringLiteral("SEQUENCIA_CURRAL"), QStringLiteral("ANOMALIAS_CURRAL"), rotina), 10);
}

TEST_F(PontosLinhaRotinasTeste, CronologiaRegistroComAAnomaliaEmDoisPontosEUmaLinha) {
    const auto l = rodaRelatorio<CronologiaPonto2>(QStringLiteral("Ex_F_RRastreabilidadeCronologiaPonto2"), {}, dataServidor(0));
    // Counts from the database the demo records that have an age band, and those with I#D.I.A. at
    // any checkpoint. Record 18000008 carries it at 'CAL' too, yet must still give one row.
    const QVariantMap contagens = [] {
        Consulta c(QStringLiteral(
            "SELECT count(*) AS registros,\n"
            "       count(*) FILTER (WHERE EXISTS (SELECT 1 FROM velta_pec.historico_anomalia h\n"
            "                                       WHERE h.id_registro_abate = r.id_registro_abate\n"
            "                                         AND h.motivo_desclassificacao = 'I#D.I.A.')) AS anomalos\n"
            "  FROM velta_pec.registro_abate r\n"
            " WHERE r.id_lote_abate IN (18001, 18002) AND r.id_idade IS NOT NULL\n"
            "   AND r.data_abate >= current_date AND r.data_abate < current_date + 1"));
        c.abrePrimeira();
        return QVariantMap{{QStringLiteral("registros"), c.valor(0)}, {QStringLiteral("anomalos"), c.valor(1)}};
    }();
    const ConjuntoDados& d = l->dadosPrincipais();
    int doDemo = 0, naoConformes = 0;
    for (int i = 0; i < d.linhas(); ++i) {
        const int lote = d.valor(i, QStringLiteral("ID_LOTE_ABATE")).toInt();
        if (lote != 18001 && lote != 18002)
            continue;
        ++doDemo;
        // A row counts as non-conforming when its ANOMALIAS value is not null. The rows must
        // therefore equal the records and the non-conforming rows the anomalous records, which
        // number 2.
        naoConformes += d.valor(i, QStringLiteral("ANOMALIAS")).isNull() ? 0 : 1;
    }
    EXPECT_EQ(doDemo, contagens.value(QStringLiteral("registros")).toInt());
    EXPECT_EQ(naoConformes, contagens.value(QStringLiteral("anomalos")).toInt());
    EXPECT_EQ(naoConformes, 2);
}
}  // namespace
