// Writing the animal confirmed at the first line checkpoint: result and history rules, the record
// and its refusals on the database, the EcoTrace correlation against the simulator, the removal
// after a failed label, and two stations confirming at the same moment on two sessions.
#include "checkpoints/ponto1_correlacao.h"
#include "checkpoints/ponto1_gravacao.h"
#include "module/configuracao_modulo.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/global_library.h"
#include "tests/support/suite_simulador.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <optional>

// Found by the failure printer through the type's namespace.
std::ostream& operator<<(std::ostream& os, const LinhaHistorico& l) {
    // Prints result, motive and point in the order linha() takes them, so a failed comparison of
    // history vectors shows readable rows.
    return os << "(" << l.resultado.toStdString() << ", " << l.motivo.toStdString() << ", "
              << l.ponto.toStdString() << ")";
}

namespace {

// This is the day every record here is written for; the SQL literals in the fixture and in the
// tests repeat it and must stay in step with it.
const QDate kDia(2026, 11, 20);

TAnomaliaItem item(const char* motivo, bool validar, bool desclassificado,
                   const char* resultado = "") {
    // The optional result defaults to empty, which the history rules treat as taking the motive's
    // own result.
    return {QString::fromUtf8(motivo), validar, desclassificado, QString::fromUtf8(resultado)};
}

// An animal of lot 9301 (destination "UE9") read with tag brinco.
TRegistroAbate animal(const QString& brinco, const QVariant& idDia = {}) {
    TRegistroAbate r;
    r.idLoteAbate = 9301;
    r.idOrdemCompraGado = 9301;
    r.destino.siglaDestinoAbate = QStringLiteral("UE9");
    r.numeroBrinco = brinco;
    r.DIA.idDIA = idDia;
    r.sexo = QStringLiteral("M");
    // Every anomaly item starts validated and not disqualified, with pre-slaughter validation on,
    // so each case flips only the flag it is about.
    r.anomalias.DIA = item("B#D.I.A.", true, false);
    r.anomalias.sexo = item("S#D.I.A.", true, false);
    r.anomalias.idade = item("I#D.I.A.", true, false);
    r.anomalias.raca = item("R#D.I.A.", true, false);
    r.anomalias.sexoRecebimento = item("S#RECEB", true, false);
    r.anomalias.validarPreAbate = true;
    return r;
}

// Tests copy these values and change one field: the label variant changes the identification
// method and the country variant changes the sequence type.
TParametros parametrosBase() {
    TParametros p;
    p.defaultCompany = 1;
    p.pontoLeituraCracha = 1;
    p.metodoIdentificaAnimalAbate = QStringLiteral("C");
    p.tipo_sequencia_abate = QStringLiteral("E");
    return p;
}

LinhaHistorico linha(const char* resultado, const char* motivo, const char* ponto = "CAL") {
    // The point defaults to CAL; pre-slaughter rows in the expectations pass CUR instead.
    return {QString::fromUtf8(resultado), QString::fromUtf8(motivo), QString::fromUtf8(ponto)};
}

}  // namespace

