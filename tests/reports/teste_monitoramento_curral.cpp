// The corral reception monitoring report (R01) over the demo day: rows, counts, legends, the
// display rule, the printed text, the emission date, the logo and the headless export.

#include "module/consulta.h"
#include "reports/logica_relatorio.h"
#include "reports/monitoramento_curral.h"
#include "reports/montador_relatorio.h"
#include "tests/reports/pdf_texto.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// VeltaGeraRelatorio takes an export name, newline-separated key=value parameters, a PDF path and
// a CSV path, and returns 1 on success or 0 on failure, after which VeltaUltimoErro holds the
// message.
extern "C" int VeltaGeraRelatorio(const char*, const char*, const char*, const char*);
extern "C" const char* VeltaUltimoErro();

namespace {
// Today's date comes from the database, not the local clock, so the slaughter date matches the
// demo rows written relative to current_date.
QDate hoje() {
    return Consulta::escalar(QStringLiteral("SELECT current_date")).toDate();
}

// Each test gets a fresh MonitoramentoCurral in `logica` and uses the inherited `banco` to change
// the demo data as administrator.
class MonitoramentoCurralTeste : public TesteComBanco {
protected:
    // Sets the production line, the slaughter date (today by the database when `data` is invalid)
    // and the whole-numbering flag, checks that the input validates, then runs the queries; it
    // returns the fixture's own object, so every call reruns and replaces the previous result.
    MonitoramentoCurral& roda(int linha, bool toda = false, QDate data = {}) {
        logica.defineLinha(linha);
        logica.defineDataAbate(data.isValid() ? data : hoje());
        logica.defineTodaNumeracao(toda);
        EXPECT_TRUE(logica.valida());
        logica.executa();
        return logica;
    }
    // Lays out the report built by the last roda, so it must follow a run.
    DocumentoRelatorio documento() { return MontadorRelatorio().monta(*logica.relatorio()); }

    // Sum of a column of the main data set, optionally of one habilitation.
    int soma(const QString& coluna, const QString& sigla = {}) const {
        // An empty `sigla` sums every row; values go through toInt, so an empty cell adds zero.
        const ConjuntoDados& d = logica.dadosPrincipais();
        int total = 0;
        for (int i = 0; i < d.linhas(); ++i) {
            if (sigla.isEmpty() || d.valor(i, QStringLiteral("SIGLA")).toString() == sigla)
                total += d.valor(i, coluna).toInt();
        }
        return total;
    }
    // Returns the QUANTIDADE of the first row whose code column equals `codigo`, or -1 when no row
    // matches, which lets a test assert that a legend entry is absent.
    static int quantidade(const ConjuntoDados& d, const QString& colunaCodigo, const QString& codigo) {
        for (int i = 0; i < d.linhas(); ++i) {
            if (d.valor(i, colunaCodigo).toString() == codigo)
                return d.valor(i, QStringLiteral("QUANTIDADE")).toInt();
        }
        return -1;
    }

    MonitoramentoCurral logica;
};
}  // namespace

// The cases fit one rule in range mode: the lot text shows only on row (maior + 1) / 2 rounded
// down, so row 1 of 1 or 2, row 2 of 3 or 4 and row 3 of 5; in whole-numbering mode it shows on
// every row.
TEST(MonitoramentoCurralRegraTeste, TextoDoLoteNaLinhaDoMeio) {
    struct Caso {
        int indice, maior;
        bool toda, mostra;
    };
    const Caso casos[] = {{1, 1, false, true},  {1, 3, false, false}, {2, 3, false, true},
                          {3, 3, false, false}, {2, 4, false, true},  {3, 4, false, false},
                          {3, 5, false, true},  {1, 2, false, true},  {3, 3, true, true}};
    // The streamed index, row count and mode name the failing case.
    for (const Caso& c : casos)
        EXPECT_EQ(MonitoramentoCurral::mostraTextoLote(c.indice, c.maior, c.toda), c.mostra)
            << c.indice << "/" << c.maior << (c.toda ? " toda" : " faixa");
}

