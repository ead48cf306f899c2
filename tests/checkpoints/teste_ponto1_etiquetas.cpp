/*
 * Drives EtiquetasPonto1, the checkpoint-1 label printing, against a test database and file-backed
 * ports. SetUp seeds two purchase orders, their lots, two slaughter records and five export
 * layouts. It points LPT1, LPT2 and the print command at files in the device environment and fills
 * the parameters and the current record. Each test then triggers screen actions and checks the
 * bytes each port received, the red messages, the scripted dialogs and whether a layout's use was
 * recorded. PerguntasRoteirizadas stands in for the operator's label, port and GRF choices and
 * records what it was asked.
 */
#include "checkpoints/ponto1_etiquetas.h"
#include "module/consulta.h"
#include "module/rotinas_banco.h"
#include "tests/devices/apoio_dispositivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <gtest/gtest.h>
#include <QFile>
#include <optional>

namespace {
// The slaughter day of both seeded records; the next day has no animals, which UltimaEtiquetaDoDia
// relies on.
const QDate kDia(2026, 11, 20);

// The operator's answers around labels, and what was asked.
class PerguntasRoteirizadas : public PerguntasEtiquetasPonto1 {
public:
    // Counts how often the selection is asked and answers with the configured marks. The
    // expectations check the dialog's starting state before it is overwritten.
    void selecionaEtiquetas(bool& identificacao, bool& couro) override {
        ++selecoes;
        EXPECT_TRUE(identificacao);  // the dialog starts with the identification label only
        EXPECT_FALSE(couro);
        identificacao = marcaIdentificacao;
        couro = marcaCouro;
    }
    // Records the port offered. With no answer set it reports a cancel, and the caller is expected
    // to keep its current port.
    bool escolhePorta(QString& porta) override {
        oferecidas << porta;
        if (!resposta)
            return false;
        porta = *resposta;
        return true;
    }
    // Both offered ports are appended, identification first, which is the order
    // ImpressoraUmaOuDuasPortasAteFecharAJanela compares against.
    bool escolhePortas(QString& identificacao, QString& couro) override {
        oferecidas << identificacao << couro;
        if (!resposta)
            return false;
        identificacao = *resposta;
        couro = respostaCouro;
        return true;
    }
    // Captures, as comma-separated text, the numbers stored in velta.clausula_in under key 99 when
    // the GRF dialog would open. This shows which layout B_CarregarGRFClick passed on.
    void abreImpressaoGRF() override {
        layoutsGRF = Consulta::escalar(QStringLiteral(
            "SELECT string_agg(numero::text, ',') FROM velta.clausula_in WHERE chave = 99"));
    }

