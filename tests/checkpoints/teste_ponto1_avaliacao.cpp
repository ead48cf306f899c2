/*
 * Tests how ponto1_avaliacao evaluates disqualification motives in the MundoPonto1 data.
 * animalDoLote builds a TRegistroAbate for lot 9301 (destination TUE, chronology up to month 30)
 * or lot 9302 (TMI) and runs ValidaMotivosDestino on it. The tests then call ValidaSexo,
 * ValidaIdade, ValidaRaca, BuscaIdadeInformada or AssumeDadosDoDia with parameters from modo: mode
 * 2 is the comparison mode and mode 1 flips the result on each call. registra inserts earlier
 * animals, so checks against the GTA or reception counts change between calls.
 */
#include "checkpoints/ponto1_avaliacao.h"
#include "checkpoints/ponto1_generos.h"
#include "module/consulta.h"
#include "tests/checkpoints/mundo_ponto1.h"

#include <gtest/gtest.h>

namespace {
// The animal of a lot whose motives were evaluated for the lot's destination (lot 9301: TUE with
// chronology up to month 30; lot 9302: TMI), in the comparison mode unless told otherwise.
class AvaliacaoTeste : public MundoPonto1 {
protected:
    // The motives are defined first and the destination filled in before ValidaMotivosDestino,
    // which decides which motives apply; any lot other than 9301 gets TMI without chronology.
    TRegistroAbate animalDoLote(int lote) {
        TRegistroAbate r;
        DefineMotivosAnomalias(r.anomalias);
        r.idLoteAbate = lote;
        r.destino.siglaDestinoAbate = lote == 9301 ? QStringLiteral("TUE") : QStringLiteral("TMI");
        if (lote == 9301) {
            r.destino.exigenciaCronologia = 1;
            r.destino.mesMaximoCronologia = 30;
            r.destino.motivoDesclassCronologia = QStringLiteral("CRO30");
        }
        ValidaMotivosDestino(r);
        return r;
    }

    // Company 1 with the given modoDesclassificacaoRastreab; all other parameters keep their
    // defaults.
    static TParametros modo(int modoDesclassificacao) {
        TParametros p;
        p.defaultCompany = 1;
        p.modoDesclassificacaoRastreab = modoDesclassificacao;
        return p;
    }
};
}  // namespace

TEST_F(AvaliacaoTeste, MotivosDoDestinoDecidemAFormaDeClassificacao) {
    const TRegistroAbate ue = animalDoLote(9301);
    const TAnomalia& a = ue.anomalias;
    // The TUE lot is classified by "DIA" and all six motives apply; the TMI lot below uses "GTA",
    // where of the motives checked only sex applies.
    EXPECT_EQ(a.formaClassificacao, QStringLiteral("DIA"));
    EXPECT_TRUE(a.validarPreAbate);
    for (const TAnomaliaItem* item :
         {&a.DIA, &a.sexo, &a.sexoRecebimento, &a.idade, &a.raca, &a.cronologia})
        EXPECT_TRUE(item->validar) << item->siglaMotivo.toStdString();

    const TRegistroAbate mi = animalDoLote(9302);
    EXPECT_EQ(mi.anomalias.formaClassificacao, QStringLiteral("GTA"));
    EXPECT_FALSE(mi.anomalias.DIA.validar);
    EXPECT_TRUE(mi.anomalias.sexo.validar);
    EXPECT_FALSE(mi.anomalias.idade.validar);
    EXPECT_FALSE(mi.anomalias.cronologia.validar);

    // Without a lot nothing disqualifies, even what a previous lot validated.
    TRegistroAbate semLote = ue;
    // Clearing the lot and evaluating again resets formaClassificacao to "GTA" and turns off
    // motives the TUE lot had switched on.
    semLote.idLoteAbate = QVariant();
    ValidaMotivosDestino(semLote);
    EXPECT_EQ(semLote.anomalias.formaClassificacao, QStringLiteral("GTA"));
    EXPECT_FALSE(semLote.anomalias.DIA.validar || semLote.anomalias.sexo.validar ||
                 semLote.anomalias.cronologia.validar);
}