TEST_F(MonitoramentoCurralTeste, CabecasPorSexoEHabilitacaoDoDia) {
    roda(1);
    const ConjuntoDados& d = logica.dadosPrincipais();
    EXPECT_EQ(d.linhas(), 11);
    // 95 males plus 70 females give the 165 heads of the day.
    EXPECT_EQ(soma(QStringLiteral("QUANTIDADE_BOI")), 95);
    EXPECT_EQ(soma(QStringLiteral("QUANTIDADE_VACA")), 70);
    EXPECT_EQ(soma(QStringLiteral("QUANTIDADE_TOTAL")), 165);
    // The GTA without DIAs counts the pen: 25 + 1 rejected + 1 emergency + 1 dead, males.
    EXPECT_EQ(soma(QStringLiteral("QUANTIDADE_BOI"), QStringLiteral("CHI")), 3 + 28);
    // Rows of a lot ordered by habilitation priority.
    QStringList lote1;
    // SEQUENCIA is the lot number; the habilitations of lot 1 are collected in row order.
    for (int i = 0; i < d.linhas(); ++i) {
        if (d.valor(i, QStringLiteral("SEQUENCIA")).toInt() == 1)
            lote1 << d.valor(i, QStringLiteral("SIGLA")).toString();
    }
    EXPECT_EQ(lote1, (QStringList{"UE", "UE", "CHI", "MI", "MI"}));
    // The lot of a destination without traceability classification is never listed.
    for (int i = 0; i < d.linhas(); ++i)
        EXPECT_NE(d.valor(i, QStringLiteral("SEQUENCIA")).toInt(), 6);

    // Four habilitations appear in the legend; SAN has no heads that day, so it is absent and
    // quantidade gives -1.
    const ConjuntoDados& h = logica.legendaHabilitacoes();
    EXPECT_EQ(h.linhas(), 4);
    EXPECT_EQ(quantidade(h, QStringLiteral("SIGLA"), QStringLiteral("UE")), 68);
    EXPECT_EQ(quantidade(h, QStringLiteral("SIGLA"), QStringLiteral("MI")), 37);
    EXPECT_EQ(quantidade(h, QStringLiteral("SIGLA"), QStringLiteral("SAN")), -1);

    // Each motive code in the legend carries its head count, and a code with no occurrence that
    // day is left out.
    const ConjuntoDados& m = logica.legendaMotivos();
    EXPECT_EQ(quantidade(m, QStringLiteral("CODIGO"), QStringLiteral("B#D.I.A.")), 3);
    // 30 heads and 28 DIAs add 2; the GTA with 28 heads and no DIA adds nothing.
    EXPECT_EQ(quantidade(m, QStringLiteral("CODIGO"), QStringLiteral("SB")), 2);
    EXPECT_EQ(quantidade(m, QStringLiteral("CODIGO"), QStringLiteral("GTA-V")), 22);
    EXPECT_EQ(quantidade(m, QStringLiteral("CODIGO"), QStringLiteral("SAN-CT")), 2);
    EXPECT_EQ(quantidade(m, QStringLiteral("CODIGO"), QStringLiteral("AB")), -1);
}

TEST_F(MonitoramentoCurralTeste, PorFaixaMostraOLoteUmaVezETodaNumeracaoEmCadaLinha) {
    // Both numbering modes run on the same data, and each assertion streams the mode so a failure
    // shows which one.
    for (const bool toda : {false, true}) {
        roda(1, toda);
        const DocumentoRelatorio doc = documento();
        ASSERT_EQ(doc.paginas.size(), 1);
        const QStringList detalhe = doc.paginas[0].textosDaBanda(QStringLiteral("detalhe"));
        // In range mode the pen text of a lot prints once; in whole-numbering mode it prints on
        // each of the lot's rows, which is six rows for the lot of pens C01, C02 and three for the
        // lot of pen C05.
        EXPECT_EQ(detalhe.count(QStringLiteral("C01, C02")), toda ? 6 : 1) << toda;
        EXPECT_EQ(detalhe.count(QStringLiteral("C05")), toda ? 3 : 1) << toda;
        // A GTA range such as "100101 a 100103" is printed only in range mode, while a single
        // inner number like 100102 is printed only when every number gets its own row.
        EXPECT_EQ(detalhe.contains(QStringLiteral("100101 a 100103")), !toda);
        EXPECT_EQ(detalhe.contains(QStringLiteral("100102")), toda);
        // Lot footers sum their rows.
        const QStringList rodapes = doc.paginas[0].textosDaBanda(QStringLiteral("grupo1_rodape"));
        // The first four texts of the first lot footer are the label, males, females and total: 38
        // + 35 = 73.
        EXPECT_EQ(rodapes.mid(0, 4), (QStringList{"Total do Lote", "38", "35", "73"}));
    }
}

