/*
 * Checks the checkpoint-1 animal lookups against the database world that MundoPonto1 seeds. The
 * lookups covered are: finding a DIA from a tag, its sex, age and breed, age bands by code and by
 * months, repeated tags, badges and RFID tags, pre-slaughter disqualification motives per
 * destination, pen findings and the slaughter line of a breed. Most tests read only the seeded
 * rows. Some first insert rows or flip flags through banco as administrator and then call the
 * lookup again, so later checks in a test depend on the earlier updates. Table-driven tests stream
 * each row's inputs on failure, so the failing row is named.
 */
#include "checkpoints/ponto1_consultas_animal.h"
#include "tests/checkpoints/mundo_ponto1.h"

#include <gtest/gtest.h>

namespace {
// Empty fixture: registra, banco and kDia come from MundoPonto1 or its header, and every test
// relies on the rows it seeds.
class ConsultasAnimalTeste : public MundoPonto1 {};
}  // namespace

// A row expecting a null idDia means no DIA is found. A tag matches in full, as the end of the
// stored number, or as characters 10 to 15 of a 16-character number. With modo 0 the animal must
// have been received into one of the lot's pens; with modo 1 its GTA must be bound to the lot
// instead.
TEST_F(ConsultasAnimalTeste, BrincoEncontraODiaDoLote) {
    struct Caso {
        int lote;
        const char* brinco;
        int modo;  // cadastrar_gta_lote_abate
        // Expected DIA id; a default-constructed QVariant means the lookup returns no DIA.
        QVariant idDia;
    };
    const Caso casos[] = {
        {9301, "105500000093011", 0, 9301},
        {9301, "93011", 0, 9301},          // the number ends with the tag
        {9301, "123456", 0, 9302},         // characters 10 to 15 of a 16-character number
        {9302, "105500000093011", 0, {}},  // received into another lot's pen
        {9302, "105500000093055", 0, 9305},
        {9302, "105500000093044", 0, {}},    // its GTA has no reception in the lot's pens
        {9302, "105500000093044", 1, 9304},  // the GTA is bound to the lot
        {9301, "105500000093011", 1, {}},    // the GTA is bound to no lot
        {9301, "999999999999999", 0, {}},
        {9301, "SB", 0, {}},
    };
    // The lot, tag and mode streamed after the check name the row that failed.
    for (const Caso& c : casos)
        EXPECT_EQ(VerificaDia(c.lote, QString::fromUtf8(c.brinco), c.modo).idDIA, c.idDia)
            << c.lote << ' ' << c.brinco << " modo " << c.modo;
}

// Besides the id, VerificaDia fills sex, age in months with its band id and code, and the breed
// with its description.
TEST_F(ConsultasAnimalTeste, DiaTrazSexoMesesFaixaERaca) {
    const TDia dia = VerificaDia(9301, QStringLiteral("105500000093011"), 0);
    EXPECT_EQ(dia.sexo, QVariant(QStringLiteral("M")));
    EXPECT_EQ(dia.idade.meses.toInt(), 27);
    EXPECT_EQ(dia.idade.idFaixa.toInt(), 9003);
    EXPECT_EQ(dia.idade.codigoFaixa.toInt(), 903);
    EXPECT_EQ(dia.Raca.idRaca.toInt(), 9001);
    EXPECT_EQ(dia.Raca.descricao, QStringLiteral("Nelore Teste"));

    // Months from the birth date when the document has none.
    const TDia nascido = VerificaDia(9301, QStringLiteral("123456"), 0);
    // The 20 months are counted from the birth date and fall in band code 902, which the next test
    // shows covers 13 to 24 months.
    EXPECT_EQ(nascido.idade.meses.toInt(), 20);
    EXPECT_EQ(nascido.idade.codigoFaixa.toInt(), 902);
    // This DIA has no breed, so the breed id stays null rather than becoming zero.
    EXPECT_TRUE(nascido.Raca.idRaca.isNull());

    // Neither months nor birth date: no band.
    const TDia semIdade = VerificaDia(9302, QStringLiteral("105500000093044"), 1);
    EXPECT_TRUE(semIdade.idade.meses.isNull());
    EXPECT_TRUE(semIdade.idade.idFaixa.isNull());

    // An unknown tag leaves every field null, not only the id.
    const TDia nenhum = VerificaDia(9301, QStringLiteral("000000000000000"), 0);
    EXPECT_TRUE(nenhum.idDIA.isNull() && nenhum.sexo.isNull() && nenhum.idade.meses.isNull());
}