// With siglas.SB set to SBX, a tag reading SBX gives NR even with a DIA anomaly, while a plain SB
// behaves like any other tag and gives EX. Only validated and disqualified DIA, race, chronology
// or pre-slaughter anomalies turn the result to NE. When reception sex and desclassificadoCanaleta
// are set together, the result stays EX.
TEST(ResultadoDoAnimalTeste, SiglasEAnomaliasQueContam) {
    TSiglaRastreabilidade siglas;
    siglas.SB = QStringLiteral("SBX");  // the lot's own code replaces "SB"
    struct Caso {
        const char* nome;
        QString brinco;
        std::function<void(TAnomalia&)> ajusta;
        const char* esperado;
    };
    const QVector<Caso> casos = {
        {"sem brinco do lote", QStringLiteral("SBX"),
         [](TAnomalia& a) { a.DIA.desclassificado = true; }, "NR"},
        {"não rastreado", QStringLiteral("NR"), [](TAnomalia&) {}, "NR"},
        {"sem brinco exportável apesar de anomalia", QStringLiteral("SB-EX"),
         [](TAnomalia& a) { a.sexo.desclassificado = true; }, "EX"},
        {"código padrão substituído é brinco comum", QStringLiteral("SB"), [](TAnomalia&) {}, "EX"},
        {"brinco sem anomalia", QStringLiteral("105500000093011"), [](TAnomalia&) {}, "EX"},
        {"DIA conta", QStringLiteral("1"), [](TAnomalia& a) { a.DIA.desclassificado = true; },
         "NE"},
        {"idade sem validar não conta", QStringLiteral("1"),
         [](TAnomalia& a) { a.idade = item("I#D.I.A.", false, true); }, "EX"},
        {"raça conta", QStringLiteral("1"), [](TAnomalia& a) { a.raca.desclassificado = true; },
         "NE"},
        {"cronologia conta", QStringLiteral("1"),
         [](TAnomalia& a) { a.cronologia = item("CRO9", true, true); }, "NE"},
        {"pré-abate conta", QStringLiteral("1"),
         [](TAnomalia& a) { a.desclassificadoPreAbate = true; }, "NE"},
        {"pré-abate sem validar", QStringLiteral("1"),
         [](TAnomalia& a) {
             // The animal is disqualified before slaughter with validation off, so the flag alone
             // does not count.
             a.desclassificadoPreAbate = true;
             a.validarPreAbate = false;
         },
         "EX"},
        {"recebimento e manual não mudam o resultado", QStringLiteral("1"),
         [](TAnomalia& a) {
             a.sexoRecebimento.desclassificado = true;
             a.desclassificadoCanaleta = true;
         },
         "EX"},
    };
    for (const Caso& c : casos) {
        // animal() is rebuilt for each case so that no adjustment leaks into the next one.
        TRegistroAbate r = animal(c.brinco);
        c.ajusta(r.anomalias);
        EXPECT_EQ(ResultadoDoAnimal(r, siglas), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

// Every D.I.A. item, reception sex, chronology and pre-slaughter flag is disqualified at once. One
// call then shows the order of the history rows and how each row's result is picked: from the
// item, from the rule or from the result passed in.
TEST(HistoricoDoAnimalTeste, LinhasNaOrdemEResultadoVazioDoMotivo) {
    const TSiglaRastreabilidade siglas;
    TRegistroAbate r = animal(QStringLiteral("105500000093011"));
    TAnomalia& a = r.anomalias;
    a.DIA.desclassificado = a.sexo.desclassificado = a.idade.desclassificado = true;
    a.raca.desclassificado = a.sexoRecebimento.desclassificado = true;
    a.cronologia = item("CRO9", true, true);  // never given a result by the screen
    a.desclassificadoPreAbate = true;
    // PRE9 has no result of its own, PRE-NE carries NE against a rule of EX, and GTA-V carries NE
    // but its rule does not disqualify.
    a.preAbate = {item("PRE9", true, true), item("PRE-NE", true, true, "NE"),
                  item("GTA-V", true, true, "NE")};
    // RegrasMotivos maps a motive code to whether it disqualifies and to its result. No rule is
    // given for the D.I.A. or reception codes, yet their rows still appear with NE.
    RegrasMotivos regras;
    regras.insert(QStringLiteral("PRE9"), {true, QStringLiteral("EX")});
    regras.insert(QStringLiteral("PRE-NE"), {true, QStringLiteral("EX")});
    regras.insert(QStringLiteral("GTA-V"), {false, QStringLiteral("NE")});
    regras.insert(QStringLiteral("M9-EX"), {false, QStringLiteral("NE")});
    regras.insert(QStringLiteral("M9-NE"), {true, QStringLiteral("NE")});
    regras.insert(QStringLiteral("CRO9"), {true, QStringLiteral("EX")});
    const QStringList manuais = {QStringLiteral("M9-NE"), QStringLiteral("SEM-REGRA"),
                                 QStringLiteral("M9-EX")};

    // Rows come in this order: DIA, sex, reception sex, age, chronology, race, the manual motives
    // as given, then pre-slaughter at CUR. SEM-REGRA has no rule and GTA-V's rule does not
    // disqualify, so neither writes a row. Manual M9-EX does not disqualify either, yet it is
    // written with EX. PRE-NE keeps its item's NE over the rule's EX.
    const QVector<LinhaHistorico> esperado = {
        linha("NE", "B#D.I.A."),      linha("NE", "S#D.I.A."),
        linha("NE", "S#RECEB"),       linha("NE", "I#D.I.A."),
        linha("EX", "CRO9"),          linha("NE", "R#D.I.A."),  // the motive's result
        linha("NE", "M9-NE"),         linha("EX", "M9-EX"),
        linha("EX", "PRE9", "CUR"),  // empty result: the motive's own
        linha("NE", "PRE-NE", "CUR"),
    };
    EXPECT_EQ(HistoricoDoAnimal(r, siglas, manuais, QStringLiteral("NE"), regras), esperado);
    // MotivosConsultados lists the codes whose rules must be fetched: the manual motives in their
    // order, including one without a rule, then chronology, then each pre-slaughter item. D.I.A.
    // and reception codes are not among them.
    EXPECT_EQ(MotivosConsultados(r, siglas, manuais),
              (QStringList{"M9-NE", "SEM-REGRA", "M9-EX", "CRO9", "PRE9", "PRE-NE", "GTA-V"}));
    // A destination without a rule for the chronology motive: "NE".
    regras.remove(QStringLiteral("CRO9"));
    // Index 4 is the chronology row in the order above.
    EXPECT_EQ(HistoricoDoAnimal(r, siglas, manuais, QStringLiteral("NE"), regras).at(4), linha("NE", "CRO9"));
}

// For tag-less codes only two rows can appear. An SB row with NE is written only when the GTAs
// carry DIAs, the code is SB or SB-EX, and the SB rule disqualifies. The reception-sex row carries
// the animal's own result. The D.I.A. items and the pre-slaughter motive leave no row in any case.
TEST(HistoricoDoAnimalTeste, CodigosSemBrinco) {
    const TSiglaRastreabilidade siglas;
    RegrasMotivos regras;
    regras.insert(QStringLiteral("SB"), {true, QStringLiteral("NE")});
    struct Caso {
        const char* nome;
        QString brinco;
        double diasNasGtas;
        bool sbDesclassifica;
        QVector<LinhaHistorico> esperado;
    };
    const QVector<Caso> casos = {
        // The tag anomalies of a no-tag code are no DIA divergence; the reception count is.
        {"sem brinco com DIAs nas GTAs",
         QStringLiteral("SB"),
         3,
         true,
         {linha("NE", "SB"), linha("NR", "S#RECEB")}},
        {"exportável sem brinco",
         QStringLiteral("SB-EX"),
         3,
         true,
         {linha("NE", "SB"), linha("EX", "S#RECEB")}},
        {"GTAs sem DIA", QStringLiteral("SB"), 0, true, {linha("NR", "S#RECEB")}},
        {"destino aceita animal sem brinco",
         QStringLiteral("SB"),
         3,
         false,
         {linha("NR", "S#RECEB")}},
        {"não rastreado", QStringLiteral("NR"), 3, true, {linha("NR", "S#RECEB")}},
    };
    for (const Caso& c : casos) {
        TRegistroAbate r = animal(c.brinco);
        r.Gta.qtdDIAGTA = c.diasNasGtas;
        TAnomalia& a = r.anomalias;
        a.DIA.desclassificado = a.sexo.desclassificado = a.idade.desclassificado = true;
        a.raca.desclassificado = a.sexoRecebimento.desclassificado = true;
        a.desclassificadoPreAbate = true;
        a.preAbate = {item("PRE9", true, true)};
        // regras is shared by all cases, so each case sets the SB flag again rather than relying
        // on the previous one.
        regras[QStringLiteral("SB")].desclassifica = c.sbDesclassifica;
        regras.insert(QStringLiteral("PRE9"), {true, QStringLiteral("EX")});
        // The result argument is the animal's own, which is why the reception row reads NR, or EX
        // for SB-EX.
        EXPECT_EQ(HistoricoDoAnimal(r, siglas, {}, ResultadoDoAnimal(r, siglas), regras),
                  c.esperado)
            << c.nome;
    }
}

namespace {

// Company 1 slaughters lot 9301 (order 9301, schedule position 4, 40 heads, destination "UE9")
// on kDia; DIAs 9301–9304 belong to its GTA.
class GravacaoPonto1Teste : public TesteComBanco {
protected:
    // The seed gives the owner and the property distinct CNPJs and registrations, and the
    // destination one rule per motive, including an inactive one. The order gets two invoices
    // inserted out of order, and the lot gets 30 plus 10 heads in two pens. DIA 9302 is female,
    // and there is one age band, race, line, type and quality. The order borrows the lowest
    // existing production line id.
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_ven.entidade (id_entidade, nome, cpf_cnpj, rg_inscricao)\n"
            "  VALUES (9301, 'Pecuarista Teste', '11222333000181', 'IE-DONO');\n"
            "INSERT INTO velta_pec.propriedade_rural (id_propriedade_rural, descricao,\n"
            "  id_entidade, cnpj_propriedade, inscricao_produtor)\n"
            "  VALUES (9301, 'Fazenda Teste', 9301, '99888777000166', 'IE-FAZ');\n"
            "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao)\n"
            "  VALUES (9301, 'UE9', 'Destino de teste');\n"
            "INSERT INTO velta_pec.motivo_desclassificacao (codigo, descricao,\n"
            "  resultado_classificacao, ativo) VALUES\n"
            "  ('M9-EX', 'Mantém', 'EX', 1), ('M9-NE', 'Desclassifica', 'NE', 1),\n"
            "  ('CRO9', 'Cronologia', 'NE', 1), ('PRE9', 'Pré-abate', 'EX', 1),\n"
            "  ('M9-INAT', 'Inativo', 'NE', 0);\n"
            "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo,\n"
            "  desclassifica) VALUES\n"
            "  (9301, 'B#D.I.A.', 1), (9301, 'S#D.I.A.', 1), (9301, 'I#D.I.A.', 1),\n"
            "  (9301, 'R#D.I.A.', 1), (9301, 'S#RECEB', 1), (9301, 'SB', 1),\n"
            "  (9301, 'M9-EX', 0), (9301, 'M9-NE', 1), (9301, 'CRO9', 1), (9301, 'PRE9', 1),\n"
            "  (9301, 'M9-INAT', 1);\n"
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,\n"
            "  id_linha_producao, data, id_entidade_proprietario, id_propriedade_rural)\n"
            "  VALUES (9301, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao),\n"
            "          '2026-11-20', 9301, 9301);\n"
            "INSERT INTO velta_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero)\n"
            "  VALUES (9301, '5002'), (9301, '5001');\n"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,\n"
            "  id_ordem_compra_gado, id_destino_abate)\n"
            "  VALUES (9301, 1, '2026-11-20', 4, 9301, 9301);\n"
            "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade)\n"
            "  VALUES (9301, 1, 30), (9301, 2, 10);\n"
            "INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (9301, 'T9301');\n"
            "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo) VALUES\n"
            "  (9301, '105500000093011', 9301, 'M'), (9302, '105500000093022', 9301, 'F'),\n"
            "  (9303, '105500000093033', 9301, 'M'), (9304, '105500000093044', 9301, 'M');\n"
            "INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio,\n"
            "  meses_fim) VALUES (9301, 9301, '13 a 24 meses', 13, 24);\n"
            "INSERT INTO velta_pec.linha_abate (id_linha_abate, descricao)\n"
            "  VALUES (9301, 'Linha T');\n"
            "INSERT INTO velta_pec.raca (id_raca, codigo_raca, descricao, id_linha_abate)\n"
            "  VALUES (9301, 9301, 'Nelore', 9301);\n"
            "INSERT INTO velta_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao)\n"
            "  VALUES (9301, 'Tipo T');\n"
            "INSERT INTO velta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)\n"
            "  VALUES (9301, 'Qualidade T');"));
    }

    // Every count and scalar check in these tests goes through here, reading the single value as a
    // 64-bit integer.
    static qint64 contagem(const QString& sql, const QVector<QPair<QString, QVariant>>& p = {}) {
        return Consulta::escalar(sql, p).toLongLong();
    }

    static qint64 registrosDoLote() {
        return contagem(QStringLiteral(
            "SELECT count(*) FROM velta_pec.registro_abate WHERE id_lote_abate = 9301"));
    }

    // Rows come back in insertion order, by history id, as LinhaHistorico values, so they compare
    // directly with linha().
    static QVector<LinhaHistorico> historico(const QVariant& id) {
        QVector<LinhaHistorico> linhas;
        Consulta q(QStringLiteral(
            "SELECT resultado_classificacao, motivo_desclassificacao, ponto_controle\n"
            "  FROM velta_pec.historico_anomalia WHERE id_registro_abate = :id\n"
            " ORDER BY id_historico_anomalia"));
        // A null id converts to 0 here and so matches no row.
        q.param(QStringLiteral("id"), id.toLongLong()).executa();
        while (q.proximo())
            linhas.append({q.texto(QStringLiteral("resultado_classificacao")),
                           q.texto(QStringLiteral("motivo_desclassificacao")),
                           q.texto(QStringLiteral("ponto_controle"))});
        return linhas;
    }

    // Confirms reg; the refusal, if any.
    static std::optional<RecusaConfirmacao> confirma(TRegistroAbate& reg, const TParametros& p,
                                                     const QStringList& manuais = {},
                                                     bool ecoTrace = false) {
        // The last argument is fixed at 0. Only a RecusaConfirmacao becomes the returned value, so
        // tests can read its message, red flag and shortcut. Any other exception, such as the
        // ErroBanco of a failing commit, reaches the test.
        try {
            GravaRegistroAbate(reg, p, TSiglaRastreabilidade(), kDia, ecoTrace, manuais, 0);
            return std::nullopt;
        } catch (const RecusaConfirmacao& r) {
            return r;
        }
    }
};

}  // namespace