TEST_F(AvaliacaoTeste, SexoComparadoAoDiaOuAContagemDaGta) {
    // Lot 9301 (form "DIA"): the DIA decides.
    TRegistroAbate ue = animalDoLote(9301);
    ue.DIA = VerificaDia(9301, QStringLiteral("105500000093011"), 0);  // male
    // " F " is trimmed to "F" before it is stored; F against a male DIA counts, and a later M
    // clears the motive.
    ValidaSexo(ue, modo(2), QStringLiteral(" F "));
    EXPECT_EQ(ue.sexo, QStringLiteral("F"));
    EXPECT_TRUE(ue.anomalias.sexo.conta());
    ValidaSexo(ue, modo(2), QStringLiteral("M"));
    EXPECT_FALSE(ue.anomalias.sexo.desclassificado);

    // Lot 9302 (form "GTA"): a sex other than the DIA's passes while the GTA has room for it.
    TRegistroAbate mi = animalDoLote(9302);
    mi.DIA = VerificaDia(9302, QStringLiteral("105500000093044"), 1);  // male
    // The GTA allows one female, so the first F passes; after registra writes one female in lot
    // 9302, the same F exceeds the GTA and counts.
    mi.Gta.qtdFemea = 1;
    ValidaSexo(mi, modo(2), QStringLiteral("F"));
    EXPECT_FALSE(mi.anomalias.sexo.desclassificado);
    EXPECT_FALSE(SexoExcedeGta(mi));
    registra(9310, 9302, "NULL", "'111111'", "'F'");
    ValidaSexo(mi, modo(2), QStringLiteral("F"));
    EXPECT_TRUE(mi.anomalias.sexo.conta());
    EXPECT_TRUE(SexoExcedeGta(mi));
}

