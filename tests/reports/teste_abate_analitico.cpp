// The analytic slaughter report (R05, with its older family members) and the downgraded
// habilitation check over the demo day (night line 2, lots 31 and 32): the lot's conforming counts
// by habilitation, the situation filter on the anomalies up to the final classification, the
// legends counting each reason once per row, the summaries (the age bands counting each carcass
// once), one row per side where the company disqualifies by side, the habilitation echo, and the
// check's carcass cells on each carcass's first entry only.

#include "module/consulta.h"
#include "module/registro_telas.h"
#include "reports/abate_analitico.h"
#include "reports/habilitacao_rebaixada.h"
#include "reports/logica_relatorio.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/pdf_texto.h"
#include "tests/reports/apoio_relatorios.h"
#include "tests/support/banco_teste.h"

#include <QFile>
#include <QWidget>
#include <QTemporaryDir>

// This is the headless report entry point: export name, newline-separated key=value parameters,
// PDF path and CSV path. gera treats a return of 1 as success and otherwise reads VeltaUltimoErro.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
// The number printed after a label on the same line of the extracted text.
int numeroApos(const QString& texto, const QString& rotulo) {
    // The function reads the first space-separated word of the rest of the line after the first
    // occurrence of the label. For "Total Conforme:   17  x" it returns 17. It returns -1 when the
    // label is missing or the word is not a number.
    const int i = texto.indexOf(rotulo);
    if (i < 0)
        return -1;
    const QString resto = texto.mid(i + rotulo.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
    bool ok = false;
    const int n = resto.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? n : -1;
}

// The fixture runs on the test database. Its temporary folder pasta holds the PDF and CSV files
// that gera writes.
class AbateAnaliticoTeste : public TesteComBanco {
protected:
    std::unique_ptr<AbateAnalitico> analitico(QMap<QString, QString> parametros = {}) {
        if (!parametros.contains(QStringLiteral("lote")))
            parametros.insert(QStringLiteral("lote"), QStringLiteral("31"));
        return rodaRelatorio<AbateAnalitico>(QStringLiteral("Ex_F_RRastreabilidadeAbateAnaliticoV6"), parametros);
    }
    // Unlike analitico, this helper adds no default lot.
    std::unique_ptr<ConferenciaHabilitacaoRebaixada> conferencia(QMap<QString, QString> parametros = {}) {
        return rodaRelatorio<ConferenciaHabilitacaoRebaixada>(QStringLiteral("Ex_F_RConferenciaHabilitacaoRebaixada"), parametros);
    }
    // Rows of the lots 31 and 32 only (other demo lots share the line and the day).
    static QStringList dosLotes(const ConjuntoDados& d, const QString& colunaLote, const QStringList& colunas) {
        QStringList r;
        // The lot column is put first so that rows can be kept by its "1400" prefix and then
        // dropped with section(1). For example, "14001|M|HEMAT|1" becomes "M|HEMAT|1".
        for (const QString& l : linhas(d, QStringList{colunaLote} + colunas))
            if (l.startsWith(QStringLiteral("1400")))
                r << l.section(QLatin1Char('|'), 1);
        return r;
    }
    QString gera(const char* exportacao, const QString& parametros, const QString& csv = {}) {
        // Each call overwrites the same r.pdf. On failure it returns "ERRO: " plus the entry
        // point's message, which callers detect with startsWith.
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        if (VeltaGeraRelatorio(exportacao, parametros.toUtf8().constData(), pdf.toUtf8().constData(),
                               csv.toUtf8().constData()) != 1)
            return QStringLiteral("ERRO: ") + QString::fromUtf8(VeltaUltimoErro());
        return textoPdf(pdf);
    }
    QTemporaryDir pasta;
};
}  // namespace