    int selecoes = 0;
    bool marcaIdentificacao = true;
    bool marcaCouro = false;
    QStringList oferecidas;
    // Empty means the operator cancels the port choice.
    std::optional<QString> resposta;
    QString respostaCouro;
    QVariant layoutsGRF;
};

// Purchase order 9301 asks for leather labels, 9302 does not. Records 9301 (sequence 5, lot of
// order 9301) and 9302 (sequence 7, lot of order 9302) on the day. Layouts: 9310 identification
// and 9311 leather (templates), 9312 fixed-width with two registers, 9314 fixed-width without
// fields, 9315 without query.
class EtiquetasPonto1Teste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Layout 9310 prints the badge twice, once from the row and once through :CRACHA, so its
        // output shows which badge value is bound to the parameter. Layout 9312 has two registers
        // of fixed-width fields, 9314 selects no named field, and 9315 has blank SQL.
        banco->executaComoAdministrador(QStringLiteral(
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "  id_linha_producao, data, imprimir_etiqueta_couro) VALUES "
            "  (9301, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), "
            "   '2026-11-20', 1),"
            "  (9302, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), "
            "   '2026-11-20', 0);"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, "
            "  id_ordem_compra_gado) VALUES (9301, 1, '2026-11-20', 1, 9301), "
            "  (9302, 1, '2026-11-20', 2, 9302);"
            "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
            "  id_lote_abate, sequencia_abate, cracha, numero_brinco) VALUES "
            "  (9301, '2026-11-20', 1, 9301, 5, '0005', '105350000000001'),"
            "  (9302, '2026-11-20', 1, 9302, 7, '0007', '105350000000002');"
            "INSERT INTO velta_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, "
            "  layout_etiqueta) VALUES "
            "  (9310, 'Identificação', 1, 1, 'SELECT r.sequencia_abate AS sequencia, r.cracha, "
            "     CAST(:CRACHA AS varchar) AS cracha_param FROM velta_pec.registro_abate r "
            "     WHERE r.id_registro_abate = :ID_REGISTRO_ABATE AND r.data_abate = :DATA_ABATE "
            "       AND r.codigo_empresa = :EMPRESA', "
            "   '^XA^FD<<sequencia>> <<cracha>> <<cracha_param>>^FS^XZ'),"
            "  (9311, 'Couro', 1, 1, 'SELECT ''COURO '' || r.sequencia_abate AS texto "
            "     FROM velta_pec.registro_abate r WHERE r.id_registro_abate = :ID_REGISTRO_ABATE', "
            "   '^XA^FD<<texto>>^FS^XZ'),"
            "  (9312, 'Texto', 0, 1, 'SELECT r.sequencia_abate AS sequencia, "
            "     r.numero_brinco AS brinco FROM velta_pec.registro_abate r "
            "     WHERE r.id_registro_abate = :ID_REGISTRO_ABATE', NULL),"
            "  (9314, 'Sem campos', 0, 1, 'SELECT r.sequencia_abate "
            "     FROM velta_pec.registro_abate r WHERE r.id_registro_abate = :ID_REGISTRO_ABATE', "
            "NULL),"
            "  (9315, 'Sem SQL', 1, 1, '   ', '^XA^XZ');"
            "INSERT INTO velta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, "
            "  ordem) VALUES (9312, 9312, 1), (9313, 9312, 2);"
            "INSERT INTO velta_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, "
            "  tamanho, conteudo, nome) VALUES "
            "  (9312, 1, 'C', NULL, 4, 'SEQ', 'Rótulo'),"
            "  (9312, 2, 'V', '0000', 4, 'sequencia', 'Seq'),"
            "  (9313, 1, 'C', NULL, 5, 'AÇÃO', 'Rótulo'),"
            "  (9313, 2, 'V', NULL, 15, 'brinco', 'Brinco')"));

        // Ports and the print command are files, so a test can read what was sent. The command
        // appends with cat, so successive prints accumulate in "fila".
        ambiente.define(QStringLiteral("Portas/LPT1"), arquivo("lpt1"));
        ambiente.define(QStringLiteral("Portas/LPT2"), arquivo("lpt2"));
        ambiente.define(QStringLiteral("Impressora/Comando"),
                        QStringLiteral("sh -c \"cat >> %1\"").arg(arquivo("fila")));

        // Everything starts enabled: method "E", which prints the identification label, badge
        // reading at point 1, and identification layout 9310 on LPT1. Leather labels use layout
        // 9311 on LPT2. Tests switch single fields off.
        parametros.defaultCompany = 1;
        parametros.metodoIdentificaAnimalAbate = QStringLiteral("E");
        parametros.pontoLeituraCracha = 1;
        parametros.idLayoutEtqIdentificaAbate = 9310;
        parametros.layout_etiqueta_ativo = 1;
        parametros.novo_layout = 1;
        parametros.portaImpressora = QStringLiteral("LPT1");
        parametros.imprimir_etiqueta_couro_p1 = 1;
        parametros.layout_etiqueta_couro = 9311;
        parametros.layout_etiqueta_couro_ativo = 1;
        parametros.novo_layout_etiqueta_couro = 1;
        parametros.portaImpressoraCouro = QStringLiteral("LPT2");