// A fully filled animal with one sex anomaly and three manual motives is written with 1 as the
// last argument, and every stored column is read back.
TEST_F(GravacaoPonto1Teste, GravaORegistroComSuasColunasEHistorico) {
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    reg.numeroCracha = QStringLiteral("0457");
    reg.idade.idFaixa = 9301;
    reg.idade.meses = 20;
    reg.raca.idRaca = 9301;
    reg.idLinhaAbate = 9301;
    reg.especie.idEspecieGado = 1;
    reg.tagRFID = QStringLiteral("982000123456789");
    reg.Tipificacao.idTipificacao = 9301;
    reg.Qualidade.idQualidade = 9301;
    reg.anomalias.sexo.desclassificado = true;
    const QStringList manuais = {QStringLiteral("M9-EX"), QStringLiteral("M9-NE"),
                                 QStringLiteral("M9-INAT")};
    try {
        // Any exception fails the test with its text instead of ending it unreported.
        GravaRegistroAbate(reg, parametrosBase(), TSiglaRastreabilidade(), kDia, false, manuais, 1);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    ASSERT_FALSE(reg.idRegistroAbate.isNull());
    // The first record of the day gets sequence 1, and with the sex anomaly and manual M9-NE the
    // result is NE.
    EXPECT_EQ(reg.sequenciaAbate, 1);
    EXPECT_EQ(reg.resultadoClassificacao, QStringLiteral("NE"));

    Consulta q(QStringLiteral(
        "SELECT data_abate, codigo_empresa, cracha, numero_brinco, id_dia, id_lote_abate,\n"
        "       sequencia_abate, sexo, id_idade, idade_meses, id_raca, resultado_classificacao,\n"
        "       manual, id_linha_abate, id_especie, id_recebimento_gado, tag_rfid,\n"
        "       id_tipificacao, id_qualidade\n"
        "  FROM velta_pec.registro_abate WHERE id_registro_abate = :id"));
    q.param(QStringLiteral("id"), reg.idRegistroAbate.toLongLong());
    ASSERT_TRUE(q.abrePrimeira());
    // The slaughter date is stored as midnight of kDia.
    EXPECT_EQ(q.dataHora(QStringLiteral("data_abate")), QDateTime(kDia, QTime(0, 0)));
    EXPECT_EQ(q.inteiro(QStringLiteral("codigo_empresa")), 1);
    EXPECT_EQ(q.texto(QStringLiteral("cracha")), QStringLiteral("0457"));
    EXPECT_EQ(q.texto(QStringLiteral("numero_brinco")), QStringLiteral("105500000093011"));
    EXPECT_EQ(q.inteiro(QStringLiteral("id_dia")), 9301);
    EXPECT_EQ(q.inteiro(QStringLiteral("id_lote_abate")), 9301);
    EXPECT_EQ(q.inteiro(QStringLiteral("sequencia_abate")), 1);
    EXPECT_EQ(q.texto(QStringLiteral("sexo")), QStringLiteral("M"));
    EXPECT_EQ(q.inteiro(QStringLiteral("id_idade")), 9301);
    EXPECT_EQ(q.inteiro(QStringLiteral("idade_meses")), 20);
    EXPECT_EQ(q.inteiro(QStringLiteral("id_raca")), 9301);
    EXPECT_EQ(q.texto(QStringLiteral("resultado_classificacao")), QStringLiteral("NE"));
    EXPECT_EQ(q.inteiro(QStringLiteral("manual")), 1);
    EXPECT_EQ(q.inteiro(QStringLiteral("id_linha_abate")), 9301);
    EXPECT_EQ(q.inteiro(QStringLiteral("id_especie")), 1);
    // No reception is linked on this path, so the column stays null.
    EXPECT_TRUE(q.nulo(QStringLiteral("id_recebimento_gado")));
    EXPECT_EQ(q.texto(QStringLiteral("tag_rfid")), QStringLiteral("982000123456789"));
    EXPECT_EQ(q.inteiro(QStringLiteral("id_tipificacao")), 9301);
    EXPECT_EQ(q.inteiro(QStringLiteral("id_qualidade")), 9301);

    // The inactive motive disqualifies nowhere, so it leaves no row.
    EXPECT_EQ(historico(reg.idRegistroAbate),
              (QVector<LinhaHistorico>{linha("NE", "S#D.I.A."), linha("EX", "M9-EX"),
                                       linha("NE", "M9-NE")}));
}

// CRO9 comes both as a chronology anomaly and as a manual motive, and PRE9 appears twice among the
// pre-slaughter items, yet one row is stored per motive and point. GTA-V has no rule for this
// destination in the seed, so it leaves no row even though it carries NE.
TEST_F(GravacaoPonto1Teste, HistoricoSemLinhaRepetidaNemResultadoVazio) {
    TRegistroAbate reg = animal(QStringLiteral("105500000093022"), 9302);
    reg.anomalias.cronologia = item("CRO9", true, true);
    reg.anomalias.desclassificadoPreAbate = true;
    reg.anomalias.preAbate = {item("PRE9", true, true), item("PRE9", true, true),
                              item("GTA-V", true, true, "NE")};
    // The chronology motive ticked by hand as well: one row for the motive at this point.
    ASSERT_FALSE(confirma(reg, parametrosBase(), {QStringLiteral("CRO9")}));
    EXPECT_EQ(historico(reg.idRegistroAbate),
              (QVector<LinhaHistorico>{linha("NE", "CRO9"), linha("EX", "PRE9", "CUR")}));
    // The count covers the whole table, not only this record.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia\n"
                                      " WHERE resultado_classificacao IS NULL")),
              0);
}