TEST_F(AbateAnaliticoTeste, LoteDe20ComTresRebaixadosTotaliza17E3) {
    auto l = analitico();
    const ConjuntoDados& d = l->dadosPrincipais();
    // Lot 31 has 20 carcasses, one row each, while per-side disqualification is off.
    ASSERT_EQ(d.linhas(), 20);
    // The totals columns repeat on every row, so the first row is enough.
    EXPECT_EQ(linhas(d, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).first(), QStringLiteral("17|3"));
    QStringList naoConformes;
    for (const QString& r : linhas(d, {"SEQUENCIA_COLUNA", "BANDA", "SITUACAO", "SIGLA", "ANOMALIAS"}))
        if (r.contains(QStringLiteral("Não Conforme")))
            naoConformes << r;
    EXPECT_EQ(naoConformes, (QStringList{"1403|AB|Não Conforme|MI|HEMAT", "1407|AB|Não Conforme|MI|CONTUS,FRATUR",
                                         "1412|AB|Não Conforme|MI|I#D.I.A."}));
    // Rows come in sequence order (1401 first), so at(4) is 1405, at(11) is 1412 and at(13) is
    // 1414. A carcass without a DIA shows "S/DIA".
    const QStringList todas = linhas(d, {"SEQUENCIA_COLUNA", "DIA", "SITUACAO_IDADE", "SITUACAO", "ANOMALIAS"});
    // The pH finding comes after the final classification: not listed.
    EXPECT_EQ(todas.at(4), QStringLiteral("1405|105514000001005|Conforme|Conforme|"));
    // An age anomaly that disqualifies the habilitation the carcass kept.
    EXPECT_EQ(todas.at(13), QStringLiteral("1414|105514000001014|Não Conforme|Conforme|I#D.I.A."));
    // Downgraded for its age: conforming for the age at the home market.
    EXPECT_TRUE(todas.at(11).startsWith(QStringLiteral("1412|105514000001012|Conforme|Não Conforme")));
    EXPECT_EQ(todas.last(), QStringLiteral("1420|S/DIA|Conforme|Conforme|"));

    // The report document is built from the run and read back as PDF text, so labels and totals
    // are checked as printed.
    const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
    EXPECT_EQ(numeroApos(texto, QStringLiteral("Total Conforme:")), 17) << texto.toStdString();
    EXPECT_EQ(numeroApos(texto, QStringLiteral("Total Não Conforme:")), 3) << texto.toStdString();
    // Three situations and one age, besides the headings that begin with "Total".
    EXPECT_EQ(texto.count(QStringLiteral("Não Conforme")) - texto.count(QStringLiteral("Total Não Conforme")), 4)
        << texto.toStdString();
    // These are headings, filter labels, column titles and demo data that the printed report must
    // contain.
    for (const char* esperado : {"Relatório de Rastreabilidade Abate - Analítico", "R05", "Linha Produção:",
                                 "Data do Abate:", "Lote:", "Situação:", "Habilitação:", "<Todas>", "Sequência", "Banda",
                                 "Número do Brinco", "SISBOV", "Idade", "Sexo", "Motivo", "S/DIA", "CONTUS,FRATUR",
                                 "Habilitações", "Motivos Desclassificação", "Resumo Geral", "Total Abatido",
                                 "Resumo por Faixa Idade", "Faixa Idade", "Rosa Maria Teixeira", "Fazenda Santa Rosa",
                                 "Serviço de Inspeção Federal", "TOTAL"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

TEST_F(AbateAnaliticoTeste, SituacaoEscolhidaFiltraPelasAnomaliasEOResumoPelaHabilitacao) {
    struct Caso {
        const char* situacao;
        const char* sequencias;  // the rows listed
        const char* totais;
        const char* resumo;  // per habilitation: total, conforming, not
        bool legendaMotivos;
    };
    // situacao 0 lists only conforming rows (15 of them), and the reasons legend disappears.
    // Situation 1 lists the five rows with any anomaly, 2 conforming and 3 not. Situation 2 lists
    // all 20 rows.
    for (const Caso& c : {Caso{"0", "15", "15|0", "União Europeia|17|17|0", false},
                          Caso{"1", "1403,1407,1409,1412,1414", "2|3", "Mercado Interno|3|0|3", true},
                          Caso{"2", "20", "17|3", "Mercado Interno|3|0|3,União Europeia|17|17|0", true}}) {
        auto l = analitico({{QStringLiteral("situacao"), QString::fromLatin1(c.situacao)}});
        const ConjuntoDados& d = l->dadosPrincipais();
        const QString sequencias = QString::fromLatin1(c.sequencias);
        // A comma means the exact sequence list is compared; otherwise only the row count is
        // compared.
        if (sequencias.contains(QLatin1Char(',')))
            EXPECT_EQ(linhas(d, {"SEQUENCIA_COLUNA"}).join(QLatin1Char(',')), sequencias) << c.situacao;
        else
            EXPECT_EQ(d.linhas(), sequencias.toInt()) << c.situacao;
        // value(0) gives an empty string when there are no rows, so an empty result fails the
        // comparison instead of aborting the test.
        EXPECT_EQ(linhas(d, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).value(0), QLatin1String(c.totais)) << c.situacao;
        QStringList geral;
        // Type G summaries are per habilitation. Stripping "G|" and sorting makes the comparison
        // independent of row order.
        for (const QString& r : linhas(l->resumos(), {"TIPO", "DESCRICAO", "RESUMO_TOTAL", "RESUMO_CONFORME", "RESUMO_NAO_CONFORME"}))
            if (r.startsWith(QStringLiteral("G|")))
                geral << r.mid(2);
        geral.sort();
        EXPECT_EQ(geral.join(QLatin1Char(',')), QString::fromUtf8(c.resumo)) << c.situacao;
        const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
        EXPECT_EQ(texto.contains(QStringLiteral("Motivos Desclassificação")), c.legendaMotivos) << c.situacao;
    }
}

TEST_F(AbateAnaliticoTeste, LegendasDoDiaContamCadaMotivoUmaVezPorLinha) {
    // Lot 0 makes the run cover the day's lots, and each legend row carries its lot id, so lots
    // 14001 (31) and 14002 (32) can be told apart.
    auto l = analitico({{QStringLiteral("lote"), QStringLiteral("0")}});
    QStringList motivos, habilitacoes;
    for (const QString& r : dosLotes(l->legendas(), QStringLiteral("ID_LOTE_ABATE"), {"TIPO", "CODIGO", "QUANTIDADE"}))
        (r.startsWith(QStringLiteral("M|")) ? motivos : habilitacoes) << r.mid(2);
    QStringList lote31, lote32;
    // mid(6) drops the six characters of "14001|" or "14002|", and sorting fixes the order for
    // comparison.
    for (const QString& r : linhas(l->legendas(), {"ID_LOTE_ABATE", "TIPO", "CODIGO", "QUANTIDADE"})) {
        if (r.startsWith(QStringLiteral("14001|")))
            lote31 << r.mid(6);
        if (r.startsWith(QStringLiteral("14002|")))
            lote32 << r.mid(6);
    }
    lote31.sort();
    lote32.sort();
    // Two codes on one carcass count once each; two carcasses with the same code count two.
    EXPECT_EQ(lote31, (QStringList{"H|MI|3", "H|UE|17", "M|CONTUS|2", "M|FRATUR|1", "M|HEMAT|1", "M|I#D.I.A.|2"}));
    EXPECT_EQ(lote32, (QStringList{"H|CHI|7", "H|MI|1", "M|CISTIC|1", "M|R#D.I.A.|1"}));
}

TEST_F(AbateAnaliticoTeste, PorBandaDuasLinhasPorCarcacaEFaixaDeIdadeContaCadaCarcacaUmaVez) {
    // This switches on per-side disqualification for company 1 before the run, so each carcass
    // yields one row per side.
    Consulta(QStringLiteral(
"UPDATE velta_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 1")).executa();
    auto l = analitico();
    const ConjuntoDados& d = l->dadosPrincipais();
    ASSERT_EQ(d.linhas(), 40);
    const QStringList lados = linhas(d, {"SEQUENCIA_COLUNA", "BANDA", "SITUACAO", "SIGLA", "ANOMALIAS"});
    // The DIF bruise on side B only: side A kept its habilitation and lists no anomaly.
    EXPECT_TRUE(lados.contains(QStringLiteral("1409|A|Conforme|UE|")));
    EXPECT_TRUE(lados.contains(QStringLiteral("1409|B|Não Conforme|MI|CONTUS")));
    // Side B without a classification of its own follows side A.
    EXPECT_TRUE(lados.contains(QStringLiteral("1403|B|Não Conforme|MI|HEMAT")));
    // The totals count sides, not carcasses: 40 sides, of which 7 are non-conforming.
    EXPECT_EQ(linhas(d, {"TOTAL_CONFORME", "TOTAL_NAO_CONFORME"}).first(), QStringLiteral("33|7"));
    int sides = 0, carcacas = 0, naoConformes = 0;
    for (const QString& r : linhas(l->resumos(), {"TIPO", "RESUMO_TOTAL", "RESUMO_NAO_CONFORME"})) {
        if (r.startsWith(QStringLiteral("G|")))
            sides += r.section(QLatin1Char('|'), 1, 1).toInt();
        if (r.startsWith(QStringLiteral("I|"))) {
            carcacas += r.section(QLatin1Char('|'), 1, 1).toInt();
            naoConformes += r.section(QLatin1Char('|'), 2, 2).toInt();
        }
    }
    EXPECT_EQ(sides, 40);
    EXPECT_EQ(carcacas, 20);
    EXPECT_EQ(naoConformes, 4);  // 1403, 1407, 1412 and 1409 (by its side B)
}

TEST_F(AbateAnaliticoTeste, HabilitacaoEscolhidaFiltraEOCabecalhoAEcoa) {
    struct Caso {
        const char* habilitacoes;
        const char* eco;
        int linhas;
    };
    // A single code echoes its description, several codes echo as "UE, MI", and no parameter
    // echoes "<Todas>". The MI case keeps only its 3 rows.
    for (const Caso& c : {Caso{"MI", "Mercado Interno", 3}, Caso{"UE,MI", "UE, MI", 20}, Caso{"", "<Todas>", 20}}) {
        QMap<QString, QString> p;
        // An empty code list means the habilitacao parameter is left out altogether.
        if (*c.habilitacoes)
            p.insert(QStringLiteral("habilitacao"), QString::fromLatin1(c.habilitacoes));
        auto l = analitico(p);
        EXPECT_EQ(l->dadosPrincipais().linhas(), c.linhas) << c.habilitacoes;
        const QString texto = textoPdf(MontadorRelatorio().monta(*l->relatorio()));
        // The echo is searched within the 60 characters that follow the label, so it must be on
        // the header line.
        const int i = texto.indexOf(QStringLiteral("Habilitação:"));
        ASSERT_GE(i, 0);
        EXPECT_TRUE(texto.mid(i, 60).contains(QString::fromUtf8(c.eco))) << c.habilitacoes << texto.mid(i, 60).toStdString();
    }
}

TEST_F(AbateAnaliticoTeste, MembrosDaFamiliaGeramPdfECsvSemTela) {
    struct Caso {
        const char* exportacao;
        const char* parametros;
        bool faixaIdade;
    };
    const QString base = QStringLiteral("linha=2\ndata=") + hoje();
    // Each family member must be found by the launcher, open a window titled with its variant
    // legend, and generate PDF and CSV through the entry point. Only V6 prints the age-band
    // summary.
    for (const Caso& c : {Caso{"Ex_F_RRastreabilidadeAbateAnalitico", "\nsituacao=1", false},
                          Caso{"Ex_F_RRastreabilidadeAbateAnalitico2", "", false},
                          Caso{"Ex_F_RRastreabilidadeAbateAnaliticoV2", "\nsituacao=0", false},
                          Caso{"Ex_F_RRastreabilidadeAbateAnaliticoV6", "\nlote=32\nhabilitacao=CHI,MI", true},
                          Caso{"Ex_F_RConferenciaHabilitacaoRebaixada", "\nlote=31,32", false}}) {
        // The launcher lists it and opens its window.
        const TelaRegistrada* registro = RegistroTelas::busca(QString::fromLatin1(c.exportacao));
        ASSERT_NE(registro, nullptr) << c.exportacao;
        std::unique_ptr<QWidget> janela(registro->cria());
        EXPECT_EQ(janela->windowTitle(), RegistroRelatorios::variante(QString::fromLatin1(c.exportacao)).legenda);
        const QString csv = pasta.filePath(QStringLiteral("r.csv"));
        // The old CSV is removed so that the check below can only pass on this run's file.
        QFile::remove(csv);
        const QString texto = gera(c.exportacao, base + QString::fromLatin1(c.parametros), csv);
        ASSERT_FALSE(texto.startsWith(QStringLiteral("ERRO"))) << c.exportacao << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Resumo por Faixa Idade")), c.faixaIdade) << c.exportacao;
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.exportacao;
        // Every expected row's sequence or lot id starts with "14", so a CSV with data contains
        // it.
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("14"))) << c.exportacao;
    }
    // The older members take no lot.
    EXPECT_TRUE(gera("Ex_F_RRastreabilidadeAbateAnalitico", base + QStringLiteral("\nlote=31")).startsWith(QStringLiteral("ERRO")));
}

TEST_F(AbateAnaliticoTeste, LookupsDeLotesListamOsLotesDaDataEscolhida) {
    for (const char* exportacao : {"Ex_F_RRastreabilidadeAbateAnaliticoV6", "Ex_F_RConferenciaHabilitacaoRebaixada"}) {
        // Here the report is created without running it, so only the filters and the lot lookup
        // are exercised.
        auto l = RegistroRelatorios::cria(QString::fromLatin1(exportacao));
        l->defineParametro(QStringLiteral("linha"), QStringLiteral("2"));
        l->defineParametro(QStringLiteral("data"), hoje());
        const Parametro* lote = l->filtros().procura(QStringLiteral("lote"));
        ASSERT_NE(lote, nullptr);
        ASSERT_TRUE(lote->pesquisa);
        auto lista = [&] {
            // The lookup builds its SQL and bind parameters from the current filters and values.
            // lista runs them and collects the "Sequência" column.
            const std::optional<PesquisaFiltro> p = lote->pesquisa(l->filtros(), l->valores());
            Consulta c(p->sql);
            for (const auto& [nome, valor] : p->parametros)
                c.param(nome, valor);
            c.executa();
            QStringList r;
            while (c.proximo())
                r << c.texto(QStringLiteral("Sequência"));
            return r;
        };
        EXPECT_TRUE(lista().contains(QStringLiteral("31"))) << exportacao;
        // Moving DATA_ABATE in the values to another day must drop lot 31, which shows that the
        // lookup follows the chosen date.
        l->valores().define(QStringLiteral("DATA_ABATE"), QDate(2031, 3, 10));
        EXPECT_FALSE(lista().contains(QStringLiteral("31"))) << exportacao;
    }
}

TEST_F(AbateAnaliticoTeste, ConferenciaCelulasDaCarcacaSoNaPrimeiraEntrada) {
    auto l = conferencia();
    const QStringList r = dosLotes(l->dadosPrincipais(), QStringLiteral("LOTE"),
                                   {"SEQUENCIA_ABATE", "USUARIO_IMPRESSAO", "PROCEDENCIA_IMPRESSAO", "PROCEDENCIA_SEGUNDA_VIA",
                                    "OPERACAO", "MOTIVO_DESCLASSIFICACAO", "DESCRICAO_PONTO", "DESCRICAO_MANUAL",
                                    "PROCEDENCIA_ANTIGA", "PROCEDENCIA_ATUAL"});
    // 1407: three entries, its own cells on the first only; 1414's entry has no previous
    // habilitation and 1401 none at all: neither prints.
    EXPECT_EQ(r, (QStringList{"1403|CLASSIF|MI||Inclusão|HEMAT|Calha de Sangria|Aut.|UE|MI",
                              "1407|CLASSIF|UE|MI|Inclusão|CONTUS|Calha de Sangria|Aut.|UE|MI",
                              "||||Inclusão|FRATUR|Calha de Sangria|Aut.|MI|MI",
                              "||||Alteração|FRATUR|DIF|Manual|MI|MI",
                              "1409|CLASSIF|UE||Inclusão|CONTUS|DIF|Manual|UE|MI",
                              "1412|CLASSIF|MI||Inclusão|I#D.I.A.|Cronologia|Aut.|UE|MI",
                              "1452|CLASSIF|MI||Inclusão|CISTIC|Calha de Sangria|Aut.|CHI|MI",
                              "1456|CLASSIF|CHI||Exclusão|R#D.I.A.|Calha de Sangria|Manual|CHI|CHI"}));

    // Two carcasses of the line under the same slaughter sequence (another company's lot): each
    // shows its own cells once.
    Consulta(QStringLiteral(
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data) "
        "VALUES (14900, 2, 2, current_date - 2)")).executa();
    Consulta(QStringLiteral(
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado, id_destino_abate) "
        "VALUES (14900, 2, current_date, 99, 14900, 1)")).executa();
    // Its carcass reuses slaughter sequence 1403, as lot 31's carcass 14000003 does, but with its
    // own user and habilitation. Rows keyed only by sequence would merge the two.
    Consulta(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, id_lote_abate, sequencia_abate, "
        "numero_brinco, usuario_classificacao, procedencia_impressao) "
        "VALUES (14900001, current_date, 2, 14900, 1403, '777', 'OUTRA', 'UE')")).executa();
    Consulta(QStringLiteral(
        "INSERT INTO velta_pec.historico_anomalia_log (id_registro_abate, operacao, motivo_desclassificacao, ponto_controle, "
        "procedencia_anterior, procedencia_atual) VALUES (14900001, 'I', 'HEMAT', 'CAL', 'UE', 'MI')")).executa();
    // The lot filter takes sequences, so "31,99" selects lot 31 and the other company's lot 14900.
    auto outra = conferencia({{QStringLiteral("lote"), QStringLiteral("31,99")}});
    QStringList seq1403;
    // Rows are picked by registration id, so both carcasses with sequence 1403 must appear, each
    // with its own printing user.
    for (const QString& x : linhas(outra->dadosPrincipais(), {"ID_REGISTRO_ABATE", "SEQUENCIA_ABATE", "USUARIO_IMPRESSAO"}))
        if (x.startsWith(QStringLiteral("14000003|")) || x.startsWith(QStringLiteral("14900001|")))
            seq1403 << x;
    seq1403.sort();
    EXPECT_EQ(seq1403, (QStringList{"14000003|1403|CLASSIF", "14900001|1403|OUTRA"}));
    // Lot 32 is not selected, so its sequence 1452 must be absent.
    EXPECT_TRUE(dosLotes(outra->dadosPrincipais(), QStringLiteral("LOTE"), {"SEQUENCIA_ABATE"}).filter(QStringLiteral("1452")).isEmpty());

    const QString texto = textoPdf(MontadorRelatorio().monta(*outra->relatorio()));
    for (const char* esperado : {"Conferência Habilitação Rebaixada", "Linha Produção:", "Data do Abate:", "Lote:",
                                 "Ponto de Controle", "#1", "#2", "Impressão Etiqueta", "Segunda Via Etiqueta",
                                 "Histórico de Desclassificações", "Antiga", "Atual", "Operação", "Calha de Sangria",
                                 "SUPERVISOR", "Alteração", "Manual", "Aut.", "Rosa Maria Teixeira"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    // The lot echo in the header must show the chosen sequence 31.
    const int i = texto.indexOf(QStringLiteral("Lote:"));
    EXPECT_TRUE(texto.mid(i, 40).contains(QStringLiteral("31"))) << texto.mid(i, 40).toStdString();
}
