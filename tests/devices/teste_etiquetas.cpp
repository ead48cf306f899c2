/*
 * Tests label printing against the test database and loopback printers, with the delays captured
 * instead of slept. ZPL layouts fill <<name>> placeholders from the rows of the layout's SQL, and
 * fixed-width layouts lay out fields listed in tables. The checks cover per-printer piece lists
 * and the printing record on the carcass row. They also cover second copies, error messages, port
 * names, station parameters and the demonstration layouts. The fixture adds a station row, three
 * carcass records and template layout 10 before each test.
 */
#include "devices/etiqueta_zpl.h"
#include "devices/imprime_etiqueta.h"
#include "devices/parametrizacao_periferico.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// The day of records 901 and 902. Record 903 has the same badge as 901 but falls on the day
// before.
const QDateTime kDataAbate(QDate(2025, 3, 15), QTime(0, 0));

// A carcass label's data: one row per piece of the carcass with the badge.
const char* kSqlCarcaca =
    "SELECT r.sequencia_abate AS sequencia, p.origem, p.peca, CAST(:BANDA AS varchar) AS banda, "
    "       r.numero_brinco AS brinco "
    "  FROM velta_pec.registro_abate r "
    " CROSS JOIN (VALUES (1, 'TRASEIRO'), (2, 'PONTA DE AGULHA'), (3, 'DIANTEIRO')) p(origem, "
    "peca) "
    " WHERE substr(r.cracha, 1, 4) = substr(CAST(:CRACHA AS varchar), 1, 4) "
    "   AND r.data_abate = :DATA_ABATE AND r.codigo_empresa = :EMPRESA "
    " ORDER BY p.origem";

// The 203 dpi template, chosen by the station's resolution '1'. Its placeholders name columns of
// kSqlCarcaca.
const char* kModelo203 =
    "^XA^FO10,10^FD<<sequencia>> <<peca>> <<banda>>^FS^FO10,60^FD<<brinco>>^FS^XZ";

class EtiquetasTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Record 901 has both origins (UE, CN), 902 has earring SB and no second origin, and 903
        // repeats badge 0001 on 2025-03-14.
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, "
            "resolucao_impressora_zebra) "
            "VALUES ('TESTE01', 1, '1');"
            "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
            "cracha, "
            "  numero_brinco, sequencia_abate, procedencia_final, procedencia_final_b) VALUES "
            "  (901, '2025-03-15', 1, '0001', '105350012345678', 42, 'UE', 'CN'),"
            "  (902, '2025-03-15', 1, '0002', 'SB', 43, 'UE', NULL),"
            "  (903, '2025-03-14', 1, '0001', '105350099999999', 7, 'UE', NULL);"));
        criaLayout(10, 1, QString::fromUtf8(kSqlCarcaca), QString::fromUtf8(kModelo203));
    }

    void criaLayout(int id, int novo, const QString& sql, const QString& modelo203,
                    const QString& modelo300 = {}) {
        Consulta c(QStringLiteral(
            "INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout, ativo, "
            "layout_etiqueta, layout_etiqueta_300dpi) VALUES (:id, :d, :sql, :novo, 1, :m203, "
            ":m300)"));
        c.param(QStringLiteral("id"), id)
            .param(QStringLiteral("d"), QStringLiteral("Layout %1").arg(id))
            .param(QStringLiteral("sql"), sql)
            .param(QStringLiteral("novo"), novo)
            .param(QStringLiteral("m203"),
                   modelo203.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : modelo203)
            .param(QStringLiteral("m300"),
                   modelo300.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : modelo300)
            .executa();
    }

    QVariant coluna(const QString& sql) { return Consulta::escalar(sql); }

    // Three copies of layout 10, recording both the print and the layout's use date. Porta and
    // Pecas set each printer's port and piece list. Waits are pushed onto esperas instead of being
    // slept.
    TImprimeEtqClass impressao(const QString& porta1, const QString& pecas1,
                               const QString& porta2 = {}, const QString& pecas2 = {}) {
        TImprimeEtqClass i;
        i.IDLayout = 10;
        i.DataAbate = kDataAbate;
        i.QtdeEtiqueta = 3;
        i.ExecLayoutImpressaoDataUtilizacao = true;
        i.ExecRegistraImpressao = true;
        i.Config[0].Porta = porta1;
        i.Config[0].Pecas = pecas1;
        i.Config[1].Porta = porta2;
        i.Config[1].Pecas = pecas2;
        i.defineEspera([this](int ms) { esperas << ms; });
        return i;
    }

    // Turns either error type into its message, and gives an empty string when nothing is thrown.
    QString mensagemDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroVelta& e) {
            return e.mensagem();
        } catch (const ErroBanco& e) {
            return e.mensagem();
        }
        return {};
    }

    AmbienteDispositivos ambiente;
    QList<int> esperas;
};

