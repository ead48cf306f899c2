// The slaughter schedule family (R26, R02, and the older members): the sequence ranges, the
// deduction of returns and its routine, the lot's label on its middle row, the production
// systems, the title by closing state and forecast, the members' columns and the headless export.

#include "module/consulta.h"
#include "reports/escala_abate.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/apoio_relatorios.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"

#include <QFile>
#include <QTemporaryDir>

// gera treats any result other than 1 from this entry point as a failure and then reads
// VeltaUltimoErro for the message.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
// A day of its own on line 1 (far from the demo day): each lot is one purchase order with one pen;
// each group one reception from a farm with one item of a species (7001 ox, 7002 cow).
struct Grupo {
    // The farm's id, stored as the reception's id_propriedade_rural.
    int propriedade;
    // Species id written to the reception item; in the expected rows, 7001 heads land in
    // QUANTIDADE_MACHO and 7002 heads in QUANTIDADE_FEMEA.
    int especie;
    // Heads on the item; a lot's sequence range spans the sum of its groups' heads.
    int cabecas;
};
struct Lote {
    // Serves at once as the id of the purchase order, the lot, the pen and the lot-pen link. It
    // must therefore be unique among the lots of one call and unused in the demo data.
    int id;
    // Written to lote_abate.sequencia; it comes back in SEQUENCIA and QUEBRA.
    int sequencia;
    // Each group gets one GTA, reception and item, and becomes one row of the lot in the schedule,
    // in this order.
    QVector<Grupo> grupos;
};
// ISO date written straight into the SQL literals and passed as the "data" parameter by
// rodaDiaProprio.
constexpr const char* diaProprio = "2031-03-10";

// Fixture over the test database. It seeds lots and returns, runs the schedule logic in process,
// or renders an export headless into its own temporary folder.
class EscalaAbateTeste : public TesteComBanco {
protected:
    // Builds every statement first and sends them all in one administrator call, ordered so that
    // each order, lot and pen exists before the rows that point at it.
    void criaLotes(const QVector<Lote>& lotes) {
        QStringList sql;
        // Counts across all lots, not per lot, so the group ids of one call differ. For lots 9101
        // (two groups) and 9102 (one group), n is 91011, 91012, then 91023.
        int item = 0;
        for (const Lote& l : lotes) {
            const QString id = QString::number(l.id);
            sql << QStringLiteral("INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
                                  "id_linha_producao, data, id_entidade_proprietario) VALUES (%1, 1, 1, '%2', 1)")
                       .arg(id, QLatin1String(diaProprio));
            // The lot reuses the order id both as its own id and as its order reference, with
            // destination 1.
            sql << QStringLiteral("INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, "
                                  "id_ordem_compra_gado, id_destino_abate) VALUES (%1, 1, '%2', %3, %1, 1)")
                       .arg(id, QLatin1String(diaProprio))
                       .arg(l.sequencia);
            // Each lot gets its own pen, described as "T" plus the id (e.g. "T9103"), which the
            // layout check counts.
            sql << QStringLiteral("INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao) "
                                  "VALUES (%1, 1, 'T%1')").arg(id);
            // Links the lot to its pen with quantity 0 and situation 'C'.
            sql << QStringLiteral("INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao) "
                                  "VALUES (%1, %1, 0, 'C')").arg(id);
            for (const Grupo& g : l.grupos) {
                // The same n serves as the GTA id and number, the reception id and the item id.
                const QString n = QString::number(l.id * 10 + ++item);
                sql << QStringLiteral("INSERT INTO velta_pec.gta (id_gta, numero_gta) VALUES (%1, '%1')").arg(n);
                // Reception of the order from the group's farm on the same day, with entity 1 as
                // rancher.
                sql << QStringLiteral("INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
                                      "data_chegada, id_propriedade_rural, id_entidade_pecuarista) "
                                      "VALUES (%1, %2, '%3', %4, 1)")
                           .arg(n, id, QLatin1String(diaProprio))
                           .arg(g.propriedade);
                // The item places the group's heads of its species in the lot's pen; the pen id
                // equals the lot id.
                sql << QStringLiteral("INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, "
                                      "id_recebimento_gado, id_gta, id_curral, id_especie_gado, quantidade) "
                                      "VALUES (%1, %1, %1, %2, %3, %4)")
                           .arg(n, id)
                           .arg(g.especie)
                           .arg(g.cabecas);
            }
        }
        // All statements are joined with ";\n" into one script.
        banco->executaComoAdministrador(sql.join(QStringLiteral(";\n")));
    }
    // An issued return invoice of the order with the heads of one species.
    void devolve(int ordem, int especie, int cabecas) {
        // One statement with data-modifying CTEs. n creates the note and returns its generated
        // seq_nota_saida, which both the item and the acerto row take, so all three rows share the
        // key. The note's number reuses the order id.
        banco->executaComoAdministrador(
            QStringLiteral("WITH n AS (INSERT INTO velta_mat.nota_saida (codigo_empresa, numero, situacao) "
                           "VALUES (1, %1, 'I') RETURNING seq_nota_saida),\n"
                           "i AS (INSERT INTO velta_mat.item_nota_servico (seq_nota_saida, id_especie_gado, quantidade) "
                           "SELECT seq_nota_saida, %2, %3 FROM n)\n"
                           "INSERT INTO velta_pec.acerto (id_ordem_compra_gado, seq_nota_saida_devolucao) "
                           "SELECT %1, seq_nota_saida FROM n")
                .arg(ordem)
                .arg(especie)
                .arg(cabecas));
    }