TEST_F(ConsultasAnimalTeste, FaixasDeIdadePorCodigoEPorMeses) {
    // Surrounding spaces are ignored: " 902 " finds band 9002, covering months 13 to 24.
    const auto faixa = FaixaIdadePorCodigo(QStringLiteral(" 902 "));
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->idFaixa.toInt(), 9002);
    EXPECT_EQ(faixa->mesesInicio.toInt(), 13);
    EXPECT_EQ(faixa->mesesFim.toInt(), 24);
    // Empty, blank, non-numeric and unregistered codes all return an empty optional.
    for (const char* invalido : {"", "  ", "9x", "905"})
        EXPECT_FALSE(FaixaIdadePorCodigo(QString::fromUtf8(invalido))) << invalido;
    // IdadeCadastrada only tells whether a band with that code exists.
    EXPECT_TRUE(IdadeCadastrada(QStringLiteral("904")));
    EXPECT_FALSE(IdadeCadastrada(QStringLiteral("905")));

    struct Caso {
        QVariant meses;
        QVariant idFaixa;
    };
    // Band limits are inclusive: 0 and 12 are in 9001, 13 starts 9002, 29 is in 9003, 30 and 48
    // are in 9004, and 49 or a null month count match no band.
    const Caso casos[] = {{0, 9001},  {12, 9001}, {13, 9002}, {29, 9003},
                          {30, 9004}, {48, 9004}, {49, {}},   {{}, {}}};
    for (const Caso& c : casos) {
        const auto porMeses = FaixaIdadePorMeses(c.meses);
        EXPECT_EQ(porMeses ? porMeses->idFaixa : QVariant(), c.idFaixa)
            << c.meses.toString().toStdString();
    }
}

TEST_F(ConsultasAnimalTeste, BrincoJaLidoPorDiaPorBrincoENuncaPorCodigoSemBrinco) {
    // The last two arguments are SQL literals, so "NULL" leaves the read without a DIA and each
    // tag carries its own quotes.
    registra(9301, 9301, "9301", "'105500000093011'");
    registra(9302, 9301, "NULL", "'777777'");
    registra(9303, 9301, "NULL", "'SB'");
    registra(9304, 9301, "NULL", "'EXP-UE'");
    registra(9305, 9301, "NULL", "'NR'");
    registra(9306, 9301, "NULL", "'SEM-BR'");
    // The screen's codes: the defaults, those of destination TUE ("SB-EX" replaced), and codes a
    // screen kept from another lot whose destination replaced "SB" (this lot's destination does
    // not replace it, so the earlier code stays, and is what the screen accepted).
    TSiglaRastreabilidade padrao;
    TSiglaRastreabilidade tue;
    tue.SB_EX = QStringLiteral("EXP-UE");
    // Starts from tue and also replaces SB. This is the set a screen keeps after another lot's
    // destination replaced "SB".
    TSiglaRastreabilidade herdadas = tue;
    herdadas.SB = QStringLiteral("SEM-BR");
    struct Caso {
        QDate data;
        int lote;
        QVariant idDia;
        const char* brinco;
        TSiglaRastreabilidade siglas;
        bool lido;
    };
    const QDate ontem = kDia.addDays(-1);
    // A read with a DIA repeats only on the same day, lot and DIA. Without a DIA the tag is
    // compared within the day and lot. A tag equal to one of the given screen codes is never a
    // repeat, while a code outside that set counts as an ordinary tag.
    const Caso casos[] = {
        {kDia, 9301, 9301, "105500000093011", tue, true},
        {kDia, 9302, 9301, "105500000093011", tue, false},   // another lot
        {ontem, 9301, 9301, "105500000093011", tue, false},  // another day
        {kDia, 9301, 9302, "105500000093011", tue, false},   // another DIA
        {kDia, 9301, {}, "777777", tue, true},
        {kDia, 9302, {}, "777777", padrao, false},
        {kDia, 9301, {}, "777778", tue, false},
        {kDia, 9301, {}, "SB", tue, false},  // default code the destination keeps
        {kDia, 9301, {}, "NR", tue, false},
        {kDia, 9301, {}, "EXP-UE", tue, false},  // the destination's own code
        {kDia, 9301, {}, "SB", padrao, false},   // lot without destination: the defaults
        {kDia, 9301, {}, "EXP-UE", padrao, true},  // not a code of this screen: a tag like another
        {kDia, 9301, {}, "SEM-BR", herdadas, false},  // the code the screen accepted repeats
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BrincoJaLido(c.data, c.lote, c.idDia, QString::fromUtf8(c.brinco), c.siglas), c.lido)
            << c.lote << ' ' << c.brinco << ' ' << c.siglas.SB.toStdString();
}

