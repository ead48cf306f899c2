/*
 * Exercises the first checkpoint's lot queries against a database seeded by the fixture. SetUp
 * inserts one fixed scenario with ids in the 9100–9400 range and 30 DIAs. The tests then add
 * slaughter records through registra, or through direct inserts with ids from 949999 up, before
 * calling the functions under test. apagaRegistros removes registra's rows, so a test can rebuild
 * the day's records several times. The last test uses its own fixture and depends on the demo data
 * for the current date rather than on SetUp.
 */
#include "checkpoints/ponto1_lote.h"
#include "checkpoints/ponto1_parametros.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>

namespace {
// Matches the '2027-03-10' date of lots 9301–9303 and of every record registra writes; a different
// day finds none of them.
const QDate kDia(2027, 3, 10);

// Company 1 slaughters lot sequence 1 (traced, destination T1, pens C31 with 20 heads and C32 with
// 10) and lot sequence 2 (no destination, pen C33, 20 heads, an order with only a broker); company 2
// has a lot of its own that day. Lot 1 received GTA 9301 (18 oxen and 2 cows, two items of the
// same GTA) in C31 and GTA 9302 (10 heifers) in C32; an older order's reception also lies in C31.
class Ponto1LoteTeste : public TesteComBanco {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since it provides banco that every insert below goes
        // through.
        TesteComBanco::SetUp();
        // The DIA insert spreads 30 tags over the GTAs: n 1..15 go to GTA 9301 (15), 16..25 to
        // 9302 (10) and 26..30 to 9303 (5). That gives the 25 DIAs of lot 9301's GTAs and the 15
        // of GTA 9301 alone. Lot 9304 is dated 2027-02-02, so no day-based query here returns it,
        // but its pen C31 overlaps lot 9301's.
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade,"
            "  exigencia_cronologia, mes_maximo_cronologia, motivo_desclass_cronologia) VALUES"
            "  (9101, 'T1', 'Teste Um', 1, 1, 30, 'AB'), (9102, 'T2', 'Teste Dois', 2, 0, NULL, NULL);"
            "INSERT INTO velta_pec.sigla_ident_rastreabilidade (id_destino_abate, sigla, identificacao_sigla)"
            "  VALUES (9101, 'NR', 'NR1'), (9101, 'SB-EX', 'SBX1');"
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
            "  data, id_entidade_proprietario, id_entidade_acessor, imprimir_etiqueta_couro) VALUES"
            "  (9301, 1, 1, '2027-03-08', 1, NULL, 1), (9302, 1, 1, '2027-03-08', NULL, 6, NULL),"
            "  (9303, 2, 3, '2027-03-08', 7, NULL, NULL), (9304, 1, 1, '2027-02-01', 2, NULL, NULL);"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia,"
            "  id_ordem_compra_gado, id_destino_abate, rastreado) VALUES"
            "  (9301, 1, '2027-03-10', 1, 9301, 9101, 1), (9302, 1, '2027-03-10', 2, 9302, NULL, 0),"
            "  (9303, 2, '2027-03-10', 1, 9303, 9102, 0), (9304, 1, '2027-02-02', 1, 9304, 9102, 0);"
            "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) VALUES"
            "  (9301, 31, 20), (9301, 32, 10), (9302, 33, 20), (9303, 101, 8), (9304, 31, 50);"
            "INSERT INTO velta_pec.gta (id_gta, numero_gta, faixa1_m, faixa2_m, faixa2_f, faixa3_f) VALUES"
            "  (9301, '930001', 10, 8, 2, 0), (9302, '930002', 0, 0, 0, 10), (9303, '930003', 50, 0, 0, 0);"
            "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada,"
            "  id_propriedade_rural, id_entidade_pecuarista) VALUES"
            "  (9301, 9301, '2027-03-09 07:00', 2, 3), (9304, 9304, '2027-02-01 07:00', 1, 2);"
            "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
            "  id_gta, id_curral, id_especie_gado, quantidade) VALUES"
            "  (9301, 9301, 9301, 31, 1, 18), (9302, 9301, 9301, 31, 2, 2), (9303, 9301, 9302, 32, 3, 10),"
            "  (9304, 9304, 9303, 31, 1, 50);"
            "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo)"
            "  SELECT 93000 + n, '1055099' || lpad(n::text, 8, '0'),"
            "         CASE WHEN n <= 15 THEN 9301 WHEN n <= 25 THEN 9302 ELSE 9303 END, 'M'"
            "    FROM generate_series(1, 30) n"));
    }

    // n records of lot 9301 numbered 1..n on the day (company 1).
    void registra(int n, int empresa = 1, const char* lote = "9301", int primeira = 1) {
        // Ids are 940000 + empresa*1000 + s, for example company 1 starting at 31 with n = 20
        // gives 941031..941050 with sequences 31..50. With n = 0 the series is empty and nothing
        // is inserted. lote is spliced in as SQL text.
        banco->executaComoAdministrador(
            QStringLiteral("INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa,"
                           "  id_lote_abate, sequencia_abate)"
                           " SELECT 940000 + %1 * 1000 + s, '2027-03-10', %1, %2, s"
                           "   FROM generate_series(%3, %3 + %4 - 1) s")
                .arg(empresa)
                .arg(QString::fromUtf8(lote))
                .arg(primeira)
                .arg(n));
    }
    void apagaRegistros() {
        // The threshold covers every id registra can produce, for any company and start used here.
        banco->executaComoAdministrador(QStringLiteral("DELETE FROM velta_pec.registro_abate WHERE id_registro_abate >= 940000"));
    }
};
}  // namespace