TEST_F(GravacaoPonto1Teste, TransacaoEsquecidaNaSessaoEhDesfeitaAntes) {
    // An earlier step left a transaction open with a change of its own on the main session.
    ASSERT_TRUE(conexaoPrincipal().transaction());
    Consulta(QStringLiteral("INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate,\n"
                            "  codigo_empresa, sequencia_abate) VALUES (9399, '2026-11-19', 1, 1)"))
        .executa();
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    // The checks show that the stray row 9399 is rolled back, not committed along with the new
    // record.
    ASSERT_FALSE(confirma(reg, parametrosBase()));
    EXPECT_EQ(registrosDoLote(), 1);
    EXPECT_EQ(contagem(QStringLiteral(
                  "SELECT count(*) FROM velta_pec.registro_abate WHERE id_registro_abate = 9399")),
              0);
}

TEST_F(GravacaoPonto1Teste, NumeracaoCrachaDaEtiquetaEBrincoDaSequencia) {
    // Company 2 numbers its own day; across companies the highest number of all counts.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa,\n"
        "  sequencia_abate) VALUES (9390, '2026-11-20', 2, 7)"));
    // With method E the badge read is ignored and derived from the sequence padded to four digits,
    // so sequences 1 and 2 become badges 0001 and 0002. Company 2's 7 does not count here.
    TParametros etiqueta = parametrosBase();
    etiqueta.metodoIdentificaAnimalAbate = QStringLiteral("E");
    TRegistroAbate a = animal(QStringLiteral("105500000093011"), 9301);
    a.numeroCracha = QStringLiteral("55");  // ignored: the label carries the sequence
    ASSERT_FALSE(confirma(a, etiqueta));
    TRegistroAbate b = animal(QStringLiteral("105500000093022"), 9302);
    ASSERT_FALSE(confirma(b, etiqueta));
    EXPECT_EQ(a.sequenciaAbate, 1);
    EXPECT_EQ(b.sequenciaAbate, 2);
    EXPECT_EQ(
        contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate\n"
                                " WHERE cracha IN ('0001', '0002') AND id_lote_abate = 9301")),
        2);

    // Sequence type G takes the highest number of the day across companies. Company 2's 7 beats
    // company 1's 2, so this animal gets 8; its NR tag is replaced by that number, giving result
    // EX.
    TParametros pais = parametrosBase();
    pais.tipo_sequencia_abate = QStringLiteral("G");
    pais.codigoPaisEmpresa = QStringLiteral("5860");
    TRegistroAbate c = animal(QStringLiteral("NR"));
    c.numeroCracha = QStringLiteral("?");  // the empty badge field is no badge
    ASSERT_FALSE(confirma(c, pais));
    EXPECT_EQ(c.sequenciaAbate, 8);
    EXPECT_EQ(c.numeroBrinco, QStringLiteral("8"));
    EXPECT_EQ(c.resultadoClassificacao, QStringLiteral("EX"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate\n"
                                      " WHERE numero_brinco = '8' AND cracha IS NULL")),
              1);
}