        // The loaded record is 9301, sequence 5, with leather labels due. Its badge is the
        // screen's placeholder "?" rather than the stored "0005".
        registro.idRegistroAbate = 9301;
        registro.numeroCracha = QStringLiteral("?");
        registro.sequenciaAbate = 5;
        registro.ImprimirEtiquetaCouro = 1;
    }

    // Absolute path of a named file inside the device environment.
    QString arquivo(const char* nome) const { return ambiente.arquivo(QString::fromUtf8(nome)); }

    // What a port file received (empty when nothing was written).
    QByteArray saida(const char* nome) const {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A layout counts as used once its data_utilizacao column is no longer null.
    bool layoutUsado(int layout) const {
        return !Consulta::escalar(QStringLiteral("SELECT data_utilizacao FROM velta_ven.layout_exp "
                                                 "WHERE id_layout_exp = :l"),
                                  {{QStringLiteral("l"), layout}})
                    .isNull();
    }

    // Runs a print and returns its failure, if any.
    std::optional<FalhaEtiqueta> falhaDe(const std::function<void()>& impressao) {
        // Only FalhaEtiqueta is caught; any other exception fails the test.
        try {
            impressao();
        } catch (const FalhaEtiqueta& f) {
            return f;
        }
        return std::nullopt;
    }

    AmbienteDispositivos ambiente;
    DialogosRoteirizados dialogos;
    PerguntasRoteirizadas perguntas;
    TParametros parametros;
    TRegistroAbate registro;
    QDate data = kDia;
    LinhasMensagem mensagens;
    // Declared last, so every member it is built from is constructed first. Tests change these
    // members after construction and the screen sees the change, as the tests altering parametros,
    // registro and data show.
    EtiquetasPonto1 etiquetas{parametros, registro, data, mensagens, perguntas};
};
}  // namespace

TEST_F(EtiquetasPonto1Teste, ConfirmacaoImprimeIdentificacaoECouroNasSuasImpressoras) {
    // Network printers replace the file ports so each label's bytes can be read per printer.
    ImpressoraRede identificacao, couro;
    parametros.portaImpressora = identificacao.porta();
    parametros.portaImpressoraCouro = couro.porta();
    etiquetas.ImprimeEtiquetasConfirmacao();
    // The badge column as written, not the screen's "?".
    EXPECT_EQ(identificacao.tudo(1), QByteArray("^XA^FD5 0005 0005^FS^XZ\r\n"));
    EXPECT_EQ(couro.tudo(1), QByteArray("^XA^FDCOURO 5^FS^XZ\r\n"));
    // A successful confirmation sets vImprimiuEtiqueta, leaves no message, and records
    // identification layout 9310 as used.
    EXPECT_TRUE(etiquetas.vImprimiuEtiqueta);
    EXPECT_TRUE(mensagens.mensagem.isEmpty());
    EXPECT_TRUE(layoutUsado(9310));
}

TEST_F(EtiquetasPonto1Teste, MetodoCrachaSoImprimeOCouroQuandoDevido) {
    // With method "C" the identification label is not printed at confirmation, but the leather
    // label still is.
    parametros.metodoIdentificaAnimalAbate = QStringLiteral("C");
    etiquetas.ImprimeEtiquetasConfirmacao();
    EXPECT_TRUE(saida("lpt1").isEmpty());
    EXPECT_EQ(saida("lpt2"), QByteArray("^XA^FDCOURO 5^FS^XZ\r\n"));

    // "Segunda Via" never shows the sequence panel with badges.
    perguntas.marcaCouro = true;
    // The label selection is still asked once, but the sequence panel stays hidden under method
    // "C".
    etiquetas.B_SegundaViaClick();
    EXPECT_EQ(perguntas.selecoes, 1);
    EXPECT_FALSE(etiquetas.painelSequencia.visivel);
}

TEST_F(EtiquetasPonto1Teste, LoteSemCouroNaoImprimeCouroNemEmReimpressao) {
    registro.ImprimirEtiquetaCouro = 0;
    etiquetas.ImprimeEtiquetasConfirmacao();
    EXPECT_FALSE(saida("lpt1").isEmpty());
    EXPECT_TRUE(saida("lpt2").isEmpty());

    // A reprint of record 9301, whose own lot prints leather labels: the loaded lot decides.
    perguntas.marcaIdentificacao = false;
    perguntas.marcaCouro = true;
    etiquetas.B_SegundaViaClick();
    ASSERT_TRUE(etiquetas.painelSequencia.visivel);
    // Sequence 5 finds record 9301, yet neither this reprint nor the last-label button sends a
    // leather label. No warning or error is shown either, because the loaded registro's flag is 0.
    etiquetas.TeclaEnterSequencia(5);
    EXPECT_FALSE(etiquetas.painelSequencia.visivel);
    etiquetas.B_UltimaEtiquetaClick();
    EXPECT_TRUE(saida("lpt2").isEmpty());
    EXPECT_TRUE(dialogos.avisos.isEmpty());
    EXPECT_TRUE(dialogos.erros.isEmpty());
    EXPECT_FALSE(etiquetas.vReimprimirEtiquetaCouro);
}