TEST_F(Ponto1LoteTeste, ListaDoDiaComCabecasPorSexoDestinoEDescricoes) {
    registra(3);
    const QVector<LinhaLote> lotes = PesquisaLotes(1, kDia);
    // Lot 9304 of company 1 is on another day, so only 9301 and 9302 come back, ordered by lot
    // sequence.
    ASSERT_EQ(lotes.size(), 2);
    const LinhaLote& l1 = lotes[0];
    EXPECT_EQ(l1.idLoteAbate.toInt(), 9301);
    EXPECT_EQ(l1.numeroLote.toInt(), 9301);
    EXPECT_EQ(l1.idOrdemCompraGado.toInt(), 9301);
    EXPECT_EQ(l1.sequenciaLote.toInt(), 1);
    EXPECT_EQ(l1.quantidadeCabecas, 30);  // each pen once, whatever lies in it
    EXPECT_EQ(l1.quantidadeAbatida, 3);
    EXPECT_EQ(l1.quantidadeMachoRecebimento, 18);  // the older order's 50 oxen in C31 do not count
    // 12 females are the 2 cows of GTA 9301 plus the 10 heifers of GTA 9302.
    EXPECT_EQ(l1.quantidadeFemeaRecebimento, 12);
    EXPECT_EQ(l1.siglaDestino, QStringLiteral("T1"));
    EXPECT_EQ(l1.siglaDestinoRebaixada, QStringLiteral("T1"));
    EXPECT_EQ(l1.exigenciaCronologia, 1);
    EXPECT_EQ(l1.mesMaximoCronologia.toInt(), 30);
    EXPECT_TRUE(l1.mesMinimoCronologia.isNull());
    EXPECT_EQ(l1.motivoDesclassCronologia, QStringLiteral("AB"));
    EXPECT_EQ(l1.curral, QStringLiteral("C31, C32"));
    EXPECT_EQ(l1.pecuarista, QStringLiteral("Maria Conceição Araújo"));
    EXPECT_EQ(l1.procedencia, QStringLiteral("Três Lagoas/MS"));
    EXPECT_EQ(l1.descricaoRastreado, QStringLiteral("RASTR."));
    EXPECT_EQ(l1.especie, QStringLiteral("Boi / Novilha / Vaca"));
    EXPECT_EQ(l1.imprimirEtiquetaCouro, 0);  // the company prints no leather label here

    const LinhaLote& l2 = lotes[1];
    EXPECT_EQ(l2.idLoteAbate.toInt(), 9302);
    EXPECT_EQ(l2.quantidadeCabecas, 20);
    EXPECT_EQ(l2.quantidadeAbatida, 0);
    EXPECT_EQ(l2.quantidadeMachoRecebimento + l2.quantidadeFemeaRecebimento, 0);
    // With no destination, the downgraded code stays an empty string rather than repeating the
    // destination code.
    EXPECT_EQ(l2.siglaDestinoRebaixada, QString());
    EXPECT_EQ(l2.exigenciaCronologia, 0);
    EXPECT_EQ(l2.pecuarista, QStringLiteral("Corretora Boi Gordo"));  // broker of an order without owner
    EXPECT_EQ(l2.descricaoRastreado, QString());

    // The leather flag: the company's switch, then the order's own.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.parametros SET imprimir_etiqueta_couro_p1 = 1 WHERE codigo_empresa = 1"));
    const QVector<LinhaLote> comCouro = PesquisaLotes(1, kDia);
    // Once the company switch is on, order 9301's own flag of 1 shows through, while order 9302's
    // NULL still gives 0.
    EXPECT_EQ(comCouro[0].imprimirEtiquetaCouro, 1);
    EXPECT_EQ(comCouro[1].imprimirEtiquetaCouro, 0);

    // Company 2 sees only its lot 9303, and the next day has no lots at all.
    EXPECT_EQ(PesquisaLotes(2, kDia).size(), 1);
    EXPECT_TRUE(PesquisaLotes(1, kDia.addDays(1)).isEmpty());
}