TEST_F(MonitoramentoCurralTeste, TextoDoPdf) {
    roda(1);
    const QString texto = textoPdf(documento());
    for (const char* esperado :
         {"Monitoramento de Recebimento de Animais - Etapa Curral", "R01", "Serviço de Inspeção Federal - 1234",
          "Linha Produção:", "1 - Abate Bovinos", "Fêmea", "Habilitação", "Fazenda Santa Fé", "Série A: 400001,",
          "Total Geral", "165", "Motivos de Desclassificação", "Animal sem brinco", "Habilitações",
          "União Europeia", "MORVANTA Software", "Usuário:", "OPERADOR", "Emissão:", "Pág.: 1 de 1"}) {
        // The whole extracted text is streamed on failure so the missing phrase can be seen in
        // context.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
}

// The emission date prints only while the company parameter data_emissao_relatorio is 1; setting
// it to 0 hides it, and deleting the parameters row also leaves it off.
TEST_F(MonitoramentoCurralTeste, DataDeEmissaoSoComOIndicadorIgualAUm) {
    roda(1);  // company 1: flag 1
    EXPECT_TRUE(logica.imprimiDataEmissao());
    EXPECT_TRUE(documento().paginas[0].textosDaBanda(QStringLiteral("rodape")).contains(QStringLiteral("Emissão:")));
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.parametros SET data_emissao_relatorio = 0"));
    roda(1);
    EXPECT_FALSE(logica.imprimiDataEmissao());
    EXPECT_FALSE(documento().paginas[0].textosDaBanda(QStringLiteral("rodape")).contains(QStringLiteral("Emissão:")));
    banco->executaComoAdministrador(QStringLiteral("DELETE FROM velta_pec.parametros"));
    roda(1);
    EXPECT_FALSE(logica.imprimiDataEmissao());
}

// With a valid logo the document holds one image; a NULL logo or bytes that are not an image give
// no image, and the report still prints its totals.
TEST_F(MonitoramentoCurralTeste, SemLogotipoImprimeSemErro) {
    roda(1);
    EXPECT_EQ(documento().imagens.size(), 1);
    for (const char* sql : {"UPDATE velta_fis.empresa SET logotipo = NULL",
                            "UPDATE velta_fis.empresa SET logotipo = 'não é uma imagem'::bytea"}) {
        banco->executaComoAdministrador(QString::fromUtf8(sql));
        MonitoramentoCurral outra;  // the logo is read once per screen
        outra.defineLinha(1);
        outra.defineDataAbate(hoje());
        outra.executa();
        const DocumentoRelatorio doc = MontadorRelatorio().monta(*outra.relatorio());
        EXPECT_TRUE(doc.imagens.isEmpty());
        EXPECT_TRUE(textoPdf(doc).contains(QStringLiteral("Total Geral")));
    }
}

TEST_F(MonitoramentoCurralTeste, DiaSemRecebimentoTemCabecalhoETotaisVazios) {
    // Thirty days back the demo has no receptions, yet the report still makes one page with the
    // line in the header and a summary of zeros.
    roda(1, false, hoje().addDays(-30));
    EXPECT_TRUE(logica.dadosPrincipais().vazio());
    const DocumentoRelatorio doc = documento();
    ASSERT_EQ(doc.paginas.size(), 1);
    EXPECT_TRUE(doc.paginas[0].textos().contains(QStringLiteral("1 - Abate Bovinos")));
    EXPECT_EQ(doc.paginas[0].textosDaBanda(QStringLiteral("sumario")),
              (QStringList{"Total Geral", "0", "0", "0"}));
}

// Each run writes the heads per habilitation into velta.clausula_in under key 4, read back here in
// caracter order: 31 + 29 + 37 + 68 = 165, the day's total.
TEST_F(MonitoramentoCurralTeste, ChaveQuatroLevaAsCabecasPorHabilitacao) {
    roda(1);
    Consulta c(QStringLiteral("SELECT caracter, numero FROM velta.clausula_in WHERE chave = 4 ORDER BY caracter"));
    c.executa();
    QStringList pares;
    while (c.proximo())
        pares << c.texto(QStringLiteral("caracter")) + QLatin1Char('=') + QString::number(c.real(QStringLiteral("numero")));
    EXPECT_EQ(pares, (QStringList{"CHI=31", "LTE=29", "MI=37", "UE=68"}));
    roda(1);  // a second run refills the key instead of adding to it
    // The sum staying at 165 after a second run shows the rows of key 4 are replaced rather than
    // appended.
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT sum(numero) FROM velta.clausula_in WHERE chave = 4")).toInt(), 165);
}

TEST_F(MonitoramentoCurralTeste, ExportacaoSemTelaGravaPdfECsv) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r01.pdf"));
    const QString csv = pasta.filePath(QStringLiteral("r01.csv"));
    // Parameters are newline-separated key=value pairs, and the date goes in dd/MM/yyyy form.
    const QByteArray params = QStringLiteral("id_linha_producao=1\ndata_abate=%1\np_listar_gta_serie=1")
                                  .arg(hoje().toString(QStringLiteral("dd/MM/yyyy"))).toUtf8();
    ASSERT_EQ(VeltaGeraRelatorio("Ex_F_RMonitoramentoDiarioRastreabilidadeV8", params.constData(),
                                 pdf.toUtf8().constData(), csv.toUtf8().constData()), 1)
        << VeltaUltimoErro();
    // The PDF holds 100102, an inner number of a GTA range, which the report prints only when each
    // number gets its own row.
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("100102")));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops empty pieces such as one after a final CRLF, leaving one header line
    // and 12 data lines.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.size(), 1 + 12);
    EXPECT_TRUE(linhas.value(1).contains(QStringLiteral(";João Antônio Figueiredo;"))) << linhas.value(1).toStdString();

    struct Caso {
        const char* exportacao;
        const char* parametros;
        const char* erro;
    };
    // Refused inputs: an unregistered export, a line id carrying extra text, the impossible date
    // 31/02, an unknown key, a missing line id and a line id with no record.
    const Caso casos[] = {
        {"Ex_F_RNaoExiste", "", "Relatório não registrado"},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV8", "id_linha_producao=1 OR 1=1", "Linha de produção inválida"},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV8", "data_abate=31/02/2026", "Data inválida"},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV8", "cor=azul", "Parâmetro desconhecido"},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV8", "data_abate=01/01/2026", "Por favor informe a Linha Produção!"},
        {"Ex_F_RMonitoramentoDiarioRastreabilidadeV8", "id_linha_producao=999\ndata_abate=01/01/2026",
         "Linha de produção 999 não cadastrada."},
    };
    for (const Caso& c : casos) {
        // An empty CSV path is passed in these cases, and each call must return 0 with a message
        // containing the expected text.
        EXPECT_EQ(VeltaGeraRelatorio(c.exportacao, c.parametros, pdf.toUtf8().constData(), ""), 0) << c.parametros;
        EXPECT_TRUE(QString::fromUtf8(VeltaUltimoErro()).contains(QString::fromUtf8(c.erro)))
            << c.parametros << ": " << VeltaUltimoErro();
    }
}