// The expected job for one piece: the rendered template followed by CRLF.
QByteArray zpl(const char* seq, const char* peca, const char* banda, const char* brinco) {
    return QByteArray("^XA^FO10,10^FD") + seq + " " + peca + " " + banda + "^FS^FO10,60^FD" +
           brinco + "^FS^XZ\r\n";
}
}  // namespace

TEST_F(EtiquetasTeste, DuasImpressorasCadaUmaComSuasPecasERegistroNaCarcaca) {
    ImpressoraRede p1, p2;
    TImprimeEtqClass i =
        impressao(p1.porta(), QStringLiteral("1,3"), p2.porta(), QStringLiteral("2"));
    // The SQL matches the badge by its first four characters. p1 gets pieces 1 and 3 in origin
    // order, and p2 gets piece 2, all with band A.
    i.imprimirEtiquetas(nullptr, QStringLiteral("A"), {}, 0, false,
                        QStringLiteral("0001150320251A"));
    EXPECT_EQ(p1.trabalhos(2), (QList<QByteArray>{zpl("42", "TRASEIRO", "A", "105350012345678"),
                                                  zpl("42", "DIANTEIRO", "A", "105350012345678")}));
    EXPECT_EQ(p2.trabalhos(1),
              QList<QByteArray>{zpl("42", "PONTA DE AGULHA", "A", "105350012345678")});
    // Shows the origins copied from procedencia_final and procedencia_final_b. The count of 1
    // shows that 903, with the same badge on another day, was left alone.
    EXPECT_EQ(
        coluna(QStringLiteral("SELECT imprimiu || procedencia_impressao || procedencia_impressao_b "
                              "FROM velta_pec.registro_abate WHERE id_registro_abate = 901")),
        QVariant(QStringLiteral("1UECN")));
    EXPECT_EQ(
        coluna(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate WHERE imprimiu = 1"))
            .toInt(),
        1);
    EXPECT_FALSE(
        coluna(QStringLiteral(
                   "SELECT data_utilizacao FROM velta_ven.layout_exp WHERE id_layout_exp = 10"))
            .isNull());
}

TEST_F(EtiquetasTeste, SoAImpressoraDaPortaPedidaEEntradaSemPecasNaoImprime) {
    ImpressoraRede p1, p2;
    TImprimeEtqClass i =
        impressao(p1.porta(), QStringLiteral("1,3"), p2.porta(), QStringLiteral("2"));
    // With these last arguments a single label goes only to p2's port. The band comes out as AB
    // although no band string was passed.
    i.imprimirEtiquetas(nullptr, {}, p2.porta(), 1, true, QStringLiteral("0001"));
    EXPECT_EQ(p2.trabalhos(1),
              QList<QByteArray>{zpl("42", "PONTA DE AGULHA", "AB", "105350012345678")});
    // nadaRecebido checks that p1 got no connection at all, not merely empty data.
    EXPECT_TRUE(p1.nadaRecebido());

    // A printer entry with no piece list prints nothing, so record 902 keeps imprimiu 0.
    TImprimeEtqClass semPecas = impressao(p1.porta(), QString());
    semPecas.imprimirEtiquetas(nullptr, {}, {}, 0, false, QStringLiteral("0002"));
    EXPECT_TRUE(p1.nadaRecebido());
    // Nothing printed: nothing recorded.
    EXPECT_EQ(
        coluna(QStringLiteral(
                   "SELECT imprimiu FROM velta_pec.registro_abate WHERE id_registro_abate = 902"))
            .toInt(),
        0);
}

TEST_F(EtiquetasTeste, ConsultaFiltradaSemLinhaNaoImprimeNemRegistra) {
    // Layout 11 is fixed-width (novo_layout 0), with one record holding one 16-wide field.
    banco->executaComoAdministrador(
        QStringLiteral("INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, sql, "
                       "novo_layout) VALUES (11, 'Fixa', $q$") +
        QString::fromUtf8(kSqlCarcaca) +
        QStringLiteral("$q$, 0);"
                       "INSERT INTO velta_ven.layout_exp_registro VALUES (201, 11, 1);"
                       "INSERT INTO velta_ven.layout_exp_campo (id_layout_exp_campo, "
                       "id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo) VALUES "
                       "  (301, 201, 1, 'V', NULL, 16, 'peca');"));
    const QString imprimiu = QStringLiteral(
        "SELECT imprimiu FROM velta_pec.registro_abate WHERE id_registro_abate = 901");
    // No piece 5 on any carcass; badge 0009 is no carcass of the day.
    struct Caso {
        const char* nome;
        int layout;
        QString pecas;
        QString cracha;
    } casos[] = {
        {"modelo, peça inexistente", 10, QStringLiteral("5"), QStringLiteral("0001")},
        {"largura fixa, peça inexistente", 11, QStringLiteral("5"), QStringLiteral("0001")},
        {"modelo, crachá sem carcaça", 10, QStringLiteral("1,2,3"), QStringLiteral("0009")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new printer per case, so nadaRecebido sees only that case's connections.
        ImpressoraRede p1;
        TImprimeEtqClass i = impressao(p1.porta(), c.pecas);
        i.IDLayout = c.layout;
        EXPECT_EQ(mensagemDe([&] { i.imprimirEtiquetas(nullptr, {}, {}, 0, false, c.cracha); }),
                  QStringLiteral("O layout de etiqueta %1 não gerou nenhuma etiqueta para o "
                                 "crachá %2: nada foi impresso.")
                      .arg(c.layout)
                      .arg(c.cracha));
        EXPECT_TRUE(p1.nadaRecebido());
        EXPECT_EQ(coluna(imprimiu).toInt(), 0);
    }

    // One printer with labels, the other without: what printed is recorded.
    ImpressoraRede p1, p2;
    // p2's piece 5 has no row, but p1 printed piece 1, so 901 is still marked printed.
    TImprimeEtqClass i = impressao(p1.porta(), QStringLiteral("1"), p2.porta(), QStringLiteral("5"));
    i.imprimirEtiquetas(nullptr, {}, {}, 0, false, QStringLiteral("0001"));
    EXPECT_EQ(p1.trabalhos(1).size(), 1);
    EXPECT_TRUE(p2.nadaRecebido());
    EXPECT_EQ(coluna(imprimiu).toInt(), 1);
}

TEST_F(EtiquetasTeste, SegundaViaMarcaAsColunasDaSegundaVia) {
    // Called without any printer. true asks for a second copy of a carcass that was never printed.
    TImprimeEtqClass::RegistraImpressaoEtiqueta(QStringLiteral("0002"), true, 1, kDataAbate);
    const QString leitura = QStringLiteral(
        "SELECT concat_ws('|', imprimiu, procedencia_impressao, segunda_via, usuario_segunda_via, "
        "procedencia_imp_segunda_via, coalesce(procedencia_imp_segunda_via_b, '-'), "
        "data_imp_segunda_via IS NOT NULL) FROM velta_pec.registro_abate WHERE id_registro_abate = "
        "%1");
    // Never printed: first printing and second copy together.
    EXPECT_EQ(coluna(leitura.arg(902)), QVariant(QStringLiteral("1|UE|1|OPERADOR|UE|-|t")));

    // A normal first printing of 901. The origin then changes to CH before its second copy.
    TImprimeEtqClass::RegistraImpressaoEtiqueta(QStringLiteral("0001150320251A"), false, 1,
                                                kDataAbate);
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.registro_abate SET procedencia_final = 'CH' WHERE "
                       "id_registro_abate = 901"));
    TImprimeEtqClass::RegistraImpressaoEtiqueta(QStringLiteral("0001"), true, 1, kDataAbate);
    // Printed before: its first printing stays, the second copy takes the current origin.
    EXPECT_EQ(coluna(leitura.arg(901)), QVariant(QStringLiteral("1|UE|1|OPERADOR|CH|CN|t")));
    // The same badge on another day is another carcass.
    EXPECT_EQ(coluna(leitura.arg(903)), QVariant(QStringLiteral("0|0|-|f")));
}