TEST_F(Ponto1LoteTeste, EscalaEscolheOLoteDaProximaSequencia) {
    // Pen counts put lot 9301 on sequences 1..30 and lot 9302 on 31..50. The expected read
    // sequence is the highest counted sequence plus one, and minima/maxima are the chosen lot's
    // range.
    struct Caso {
        const char* nome;
        int registrosLote1, registrosLote2, registrosEmpresa2;
        int empresaSequencia;
        int loteEsperado;  // 0: none
        qint64 lida, minima, maxima;
    };
    // In the last case, company 2's 35 records are numbered 11..45. The shared count then reads
    // 46, which falls in 31..50 (lot 9302). Company 1's own count reads 11, which stays in lot
    // 9301. When the read passes 50, no lot is returned.
    const Caso casos[] = {
        {"dia vazio", 0, 0, 0, 1, 9301, 1, 1, 30},
        {"meio do primeiro lote", 29, 0, 0, 1, 9301, 30, 1, 30},
        {"primeiro lote completo", 30, 0, 0, 1, 9302, 31, 31, 50},
        {"escala completa", 30, 20, 0, 1, 0, 51, 0, 0},
        {"outra empresa, numeração própria", 10, 0, 35, 1, 9301, 11, 1, 30},
        {"outra empresa, numeração comum", 10, 0, 35, 0, 9302, 46, 31, 50},
    };
    for (const Caso& c : casos) {
        // Each case starts from no records, so counts from earlier cases cannot shift the read
        // sequence.
        apagaRegistros();
        registra(c.registrosLote1);
        // Lot 9302's records begin at 31, right after lot 9301's full range. This insert only adds
        // rows in the "escala completa" case.
        registra(c.registrosLote2, 1, "9302", 31);
        // Company 2's numbers follow company 1's, so that the shared count is their highest.
        registra(c.registrosEmpresa2, 2, "9303", 1 + c.registrosLote1 + c.registrosLote2);
        const std::optional<LinhaLote> lote = LoteDaEscala(1, kDia, c.empresaSequencia);
        if (c.loteEsperado == 0) {
            EXPECT_FALSE(lote.has_value()) << c.nome;
            continue;
        }
        ASSERT_TRUE(lote.has_value()) << c.nome;
        EXPECT_EQ(lote->idLoteAbate.toInt(), c.loteEsperado) << c.nome;
        EXPECT_EQ(lote->sequenciaLida, c.lida) << c.nome;
        EXPECT_EQ(lote->minimaSeq, c.minima) << c.nome;
        EXPECT_EQ(lote->maximaSeqLote, c.maxima) << c.nome;
        // The slaughtered count is the chosen lot's own records only, not the day's total.
        EXPECT_EQ(lote->quantidadeAbatida, c.loteEsperado == 9301 ? c.registrosLote1 : c.registrosLote2) << c.nome;
    }
}

