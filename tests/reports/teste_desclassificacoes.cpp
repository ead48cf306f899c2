// The disqualification reports over the demo day (northern line 3, company 2, a plant that
// classifies sides; lots 31 and 32): the final inspection report (R04) and the traced disqualified
// family (R07): rows per side or whole carcass, the habilitation each point left, the totals per
// lot and point, the legends counted for the whole day from the whole anomaly text, the lot memo,
// and every export rendered headless to PDF and CSV.

#include "module/consulta.h"
#include "reports/carcacas_desclassificadas.h"
#include "reports/desclassificacoes_dif.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/pdf_texto.h"
#include "tests/reports/apoio_relatorios.h"
#include "tests/support/banco_teste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
QStringList linhasDecimaisCurtos(const ConjuntoDados& d, const QStringList& colunas) {
    QStringList r;
    for (int i = 0; i < d.linhas(); ++i) {
        QStringList v;
        for (const QString& c : colunas) {
            const QVariant x = d.valor(i, c);
            // Decimals as the shortest number ("1.0" and 1.0 read "1").
            static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
            const QString t = x.toString();
            // Nulls are tested before the pattern so missing values stay empty fields.
            v << (x.isNull() ? QString() : decimal.match(t).hasMatch() ? QString::number(t.toDouble()) : t);
        }
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// The legend rows of one kind (and lot): "code|quantity".
QStringList legenda(const ConjuntoDados& d, const QString& tipo, qlonglong lote = 0) {
    // Keeps the legend rows whose TIPO matches and whose ID_LOTE_ABATE equals lote. A null lot
    // reads as 0 through toLongLong, so the default lote of 0 selects the day-wide rows. Rows keep
    // the data set's order, and quantities print through QString::number, so 4.5 stays "4.5" and
    // 2.0 prints "2".
    QStringList r;
    for (int i = 0; i < d.linhas(); ++i)
        if (d.valor(i, QStringLiteral("TIPO")).toString() == tipo &&
            d.valor(i, QStringLiteral("ID_LOTE_ABATE")).toLongLong() == lote)
            r << d.valor(i, QStringLiteral("CODIGO")).toString() + QLatin1Char('|') +
                     QString::number(d.valor(i, QStringLiteral("QUANTIDADE")).toDouble());
    return r;
}

class DesclassificacoesTeste : public TesteComBanco {
protected:
    std::unique_ptr<DesclassificacoesDif> dif(QMap<QString, QString> p = {}) {
        return rodaRelatorio<DesclassificacoesDif>(QStringLiteral("Ex_F_RDesclassificacoesDIFV6"), std::move(p), hoje(), QStringLiteral("3"));
    }
    std::unique_ptr<CarcacasDesclassificadas> r07(QMap<QString, QString> p = {}) {
        return rodaRelatorio<CarcacasDesclassificadas>(QStringLiteral("Ex_F_RCarcacasHabilitadasDesclassificadasV6"), std::move(p), hoje(), QStringLiteral("3"));
    }
    // Turns off side classification for company 2 directly in the database. Nothing restores it
    // within a test, so every case or step after the call sees carcasses without sides.
    void semBandas() {
        banco->executaComoAdministrador(
            QStringLiteral("UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = 0 WHERE codigo_empresa = 2"));
    }
    QTemporaryDir pasta;
};

// The R04 columns that DifListaCadaLado compares row by row.
const QStringList colunasDif{"LOTE", "SEQUENCIA_ABATE", "BANDA", "SIGLA", "CAMARA", "ANOMALIAS", "TOTAL_LOTE"};
}  // namespace

TEST_F(DesclassificacoesTeste, DifListaCadaLadoComAnomaliaSoUmaVezESemTipificacaoFicaDeFora) {
    // Lot 31 has seven rows, so TOTAL_LOTE is 7 and counts sides, not carcasses. Lot 32 has two
    // rows.
    auto l = dif();
    const ConjuntoDados& d = l->dadosPrincipais();
    // 1703 only side B (moved to the home market, chamber 2); 1707 a whole-carcass finding on both
    // sides; 1724 without DIA and side B without its own address (side A's chamber); 1722 has no
    // destination type.
    EXPECT_EQ(linhasDecimaisCurtos(d, colunasDif),
              (QStringList{"31|1703|B|MI|0002|HEMAT|7", "31|1707|A|UE|0001|CONTUS|7", "31|1707|B|UE|0001|CONTUS|7",
                           "31|1711|A|UE|0001|FRATUR,HEMAT|7", "31|1715|B|UE|0001|CONTUS|7",
                           "31|1724|A|UE|0001|CISTIC|7", "31|1724|B|UE|0001|CISTIC|7",
                           "32|1732|A|CHI|0001|FRATUR|2", "32|1732|B|CHI|0001|FRATUR|2"}));
    // Row 5 is 1724 side A, checked on its traceability number.
    EXPECT_EQ(linhasDecimaisCurtos(d, {"SEQUENCIA_ABATE", "RASTREABILIDADE"}).value(5), QStringLiteral("1724|105517099999999"));
    // Habilitation legend per sigla counted over rows. UE: 1707 A and B, 1711 A, 1715 B, 1724 A
    // and B make 6. CHI: 1732 A and B make 2. MI: 1703 B makes 1.
    EXPECT_EQ(legenda(l->legendas(), QStringLiteral("H")), (QStringList{"UE|6", "CHI|2", "MI|1"}));
    // Reasons are counted per code after splitting ANOMALIAS on commas. For example, FRATUR
    // appears in 1711 A and in 1732 A and B, which makes 3.
    EXPECT_EQ(legenda(l->legendas(), QStringLiteral("M")),
              (QStringList{"CISTIC|2", "CONTUS|3", "FRATUR|3", "HEMAT|2"}));

    const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
    for (const char* esperado : {"Relatório do Departamento de Inspeção Final", "R04", "Linha Produção:",
                                 "3 - Abate Bovinos Norte", "Data do Abate:", "Lote:", "<Todas>", "Câmara", "Seq.",
                                 "Banda", "Habilitação", "SISBOV", "Motivo", "Resfriamento Mercado Interno",
                                 "FRATUR,HEMAT", "Total por Lote:", "TOTAL:", "Habilitações", "Sigla",
                                 "Resumo destinações no DIF", "Cisticercose", "Serviço de Inspeção Federal",
                                 "MORVANTA Software"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // Carcass 1722 has no destination type, so it must not appear even as text in the PDF.
    EXPECT_FALSE(texto.contains(QStringLiteral("1722"))) << texto.toStdString();
    // Without the assinatura and observacao filters, the signature block and the note are not
    // printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Inspetor da Rastreabilidade")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Observação")));
}

TEST_F(DesclassificacoesTeste, DifFiltrosEBandasPorCaso) {
    struct Caso {
        const char* nome;
        QMap<QString, QString> parametros;
        bool bandas;
        // TOTAL_GERAL sums all selected lots. With lot 32 alone it equals TOTAL_LOTE, which is 2.
        QStringList linhas;  // LOTE|SEQUENCIA_ABATE|BANDA|TOTAL_LOTE|TOTAL_GERAL
        QStringList textos;
    };
    // Without sides, lot 31's five carcasses (1703, 1707, 1711, 1715, 1724) give TOTAL_LOTE 5, and
    // with lot 32's single carcass the TOTAL_GERAL is 6.
    const QList<Caso> casos{
        {"lote 32 só", {{"lote", "32"}}, true, {"32|1732|A|2|2", "32|1732|B|2|2"}, {"Lote:", "32"}},
        {"lotes 31 e 32 na ordem do memo", {{"lote", "32,31"}}, true, {}, {"32, 31"}},
        // A plant that does not classify sides: one row "AB" per carcass, the habilitation of side A.
        {"sem bandas",
         {},
         false,
         {"31|1703|AB|5|6", "31|1707|AB|5|6", "31|1711|AB|5|6", "31|1715|AB|5|6", "31|1724|AB|5|6",
          "32|1732|AB|1|6"},
         {}},
        {"assinaturas e observação",
         {{"lote", "32"}, {"assinatura", "1"}, {"observacao", "  Conferido com o SIF.  "}},
         true,
         {},
         {"Inspetor da Rastreabilidade", "Supervisor da Rastreabilidade", "Conferido com o SIF."}},
    };
    // Cases run in list order. Once the no-sides case has changed the database, the last case
    // still sees no sides, but it checks only printed text.
    for (const Caso& c : casos) {
        if (!c.bandas)
            semBandas();
        auto l = dif(c.parametros);
        // Cases with an empty row list check only the PDF text.
        if (!c.linhas.isEmpty()) {
            EXPECT_EQ(linhasDecimaisCurtos(l->dadosPrincipais(), {"LOTE", "SEQUENCIA_ABATE", "BANDA", "TOTAL_LOTE", "TOTAL_GERAL"}),
                      c.linhas)
                << c.nome;
        }
        const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << c.nome << ": " << t.toStdString() << "\n" << texto.toStdString();
    }
}

// Adds six DIF findings on both sides (AB) for record 17000033. Codes joined with commas take 48
// characters. The printed field keeps the first 40: 9 + 7 + 6 + 9 + 9 = 40 characters, ending with
// the comma after R#D.I.A.
TEST_F(DesclassificacoesTeste, DifLegendaContaOsMotivosAlemDos40CaracteresImpressos) {
    // Six codes make 48 characters: the printed column stops at 40 (before S#D.I.A.), the legend
    // counts all six.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.historico_anomalia (id_registro_abate, resultado_classificacao,\n"
        "    motivo_desclassificacao, ponto_controle, banda)\n"
        "SELECT 17000033, 'NE', m, 'DIF', 'AB'\n"
        "  FROM unnest(ARRAY['B#D.I.A.', 'CONTUS', 'HEMAT', 'I#D.I.A.', 'R#D.I.A.', 'S#D.I.A.']) m"));
    // Filtering on lot 32 limits the rows and the lot legend to 1732 and the new record.
    auto l = dif({{QStringLiteral("lote"), QStringLiteral("32")}});
    const QStringList r = linhasDecimaisCurtos(l->dadosPrincipais(), {"SEQUENCIA_ABATE", "BANDA", "ANOMALIAS"});
    EXPECT_TRUE(r.contains(QStringLiteral("1733|A|B#D.I.A.,CONTUS,HEMAT,I#D.I.A.,R#D.I.A.,"))) << r.join('\n').toStdString();
    // Each of the six new codes counts 2, once per side of the AB finding, and S#D.I.A. is counted
    // although it is cut from the print. FRATUR counts 2 from 1732 A and B.
    EXPECT_EQ(legenda(l->legendas(), QStringLiteral("M")),
              (QStringList{"B#D.I.A.|2", "CONTUS|2", "FRATUR|2", "HEMAT|2", "I#D.I.A.|2", "R#D.I.A.|2", "S#D.I.A.|2"}));
}

TEST_F(DesclassificacoesTeste, CarcacasPorPontoComAHabilitacaoDeCadaPonto) {
    // R07 reports each control point separately. Every side counts 0.5, and TOTAL_PONTO sums the
    // halves per lot and point; for example, lot 31 at DIF has 7 rows × 0.5 = 3.5.
    auto l = r07();
    const ConjuntoDados& d = l->dadosPrincipais();
    // 1709's corral finding left it no habilitation: no row. 1715 under the rail and the DIF.
    // 1720: a final classification finding on side A only, half a carcass.
    EXPECT_EQ(linhasDecimaisCurtos(d, {"LOTE", "PONTO_CONTROLE", "SEQUENCIA_ABATE", "BANDA", "QTDE", "SIGLA", "ANOMALIAS", "TOTAL_PONTO"}),
              (QStringList{"31|CAL|1715|A|0.5|UE|HEMAT|1", "31|CAL|1715|B|0.5|UE|HEMAT|1",
                           "31|CRO|1705|A|0.5|MI|I#D.I.A.|1", "31|CRO|1705|B|0.5|MI|I#D.I.A.|1",
                           "31|DIF|1703|B|0.5|MI|HEMAT|3.5", "31|DIF|1707|A|0.5|UE|CONTUS|3.5",
                           "31|DIF|1707|B|0.5|UE|CONTUS|3.5", "31|DIF|1711|A|0.5|UE|FRATUR,HEMAT|3.5",
                           "31|DIF|1715|B|0.5|UE|CONTUS|3.5", "31|DIF|1724|A|0.5|UE|CISTIC|3.5",
                           "31|DIF|1724|B|0.5|UE|CISTIC|3.5", "31|FIN|1720|A|0.5|UE|I#D.I.A.|0.5",
                           "32|CAL|1740|A|0.5|CHI|CISTIC|1", "32|CAL|1740|B|0.5|CHI|CISTIC|1",
                           "32|DIF|1732|A|0.5|CHI|FRATUR|1", "32|DIF|1732|B|0.5|CHI|FRATUR|1",
                           "32|FIN|1736|B|0.5|MI|CAMARA|0.5"}));
    // The legends are keyed by the lot's id (17001), not by the lot number 31 printed in the rows.
    const qlonglong lote31 = 17001;
    // Lot 31's UE count is CAL 1715 (1) + DIF 1707, 1711 A, 1715 B and 1724 (3) + FIN 1720 A (0.5)
    // = 4.5. Its MI count is CRO 1705 (1) + DIF 1703 B (0.5) = 1.5.
    EXPECT_EQ(legenda(l->legendas(), QStringLiteral("H"), lote31), (QStringList{"UE|4.5", "MI|1.5"}));
    EXPECT_EQ(legenda(l->legendas(), QStringLiteral("M"), lote31),
              (QStringList{"CISTIC|1", "CONTUS|1.5", "FRATUR|0.5", "HEMAT|2", "I#D.I.A.|1.5"}));
    // The day's summary per habilitation: a record at two points counts at both.
    EXPECT_EQ(legenda(l->legendas(), QStringLiteral("G")), (QStringList{"UE|4.5", "CHI|2", "MI|2"}));

    const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
    // Each point's title is its description in the control points' view.
    for (const char* ponto : {"CAL", "CRO", "DIF", "FIN"}) {
        // Each title is built from the control points' view instead of a fixed string, so the
        // check follows the descriptions the database holds.
        const QString titulo = QStringLiteral("Desclassificados ") +
                               Consulta::escalar(QStringLiteral("SELECT descricao FROM velta_pec.v_descricao_ponto_controle "
                                                                "WHERE ponto_controle = :p"),
                                                 {{QStringLiteral("p"), QString::fromLatin1(ponto)}})
                                   .toString();
        EXPECT_TRUE(texto.contains(titulo)) << titulo.toStdString() << "\n" << texto.toStdString();
    }
    for (const char* esperado : {"Desclassificações Abate", "R07", "Lote:", "Pecuarista:", "Joaquim Tavares Neto",
                                 "Propriedade Rural:", "Fazenda Santa Luzia", "Total por Lote:", "3,5", "Habilitações",
                                 "Motivos Desclassificação", "Resumo Geral", "Total Abatido", "União Europeia",
                                 "8,5", "MORVANTA Software"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // 1709's corral finding printed nothing (its record has no corral habilitation): no corral group.
    const QString curral = QStringLiteral("Desclassificados ") +
                           Consulta::escalar(QStringLiteral("SELECT descricao FROM velta_pec.v_descricao_ponto_controle "
                                                            "WHERE ponto_controle = 'CUR'"))
                               .toString();
    EXPECT_FALSE(texto.contains(curral)) << texto.toStdString();
}

TEST_F(DesclassificacoesTeste, CarcacasSemBandasContamUmPorCarcacaELoteSemAnomaliaNaoSai) {
    // With sides off, every carcass counts 1 with side AB. Lot 31's five DIF carcasses give
    // TOTAL_PONTO 5.
    semBandas();
    // A third lot of the line, classified, without findings.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data)\n"
        "VALUES (17901, 2, 3, current_date - 2);\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,\n"
        "                                  id_destino_abate, rastreado) VALUES (17901, 2, current_date, 39, 17901, 1, 1);\n"
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate,\n"
        "    sequencia_abate, numero_brinco, sexo, id_especie, id_tipificacao, procedencia_dif)\n"
        "VALUES (17900001, current_date, 2, 17901, 1790, '105517900000001', 'M', 7001, 1, 'UE')"));
    auto l = r07();
    const ConjuntoDados& d = l->dadosPrincipais();
    QStringList dif31;
    // Rows starting with "39|" are kept too, so any row for the new lot, which has no findings,
    // would break the equality.
    for (const QString& r : linhasDecimaisCurtos(d, {"LOTE", "PONTO_CONTROLE", "SEQUENCIA_ABATE", "BANDA", "QTDE", "TOTAL_PONTO"}))
        if (r.startsWith(QStringLiteral("31|DIF|")) || r.startsWith(QStringLiteral("39|")))
            dif31 << r;
    EXPECT_EQ(dif31, (QStringList{"31|DIF|1703|AB|1|5", "31|DIF|1707|AB|1|5", "31|DIF|1711|AB|1|5",
                                  "31|DIF|1715|AB|1|5", "31|DIF|1724|AB|1|5"}));
    const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
    // The lot without findings gets no group header in the PDF either.
    EXPECT_FALSE(texto.contains(QStringLiteral("Lote: 39"))) << texto.toStdString();
}

TEST_F(DesclassificacoesTeste, CadaExportacaoGeraPdfECsvSemTela) {
    struct Caso {
        const char* exportacao;
        const char* parametros;
        const char* titulo;
    };
    // Each case is one export with its own filters and a text the PDF must contain.
    for (const Caso& c : {Caso{"Ex_F_RDesclassificacoesDIFV6", "linha=3\nlote=31", "Inspeção Final"},
                          Caso{"Ex_F_RCarcacasHabilitadasDesclassificadasV6", "linha=3\nlote=31,32", "R07"},
                          Caso{"Ex_F_RCarcacasHabilitadasDesclassificadasV2", "linha=3", "Desclassificações Abate"},
                          Caso{"Ex_F_RCarcacasHabilitadasDesclassificadas", "linha=3", "Desclassificações Abate"}}) {
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf")), csv = pasta.filePath(QStringLiteral("r.csv"));
        // Both files are removed first so an output left over from the previous export cannot
        // satisfy the checks.
        QFile::remove(pdf);
        QFile::remove(csv);
        const QString parametros = QString::fromUtf8(c.parametros) + QStringLiteral("\ndata=") + hoje();
        ASSERT_EQ(VeltaGeraRelatorio(c.exportacao, parametros.toUtf8().constData(), pdf.toUtf8().constData(),
                                     csv.toUtf8().constData()),
                  1)
            << c.exportacao << ": " << VeltaUltimoErro();
        EXPECT_TRUE(textoPdf(pdf).contains(QString::fromUtf8(c.titulo))) << c.exportacao;
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.exportacao;
        const QString conteudo = QString::fromUtf8(f.readAll());
        // Carcass 1707 belongs to lot 31, which every case selects, so its sequence must reach
        // each CSV.
        EXPECT_TRUE(conteudo.contains(QStringLiteral("1707"))) << c.exportacao << conteudo.toStdString();
    }
    // The older members have no lot memo.
    const QString pdf = pasta.filePath(QStringLiteral("x.pdf"));
    // The unversioned R07 takes no lot filter, so passing lote makes generation return 0.
    EXPECT_EQ(VeltaGeraRelatorio("Ex_F_RCarcacasHabilitadasDesclassificadas",
                                 (QStringLiteral("linha=3\nlote=31\ndata=") + hoje()).toUtf8().constData(),
                                 pdf.toUtf8().constData(), ""),
              0);
}