TEST_F(EtiquetasPonto1Teste, LarguraFixaUmaLinhaPorRegistroNoDispositivo) {
    parametros.idLayoutEtqIdentificaAbate = 9312;
    parametros.novo_layout = 0;
    // Fixed-width fields are padded to their size. "SEQ" in 4 columns plus "0005" in format 0000
    // gives "SEQ 0005". "AÇÃO" in 5 columns plus the 15-digit tag gives the second line.
    etiquetas.ImprimeEtiquetaIdentificacao();
    // Two registers, one row: two lines, in the printer's code page.
    EXPECT_EQ(saida("lpt1"), QByteArray("SEQ 0005\r\nA\xc7\xc3O 105350000000001\r\n"));
    // The fixed-width path also records the layout's use.
    EXPECT_TRUE(layoutUsado(9312));

    // A layout without fields prints the empty LINHA column: one empty line.
    parametros.idLayoutEtqIdentificaAbate = 9314;
    etiquetas.ImprimeEtiquetaIdentificacao();
    EXPECT_EQ(saida("lpt1"), QByteArray("\r\n"));
}

TEST_F(EtiquetasPonto1Teste, TSPRNVaiParaAImpressoraPadrao) {
    // "TSPRN" names no port file. Output goes through the Impressora/Comando setting, which
    // appends to "fila", so both layouts' labels land there in print order and LPT1 stays empty.
    parametros.portaImpressora = QStringLiteral("TSPRN");
    parametros.idLayoutEtqIdentificaAbate = 9312;
    parametros.novo_layout = 0;
    etiquetas.ImprimeEtiquetaIdentificacao();
    parametros.idLayoutEtqIdentificaAbate = 9310;
    parametros.novo_layout = 1;
    etiquetas.ImprimeEtiquetaIdentificacao();
    EXPECT_EQ(saida("fila"), QByteArray("SEQ 0005\r\nA\xc7\xc3O 105350000000001\r\n"
                                        "^XA^FD5 0005 0005^FS^XZ\r\n"));
    EXPECT_TRUE(saida("lpt1").isEmpty());
}

TEST_F(EtiquetasPonto1Teste, LayoutRecusadoFalhaAImpressaoEPedeARemocaoDoRegistro) {
    const QString local = QStringLiteral(
        "\"Parâmetros Compra de Gado\" - Aba \"Abate\" - \"Rastreabilidade\" - \"Ponto de "
        "Controle\" - Campo \"Layout Etiqueta Identificação!");
    struct Caso {
        QVariant layout;
        int ativo;
        QString mensagem;
    } casos[] = {
        {QVariant(), 1,
         QStringLiteral("É necessário informar o layout a ser impresso no programa ") + local},
        {9310, 0,
         QStringLiteral("O Layout (9310) parametrizado nos Parâmetros de Compra Gado, encontrasse "
                        "\"Inativo\", alterar o Layout no cadastro de Parâmetros de Compra Gado!")},
        {9315, 1,
         QStringLiteral("É necessário informar o SQL para o Layout 9315, informado em: ") + local},
    };
    // Each case is refused before anything is printed: no layout, an inactive layout, or a layout
    // with blank SQL. The failure asks for the record's removal and is silent because the text
    // already went to a large warning without an error sound. The screen shows the red failure
    // line with sequence 5 and the technical text in size 9.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        // Cleared each round so only the current case's warning is compared; mensagens is compared
        // whole, so each failure must overwrite it.
        dialogos.avisosGrandes.clear();
        parametros.idLayoutEtqIdentificaAbate = caso.layout;
        parametros.layout_etiqueta_ativo = caso.ativo;
        const auto falha = falhaDe([&] { etiquetas.ImprimeEtiquetaIdentificacao(); });
        ASSERT_TRUE(falha);
        EXPECT_TRUE(falha->removerRegistro());
        EXPECT_TRUE(falha->silenciosa());
        EXPECT_EQ(dialogos.avisosGrandes, QStringList{caso.mensagem});
        EXPECT_EQ(dialogos.sonsErro, 0);
        EXPECT_FALSE(etiquetas.vImprimiuEtiqueta);
        EXPECT_EQ(mensagens.mensagem,
                  QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: 5"));
        EXPECT_TRUE(mensagens.mensagemVermelha);
        EXPECT_EQ(mensagens.tecnica, QStringLiteral("Mensagem Técnica: ") + caso.mensagem);
        EXPECT_TRUE(mensagens.tecnicaVermelha);
        EXPECT_EQ(mensagens.tamanhoTecnica, 9);
    }
    EXPECT_TRUE(saida("lpt1").isEmpty());

    // The leather label's own text; its failure never removes the record.
    parametros.layout_etiqueta_couro = QVariant();
    const auto falha = falhaDe([&] { etiquetas.ImprimeEtiquetaCouro(); });
    ASSERT_TRUE(falha);
    EXPECT_FALSE(falha->removerRegistro());
    EXPECT_EQ(
        dialogos.avisosGrandes.last(),
        QStringLiteral("É necessário informar o layout a ser impresso no programa \"Parâmetros "
                       "Compra de Gado\" - Aba \"Abate\" - \"Rastreabilidade\" - \"Ponto de "
                       "Controle\" - Campo \"Layout\" em \"Imprimir Etiqueta "
                       "Rastreabilidade Couro"));
}