TEST_F(Ponto1LoteTeste, RecargaContaRegistrosDeQualquerDataECopiaParaORegistro) {
    registra(4);
    // This extra record is dated the day before and repeats sequence 1. CarregaLote still counts
    // it (5), while the day list counts only the 4 on kDia.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,"
        "  sequencia_abate) VALUES (949999, '2027-03-09', 1, 9301, 1)"));
    const std::optional<LinhaLote> lote = CarregaLote(9301, 1);
    ASSERT_TRUE(lote.has_value());
    EXPECT_EQ(lote->quantidadeAbatida, 5);
    EXPECT_EQ(PesquisaLotes(1, kDia)[0].quantidadeAbatida, 4);
    // A null id and an id with no lot both give no result instead of an empty line.
    EXPECT_FALSE(CarregaLote(QVariant(), 1).has_value());
    EXPECT_FALSE(CarregaLote(1234567, 1).has_value());

    TRegistroAbate r;
    // quantidadeCbLote takes the 30 heads of pens C31 and C32, and quantidadeCbAbatidaLote takes
    // the 5 records counted by CarregaLote.
    copiaLote(*lote, r);
    EXPECT_EQ(r.idLoteAbate.toInt(), 9301);
    EXPECT_EQ(r.idOrdemCompraGado.toInt(), 9301);
    EXPECT_EQ(r.numeroLoteAbate.toInt(), 9301);
    EXPECT_EQ(r.quantidadeCbLote, 30);
    EXPECT_EQ(r.quantidadeCbAbatidaLote, 5);
    EXPECT_EQ(r.sequenciaLote.toInt(), 1);
    EXPECT_EQ(r.destino.siglaDestinoAbate, QStringLiteral("T1"));
    EXPECT_EQ(r.destino.siglaDestinoRebaixada, QStringLiteral("T1"));
    EXPECT_EQ(r.destino.mesMaximoCronologia.toInt(), 30);
    EXPECT_EQ(r.qtdeMachoRecebimento, 18);
    EXPECT_EQ(r.qtdeFemeaRecebimento, 12);
    EXPECT_TRUE(r.temLote());

    LinhaLote semId;
    // A default LinhaLote leaves the record with id 0 rather than null, and temLote still reports
    // no lot.
    copiaLote(semId, r);
    EXPECT_EQ(r.idLoteAbate, QVariant(0));
    EXPECT_FALSE(r.temLote());

    // The record is filled again first, so limpaLote is checked against real values rather than
    // the defaults left by the previous copy.
    copiaLote(*lote, r);
    limpaLote(r);
    EXPECT_TRUE(r.idLoteAbate.isNull());
    EXPECT_TRUE(r.sequenciaLote.isNull());
    EXPECT_EQ(r.quantidadeCbLote, 0);
    EXPECT_EQ(r.destino.siglaDestinoAbate, QString());
    EXPECT_EQ(r.ImprimirEtiquetaCouro, 0);
}