TEST_F(ConsultasAnimalTeste, PreAbateSoComMotivosQueDesclassificamParaODestino) {
    // Marks DIA 9301 and GTA 9301 disqualified and records three DIA motives. I#D.I.A. is in this
    // lot, AB has no lot and does not disqualify for TUE (see RegraDoMotivoParaODestino), and
    // R#D.I.A. belongs to lot 9302. So only I#D.I.A. and the GTA's GTA-V should come back.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.dia SET desclassificado = 1 WHERE id_dia = 9301;"
                       "UPDATE velta_pec.gta SET desclassificado = 1 WHERE id_gta = 9301;"
                       "UPDATE velta_pec.motivo_desclassificacao SET resultado_classificacao = "
                       "'NR' WHERE codigo = 'GTA-V';"
                       "INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, "
                       "codigo_motivo) VALUES "
                       "  (9301, 9301, 'I#D.I.A.'), (9301, NULL, 'AB'), (9301, 9302, 'R#D.I.A.');"
                       "INSERT INTO velta_pec.historico_anomalia_gta (id_gta, codigo_motivo) "
                       "VALUES (9301, 'GTA-V');"));
    const DesclassificacaoPreAbate ue =
        DesclassificacoesPreAbate(9301, 9301, QStringLiteral("TUE"));
    // Each item carries its motive's classification result, GTA-V's being the NR set above, and
    // descricoes joins the item descriptions with ", ".
    ASSERT_EQ(ue.itens.size(), 2);
    EXPECT_EQ(ue.itens[0].siglaMotivo, QStringLiteral("GTA-V"));
    EXPECT_EQ(ue.itens[0].resultadoClassificacao, QStringLiteral("NR"));
    EXPECT_EQ(ue.itens[1].siglaMotivo, QStringLiteral("I#D.I.A."));
    EXPECT_EQ(ue.itens[1].resultadoClassificacao, QStringLiteral("NE"));
    EXPECT_EQ(ue.descricoes,
              QStringLiteral("GTA com validade vencida, Idade divergente do D.I.A."));

    // For TMI neither motive disqualifies; a DIA that is not disqualified keeps only its GTA's.
    EXPECT_TRUE(DesclassificacoesPreAbate(9301, 9301, QStringLiteral("TMI")).itens.isEmpty());
    // Once the DIA is no longer disqualified, its motives drop out even though its history rows
    // remain.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.dia SET desclassificado = 0 WHERE id_dia = 9301"));
    const DesclassificacaoPreAbate soGta =
        DesclassificacoesPreAbate(9301, 9301, QStringLiteral("TUE"));
    ASSERT_EQ(soGta.itens.size(), 1);
    EXPECT_EQ(soGta.itens[0].siglaMotivo, QStringLiteral("GTA-V"));
    // Without a lot no item is returned.
    EXPECT_TRUE(DesclassificacoesPreAbate(9301, {}, QStringLiteral("TUE")).itens.isEmpty());
}

TEST_F(ConsultasAnimalTeste, DescricoesDoPreAbateCabemEmCemCaracteres) {
    // Two motives with 80-character descriptions are recorded in this lot for a disqualified DIA.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.dia SET desclassificado = 1 WHERE id_dia = 9301;"
                       "UPDATE velta_pec.motivo_desclassificacao SET descricao = repeat('x', 80) "
                       "  WHERE codigo IN ('I#D.I.A.', 'R#D.I.A.');"
                       "INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, "
                       "codigo_motivo) VALUES "
                       "  (9301, 9301, 'I#D.I.A.'), (9301, 9301, 'R#D.I.A.')"));
    const DesclassificacaoPreAbate pre =
        DesclassificacoesPreAbate(9301, 9301, QStringLiteral("TUE"));
    EXPECT_EQ(pre.itens.size(), 2);
    // Joined with ", " they would take 80 + 2 + 80 = 162 characters, so the joined text is cut to
    // 100 while both items stay.
    EXPECT_EQ(pre.descricoes.size(), 100);
}