// Each case seeds one conflicting record for the day and confirms an animal that would write a
// history row. It expects the refusal's message, red flag and shortcut.
TEST_F(GravacaoPonto1Teste, RecusasDeRegistroJaGravado) {
    struct Caso {
        const char* nome;
        const char* existente;  // id_registro_abate, codigo_empresa, id_lote_abate,
                                // sequencia_abate, id_dia, numero_brinco, cracha, tag_rfid
        QString brinco;
        QVariant dia;
        QString cracha, rfid;
        QString mensagem;
        bool vermelha;
        int atalho;
    };
    // A DIA conflict is refused whatever the company or lot, quoting the stored sequence padded to
    // three digits. A tag without a DIA is refused only within the same lot, as a red refusal. The
    // badge matches a stored value carrying a slash and a sequence. The RFID refusal has no
    // shortcut, shown as -1.
    const QVector<Caso> casos = {
        {"DIA já gravado na data noutro lote",
         "9391, 1, NULL, 12, 9301, NULL, NULL, NULL",
         QStringLiteral("105500000093011"),
         9301,
         {},
         {},
         QStringLiteral("Atenção! Brinco já registrado na sequência 012"),
         false,
         113},
        {"DIA gravado por outra empresa",
         "9391, 2, NULL, 5, 9301, NULL, NULL, NULL",
         QStringLiteral("105500000093011"),
         9301,
         {},
         {},
         QStringLiteral("Atenção! Brinco já registrado na sequência 005"),
         false,
         113},
        {"brinco sem DIA já gravado no lote",
         "9391, 1, 9301, 3, NULL, '123456789012345', NULL, NULL",
         QStringLiteral("123456789012345"),
         {},
         {},
         {},
         QStringLiteral("Brinco já foi lido"),
         true,
         113},
        {"crachá já usado na data (com a sequência da classificação)",
         "9391, 1, NULL, 3, NULL, NULL, '0457/3', NULL",
         QStringLiteral("105500000093033"),
         9303,
         QStringLiteral("0457"),
         {},
         QStringLiteral("Crachá já lido nesta data de abate (20/11/2026) !"),
         false,
         115},
        {"RFID já lido no lote",
         "9391, 1, 9301, 3, NULL, NULL, NULL, '982000000000001'",
         QStringLiteral("105500000093044"),
         9304,
         {},
         QStringLiteral("982000000000001"),
         QStringLiteral("O Identificador RFID já foi lido neste lote!"),
         false,
         -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The values follow the column list given in the struct, and the date is appended so every
        // seed falls on kDia.
        banco->executaComoAdministrador(
            QStringLiteral("INSERT INTO velta_pec.registro_abate (id_registro_abate,\n"
                           "  codigo_empresa, id_lote_abate, sequencia_abate, id_dia,\n"
                           "  numero_brinco, cracha, tag_rfid, data_abate)\n"
                           "VALUES (") +
            QString::fromUtf8(c.existente) + QStringLiteral(", '2026-11-20')"));
        TRegistroAbate reg = animal(c.brinco, c.dia);
        reg.numeroCracha = c.cracha;
        reg.tagRFID = c.rfid;
        reg.anomalias.sexo.desclassificado = true;  // would write a history row
        const auto recusa = confirma(reg, parametrosBase());
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, c.mensagem);
        EXPECT_EQ(recusa->vermelha, c.vermelha);
        EXPECT_EQ(recusa->atalho, c.atalho);
        // The refusal leaves no trace: no id on the animal, the seeded record alone on the day,
        // and no history row for that day.
        EXPECT_TRUE(reg.idRegistroAbate.isNull());
        EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate\n"
                                          " WHERE data_abate = '2026-11-20'")),
                  1);
        EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia h\n"
                                          "  JOIN velta_pec.registro_abate r\n"
                                          "    USING (id_registro_abate)\n"
                                          " WHERE r.data_abate = '2026-11-20'")),
                  0);
        // The seed's fixed id 9391 is deleted so that the next case starts from an empty day.
        banco->executaComoAdministrador(
            QStringLiteral("DELETE FROM velta_pec.registro_abate WHERE id_registro_abate = 9391"));
    }
}

TEST_F(GravacaoPonto1Teste, RemocaoLevaORegistroESeuHistorico) {
    // Without the integration nothing is written to its log.
    banco->executaComoAdministrador(QStringLiteral(
        "DELETE FROM velta_mat.integracao_recurso; DELETE FROM velta_mat.integracao_api"));
    // With both integration tables emptied, the EcoTrace check reports that it is not configured.
    EXPECT_FALSE(EcoTraceConfigurado());
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    reg.anomalias.sexo.desclassificado = true;
    ASSERT_FALSE(confirma(reg, parametrosBase(), {QStringLiteral("M9-NE")}));
    // One sex anomaly plus the manual M9-NE give the two history rows.
    ASSERT_EQ(historico(reg.idRegistroAbate).size(), 2);

    // Removal takes the record and its history, and without the integration it writes no log row.
    RemoveRegistroAbate(reg.idRegistroAbate);
    EXPECT_EQ(registrosDoLote(), 0);
    EXPECT_TRUE(historico(reg.idRegistroAbate).isEmpty());
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_mat.integracao_log")), 0);

    // The same tag is confirmed again, with the freed number.
    TRegistroAbate denovo = animal(QStringLiteral("105500000093011"), 9301);
    ASSERT_FALSE(confirma(denovo, parametrosBase()));
    EXPECT_EQ(denovo.sequenciaAbate, 1);
    RemoveRegistroAbate(987654321);  // gone already: nothing to do
}