TEST_F(Ponto1LoteTeste, GtaSomaCadaGtaUmaVezComSeusDias) {
    // Males 18 = faixa1_m 10 + faixa2_m 8 of GTA 9301, and females 12 = faixa2_f 2 of 9301 +
    // faixa3_f 10 of 9302. Counting GTA 9301 once per item would double its ranges to 20, 16 and
    // 4.
    const TGta gta = CarregaGta(9301, 0);
    EXPECT_EQ(gta.faixaM[0], 10);  // the older order's GTA in the same pen does not count
    EXPECT_EQ(gta.faixaM[1], 8);
    EXPECT_EQ(gta.faixaF[1], 2);   // GTA 9301 has two items in the lot: counted once
    EXPECT_EQ(gta.faixaF[2], 10);
    EXPECT_EQ(gta.qtdMacho, 18);
    EXPECT_EQ(gta.qtdFemea, 12);
    // 25 DIAs = 15 of GTA 9301 + 10 of 9302; the 5 of GTA 9303 belong to the older order.
    EXPECT_EQ(gta.qtdDIAGTA, 25);

    // Lot 9302 has no reception, so it has no GTAs, and a null lot behaves the same way.
    for (const QVariant& semGta : {QVariant(9302), QVariant()}) {
        const TGta vazio = CarregaGta(semGta, 0);
        EXPECT_EQ(vazio.qtdMacho + vazio.qtdFemea, 0);
        EXPECT_EQ(vazio.qtdDIAGTA, 0);
    }
}

// Where the GTAs are bound to their lots, a GTA in the lot's pens but bound to no lot, or to
// another, brings none of its DIAs to this lot (the tag look-up finds none of them here).
TEST_F(Ponto1LoteTeste, GtaContaSoOsDiasDoLoteQuandoAsGtasSaoDoLote) {
    // With the second argument 1, no GTA is bound to any lot yet, so no DIA counts.
    EXPECT_EQ(CarregaGta(9301, 1).qtdDIAGTA, 0);
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.gta SET id_lote_abate = 9301 WHERE id_gta = 9301;"
        "UPDATE velta_pec.gta SET id_lote_abate = 9302 WHERE id_gta = 9302"));
    const TGta gta = CarregaGta(9301, 1);
    // Only GTA 9301 is bound to lot 9301, so only its 15 DIAs remain; the 10 of GTA 9302 now
    // belong to lot 9302.
    EXPECT_EQ(gta.qtdDIAGTA, 15);
    EXPECT_EQ(gta.qtdMacho, 18);  // the heads still come from every GTA in the lot's pens
    // With 0, the binding is ignored and all 25 DIAs of the lot's GTAs count again.
    EXPECT_EQ(CarregaGta(9301, 0).qtdDIAGTA, 25);
}

TEST_F(Ponto1LoteTeste, SiglasSemBrincoPorDestino) {
    TSiglaRastreabilidade atuais;
    // The current codes are distinct markers, so each result shows whether it came from them, from
    // the destination or from the defaults.
    atuais.NR = QStringLiteral("X");
    atuais.SB = QStringLiteral("Y");
    atuais.SB_EX = QStringLiteral("Z");
    struct Caso {
        QVariant lote;
        const char *nr, *sb, *sbEx;
    };
    const Caso casos[] = {
        {9301, "NR1", "Y", "SBX1"},  // only the codes the destination names change
        {9303, "NR", "SB", "SB-EX"},  // destination without codes: the defaults
        {9302, "NR", "SB", "SB-EX"},  // lot without destination
        {QVariant(), "NR", "SB", "SB-EX"},
    };
    for (const Caso& c : casos) {
        // Destination T1 names NR and SB-EX but not SB, so SB keeps the current "Y". Without
        // destination codes, all three fall back to the defaults rather than the current values.
        const TSiglaRastreabilidade s = CarregaSiglasRastreabilidade(c.lote, atuais);
        EXPECT_EQ(s.NR, QString::fromUtf8(c.nr)) << c.lote.toString().toStdString();
        EXPECT_EQ(s.SB, QString::fromUtf8(c.sb)) << c.lote.toString().toStdString();
        EXPECT_EQ(s.SB_EX, QString::fromUtf8(c.sbEx)) << c.lote.toString().toStdString();
    }
}