    EscalaAbate& roda(const QString& exportacao, const QMap<QString, QString>& parametros) {
        // Replacing logica destroys the previous run, so a reference returned by an earlier roda
        // or rodaDiaProprio must not be used after the next call.
        logica = std::make_unique<EscalaAbate>(RegistroRelatorios::variante(exportacao));
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            logica->defineParametro(it.key(), it.value());
        // A failed validation is recorded as a failure, but the run still goes ahead.
        EXPECT_TRUE(logica->valida());
        logica->roda();
        return *logica;
    }
    EscalaAbate& rodaDiaProprio(bool descontar = false) {
        // V7 is the R26 member. descontar "1" turns on the deduction of returns; "0" keeps the
        // heads as received.
        return roda(QStringLiteral("Ex_F_REscalaAbateV7"),
                    {{QStringLiteral("linha"), QStringLiteral("1")},
                     {QStringLiteral("data"), QString::fromLatin1(diaProprio)},
                     {QStringLiteral("descontar"), descontar ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    // Projects the main data set onto the named columns, giving one "a|b|c" string per row with
    // empty text for empty values, as the expected lists show.
    QStringList linhas(const QStringList& colunas) const { return ::linhas(logica->dadosPrincipais(), colunas); }
    // Every call overwrites the same r.pdf. On success it returns the PDF's extracted text;
    // otherwise it returns "ERRO: " plus the last error, which tests compare verbatim.
    QString gera(const char* exportacao, const QString& parametros, const QString& csv = {}) {
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        if (VeltaGeraRelatorio(exportacao, parametros.toUtf8().constData(), pdf.toUtf8().constData(),
                               csv.toUtf8().constData()) != 1)
            return QStringLiteral("ERRO: ") + QString::fromUtf8(VeltaUltimoErro());
        return textoPdf(pdf);
    }

    // Holds the last run, which linhas and relatorio() read.
    std::unique_ptr<EscalaAbate> logica;
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir pasta;
};
}  // namespace

TEST_F(EscalaAbateTeste, RateioDasDevolucoesSegueOsExemplos) {
    struct Caso {
        int devolvido;
        const char* cabecas;
        const char* desconto;
    };
    // Each case gives the returned count, the groups' heads as a PostgreSQL array literal, and the
    // expected deduction per group in the same order. For example, 7 returned over {2,0,30} leaves
    // the first two groups untouched and takes all 7 from the last.
    const Caso casos[] = {
        {3, "{40}", "{3}"},             // one group loses the whole returned count
        {5, "{60,40}", "{3,2}"},        // round(5 x 60 / 100) = 3; the last the rest, 2
        {4, "{10,10}", "{0,4}"},        // round(0.4) = 0; the last 4
        {0, "{10,20}", "{0,0}"},
        {10, "{300,100}", "{10,0}"},    // never beyond the returned count, no group gains heads
        {50, "{40}", "{40}"},           // never below no heads
        {7, "{2,0,30}", "{0,0,7}"},
        {5, "{}", "{}"},
    };
    for (const Caso& c : casos) {
        // The routine is called directly. The array is cast from text and the result cast back to
        // text, so comparisons use PostgreSQL's array output, where an empty array reads "{}".
        const QString r = banco->valorComoAdministrador(
            QStringLiteral("SELECT velta_pec.pkg_escala_abate__desconto_devolucao(%1, '%2'::integer[])::text")
                .arg(c.devolvido)
                .arg(QLatin1String(c.cabecas)));
        // Streams the inputs so that a failing case names itself.
        EXPECT_EQ(r, QLatin1String(c.desconto)) << c.devolvido << " " << c.cabecas;
    }
}

TEST_F(EscalaAbateTeste, FaixasDeSequenciaEORotuloNaLinhaDoMeio) {
    // Three lots on the fixed day with 50 heads (30 ox, 20 cow), 30 heads and 20 heads, so the
    // ranges run 1 - 50, 51 - 80 and 81 - 100.
    criaLotes({{9101, 1, {{1, 7001, 30}, {2, 7002, 20}}},
               {9102, 2, {{3, 7001, 30}}},
               {9103, 3, {{1, 7001, 10}, {2, 7001, 5}, {4, 7002, 5}}}});
    rodaDiaProprio();
    // QUEBRA repeats the sequence on every row of a lot, and INDICE_SEQUENCIA counts the lot's
    // rows from 1. SEQUENCIA, the range and the farm fill only the middle row (row 1 of two, row 2
    // of three) and are blank elsewhere.
    EXPECT_EQ(linhas({"QUEBRA", "INDICE_SEQUENCIA", "SEQUENCIA", "QUANTIDADE_MACHO", "QUANTIDADE_FEMEA",
                      "FAIXA_SEQUENCIA", "PROPRIEDADE_RURAL"}),
              (QStringList{"1|1|1|30|0|1 - 50|Fazenda Santa Fé", "1|2||0|20||",
                           "2|1|2|30|0|51 - 80|Sítio Boa Esperança",
                           "3|1||10|0||", "3|2|3|5|0|81 - 100|Fazenda São Jerônimo", "3|3||0|5||"}));
    // Production systems on every row, joined by a comma without one at the end.
    EXPECT_EQ(linhas({"EXPLORACAO_PECUARIA_FORMATADO"}).mid(0, 3), (QStringList{"Cria,Engorda", "Recria,Engorda", ""}));

    // Builds the printable document from the run's report in process, without the C entry point.
    const DocumentoRelatorio doc = MontadorRelatorio().monta(*logica->relatorio());
    const QString texto = textoPdf(doc);
    // Covers the header, filter echo, column titles, the three ranges, a production system, the
    // totals block and the habilitation summary.
    for (const char* esperado : {"Escala de Abate - Aberta", "R26", "Serviço de Inspeção Federal - 1234 - Campo Grande - MS",
                                 "Linha Produção:", "1 - Abate Bovinos", "Data do Abate:", "10/03/2031",
                                 "Curral Ordenado Por:", "Sequência", "Seq.", "Lote", "O.C", "Sistema de", "Produção",
                                 "Observação", "Cidade", "Habilitação", "1 - 50", "51 - 80", "81 - 100",
                                 "Cria,Engorda", "Total", "Habilitações", "Sigla", "Qtde", "União Europeia",
                                 "MORVANTA Software"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // Without descontar the page carries no deduction note, and without assinatura=1 it has no
    // inspector signature line.
    EXPECT_FALSE(texto.contains(QStringLiteral("Deduzindo Devoluções")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Inspetor da Rastreabilidade")));
    // The lot's pens print once per lot.
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("detalhe")).count(QStringLiteral("T9103")), 1);
}

TEST_F(EscalaAbateTeste, DevolucoesSoSaoDeduzidasComAOpcao) {
    // Returns: 3 cows on the first order, 5 oxen on the second (split over 60 and 40), and 4 oxen
    // on the third (split over 10 and 10). These match the routine's cases {3}, {3,2} and {0,4}.
    criaLotes({{9201, 1, {{1, 7002, 40}}},
               {9202, 2, {{1, 7001, 60}, {2, 7001, 40}}},
               {9203, 3, {{1, 7001, 10}, {2, 7001, 10}}}});
    devolve(9201, 7002, 3);
    devolve(9202, 7001, 5);
    devolve(9203, 7001, 4);
    const QStringList colunas{"SEQUENCIA", "QUANTIDADE_MACHO", "QUANTIDADE_FEMEA", "QUANTIDADE", "FAIXA_SEQUENCIA"};
    rodaDiaProprio(false);
    // Without the option the returns are ignored: 40, 100 and 20 heads give 1 - 40, 41 - 140 and
    // 141 - 160.
    EXPECT_EQ(linhas(colunas), (QStringList{"1|0|40|40|1 - 40", "2|60|0|60|41 - 140", "|40|0|40|",
                                            "3|10|0|10|141 - 160", "|10|0|10|"}));
    rodaDiaProprio(true);
    // With it, 40-3 = 37 gives 1 - 37. Then 60-3 = 57 and 40-2 = 38 sum to 95, giving 38 - 132.
    // Finally 10-0 and 10-4 = 6 sum to 16, giving 133 - 148.
    EXPECT_EQ(linhas(colunas), (QStringList{"1|0|37|37|1 - 37", "2|57|0|57|38 - 132", "|38|0|38|",
                                            "3|10|0|10|133 - 148", "|6|0|6|"}));
    // Lays out the second, deducted run, the one logica now holds.
    const QString texto = textoPdf(MontadorRelatorio().monta(*logica->relatorio()));
    EXPECT_TRUE(texto.contains(QStringLiteral("Deduzindo Devoluções"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("37"))) << texto.toStdString();
}

TEST_F(EscalaAbateTeste, TituloPelaSituacaoDaEscalaEPrevisao) {
    struct Caso {
        bool previsao;
        QVariant fechamento, data;
        const char* titulo;
    };
    // Closing 1 without a date still reads open; only closing 1 with a date reads closed. A
    // closing of 0 or null gives the bare title, and a forecast wins over a closed schedule.
    const Caso casos[] = {
        {false, 1, QVariant(), "Escala de Abate - Aberta"},
        {false, 1, QDateTime(QDate(2031, 3, 9), QTime(18, 0)), "Escala de Abate - Fechada"},
        {false, 0, QDateTime(QDate(2031, 3, 9), QTime(18, 0)), "Escala de Abate"},
        {false, QVariant(), QVariant(), "Escala de Abate"},
        {true, 1, QDateTime(QDate(2031, 3, 9), QTime(18, 0)), "Escala de Abate - Previsão"},
    };
    // tituloEscala is static, so it is checked without any run or seeded lots.
    for (const Caso& c : casos)
        EXPECT_EQ(EscalaAbate::tituloEscala(c.previsao, c.fechamento, c.data), QString::fromUtf8(c.titulo));
}

TEST_F(EscalaAbateTeste, DiaDeDemonstracaoPrevisaoEMembrosDaFamilia) {
    const QString base = QStringLiteral("linha=1\ndata=") + hoje();
    struct Caso {
        const char* exportacao;
        QString parametros;
        QStringList presentes, ausentes;
    };
    // Each case names an export, its parameters, and texts that must and must not appear. V7
    // options toggle the signature, the deduction, the GTA layout and the forecast. The older
    // members (V6, plain, species) lack the production systems. linha=0 and empresa=0 ask for
    // every line and company.
    const Caso casos[] = {
        {"Ex_F_REscalaAbateV7", base + QStringLiteral("\nassinatura=1\nobservacao=Escala conferida pelo SIF"),
         {"R26", "Escala de Abate - Aberta", "Cria,Engorda", "Acesso pela MS-080", "João Antônio Figueiredo", "C01, C02",
          "1 - 75", "Inspetor da Rastreabilidade", "Observações", "Escala conferida pelo SIF", "Emissão:"},
         {"Deduzindo Devoluções"}},
        {"Ex_F_REscalaAbateV7", base + QStringLiteral("\ndescontar=1\nordenar=1"),
         {"Deduzindo Devoluções", "1 - 72", "C02, C01", "Lançamento"}, {"Inspetor da Rastreabilidade"}},
        {"Ex_F_REscalaAbateV7", base + QStringLiteral("\nimprimir=GTA"),
         {"GTA", "Espécie", "100101", "Boi: 52", "C01 (40)"}, {"O.C"}},
        {"Ex_F_REscalaAbateV7", base + QStringLiteral("\nprevisao=1"), {"Escala de Abate - Previsão", "1 - 73"}, {}},
        {"Ex_F_REscalaAbateV6", base, {"R02", "Escala de Abate - Aberta", "O.C"}, {"Sistema de"}},
        {"Ex_F_REscalaAbate", base + QStringLiteral("\nempresa=1"), {"R02", "Habilitações"}, {"Espécie", "Sistema de"}},
        {"Ex_F_REscalaAbateEspecies", base, {"Espécie", "Boi: 52"}, {"R02", "R26"}},
        {"Ex_F_REscalaAbateV7", QStringLiteral("linha=0\nempresa=0\ndata=") + hoje(), {"<Todas>", "N01", "C01, C02"}, {"Emissão:"}},
    };
    for (const Caso& c : casos) {
        // A failed export yields "ERRO: ..." text, which then fails the expectations and prints
        // the message.
        const QString texto = gera(c.exportacao, c.parametros);
        for (const QString& t : c.presentes)
            EXPECT_TRUE(texto.contains(t)) << c.exportacao << ": " << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(texto.contains(t)) << c.exportacao << ": " << t.toStdString() << "\n" << texto.toStdString();
    }
    // The older members refuse the filters they do not show.
    EXPECT_TRUE(gera("Ex_F_REscalaAbate", base + QStringLiteral("\nprevisao=1"))
                    .contains(QStringLiteral("Parâmetro desconhecido: previsao")));
    // No lot on the day: the report's own message, and no file.
    EXPECT_EQ(gera("Ex_F_REscalaAbateV7", QStringLiteral("linha=1\ndata=01/01/2020")),
              QStringLiteral("ERRO: Não Existem dados para Impressão"));
}

TEST_F(EscalaAbateTeste, PlanilhaTrazAsFaixasDoDia) {
    // Lives in the same temporary folder as the PDF; gera passes it as the fourth argument.
    const QString csv = pasta.filePath(QStringLiteral("r.csv"));
    gera("Ex_F_REscalaAbateV7", QStringLiteral("linha=1\ndata=") + hoje(), csv);
    QFile f(csv);
    // ASSERT stops here when no spreadsheet was written, instead of checking empty text.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The header names the range column, and the day's first range appears in the data.
    EXPECT_TRUE(texto.contains(QStringLiteral("FAIXA_SEQUENCIA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 - 75"))) << texto.toStdString();
}