namespace {

// One station's outcome: gravou and its sequence on success, the refusal when the confirmation was
// refused, or the text of any other std::exception.
struct ResultadoEstacao {
    bool gravou = false;
    qint64 sequencia = 0;
    std::optional<RecusaConfirmacao> recusa;
    QString erro;
};

// One station: its own session in its own thread, confirming reg once every station is ready.
ResultadoEstacao estacao(const QString& sessao, TRegistroAbate reg, std::latch* largada) {
    // A function-static mutex is shared by every station thread, so sessions open one at a time;
    // the confirmation itself runs outside it.
    static std::mutex abertura;
    ResultadoEstacao r;
    {
        // The handle lives in this inner scope so that it is released before fechaSessaoSeparada
        // closes the named session.
        QSqlDatabase banco;
        try {
            {
                const std::lock_guard<std::mutex> trava(abertura);
                banco = Global_Library->DBXConnection.abreSessaoSeparada(sessao);
            }
            // With a latch, each station waits after opening until all have arrived, so the
            // confirmations start together; with a null latch the station starts at once.
            if (largada)
                largada->arrive_and_wait();
            // The station's own session is passed last, so the write runs on it rather than on the
            // main connection.
            GravaRegistroAbate(reg, parametrosBase(), TSiglaRastreabilidade(), kDia, false, {}, 0,
                               banco);
            r.gravou = true;
            r.sequencia = reg.sequenciaAbate;
        } catch (const RecusaConfirmacao& e) {
            r.recusa = e;
        } catch (const std::exception& e) {
            r.erro = QString::fromUtf8(e.what());
        }
    }
    // This is reached after success, after a refusal or after any std::exception, so the session
    // is closed in each of those cases.
    ConexaoBanco::fechaSessaoSeparada(sessao);
    return r;
}

}  // namespace

// Station A takes the day's numbering lock for company 1 in an open transaction and inserts
// sequence 1. B runs on its own thread and session; it must block on that lock and, once A
// commits, take sequence 2.
TEST_F(GravacaoPonto1Teste, SegundaEstacaoEsperaANumeracaoDaPrimeira) {
    // Station A is in the middle of its confirmation: lock taken, its record inserted, not yet
    // committed.
    QSqlDatabase a = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("estacao_a"));
    ASSERT_TRUE(a.transaction());
    Consulta(a, QStringLiteral("SELECT velta_pec.pkg_registro_abate__bloqueia_numeracao(:data, 1)"))
        .param(QStringLiteral("data"), kDia)
        .executa();
    Consulta(a, QStringLiteral(
                    "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate,\n"
                    "  codigo_empresa, id_lote_abate, sequencia_abate, id_dia)\n"
                    "VALUES (nextval('velta_pec.sq_registro_abate'), :data, 1, 9301, 1, 9301)"))
        .param(QStringLiteral("data"), kDia)
        .executa();

    auto b = std::async(std::launch::async, estacao, QStringLiteral("estacao_b"),
                        animal(QStringLiteral("105500000093022"), 9302), nullptr);
    // B waits for the day's lock (seen in pg_locks), not for a clock.
    qint64 esperando = 0;
    // Polls pg_locks up to 500 times, 20 ms apart, so for up to about 10 s, looking for an
    // ungranted advisory lock in this database, which is B waiting on A.
    for (int i = 0; i < 500 && esperando == 0; ++i) {
        esperando = contagem(QStringLiteral(
            "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted\n"
            "   AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"));
        if (esperando == 0)
            QThread::msleep(20);
    }
    EXPECT_EQ(esperando, 1);
    // B has not finished while A still holds the lock.
    EXPECT_EQ(b.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    ASSERT_TRUE(a.commit());
    // A's handle is dropped before its session is closed at the end.
    a = QSqlDatabase();

    const ResultadoEstacao rb = b.get();
    EXPECT_TRUE(rb.gravou) << rb.erro.toStdString();
    EXPECT_EQ(rb.sequencia, 2);
    // The lot holds two distinct numbers: A's 1 and B's 2.
    EXPECT_EQ(
        contagem(QStringLiteral("SELECT count(DISTINCT sequencia_abate)\n"
                                "  FROM velta_pec.registro_abate WHERE id_lote_abate = 9301")),
        2);
    ConexaoBanco::fechaSessaoSeparada(QStringLiteral("estacao_a"));
}

// B's wait for the numbering lock is capped at 300 ms by a setting on its session only. The
// refusal must write nothing, and after A rolls back, the same animal confirms on the same
// session.
TEST_F(GravacaoPonto1Teste, EstacaoQueEsperaDemaisPelaNumeracaoEhAvisadaENadaGrava) {
    QSqlDatabase a = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("estacao_a"));
    ASSERT_TRUE(a.transaction());
    Consulta(a, QStringLiteral("SELECT velta_pec.pkg_registro_abate__bloqueia_numeracao(:data, 1)"))
        .param(QStringLiteral("data"), kDia)
        .executa();

    QSqlDatabase b = Global_Library->DBXConnection.abreSessaoSeparada(QStringLiteral("estacao_b"));
    Consulta(b, QStringLiteral("SET velta.espera_numeracao = '300ms'")).executa();
    TRegistroAbate reg = animal(QStringLiteral("105500000093022"), 9302);
    const qint64 antes = registrosDoLote();
    try {
        GravaRegistroAbate(reg, parametrosBase(), TSiglaRastreabilidade(), kDia, false, {}, 0, b);
        // Reaching this line means B recorded without the day's numbering.
        ADD_FAILURE() << "gravou sem a numeração do dia";
    } catch (const RecusaConfirmacao& e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("Aguardando outra estação: a numeração do dia está em "
                                             "uso. Confirme novamente!"));
        EXPECT_TRUE(e.vermelha);
    }
    EXPECT_EQ(registrosDoLote(), antes);
    // Once the other station is done, the same animal confirms.
    a.rollback();
    GravaRegistroAbate(reg, parametrosBase(), TSiglaRastreabilidade(), kDia, false, {}, 0, b);
    EXPECT_EQ(registrosDoLote(), antes + 1);
    a = QSqlDatabase();
    b = QSqlDatabase();
    ConexaoBanco::fechaSessaoSeparada(QStringLiteral("estacao_a"));
    ConexaoBanco::fechaSessaoSeparada(QStringLiteral("estacao_b"));
}