TEST(SexoExcedeTeste, UmAMaisQueAGta) {
    TGta gta;
    gta.qtdMacho = 2;
    gta.qtdFemea = 0;
    struct Caso {
        const char* sexo;
        qint64 machos, femeas;
        bool excede;
    };
    // With qtdMacho 2: one male already counted still has room, two would make a third and exceed,
    // a female with qtdFemea 0 exceeds at once, and an empty or unknown sex never exceeds.
    const Caso casos[] = {{"M", 1, 0, false},
                          {"M", 2, 0, true},
                          {"F", 0, 0, true},
                          {"", 5, 5, false},
                          {"X", 5, 5, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(SexoExcede(gta, QString::fromUtf8(c.sexo), {c.machos, c.femeas}), c.excede)
            << c.sexo;
}

TEST_F(AvaliacaoTeste, SemDiaOSexoContraARecepcao) {
    TRegistroAbate r = animalDoLote(9301);
    // The reception has 1 male and 2 females: the first M passes, after one male is registered M
    // counts, and F still has room.
    r.qtdeMachoRecebimento = 1;
    r.qtdeFemeaRecebimento = 2;
    ValidaSexo(r, modo(2), QStringLiteral("M"));
    EXPECT_FALSE(r.anomalias.sexoRecebimento.desclassificado);
    registra(9310, 9301, "NULL", "'111111'", "'M'");
    ValidaSexo(r, modo(2), QStringLiteral("M"));
    EXPECT_TRUE(r.anomalias.sexoRecebimento.conta());
    ValidaSexo(r, modo(2), QStringLiteral("F"));
    EXPECT_FALSE(r.anomalias.sexoRecebimento.desclassificado);
    // Another sex leaves it as it was; an animal with DIA is not counted against the reception.
    r.anomalias.sexoRecebimento.desclassificado = true;
    // An empty sex leaves the flag as it was; with an idDIA set the reception is not checked, even
    // with 0 males received.
    ValidaSexo(r, modo(2), QString());
    EXPECT_TRUE(r.anomalias.sexoRecebimento.desclassificado);
    r.anomalias.sexoRecebimento.desclassificado = false;
    r.DIA.idDIA = 9301;
    r.qtdeMachoRecebimento = 0;
    ValidaSexo(r, modo(2), QStringLiteral("M"));
    EXPECT_FALSE(r.anomalias.sexoRecebimento.desclassificado);
}

TEST_F(AvaliacaoTeste, ForaDoModoDeComparacaoCadaAvaliacaoInverte) {
    TRegistroAbate r = animalDoLote(9301);
    r.DIA = VerificaDia(9301, QStringLiteral("105500000093011"), 0);
    AssumeDadosDoDia(r);
    const TParametros manual = modo(1);
    // Under modo(1) each call inverts the previous result, so three rounds give true, false, true
    // for sex, age and breed alike.
    for (const bool esperado : {true, false, true}) {
        ValidaSexo(r, manual, QStringLiteral("M"));  // the DIA's own sex: still flipped
        ValidaIdade(r, manual, QStringLiteral("903"));
        ValidaRaca(r, manual, r.DIA.Raca);
        EXPECT_EQ(r.anomalias.sexo.desclassificado, esperado);
        EXPECT_EQ(r.anomalias.idade.desclassificado, esperado);
        EXPECT_EQ(r.anomalias.raca.desclassificado, esperado);
    }
    // Under form "GTA" the sex follows the GTA count, whatever the mode.
    TRegistroAbate mi = animalDoLote(9302);
    mi.Gta.qtdMacho = 5;
    // Two calls in a row leave sex not disqualified, so the GTA count is used instead of the flip.
    for (int vez = 0; vez < 2; ++vez) {
        ValidaSexo(mi, manual, QStringLiteral("M"));
        EXPECT_FALSE(mi.anomalias.sexo.desclassificado);
    }
}

TEST_F(AvaliacaoTeste, IdadeComTolerancia) {
    TParametros p = modo(2);
    // A 2-month tolerance widens band 902 (13 to 24 months) to 11 to 26: 26 and 11 pass, 27 and 10
    // do not; a DIA without a band passes, an unknown code or missing months disqualify.
    p.utiliza_tolerancia_descl_idade = 1;
    p.tolerancia_mes = 2;
    struct Caso {
        QVariant mesesDoDia;
        QVariant faixaDoDia;
        const char* digitada;
        bool desclassificado;
    };
    const Caso casos[] = {
        {26, 9003, "902", false},  // 13–24 widened to 11–26
        {27, 9003, "902", true},  {11, 9001, "902", false},
        {10, 9001, "902", true},  {27, {}, "902", false},  // the DIA has no band
        {20, 9002, "999", true},                           // the typed code does not exist
        {{}, 9002, "902", true},
    };
    for (const Caso& c : casos) {
        TRegistroAbate r = animalDoLote(9301);
        r.idade.meses = c.mesesDoDia;
        r.DIA.idade.meses = c.mesesDoDia;
        r.DIA.idade.idFaixa = c.faixaDoDia;
        ValidaIdade(r, p, QString::fromUtf8(c.digitada));
        EXPECT_EQ(r.anomalias.idade.desclassificado, c.desclassificado)
            << c.mesesDoDia.toString().toStdString() << " meses, faixa " << c.digitada;
    }
}

TEST_F(AvaliacaoTeste, IdadeSemToleranciaComparaAFaixaDoDia) {
    struct Caso {
        QVariant faixaDoDia;
        const char* digitada;
        bool desclassificado;
    };
    // Without tolerance the typed band's id is compared with the DIA's: 902 matches 9002 and not
    // 9003, a DIA without a band passes, and an empty or unknown code disqualifies.
    const Caso casos[] = {{9002, "902", false},
                          {9003, "902", true},
                          {{}, "902", false},
                          {9002, "", true},
                          {9002, "999", true}};
    for (const Caso& c : casos) {
        TRegistroAbate r = animalDoLote(9301);
        r.DIA.idade.idFaixa = c.faixaDoDia;
        ValidaIdade(r, modo(2), QString::fromUtf8(c.digitada));
        EXPECT_EQ(r.anomalias.idade.desclassificado, c.desclassificado) << c.digitada;
    }
}

TEST_F(AvaliacaoTeste, FaixaDigitadaPreencheIdadeECarregaGeneros) {
    TRegistroAbate r = animalDoLote(9301);
    // " 0902 " is trimmed and read as code 902, filling id 9002 and the 13 to 24 month bounds, and
    // the genders 9001 and 9003 are written under key 10 of velta.clausula_in.
    BuscaIdadeInformada(r, QStringLiteral(" 0902 "));
    EXPECT_EQ(r.idade.idFaixa.toInt(), 9002);
    EXPECT_EQ(r.idade.codigoFaixa.toInt(), 902);
    EXPECT_EQ(r.idade.faixaInicial.toInt(), 13);
    EXPECT_EQ(r.idade.faixaFinal.toInt(), 24);
    const auto generosNaChave = [] {
        return Consulta::escalar(QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY "
                                                "numero) FROM velta.clausula_in "
                                                "WHERE chave = 10 AND numero >= 9000"))
            .toString();
    };
    EXPECT_EQ(generosNaChave(), QStringLiteral("9001,9003"));

    // An unknown code keeps its text but clears the id, the bounds and the key's rows; blank input
    // clears the code too.
    BuscaIdadeInformada(r, QStringLiteral("77"));
    EXPECT_EQ(r.idade.codigoFaixa, QVariant(QStringLiteral("77")));
    EXPECT_TRUE(r.idade.idFaixa.isNull() && r.idade.faixaInicial.isNull() &&
                r.idade.faixaFinal.isNull());
    EXPECT_EQ(generosNaChave(), QString());
    BuscaIdadeInformada(r, QStringLiteral("  "));
    EXPECT_TRUE(r.idade.codigoFaixa.isNull());
}

TEST_F(AvaliacaoTeste, CronologiaPeloMesMaximoDoDestino) {
    TParametros p = modo(2);
    p.ponto_desclass_cronologia = QStringLiteral("CAL");
    struct Caso {
        const char* digitada;
        bool desclassificado;
    };
    // With cronologia evaluated at "CAL" and a limit of month 30, only 904 disqualifies and sets
    // the destination's motive CRO30; otherwise the old sigla is cleared, and an unknown code
    // never disqualifies.
    for (const Caso& c :
         {Caso{"903", false}, Caso{"904", true}, Caso{"902", false}, Caso{"999", false}}) {
        TRegistroAbate r = animalDoLote(9301);
        r.anomalias.cronologia.siglaMotivo = QStringLiteral("antigo");
        ValidaIdade(r, p, QString::fromUtf8(c.digitada));
        EXPECT_EQ(r.anomalias.cronologia.conta(), c.desclassificado) << c.digitada;
        EXPECT_EQ(r.anomalias.cronologia.siglaMotivo,
                  c.desclassificado ? QStringLiteral("CRO30") : QString())
            << c.digitada;
    }
    // Evaluated elsewhere, or for a destination without the requirement: left as it was.
    TRegistroAbate outroPonto = animalDoLote(9301);
    // A different ponto_desclass_cronologia, or a destination without the requirement, leaves
    // cronologia untouched even for 904.
    p.ponto_desclass_cronologia = QStringLiteral("CRO");
    ValidaIdade(outroPonto, p, QStringLiteral("904"));
    EXPECT_FALSE(outroPonto.anomalias.cronologia.desclassificado);
    p.ponto_desclass_cronologia = QStringLiteral("CAL");
    TRegistroAbate semExigencia = animalDoLote(9302);
    ValidaIdade(semExigencia, p, QStringLiteral("904"));
    EXPECT_FALSE(semExigencia.anomalias.cronologia.desclassificado);
}

TEST_F(AvaliacaoTeste, RacaComparadaAoDiaELinhaDeAbate) {
    TRegistroAbate r = animalDoLote(9301);
    r.DIA = VerificaDia(9301, QStringLiteral("105500000093011"), 0);  // breed 9001
    ValidaRaca(r, modo(2), TRaca{9002, QStringLiteral("Angus Teste")});
    EXPECT_TRUE(r.anomalias.raca.conta());
    EXPECT_EQ(r.raca.descricao, QStringLiteral("Angus Teste"));
    EXPECT_EQ(r.idLinhaAbate.toInt(), 9002);  // no line of its own: the default line
    ValidaRaca(r, modo(2), TRaca{9001, QStringLiteral("Nelore Teste")});
    EXPECT_FALSE(r.anomalias.raca.desclassificado);
    EXPECT_EQ(r.idLinhaAbate.toInt(), 9001);
    ValidaRaca(r, modo(2), TRaca{});
    EXPECT_TRUE(r.anomalias.raca.desclassificado);  // the DIA has a breed, the animal none

    // Without any line the slaughter line stays.
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.linha_abate SET padrao = 0"));
    // With no line marked padrao, breed 9002 finds no line and idLinhaAbate keeps the 9001 set
    // here.
    r.idLinhaAbate = 9001;
    ValidaRaca(r, modo(2), TRaca{9002, QStringLiteral("Angus Teste")});
    EXPECT_EQ(r.idLinhaAbate.toInt(), 9001);
}

TEST_F(AvaliacaoTeste, DadosDoDiaPassamAoAnimal) {
    TRegistroAbate r = animalDoLote(9301);
    r.DIA = VerificaDia(9301, QStringLiteral("105500000093011"), 0);
    // Copies the DIA's sex, age band, months and breed into the animal's own fields, which
    // ForaDoModoDeComparacaoCadaAvaliacaoInverte relies on before evaluating.
    AssumeDadosDoDia(r);
    EXPECT_EQ(r.sexo, QStringLiteral("M"));
    EXPECT_EQ(r.idade.idFaixa.toInt(), 9003);
    EXPECT_EQ(r.idade.codigoFaixa.toInt(), 903);
    EXPECT_EQ(r.idade.meses.toInt(), 27);
    EXPECT_EQ(r.raca.idRaca.toInt(), 9001);
}