TEST_F(EtiquetasTeste, LarguraFixaComCopiasUltimaEtiquetaETextoComAspas) {
    // Layout 11 with two lines. The first holds SEQ (width 4), the sequence with FM000000 (width
    // 8) and D'OESTE (width 10, its quote doubled for SQL). The second holds the piece (16) and
    // the band (2). Trace: "SEQ " + "000042  " + "D'OESTE", and each line loses its trailing
    // blanks.
    banco->executaComoAdministrador(
        QStringLiteral("INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, sql, "
                       "novo_layout) VALUES (11, 'Fixa', $q$") +
        QString::fromUtf8(kSqlCarcaca) +
        QStringLiteral(
            "$q$, 0);"
            "INSERT INTO velta_ven.layout_exp_registro VALUES (201, 11, 1), (202, 11, 2);"
            "INSERT INTO velta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, "
            "ordem, tipo, formato, tamanho, conteudo) VALUES "
            "  (301, 201, 1, 'C', NULL, 4, 'SEQ'),"
            "  (302, 201, 2, 'V', 'FM000000', 8, 'sequencia'),"
            "  (303, 201, 3, 'C', NULL, 10, 'D''OESTE'),"
            "  (304, 202, 1, 'V', NULL, 16, 'peca'),"
            "  (305, 202, 2, 'V', NULL, 2, 'banda');"));
    ImpressoraRede p1;
    TImprimeEtqClass i = impressao(p1.porta(), QStringLiteral("1,3"));
    i.IDLayout = 11;
    i.imprimirEtiquetas(nullptr, QStringLiteral("B"), {}, 0, false, QStringLiteral("0001"));
    const QByteArray copia =
        "SEQ 000042  D'OESTE\r\nTRASEIRO        B\r\n\r\nSEQ 000042  D'OESTE\r\nDIANTEIRO       "
        "B\r\n";
    // All three copies arrive in one connection, each copy being two labels separated by an empty
    // line. A 200 ms wait is recorded per copy.
    EXPECT_EQ(p1.tudo(1), copia + copia + copia);
    EXPECT_EQ(esperas, (QList<int>{200, 200, 200}));
    EXPECT_EQ(i.campos(), 5);

    ImpressoraRede p2;
    TImprimeEtqClass ultima = impressao(p2.porta(), QStringLiteral("1,3"));
    ultima.IDLayout = 11;
    // The 1, true pair yields a single copy here.
    ultima.imprimirEtiquetas(nullptr, QStringLiteral("B"), {}, 1, true, QStringLiteral("0001"));
    EXPECT_EQ(p2.tudo(1), copia);
}