TEST_F(ConsultasAnimalTeste, RegraDoMotivoParaODestino) {
    struct Caso {
        const char* motivo;
        const char* destino;
        // True or false when the motive is listed for the destination; empty otherwise.
        std::optional<bool> regra;
    };
    const Caso casos[] = {
        {"B#D.I.A.", "TUE", true},         {"B#D.I.A.", "TMI", false}, {"AB", "TUE", false},
        {"PH", "TUE", std::nullopt},        // not listed
        {"MAN0", "TUE", std::nullopt},      // inactive motive
        {"B#D.I.A.", "TOU", std::nullopt},  // not a line destination
        {"B#D.I.A.", "XXX", std::nullopt},
    };
    for (const Caso& c : casos) {
        const QString motivo = QString::fromUtf8(c.motivo);
        const QString destino = QString::fromUtf8(c.destino);
        // DesclassificaParaDestino gives an empty optional for an unlisted motive, an inactive
        // motive, a destination that is not a line destination, and an unknown destination.
        EXPECT_EQ(DesclassificaParaDestino(motivo, destino), c.regra)
            << c.motivo << ' ' << c.destino;
        // MotivoDesclassifica collapses the empty case to false.
        EXPECT_EQ(MotivoDesclassifica(motivo, destino), c.regra.value_or(false))
            << c.motivo << ' ' << c.destino;
    }
    // An empty motive never disqualifies.
    EXPECT_FALSE(MotivoDesclassifica(QString(), QStringLiteral("TUE")));
}

TEST_F(ConsultasAnimalTeste, AchadosDoCurral) {
    // The pen record for lot 9301 and DIA 9301 stores its own sex, age and breed, which differ
    // from the DIA's, so the checks below read the pen values.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_curral (id_lote_abate, id_dia, sexo, id_idade, id_raca) "
        "VALUES (9301, 9301, 'F', 9003, 9002)"));
    // The pen record is found by the full tag or by its characters 10 to 15, here "093011".
    for (const char* brinco : {"105500000093011", "093011"}) {
        const auto achado = VerificaDiaCurral(9301, QString::fromUtf8(brinco));
        ASSERT_TRUE(achado) << brinco;
        EXPECT_EQ(achado->sexo, QVariant(QStringLiteral("F")));
        EXPECT_EQ(achado->idIdade.toInt(), 9003);
        EXPECT_EQ(achado->codigoIdade.toInt(), 903);
        EXPECT_EQ(achado->idRaca.toInt(), 9002);
    }
    // Another lot has no pen record for this tag.
    EXPECT_FALSE(VerificaDiaCurral(9302, QStringLiteral("105500000093011")));
    EXPECT_FALSE(VerificaDiaCurral(9301, QStringLiteral("93011")));  // neither whole nor 10 to 15
}

TEST_F(ConsultasAnimalTeste, LinhaDaRacaOuPadrao) {
    EXPECT_EQ(LinhaAbateDaRaca(9001).toInt(), 9001);
    // Breed 9002 has no line of its own and gets the default line, which is also 9002; the last
    // check proves this once no line is marked default.
    EXPECT_EQ(LinhaAbateDaRaca(9002).toInt(), 9002);
    // A null breed also falls back to the default line.
    EXPECT_EQ(LinhaAbateDaRaca({}).toInt(), 9002);
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.linha_abate SET padrao = 0"));
    EXPECT_TRUE(LinhaAbateDaRaca(9002).isNull());
}

TEST_F(ConsultasAnimalTeste, CrachaComparaAParteDoCrachaEOrfidOLote) {
    // Stored badge "1234/17" and RFID tag for lot 9301, company 1, on the fixture's day.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
        "  id_lote_abate, cracha, tag_rfid) VALUES (9301, '2026-12-12', 1, 9301, '1234/17', "
        "  '982000123456789')"));
    struct Caso {
        QDate data;
        int empresa;
        const char* cracha;
        bool lido;
    };
    // Only the part of the stored badge before the slash is compared, after trimming the input.
    // "1234" and " 1234 " match; "123", "12345" and the whole "1234/17" do not. Another company or
    // day does not match either.
    const Caso casos[] = {
        {kDia, 1, "1234", true},
        {kDia, 1, " 1234 ", true},
        {kDia, 1, "123", false},
        {kDia, 1, "12345", false},
        {kDia, 1, "1234/17", false},
        {kDia, 2, "1234", false},
        {kDia.addDays(1), 1, "1234", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CrachaJaLido(c.data, c.empresa, QString::fromUtf8(c.cracha)), c.lido) << c.cracha;

    // The RFID tag matches exactly and only within its lot.
    EXPECT_TRUE(RfidJaLidoNoLote(9301, QStringLiteral("982000123456789")));
    EXPECT_FALSE(RfidJaLidoNoLote(9302, QStringLiteral("982000123456789")));
    EXPECT_FALSE(RfidJaLidoNoLote(9301, QStringLiteral("982000123456780")));
}