TEST_F(Ponto1LoteTeste, SequenciasGeradasDoDiaMaisNovasPrimeiro) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim)"
        "  VALUES (9901, 9901, 'Faixa de teste', 0, 12);"
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,"
        "  sequencia_abate, numero_brinco, sexo, id_idade, procedencia_calha) VALUES"
        "  (950001, '2027-03-10', 1, 9301, 1, '105509900000001', 'M', 9901, NULL),"
        "  (950002, '2027-03-10', 1, 9301, 2, 'SB', 'F', NULL, 'MI'),"
        "  (950003, '2027-03-10', 1, 9302, 3, '105509900000003', NULL, NULL, NULL),"
        "  (950004, '2027-03-10', 2, 9303, 4, NULL, NULL, NULL, NULL),"
        "  (950005, '2027-03-09', 1, 9301, 5, NULL, NULL, NULL, NULL)"));
    const QVector<SequenciaGerada> linhas = SequenciasGeradas(1, kDia);
    // The company 2 record (950004) and the record of the day before (950005) are left out,
    // leaving three.
    ASSERT_EQ(linhas.size(), 3);
    // Newest first: record 950003 comes first, at sequence 2 of the day's lots (lot 9302).
    EXPECT_EQ(linhas[0].sequenciaAbate.toInt(), 3);
    EXPECT_EQ(linhas[0].sequenciaLote.toInt(), 2);
    EXPECT_EQ(linhas[0].habilitacao, QString());  // lot without destination
    EXPECT_EQ(linhas[1].brinco, QStringLiteral("SB"));
    EXPECT_EQ(linhas[1].habilitacao, QStringLiteral("MI"));  // the line's own destination first
    EXPECT_EQ(linhas[1].sexo, QStringLiteral("F"));
    // Record 950001 has no procedencia_calha, so its habilitacao falls back to its lot's
    // destination T1. Its age is the description of id_idade 9901.
    EXPECT_EQ(linhas[2].idRegistroAbate.toLongLong(), 950001);
    EXPECT_EQ(linhas[2].habilitacao, QStringLiteral("T1"));
    EXPECT_EQ(linhas[2].idade, QStringLiteral("Faixa de teste"));
    EXPECT_EQ(linhas[2].brinco, QStringLiteral("105509900000001"));
}

// On the demo day the station's own records come above the day's demo records: what it records
// takes its id from the record sequence, and the list is newest first by id.
class Ponto1SequenciasDemoTeste : public TesteComBanco {};

TEST_F(Ponto1SequenciasDemoTeste, RegistroDaEstacaoAcimaDosRegistrosDaDemo) {
    const QDate hoje = QDate::fromString(banco->valorComoAdministrador(QStringLiteral("SELECT current_date")),
                                         Qt::ISODate);
    // The row takes its id from sq_registro_abate and goes into the first lot of company 1 today.
    // Sequence 99001 marks it apart from the demo records. An empty reply means no lot matched and
    // nothing was inserted.
    const QString id = banco->valorComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,"
        "  sequencia_abate, numero_brinco)"
        " SELECT nextval('velta_pec.sq_registro_abate'), current_date, 1, la.id_lote_abate, 99001, 'SB'"
        "   FROM velta_pec.lote_abate la WHERE la.codigo_empresa = 1 AND la.data = current_date"
        "  ORDER BY la.sequencia LIMIT 1"
        " RETURNING id_registro_abate"));
    ASSERT_FALSE(id.isEmpty()) << "the demo has no lot of company 1 today";
    const QVector<SequenciaGerada> linhas = SequenciasGeradas(1, hoje);
    ASSERT_GT(linhas.size(), 1) << "the demo records no animal of company 1 today";
    // The new row must head the list, since the list is newest first by id.
    EXPECT_EQ(linhas.first().idRegistroAbate.toLongLong(), id.toLongLong());
    EXPECT_EQ(linhas.first().sequenciaAbate.toInt(), 99001);
}