TEST_F(EtiquetasTeste, ResolucaoDaEstacaoEParametroNaoPrevisto) {
    // Resolution '2' selects the 300 dpi template, which layout 10 lacks.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pcp.parametro_balanca SET resolucao_impressora_zebra = '2'"));
    ImpressoraRede p;
    EXPECT_EQ(
        mensagemDe([&] { ImprimirEtiquetaZPL({}, p.porta(), {}, 10); }),
        QStringLiteral(
            "O campo Código ZPL 300 dpi do Layout Etiqueta (10) está vazio. Por favor verifique."));
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pcp.parametro_balanca SET resolucao_impressora_zebra = '1'"));
    EXPECT_EQ(
        mensagemDe([&] {
            // :BANDA comes first in the SQL and is not among the names given, so it is the
            // parameter reported.
            ImprimirEtiquetaZPL({{QStringLiteral("cracha"), QStringLiteral("0001")},
                                 {QStringLiteral("DATA_ABATE"), kDataAbate},
                                 {QStringLiteral("EMPRESA"), 1}},
                                p.porta(), {}, 10);
        }),
        QStringLiteral("Parâmetro (BANDA) informado no SQL do Layout de Etiqueta (10) não previsto "
                       "na Rotina de Impressão"));
    EXPECT_EQ(mensagemDe([&] { ImprimirEtiquetaZPL({}, p.porta(), {}, 99); }),
              QStringLiteral("Layout Etiqueta (99) não localizado. Por favor verifique."));
}