TEST_F(EtiquetasPonto1Teste, LayoutSemLinhaNaoContaComoImpressoEAvisaOOperador) {
    // The layouts' queries find no record 9399: no label comes out.
    registro.idRegistroAbate = 9399;
    const struct {
        int layout;
        int novo;
    } casos[] = {{9310, 1}, {9312, 0}};
    // Both the template layout and the fixed-width layout are checked. An empty query result is a
    // failure that removes the record, and the printer receives no bytes at all.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        ImpressoraRede impressora;
        parametros.portaImpressora = impressora.porta();
        parametros.idLayoutEtqIdentificaAbate = c.layout;
        parametros.novo_layout = c.novo;
        const auto falha = falhaDe([&] { etiquetas.ImprimeEtiquetaIdentificacao(); });
        ASSERT_TRUE(falha);
        EXPECT_TRUE(falha->removerRegistro());
        EXPECT_FALSE(etiquetas.vImprimiuEtiqueta);
        EXPECT_EQ(mensagens.mensagem,
                  QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: 5"));
        EXPECT_EQ(mensagens.tecnica,
                  QStringLiteral("Mensagem Técnica: O layout de etiqueta %1 não gerou nenhuma "
                                 "etiqueta para a sequência 5: nada foi impresso.")
                      .arg(c.layout));
        EXPECT_TRUE(impressora.nadaRecebido());
    }
}