// Two stations are released together by a latch in each case. Different animals both record, with
// different numbers. The same DIA, or the same tag without a DIA, lets exactly one record and
// refuses the other with shortcut 113. Which one wins is not fixed, so the loser is picked by
// gravou.
TEST_F(GravacaoPonto1Teste, DuasEstacoesConfirmandoAoMesmoTempo) {
    struct Caso {
        const char* nome;
        QString brinco1, brinco2;
        QVariant dia1, dia2;
        QString mensagemPerdedora;  // empty: both are recorded
    };
    // Cases share the lot: the first case takes numbers 1 and 2, so the winner of the same-DIA
    // case gets 3, which the loser's message shows as 003.
    const QVector<Caso> casos = {
        {"animais diferentes",
         QStringLiteral("105500000093011"),
         QStringLiteral("105500000093022"),
         9301,
         9302,
         {}},
        {"mesmo DIA", QStringLiteral("105500000093033"), QStringLiteral("105500000093033"), 9303,
         9303, QStringLiteral("Atenção! Brinco já registrado na sequência 003")},
        {"mesmo brinco sem DIA",
         QStringLiteral("777000000000001"),
         QStringLiteral("777000000000001"),
         {},
         {},
         QStringLiteral("Brinco já foi lido")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 antes = registrosDoLote();
        // A fresh latch counting 2 is made per case, and each station arrives once.
        std::latch largada(2);
        auto um = std::async(std::launch::async, estacao, QStringLiteral("estacao_1"),
                             animal(c.brinco1, c.dia1), &largada);
        auto dois = std::async(std::launch::async, estacao, QStringLiteral("estacao_2"),
                               animal(c.brinco2, c.dia2), &largada);
        const ResultadoEstacao r1 = um.get();
        const ResultadoEstacao r2 = dois.get();
        EXPECT_TRUE(r1.erro.isEmpty()) << r1.erro.toStdString();
        EXPECT_TRUE(r2.erro.isEmpty()) << r2.erro.toStdString();
        if (c.mensagemPerdedora.isEmpty()) {
            EXPECT_TRUE(r1.gravou && r2.gravou);
            EXPECT_NE(r1.sequencia, r2.sequencia);
            EXPECT_EQ(registrosDoLote(), antes + 2);
        } else {
            EXPECT_NE(r1.gravou, r2.gravou);
            const ResultadoEstacao& perdedora = r1.gravou ? r2 : r1;
            ASSERT_TRUE(perdedora.recusa);
            EXPECT_EQ(perdedora.recusa->mensagem, c.mensagemPerdedora);
            EXPECT_EQ(perdedora.recusa->atalho, 113);
            EXPECT_EQ(registrosDoLote(), antes + 1);
        }
    }
    // The count minus the distinct count is 0 only when no sequence repeats in the lot across all
    // cases.
    EXPECT_EQ(
        contagem(QStringLiteral("SELECT count(*) - count(DISTINCT sequencia_abate)\n"
                                "  FROM velta_pec.registro_abate WHERE id_lote_abate = 9301")),
        0);
}

namespace {

// The same day with the EcoTrace accounts pointed at the simulator.
class GravacaoComEcoTraceTeste : public ComSimuladorEcoTrace<GravacaoPonto1Teste> {
protected:
    // Seeds the same day as the base fixture before apontaSimulador.
    void SetUp() override {
        GravacaoPonto1Teste::SetUp();
        apontaSimulador();
    }

    // Returns the requests the simulator recorded on the correlation path, in order.
    static QVector<QJsonObject> correlacoes() {
        return envios(QStringLiteral("/Ecotrace/EnviaCorrelacionamentoAbate"));
    }

    // Reads one column of the integration log in insertion order; coluna must name one of the
    // three selected columns.
    static QStringList logs(const char* coluna) {
        QStringList linhas;
        Consulta q(
            QStringLiteral("SELECT situacao, identificador, mensagem_retorno\n"
                           "  FROM velta_mat.integracao_log ORDER BY id_integracao_log"));
        q.executa();
        while (q.proximo())
            linhas << q.texto(QString::fromUtf8(coluna));
        return linhas;
    }

    // The office's list of correlations no record backs.
    static QString semRegistro() {
        return Consulta::escalar(QStringLiteral(
                   "SELECT string_agg(identificador, ',') FROM velta_mat.correlacao_sem_registro"))
            .toString();
    }
};

}  // namespace

TEST_F(GravacaoComEcoTraceTeste, CorrelacaoLevaOsDadosDoLoteEDoFornecedor) {
    ASSERT_TRUE(EcoTraceConfigurado());
    // Number 3 already recorded in the lot: its range ends at 3 + 40 heads - 1.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa,\n"
        "  id_lote_abate, sequencia_abate) VALUES (9390, '2026-11-20', 1, 9301, 3)"));
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    const auto recusa = confirma(reg, parametrosBase(), {}, true);
    ASSERT_FALSE(recusa) << recusa->tecnica.toStdString();
    auto envios = correlacoes();
    ASSERT_EQ(envios.size(), 1);
    // The body carries the property's CNPJ and registration and the invoices sorted as 5001,5002,
    // though they were inserted the other way. It carries the lot as lot id and schedule position,
    // and sequence 4 as the next number after the existing 3. The final number is 3 + 40 - 1 = 42,
    // followed by the schedule position again.
    EXPECT_EQ(
        envios[0].value(QStringLiteral("corpo")).toString(),
        QStringLiteral("{\"v_dt_abate\":\"2026-11-20\",\"v_forn_cpf_cnpj\":\"99888777000166\","
                       "\"v_forn_ie\":\"IE-FAZ\",\"v_forn_nfes\":\"5001,5002\","
                       "\"v_nr_lote_abate\":\"9301-4\",\"v_nr_sequencial\":4,"
                       "\"v_nr_sequencial_final\":42,\"v_nr_escala_abate\":4}"));
    // The log identifier names the lot and the sequence.
    EXPECT_EQ(logs("identificador"), QStringList{QStringLiteral("Lote 9301-4 - Sequencial 4")});
    // The list is empty because the correlation sent is backed by a record.
    EXPECT_EQ(semRegistro(), QString());

    // A property without its own numbers: the owner's.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.propriedade_rural SET cnpj_propriedade = NULL,\n"
                       "  inscricao_produtor = ' ' WHERE id_propriedade_rural = 9301"));
    // A null CNPJ and a single-space registration on the property both count as missing, so the
    // owner's numbers are sent. Clearing the simulator's log of calls leaves only the next send to
    // count.
    sim->limpaDiario();
    TRegistroAbate outro = animal(QStringLiteral("105500000093022"), 9302);
    ASSERT_FALSE(confirma(outro, parametrosBase(), {}, true));
    envios = correlacoes();
    ASSERT_EQ(envios.size(), 1);
    const QString corpo = envios[0].value(QStringLiteral("corpo")).toString();
    EXPECT_TRUE(
        corpo.contains(QStringLiteral("\"v_forn_cpf_cnpj\":\"11222333000181\","
                                      "\"v_forn_ie\":\"IE-DONO\"")))
        << corpo.toStdString();
    // The lot's numbers 3 and 4 are taken, so this animal gets 5.
    EXPECT_TRUE(corpo.contains(QStringLiteral("\"v_nr_sequencial\":5,")));
}