TEST_F(EtiquetasTeste, ImpressoraInacessivelNaoRegistraAImpressao) {
    // Nothing listens on port 1 of loopback, so opening fails. The print is not recorded, though
    // the layout's use date is already set.
    TImprimeEtqClass i = impressao(QStringLiteral("127.0.0.1:1"), QStringLiteral("1,2,3"));
    EXPECT_TRUE(
        mensagemDe([&] { i.imprimirEtiquetas(nullptr, {}, {}, 0, false, QStringLiteral("0001")); })
            .startsWith(QStringLiteral("Problemas ao abrir a porta 127.0.0.1:1 da impressora ! Causa: ")));
    EXPECT_EQ(
        coluna(QStringLiteral(
                   "SELECT imprimiu FROM velta_pec.registro_abate WHERE id_registro_abate = 901"))
            .toInt(),
        0);
    EXPECT_FALSE(
        coluna(QStringLiteral(
                   "SELECT data_utilizacao FROM velta_ven.layout_exp WHERE id_layout_exp = 10"))
            .isNull());
}

TEST_F(EtiquetasTeste, DadoComComandosZPLSaiComoTexto) {
    // The ^ and ~ in the data come out as hex escapes under ^FH_, so the printer prints them as
    // text instead of running commands.
    banco->executaComoAdministrador(
        QStringLiteral("UPDATE velta_pec.registro_abate SET numero_brinco = 'X^XZ~JA' WHERE "
                       "id_registro_abate = 901"));
    ImpressoraRede p;
    TImprimeEtqClass i = impressao(p.porta(), QStringLiteral("1"));
    i.imprimirEtiquetas(nullptr, QStringLiteral("A"), {}, 0, false, QStringLiteral("0001"));
    EXPECT_EQ(p.tudo(1),
              QByteArray("^XA^FO10,10^FD42 TRASEIRO A^FS^FO10,60^FH_^FDX_5EXZ_7EJA^FS^XZ\r\n"));
}

TEST_F(EtiquetasTeste, BrincoComSinalDeMaiorECaracteresDeControleSaiComoGravado) {
    // The E'' string stores a CR, an LF and an ESC after the earring digits.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pec.registro_abate SET numero_brinco = E'0042>5>;1234>6AB\\r\\n\\x1b' "
        "WHERE id_registro_abate = 901;"
        "UPDATE velta_ven.layout_exp SET layout_etiqueta = '^XA^BCN,80^FD<<brinco>>^FS^XZ' "
        "WHERE id_layout_exp = 10;"
        "INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout) "
        "VALUES (11, 'Fixa', $q$") +
        QString::fromUtf8(kSqlCarcaca) +
        QStringLiteral(
            "$q$, 0);"
            "INSERT INTO velta_ven.layout_exp_registro VALUES (201, 11, 1);"
            "INSERT INTO velta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, "
            "ordem, tipo, formato, tamanho, conteudo) VALUES (301, 201, 1, 'V', NULL, 20, 'brinco');"));
    ImpressoraRede zebra;
    TImprimeEtqClass i = impressao(zebra.porta(), QStringLiteral("1"));
    i.imprimirEtiquetas(nullptr, QStringLiteral("A"), {}, 0, false, QStringLiteral("0001"));
    // In the ZPL barcode each > gets a 0 after it, and the control characters do not appear.
    EXPECT_EQ(zebra.tudo(1), QByteArray("^XA^BCN,80^FD0042>05>0;1234>06AB^FS^XZ\r\n"));

    ImpressoraRede fixa;
    TImprimeEtqClass f = impressao(fixa.porta(), QStringLiteral("1"));
    f.IDLayout = 11;
    f.imprimirEtiquetas(nullptr, QStringLiteral("A"), {}, 1, true, QStringLiteral("0001"));
    // The fixed-width layout sends the > signs unchanged.
    EXPECT_EQ(fixa.tudo(1), QByteArray("0042>5>;1234>6AB\r\n"));
}