TEST_F(EtiquetasPonto1Teste, PortaQueNaoAbreFalhaERegistraOUsoDoLayout) {
    // A path that cannot be opened for writing.
    parametros.portaImpressora = arquivo("nao/existe");
    parametros.idLayoutEtqIdentificaAbate = 9312;
    parametros.novo_layout = 0;
    const auto falha = falhaDe([&] { etiquetas.ImprimeEtiquetaIdentificacao(); });
    ASSERT_TRUE(falha);
    EXPECT_TRUE(falha->removerRegistro());
    EXPECT_FALSE(falha->silenciosa());
    const QString texto =
        QStringLiteral("Problemas ao abrir a porta %1 da impressora ! Causa: ").arg(arquivo("nao/existe"));
    EXPECT_TRUE(mensagens.tecnica.startsWith(QStringLiteral("Mensagem Técnica: ") + texto))
        << mensagens.tecnica.toStdString();
    // The layout is recorded as used even though the port never opened.
    EXPECT_TRUE(layoutUsado(9312));

    // The same failure on a reprint keeps the record and reaches the operator in an error box.
    etiquetas.B_UltimaEtiquetaClick();
    ASSERT_EQ(dialogos.erros.size(), 1);
    EXPECT_TRUE(dialogos.erros.first().startsWith(texto)) << dialogos.erros.first().toStdString();
    // The last animal of the day is record 9302, so the message names sequence 7.
    EXPECT_EQ(mensagens.mensagem,
              QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: 7"));
}

TEST_F(EtiquetasPonto1Teste, SegundaViaDeSequenciaInexistente) {
    perguntas.marcaCouro = true;  // both labels: the operator is told once
    etiquetas.B_SegundaViaClick();
    EXPECT_TRUE(etiquetas.painelSequencia.visivel);
    EXPECT_TRUE(etiquetas.painelSequencia.azul);
    EXPECT_TRUE(etiquetas.painelSequencia.foco);
    // Sequence 6 belongs to no record. One warning covers both labels, the panel is hidden and
    // reset to 0, nothing is printed, and the reprint flags are cleared.
    etiquetas.TeclaEnterSequencia(6);
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Etiqueta não encontrada")});
    EXPECT_FALSE(etiquetas.painelSequencia.visivel);
    EXPECT_EQ(etiquetas.painelSequencia.valor, 0);
    EXPECT_TRUE(saida("lpt1").isEmpty());
    EXPECT_TRUE(saida("lpt2").isEmpty());
    EXPECT_FALSE(etiquetas.segundaVia);
    EXPECT_FALSE(etiquetas.vReimprimirEtiquetaIdentificacao);
    EXPECT_FALSE(etiquetas.vReimprimirEtiquetaCouro);
}

TEST_F(EtiquetasPonto1Teste, SegundaViaImprimeAsDuasEtiquetasDaSequenciaDigitada) {
    perguntas.marcaCouro = true;
    etiquetas.B_SegundaViaClick();
    etiquetas.TeclaEnterSequencia(5);
    // Both labels for sequence 5 go to their own ports.
    EXPECT_EQ(saida("lpt1"), QByteArray("^XA^FD5 0005 0005^FS^XZ\r\n"));
    EXPECT_EQ(saida("lpt2"), QByteArray("^XA^FDCOURO 5^FS^XZ\r\n"));
    EXPECT_FALSE(etiquetas.painelSequencia.visivel);
    EXPECT_TRUE(dialogos.avisos.isEmpty());

    // Sequence 7 belongs to a lot without leather labels: refused with a warning.
    etiquetas.B_SegundaViaClick();
    etiquetas.TeclaEnterSequencia(7);
    EXPECT_EQ(dialogos.avisos,
              QStringList{QStringLiteral("Atenção! Animal sequência 7 não pertence a um Lote com "
                                         "Impressão de Etiqueta do Couro Ativa!")});
    // The identification label for sequence 7 still prints, and only leather is refused, so LPT2
    // still holds the label for 5.
    EXPECT_EQ(saida("lpt1"), QByteArray("^XA^FD7 0007 0007^FS^XZ\r\n"));
    EXPECT_EQ(saida("lpt2"), QByteArray("^XA^FDCOURO 5^FS^XZ\r\n"));

    // Enter with nothing typed only hides the panel.
    etiquetas.B_SegundaViaClick();
    etiquetas.TeclaEnterSequencia(0);
    EXPECT_FALSE(etiquetas.painelSequencia.visivel);
    // One selection was asked per click; the empty Enter did not ask again.
    EXPECT_EQ(perguntas.selecoes, 3);

    // Without leather labels at this checkpoint the selection is not asked.
    parametros.imprimir_etiqueta_couro_p1 = 0;
    etiquetas.B_SegundaViaClick();
    EXPECT_EQ(perguntas.selecoes, 3);
    // Without leather at the checkpoint, identification alone is chosen without asking.
    EXPECT_TRUE(etiquetas.vReimprimirEtiquetaIdentificacao);
    EXPECT_FALSE(etiquetas.vReimprimirEtiquetaCouro);
}

TEST_F(EtiquetasPonto1Teste, UltimaEtiquetaDoDia) {
    etiquetas.B_UltimaEtiquetaClick();
    // The last animal of the day is record 9302, sequence 7.
    EXPECT_EQ(saida("lpt1"), QByteArray("^XA^FD7 0007 0007^FS^XZ\r\n"));
    // The flag is back to false once the last-label print ends.
    EXPECT_FALSE(etiquetas.ultimaEtiqueta);

    // The last animal's lot prints no leather label.
    perguntas.marcaIdentificacao = false;
    perguntas.marcaCouro = true;
    etiquetas.B_UltimaEtiquetaClick();
    EXPECT_EQ(dialogos.avisos,
              QStringList{QStringLiteral("Atenção! Animal sequência 7 não pertence a um Lote com "
                                         "Impressão de Etiqueta do Couro Ativa!")});
    EXPECT_TRUE(saida("lpt2").isEmpty());

    // No animal on the day.
    data = kDia.addDays(1);
    perguntas.marcaIdentificacao = true;
    etiquetas.B_UltimaEtiquetaClick();
    // The warning shows the date as day/month/year.
    EXPECT_EQ(
        dialogos.avisos.last(),
        QStringLiteral("Atenção! Nenhum Animal localizado para esta Data de Abate 21/11/2026!"));
    EXPECT_EQ(dialogos.avisos.size(), 2);  // told once for both labels
    EXPECT_TRUE(dialogos.erros.isEmpty());
}

TEST_F(EtiquetasPonto1Teste, ImpressoraUmaOuDuasPortasAteFecharAJanela) {
    EXPECT_TRUE(etiquetas.botaoImpressoraVisivel());
    perguntas.resposta = QStringLiteral("LPT2");
    perguntas.respostaCouro = QStringLiteral("LPT1");
    // With leather on, both current ports are offered, identification first, and both answers are
    // applied to this window.
    etiquetas.B_ImpressoraClick();
    EXPECT_EQ(perguntas.oferecidas, (QStringList{QStringLiteral("LPT1"), QStringLiteral("LPT2")}));
    EXPECT_EQ(etiquetas.portaImpressora(), QStringLiteral("LPT2"));
    EXPECT_EQ(etiquetas.portaImpressoraCouro(), QStringLiteral("LPT1"));
    etiquetas.ImprimeEtiquetasConfirmacao();
    EXPECT_EQ(saida("lpt2"), QByteArray("^XA^FD5 0005 0005^FS^XZ\r\n"));
    EXPECT_EQ(saida("lpt1"), QByteArray("^XA^FDCOURO 5^FS^XZ\r\n"));

    // One printer without leather labels; a cancelled or blank choice keeps the port.
    parametros.imprimir_etiqueta_couro_p1 = 0;
    perguntas.oferecidas.clear();
    perguntas.resposta = QStringLiteral(" ");
    // A blank answer and a cancel both leave LPT2; the offered list shows the current port each
    // time.
    etiquetas.B_ImpressoraClick();
    perguntas.resposta.reset();
    etiquetas.B_ImpressoraClick();
    EXPECT_EQ(perguntas.oferecidas, (QStringList{QStringLiteral("LPT2"), QStringLiteral("LPT2")}));
    EXPECT_EQ(etiquetas.portaImpressora(), QStringLiteral("LPT2"));

    // A new window starts again from the parameters.
    EtiquetasPonto1 nova(parametros, registro, data, mensagens, perguntas);
    EXPECT_EQ(nova.portaImpressora(), QStringLiteral("LPT1"));

    parametros.pontoLeituraCracha = 2;
    // With badge reading at point 2 the printer button is hidden.
    EXPECT_FALSE(etiquetas.botaoImpressoraVisivel());
}

TEST_F(EtiquetasPonto1Teste, CarregarGRFComOLayoutDeIdentificacao) {
    InsereClausulaIn(99, 1);
    // With no GRF layout set, identification layout 9310 is the one stored under key 99.
    etiquetas.B_CarregarGRFClick();
    EXPECT_EQ(perguntas.layoutsGRF, QVariant(QStringLiteral("9310")));
    EXPECT_TRUE(etiquetas.AbreGrf());

    // An explicit GRF layout replaces it.
    etiquetas.SetLayout_EXP_GRF(2);
    etiquetas.B_CarregarGRFClick();
    EXPECT_EQ(perguntas.layoutsGRF, QVariant(QStringLiteral("2")));

    // Once the database user cannot read layout_exp_grf, AbreGrf returns false instead of
    // throwing.
    banco->executaComoAdministrador(
        QStringLiteral("REVOKE ALL ON velta_ven.layout_exp_grf FROM velta_user, PUBLIC"));
    EXPECT_FALSE(etiquetas.AbreGrf());
}