TEST_F(MonitoramentoCurralTeste, ExportacaoQueFalhaNaoDeixaArquivoEEntradasAmbiguasSaoRecusadas) {
    QTemporaryDir pasta;
    const QString csv = pasta.filePath(QStringLiteral("r01.csv"));
    const QString pdf = pasta.filePath(QStringLiteral("r01.pdf"));
    const QString parametros = QStringLiteral("id_linha_producao=1\ndata_abate=%1")
                                   .arg(hoje().toString(QStringLiteral("dd/MM/yyyy")));
    struct Caso {
        QString parametros;
        QString pdf;
        QString csv;
        const char* erro;
    };
    // A PDF that cannot be written also removes the CSV already written; keys compare without
    // case, so ID_LINHA_PRODUCAO after id_linha_producao counts as a repeat; and both outputs on
    // one file are refused even when one path is spelled with "./".
    const Caso casos[] = {
        // The spreadsheet could be written, the PDF not: neither is left behind.
        {parametros, pasta.filePath(QStringLiteral("nao-existe/r01.pdf")), csv, "Não foi possível gravar o arquivo"},
        {parametros + QStringLiteral("\nID_LINHA_PRODUCAO=2"), pdf, csv, "Parâmetro repetido: ID_LINHA_PRODUCAO"},
        {parametros, pdf, pdf, "não podem ser gravados no mesmo arquivo"},
        {parametros, pdf, pasta.filePath(QStringLiteral("./r01.pdf")), "não podem ser gravados no mesmo arquivo"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(VeltaGeraRelatorio("Ex_F_RMonitoramentoDiarioRastreabilidadeV8", c.parametros.toUtf8().constData(),
                                     c.pdf.toUtf8().constData(), c.csv.toUtf8().constData()),
                  0)
            << c.parametros.toStdString();
        EXPECT_TRUE(QString::fromUtf8(VeltaUltimoErro()).contains(QString::fromUtf8(c.erro)))
            << c.parametros.toStdString() << ": " << VeltaUltimoErro();
        // After each refusal the temporary folder must hold no file, hidden ones included.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.erro;
    }
}

// Receptions the demo day lacks: a DIA with anomalies leaving several habilitations, anomalies
// without habilitation, GTA anomalies on GTAs with and without DIAs, a DIA anomaly leaving a
// better habilitation than the lot's, and a pen not yet confirmed that received a second owner's
// GTA with a number that is not numeric.
TEST_F(MonitoramentoCurralTeste, HabilitacoesMotivosEDescricaoDoLoteEmCasosDeBorda) {
    // Adds DIA and GTA anomalies with and without a destination habilitation, and a second owner's
    // GTA X-77 in pen C06 of lot 1, whose lot-pen situation is 'A' and which has one rejected and
    // one accepted DIA.
    banco->executaComoAdministrador(QStringLiteral(R"(
        UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = 'I#D.I.A.' WHERE id_dia IN (1004, 1005);
        INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo, id_destino_abate)
        VALUES (1004, 1, 'I#D.I.A.', 2), (1004, 1, 'R#D.I.A.', 3), (1005, 1, 'R#D.I.A.', NULL),
               (7001, 4, 'I#D.I.A.', 1);
        INSERT INTO velta_pec.historico_anomalia_gta (id_gta, codigo_motivo, id_destino_abate)
        VALUES (6, 'S#RECEB', 4), (4, 'GTA-V', 3), (6, 'GTA-V', NULL);
        INSERT INTO velta_pec.gta (id_gta, numero_gta, serie, uf, faixa3_m) VALUES (12, 'X-77', '', 'MS', 2);
        INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_chegada, placa_caminhao,
                                                uf_placa, id_propriedade_rural, id_entidade_pecuarista)
        VALUES (11, 1, current_date - 1 + time '18:00', 'ABC1D23', 'MS', 1, 3);
        INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_gta, id_curral,
                                                     id_especie_gado, quantidade)
        VALUES (13, 11, 12, 6, 1, 2);
        INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade, situacao) VALUES (1, 6, 2, 'A');
        INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, desclassificado, motivo_desclassificacao)
        VALUES (12001, '105500000012001', 12, 'M', 1, 'B#D.I.A.'), (12002, '105500000012002', 12, 'M', 0, NULL);
        INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo, id_destino_abate)
        VALUES (12001, 1, 'B#D.I.A.', NULL);
    )"));
    // The chosen columns of each row are joined with '|' so whole rows compare as strings.
    const QStringList campos{"SEQUENCIA", "SIGLA",  "QUANTIDADE_BOI", "QUANTIDADE_VACA", "GTA",
                             "CURRAL",    "PECUARISTA", "QTDE_MOTIVO_NC", "INDICE_SEQUENCIA"};
    // Each call reruns the report in the given mode and returns its rows in order.
    const auto linhas = [&](bool toda) {
        roda(1, toda);
        const ConjuntoDados& d = logica.dadosPrincipais();
        QStringList r;
        for (int i = 0; i < d.linhas(); ++i) {
            QStringList valores;
            for (const QString& c : campos)
                valores << d.valor(i, c).toString();
            r << valores.join(QLatin1Char('|'));
        }
        return r;
    };
    // DIA 1004 left for CHI and LTE goes LTE; DIA 7001 left for UE stays in its LTE lot; GTA 6
    // left for MI takes its DIAs there, GTA 4 without DIAs takes its pen's heads to LTE; the GTA of
    // the unconfirmed pen C06 is not counted, but its pen, owner, number and anomaly are listed.
    const QString lote1 = QStringLiteral("C01, C02, C06|João Antônio Figueiredo / Maria Conceição Araújo|");
    // In range mode INDICE_SEQUENCIA counts the rows within each lot from 1, the motive list of a
    // lot repeats on each of its rows, and the non-numeric GTA X-77 is listed before the numeric
    // range.
    EXPECT_EQ(linhas(false),
              (QStringList{"1|UE|14|11|X-77, 100101 a 100103|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1|1",
                           "1|UE|19|23|X-77, 100101 a 100103|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1|2",
                           "1|CHI|3|0|X-77, 100101 a 100103|" + lote1 + "B#D.I.A.: 4, I#D.I.A.: 1, R#D.I.A.: 1|3",
                           "1|LTE|1|0|X-77, 100101 a 100103|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 2|4",
                           "1|MI|0|1|X-77, 100101 a 100103|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1, S#D.I.A.: 2|5",
                           "1|MI|1|0|X-77, 100101 a 100103|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1, S#D.I.A.: 2|6",
                           "2|LTE|28|0|200501|C03|Agropecuária São Jerônimo Ltda.||1",
                           "3|MI|10|12|300010|C04|Maria Conceição Araújo||1",
                           "4|LTE|5|5|Série A: 400001, 400003|C05|Sebastião Brandão||1",
                           "4|MI|14|6|Série A: 400001, 400003|C05|Sebastião Brandão|I#D.I.A.: 1|2",
                           "5|MI|0|12|500100|C07|Fazendas Reunidas Pantanal S.A.||1"}));
    // With whole numbering, the second UE row of lot 1 splits by GTA number: 19 males and 23
    // females become 19|8 on 100102 and 0|15 on 100103, since 8 + 15 = 23; lot 4 puts its LTE row
    // on 400003 and its MI row on 400001.
    EXPECT_EQ(linhas(true),
              (QStringList{"1|UE|14|11|100101|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1|1",
                           "1|UE|19|8|100102|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1|2",
                           "1|UE|0|15|100103|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1|3",
                           "1|CHI|3|0|100101|" + lote1 + "B#D.I.A.: 4, I#D.I.A.: 1, R#D.I.A.: 1|4",
                           "1|LTE|1|0|100101|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 2|5",
                           "1|MI|0|1|100101|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1, S#D.I.A.: 2|6",
                           "1|MI|1|0|100102|" + lote1 + "B#D.I.A.: 1, R#D.I.A.: 1, S#D.I.A.: 2|7",
                           "2|LTE|28|0|200501|C03|Agropecuária São Jerônimo Ltda.||1",
                           "3|MI|10|12|300010|C04|Maria Conceição Araújo||1",
                           "4|LTE|5|5|400003|C05|Sebastião Brandão||1",
                           "4|MI|14|6|400001|C05|Sebastião Brandão|I#D.I.A.: 1|2",
                           "5|MI|0|12|500100|C07|Fazendas Reunidas Pantanal S.A.||1"}));
}