TEST_F(EtiquetasTeste, PortasArquivoEFilaPadrao) {
    // LPT1 is mapped to a plain file. TSPRN goes to the configured command, here a shell that
    // writes its input to fila.
    const QString lpt = ambiente.arquivo(QStringLiteral("lp0"));
    const QString fila = ambiente.arquivo(QStringLiteral("fila"));
    ambiente.define(QStringLiteral("Portas/LPT1"), lpt);
    ambiente.define(QStringLiteral("Impressora/Comando"),
                    QStringLiteral("sh -c \"cat > %1\"").arg(fila));
    EnviaParaImpressora(QStringLiteral("^XA^FDAção^FS^XZ"), QStringLiteral("LPT1"));
    EnviaParaImpressora(QStringLiteral("^XA^FDTS^FS^XZ"), QStringLiteral("TSPRN"));
    // A blank job is not sent, otherwise cat > would have overwritten fila.
    EnviaParaImpressora(QStringLiteral("   "), QStringLiteral("TSPRN"));
    auto conteudo = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    };
    // The text reaches the file as UTF-8 bytes, with CRLF added.
    EXPECT_EQ(conteudo(lpt), QByteArray("^XA^FDA\xc3\xa7\xc3\xa3o^FS^XZ\r\n"));
    EXPECT_EQ(conteudo(fila), QByteArray("^XA^FDTS^FS^XZ\r\n"));
    // A listed port name mapped to a network printer, in either written form.
    for (const QString& forma : {QStringLiteral("tcp://%1"), QStringLiteral("%1")}) {
        ImpressoraRede rede;
        ambiente.define(QStringLiteral("Portas/LPT2"), forma.arg(rede.porta()));
        EnviaParaImpressora(QStringLiteral("^XA^FDREDE^FS^XZ"), QStringLiteral("LPT2"));
        EXPECT_EQ(rede.tudo(1), QByteArray("^XA^FDREDE^FS^XZ\r\n")) << forma.toStdString();
    }
    // A path whose folder does not exist fails on open, and the message names the path.
    EXPECT_TRUE(mensagemDe([&] {
                    EnviaParaImpressora(QStringLiteral("x"),
                                        ambiente.arquivo(QStringLiteral("nao/existe")));
                }).startsWith(QStringLiteral("Problemas ao abrir a porta %1 da impressora ! Causa: ")
                                  .arg(ambiente.arquivo(QStringLiteral("nao/existe")))));
    // The print queue's own words reach the operator.
    ambiente.define(QStringLiteral("Impressora/Comando"),
                    QStringLiteral("sh -c \"cat > /dev/null; echo 'lp: sem fila padrão' >&2; exit 3\""));
    // The command exits with 3 and writes to stderr. That text follows the close-error prefix.
    EXPECT_EQ(
        mensagemDe([&] { EnviaParaImpressora(QStringLiteral("x"), QStringLiteral("TSPRN")); }),
        QStringLiteral("Problemas ao fechar a conexão com a impressora ! Causa: lp: sem fila padrão"));
}