// The simulator answers the correlation with status 500 and an error body. The confirmation is
// refused with that error as technical text, the record and its history are rolled back, and the
// log keeps three failed rows.
TEST_F(GravacaoComEcoTraceTeste, FalhaDaCorrelacaoNaoDeixaNadaMasOLogFica) {
    sim->roteiro({{QStringLiteral("/Ecotrace/EnviaCorrelacionamentoAbate"),
                   QJsonArray{QJsonObject{{"status", 500},
                                          {"json", QJsonObject{{"error", "indisponível"}}}}}}});
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    reg.anomalias.sexo.desclassificado = true;
    const auto recusa = confirma(reg, parametrosBase(), {QStringLiteral("M9-NE")}, true);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Falha na Integração Ecotrace - Correlacionamento"));
    EXPECT_TRUE(recusa->vermelha);
    EXPECT_EQ(recusa->atalho, 123);
    EXPECT_EQ(recusa->tecnica, QStringLiteral("indisponível"));
    EXPECT_TRUE(reg.idRegistroAbate.isNull());
    EXPECT_EQ(registrosDoLote(), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia\n"
                                      " WHERE motivo_desclassificacao = 'M9-NE'")),
              0);
    EXPECT_EQ(logs("situacao"), QStringList(3, QStringLiteral("Falha na Execução")));

    // The service back: the same animal is recorded with the number nobody kept.
    sim->roteiro({});
    ASSERT_FALSE(confirma(reg, parametrosBase(), {QStringLiteral("M9-NE")}, true));
    EXPECT_EQ(reg.sequenciaAbate, 1);
    EXPECT_EQ(historico(reg.idRegistroAbate).size(), 2);
}

// A deferred constraint trigger raises only at commit, after the correlation was sent. confirma
// lets the resulting ErroBanco through, and the test catches it to read its message.
TEST_F(GravacaoComEcoTraceTeste, CommitQueFalhaDepoisDaCorrelacaoDeixaARetiradaNoLog) {
    // A check the database makes only at commit refuses the record after EcoTrace got it.
    banco->executaComoAdministrador(QStringLiteral(
        "CREATE FUNCTION public.recusa_no_commit() RETURNS trigger LANGUAGE plpgsql AS\n"
        "$$ BEGIN RAISE EXCEPTION 'recusado no commit'; END $$;\n"
        "CREATE CONSTRAINT TRIGGER recusa_no_commit AFTER INSERT ON velta_pec.registro_abate\n"
        "  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.recusa_no_commit()"));
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    QString erro;
    try {
        confirma(reg, parametrosBase(), {}, true);
    } catch (const ErroBanco& e) {
        erro = e.mensagem();
    }
    // The trigger and function are dropped before the checks so that the later confirmation of the
    // same animal can commit.
    banco->executaComoAdministrador(QStringLiteral(
        "DROP TRIGGER recusa_no_commit ON velta_pec.registro_abate;\n"
        "DROP FUNCTION public.recusa_no_commit()"));
    EXPECT_EQ(erro, QStringLiteral("recusado no commit"));
    EXPECT_EQ(registrosDoLote(), 0);
    EXPECT_EQ(correlacoes().size(), 1);
    // The log keeps the successful send and a Registro Removido row under the same identifier,
    // whose message says the correlation was not undone. The list of correlations without a record
    // names that identifier.
    EXPECT_EQ(logs("situacao"),
              (QStringList{QStringLiteral("Executada"), QStringLiteral("Registro Removido")}));
    const QStringList identificadores = logs("identificador");
    EXPECT_EQ(identificadores.value(1), identificadores.value(0));
    EXPECT_TRUE(logs("mensagem_retorno").value(1).contains(QStringLiteral("não foi desfeito")));
    EXPECT_EQ(semRegistro(), identificadores.value(0));

    // Confirmed again with the number nobody kept, the correlation is backed again.
    ASSERT_FALSE(confirma(reg, parametrosBase(), {}, true));
    EXPECT_EQ(semRegistro(), QString());
}

// A 200 answer with success false is no refusal. GravaRegistroAbate returns the service's message
// as its value, the record stays, and the log holds one failed row with that message.
TEST_F(GravacaoComEcoTraceTeste, RecusaDoServicoMantemOAnimal) {
    sim->roteiro({{QStringLiteral("/Ecotrace/EnviaCorrelacionamentoAbate"),
                   QJsonArray{QJsonObject{
                       {"status", 200},
                       {"json", QJsonObject{{"msg", "Lote não cadastrado"}, {"success", false}}}}}}});
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    QString recusaServico;
    try {
        recusaServico = GravaRegistroAbate(reg, parametrosBase(), TSiglaRastreabilidade(), kDia,
                                           true, {}, 0);
    } catch (const RecusaConfirmacao& r) {
        FAIL() << r.mensagem.toStdString() << " / " << r.tecnica.toStdString();
    }
    EXPECT_EQ(recusaServico, QStringLiteral("Lote não cadastrado"));
    EXPECT_FALSE(reg.idRegistroAbate.isNull());
    EXPECT_EQ(registrosDoLote(), 1);
    EXPECT_EQ(correlacoes().size(), 1);
    EXPECT_EQ(logs("situacao"), QStringList{QStringLiteral("Falha na Execução")});
    EXPECT_EQ(logs("mensagem_retorno"), QStringList{QStringLiteral("Lote não cadastrado")});
}

TEST_F(GravacaoComEcoTraceTeste, RemocaoAposEtiquetaQueFalhouDeixaONoLog) {
    TRegistroAbate reg = animal(QStringLiteral("105500000093011"), 9301);
    reg.anomalias.sexo.desclassificado = true;
    // The correlation succeeds here, so the removal below is what logs the undo.
    ASSERT_FALSE(confirma(reg, parametrosBase(), {}, true));

    // Removing a correlated record also takes its history. It logs Registro Removido under the
    // send's identifier and lists the correlation as one without a record.
    RemoveRegistroAbate(reg.idRegistroAbate);
    EXPECT_EQ(registrosDoLote(), 0);
    EXPECT_TRUE(historico(reg.idRegistroAbate).isEmpty());
    EXPECT_EQ(logs("situacao"),
              (QStringList{QStringLiteral("Executada"), QStringLiteral("Registro Removido")}));
    const QStringList identificadores = logs("identificador");
    EXPECT_EQ(identificadores.value(1), identificadores.value(0));
    EXPECT_TRUE(logs("mensagem_retorno").value(1).contains(QStringLiteral("não foi desfeito")));
    EXPECT_EQ(semRegistro(), identificadores.value(0));

    // Confirmed again, it is correlated again.
    TRegistroAbate denovo = animal(QStringLiteral("105500000093011"), 9301);
    ASSERT_FALSE(confirma(denovo, parametrosBase(), {}, true));
    // A second correlation is sent for the new confirmation.
    EXPECT_EQ(correlacoes().size(), 2);
}