TEST_F(EtiquetasTeste, ParametrizacaoDaEstacaoCarregadaDaTabela) {
    // Per the expectations: 'com3' becomes COM3, the by-id path is kept as written, 'ímpar' maps
    // to ppImpar, 'xon' to cfNenhum and 'qualquer' to ppEspaco. Only the first character of 'ST'
    // is kept.
    banco->executaComoAdministrador(QStringLiteral(
        "UPDATE velta_pcp.parametro_balanca SET porta_leitor = 'com3', tipo_leitor = 'S', "
        "string_inicio_leitor = '#', string_fim_leitor = '$', bits_segundos_leitor = 19200, "
        "bits_parada_leitor = 1.5, paridade_leitor = 'ímpar', controle_fluxo_leitor = 'xon', "
        "paridade = 'qualquer', ativa_leitor_2 = 1, porta_leitor_2 = '/dev/serial/by-id/Rfid', "
        "caracter_estab = 'ST', armazena_buffer = 1, terminal_dif = 1"));
    const TParametrizacaoPeriferico p =
        CarregaParametrizacaoPeriferico(1, QStringLiteral("TESTE01"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM3"));
    EXPECT_EQ(p.PortaComunicacaoLeitor2, QStringLiteral("/dev/serial/by-id/Rfid"));
    EXPECT_EQ(p.StringInicioLeitor, QStringLiteral("#"));
    EXPECT_EQ(p.BitsSegundosLeitor, 19200);
    EXPECT_EQ(p.BitsParadaLeitor, 1.5);
    EXPECT_EQ(p.ParidadeLeitor, TParidadePeriferico::ppImpar);
    EXPECT_EQ(p.ControleFluxoLeitor, TControleFluxo::cfNenhum);
    EXPECT_EQ(p.Paridade, TParidadePeriferico::ppEspaco);
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("S"));
    EXPECT_TRUE(p.ArmazenaBuffer);
    EXPECT_EQ(p.terminalDIF, 1);
    EXPECT_EQ(p.AtivaLeitor2, 1);

    // Company 2 has no row, so Parametrizado is false and estabilization keeps its default of 1.
    const TParametrizacaoPeriferico nenhum =
        CarregaParametrizacaoPeriferico(2, QStringLiteral("TESTE01"));
    EXPECT_FALSE(nenhum.Parametrizado);
    EXPECT_EQ(nenhum.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_TRUE(nenhum.PortaComunicacaoLeitor.isEmpty());
}

TEST_F(EtiquetasTeste, LayoutsDeDemonstracaoImprimem) {
    // Layouts 1, 2 and 3 come with the test database, not this fixture. With band B the
    // destination shows CN, which is 901's procedencia_final_b.
    ImpressoraRede p;
    TImprimeEtqClass carcaca = impressao(p.porta(), QStringLiteral("1,2,3"));
    carcaca.IDLayout = 1;
    carcaca.imprimirEtiquetas(nullptr, QStringLiteral("B"), {}, 0, false,
                              QStringLiteral("0001150320251B"));
    const QList<QByteArray> etiquetas = p.trabalhos(3);
    ASSERT_EQ(etiquetas.size(), 3);
    EXPECT_TRUE(etiquetas[0].contains("^FDSEQ 0042^FS")) << etiquetas[0].constData();
    EXPECT_TRUE(etiquetas[0].contains("^FDTRASEIRO^FS"));
    EXPECT_TRUE(etiquetas[2].contains("^FDDIANTEIRO^FS"));
    EXPECT_TRUE(etiquetas[1].contains("^FDDESTINO: CN^FS"));
    EXPECT_TRUE(etiquetas[1].contains("^BCN,140,Y,N,N^FD000115032025B^FS"));

    ImpressoraRede q;
    // The record id is passed as a double. The label shows it zero-padded after R.
    ImprimirEtiquetaZPL({{QStringLiteral("ID_REGISTRO_ABATE"), 901.0},
                         {QStringLiteral("CRACHA"), QStringLiteral("0001")},
                         {QStringLiteral("DATA_ABATE"), kDataAbate},
                         {QStringLiteral("EMPRESA"), 1.0}},
                        q.porta(), {}, 2);
    const QList<QByteArray> identificacao = q.trabalhos(1);
    ASSERT_EQ(identificacao.size(), 1);
    EXPECT_TRUE(identificacao[0].contains("^FDR0000000000901^FS")) << identificacao[0].constData();

    ImpressoraRede r;
    TImprimeEtqClass texto = impressao(r.porta(), QStringLiteral("3"));
    texto.IDLayout = 3;
    // One copy only. With band A the destination shows UE, which is 901's procedencia_final.
    texto.QtdeEtiqueta = 1;
    texto.imprimirEtiquetas(nullptr, QStringLiteral("A"), {}, 0, false, QStringLiteral("0001"));
    EXPECT_EQ(r.tudo(1), QByteArray("FRIGOSUL    SEQ 0042\r\nDIANTEIRO         BANDA A\r\n"
                                    "ABATE  15/03/2025\r\nDESTINO UE\r\n"));
}
