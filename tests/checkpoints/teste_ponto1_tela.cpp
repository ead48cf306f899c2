// The first checkpoint's logic and window against the test database.
#include "tests/checkpoints/tela_ponto1.h"

namespace {
using namespace tela_ponto1;

TEST_F(PontoTelaTeste, AnimalLidoCompletadoPeloDiaEConfirmado) {
    abreNoLote();
    ASSERT_TRUE(logica.operacao().selecionouLoteAbate);
    EXPECT_EQ(dialogos.lotesOferecidos.size(), 2);
    EXPECT_EQ(logica.estado().quantidade, QStringLiteral("0 - 3"));
    EXPECT_EQ(logica.estado().seqAbate, QStringLiteral("1"));
    EXPECT_EQ(logica.operacao().atalhoAcionado, 113);

    le(kBoi);
    EXPECT_TRUE(logica.operacao().leuBrinco);
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK"));
    EXPECT_EQ(logica.estado().sexo, QStringLiteral("M"));
    EXPECT_EQ(logica.estado().idade, QStringLiteral("92"));
    EXPECT_EQ(logica.estado().meses, QStringLiteral("20"));
    EXPECT_EQ(logica.operacao().atalhoAcionado, 115);  // the badge is read next
    EXPECT_FALSE(logica.estado().confirmaHabilitado);

    le(QStringLiteral("0042"));
    EXPECT_TRUE(logica.operacao().leuCracha);
    EXPECT_TRUE(logica.estado().confirmaHabilitado);
    le(QStringLiteral("900000"));

    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    Consulta c(QStringLiteral("SELECT sequencia_abate, numero_brinco, cracha, sexo, resultado_classificacao, "
                              "  id_lote_abate, id_dia, i.codigo_idade, id_linha_abate, manual "
                              "  FROM velta_pec.registro_abate r JOIN velta_pec.idade i ON i.id_idade = r.id_idade "
                              " WHERE data_abate = :d"));
    c.param(QStringLiteral("d"), kDia);
    ASSERT_TRUE(c.abrePrimeira());
    EXPECT_EQ(c.inteiro(QStringLiteral("sequencia_abate")), 1);
    EXPECT_EQ(c.texto(QStringLiteral("numero_brinco")), kBoi);
    EXPECT_EQ(c.texto(QStringLiteral("cracha")), QStringLiteral("0042"));
    EXPECT_EQ(c.texto(QStringLiteral("sexo")), QStringLiteral("M"));
    EXPECT_EQ(c.texto(QStringLiteral("resultado_classificacao")), QStringLiteral("EX"));
    EXPECT_EQ(c.inteiro(QStringLiteral("id_lote_abate")), 9901);
    EXPECT_EQ(c.inteiro(QStringLiteral("id_dia")), 9901);
    EXPECT_EQ(c.inteiro(QStringLiteral("codigo_idade")), 92);
    EXPECT_EQ(c.inteiro(QStringLiteral("id_linha_abate")), 9901);
    EXPECT_EQ(c.inteiro(QStringLiteral("manual")), 0);

    // Next animal: the lot reloaded, the next number, the tag awaited.
    EXPECT_EQ(logica.estado().quantidade, QStringLiteral("1 - 3"));
    EXPECT_EQ(logica.estado().seqAbate, QStringLiteral("2"));
    EXPECT_EQ(logica.operacao().atalhoAcionado, 113);
    EXPECT_FALSE(logica.operacao().leuBrinco);
    EXPECT_EQ(logica.estado().brinco, QStringLiteral("?"));
    ASSERT_FALSE(logica.estado().sequencias.isEmpty());
    EXPECT_EQ(logica.estado().sequencias.first().brinco, kBoi);

    // The same tag again in the lot is refused at reading.
    le(kBoi);
    EXPECT_FALSE(logica.operacao().leuBrinco);
    EXPECT_EQ(mensagem(), QStringLiteral("Brinco já foi lido"));
    EXPECT_TRUE(logica.estado().mensagens.mensagemVermelha);
    // F2 goes back to the tag field for the next reading.
    logica.teclaFuncao(113);
    EXPECT_EQ(logica.estado().campoAtivo, CampoPonto1::Brinco);
}

TEST_F(PontoTelaTeste, IntegracaoEcoTraceIlegivelAvisaETentaDeNovoNaConfirmacao) {
    const QString aviso = QStringLiteral("Não foi possível verificar a integração EcoTrace");
    comoAdministrador(QStringLiteral("ALTER TABLE velta_mat.integracao_api RENAME TO integracao_api_fora"));
    logica.abre();
    EXPECT_TRUE(logica.estado().mensagens.tecnica.contains(aviso))
        << logica.estado().mensagens.tecnica.toStdString();
    EXPECT_TRUE(logica.estado().mensagens.tecnicaVermelha);
    dialogos.textos.enqueue(kDiaTexto);
    logica.alteraDataAbate();
    logica.teclaFuncao(114);

    // Still unreadable at the confirmation: the animal is not recorded without knowing.
    le(kBoi);
    le(QStringLiteral("0042"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(registrosDoDia(), 0);
    EXPECT_TRUE(logica.estado().mensagens.tecnica.contains(aviso))
        << logica.estado().mensagens.tecnica.toStdString();

    // Readable again (no integration configured): the next confirmation records it.
    comoAdministrador(QStringLiteral("ALTER TABLE velta_mat.integracao_api_fora RENAME TO integracao_api"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(registrosDoDia(), 1);
}

TEST_F(PontoTelaTeste, FalhaDoBancoNaConfirmacaoVoltaAEsperaComOAnimal) {
    // A look-up of the confirmation fails: nothing is recorded, the station waits with the
    // animal as read and the cause on the technical line; once the database answers the same
    // confirmation records it.
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("0042"));
    comoAdministrador(QStringLiteral("ALTER TABLE velta_pec.idade RENAME TO idade_fora"));
    EXPECT_NO_THROW(le(QStringLiteral("900000")));
    EXPECT_EQ(registrosDoDia(), 0);
    EXPECT_TRUE(logica.estado().mensagens.tecnica.startsWith(QStringLiteral("Mensagem Técnica: ")))
        << logica.estado().mensagens.tecnica.toStdString();
    EXPECT_FALSE(logica.fila().ocupada());
    EXPECT_TRUE(logica.operacao().leuBrinco);
    EXPECT_EQ(logica.registro().numeroBrinco, kBoi);

    comoAdministrador(QStringLiteral("ALTER TABLE velta_pec.idade_fora RENAME TO idade"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(registrosDoDia(), 1);
}

TEST_F(PontoTelaTeste, DataDeAbateNasFormasQueOOperadorDigita) {
    logica.abre();
    for (const char* digitada : {"01/03/2030", "1/3/2030", "01/03/30", "1.3.2030", "2030-03-01"}) {
        dialogos.textos.enqueue(QString::fromUtf8(digitada));
        logica.alteraDataAbate();
        EXPECT_EQ(logica.estado().dataAbate, kDia) << digitada;
        dialogos.textos.enqueue(QStringLiteral("02/01/2031"));
        logica.alteraDataAbate();
    }
}

TEST_F(PontoTelaTeste, EstacaoNaLinhaDeEstadoENaoCadastradaAvisada) {
    // Not registered: the operator learns which name the station runs under and what it uses.
    logica.abre();
    EXPECT_EQ(logica.estado().linhaEstado, QStringLiteral("Estação: PONTO1-TESTE    Impressora: TSPRN"));
    EXPECT_TRUE(logica.estado().mensagens.tecnica.contains(
        QStringLiteral("Estação PONTO1-TESTE não cadastrada nos parâmetros de periféricos")))
        << logica.estado().mensagens.tecnica.toStdString();
    dialogos.perguntas.portaEscolhida = QStringLiteral("etiquetas.local:9100");
    logica.impressora();
    EXPECT_EQ(logica.estado().linhaEstado,
              QStringLiteral("Estação: PONTO1-TESTE    Impressora: etiquetas.local:9100"));
}

TEST_F(PontoTelaTeste, EstacaoIlegivelNaoImpedeAAbertura) {
    comoAdministrador(QStringLiteral("REVOKE SELECT ON velta_pcp.parametro_balanca FROM velta_user"));
    EXPECT_NO_THROW(logica.abre());
    EXPECT_EQ(logica.operacao().atalhoAcionado, 114);
    comoAdministrador(QStringLiteral("GRANT SELECT ON velta_pcp.parametro_balanca TO velta_user"));
}

TEST_F(PontoTelaTeste, LoteCompletadoPorOutraEstacaoRecusaNaConfirmacao) {
    // Read while the lot had room; another station records its last heads before the
    // confirmation: the lot is checked again behind the numbering lock.
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("0042"));
    comoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
        "  id_lote_abate, sequencia_abate, numero_brinco) VALUES "
        "(9961, '2030-03-01', 1, 9901, 11, 'OUTRA1'), (9962, '2030-03-01', 1, 9901, 12, 'OUTRA2'), "
        "(9963, '2030-03-01', 1, 9901, 13, 'OUTRA3')"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("LOTE ENCERRADO!"));
    EXPECT_TRUE(logica.estado().mensagens.mensagemVermelha);
    EXPECT_EQ(registrosDoDia(), 3);
}

TEST_F(PontoTelaTeste, BrincoLidoNoCampoDoCrachaRecusado) {
    // The badge is awaited and the next animal's tag arrives: refused, never stored as a badge.
    abreNoLote();
    le(kBoi);
    ASSERT_EQ(logica.operacao().atalhoAcionado, 115);
    le(kVaca);
    EXPECT_EQ(mensagem(), QStringLiteral("Leitura de BRINCO no campo do CRACHÁ: leia o CRACHÁ!"));
    EXPECT_TRUE(logica.estado().mensagens.mensagemVermelha);
    EXPECT_FALSE(logica.operacao().leuCracha);
    EXPECT_NE(logica.registro().numeroCracha, kVaca);
    EXPECT_EQ(logica.operacao().atalhoAcionado, 115);
    le(QStringLiteral("900000"));
    EXPECT_EQ(registrosDoDia(), 0);
    le(QStringLiteral("0042"));
    EXPECT_TRUE(logica.operacao().leuCracha);
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
}


TEST_F(PontoTelaTeste, BancoPerdidoEntreALeituraEAConfirmacaoVoltaSozinho) {
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("0042"));
    derrubaSessoes();
    EXPECT_NO_THROW(le(QStringLiteral("900000")));
    EXPECT_EQ(mensagem(), kRestabelecida);
    EXPECT_TRUE(logica.estado().mensagens.tecnica.startsWith(QStringLiteral("Mensagem Técnica: ")));
    EXPECT_TRUE(logica.operacao().leuBrinco);
    EXPECT_EQ(registrosDoDia(), 0);
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(registrosDoDia(), 1);
}

TEST_F(PontoTelaTeste, BancoPerdidoDentroDaTransacaoVoltaSozinho) {
    // The session ends while the record is being written: nothing is kept, the session comes back
    // and the same animal is confirmed.
    comoAdministrador(QStringLiteral(
        "CREATE FUNCTION velta_pec.teste_derruba() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS "
        "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END$$; "
        "CREATE TRIGGER teste_derruba BEFORE INSERT ON velta_pec.registro_abate "
        "FOR EACH ROW EXECUTE FUNCTION velta_pec.teste_derruba()"));
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("0042"));
    EXPECT_NO_THROW(le(QStringLiteral("900000")));
    comoAdministrador(QStringLiteral("DROP TRIGGER teste_derruba ON velta_pec.registro_abate"));
    EXPECT_EQ(mensagem(), kRestabelecida);
    EXPECT_EQ(registrosDoDia(), 0);
    EXPECT_TRUE(logica.operacao().leuBrinco);
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(registrosDoDia(), 1);
}

TEST_F(PontoTelaTeste, SiglaSemBrincoRepeteEMantemOsDadosDoAnimalAnterior) {
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("0050"));
    le(QStringLiteral("900000"));
    ASSERT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));

    for (const char* cracha : {"0051", "0052"}) {
        le(QStringLiteral("SB"));
        EXPECT_TRUE(logica.operacao().leuBrinco);
        EXPECT_EQ(mensagem(), QStringLiteral("Animal Sem Brinco!"));
        le(QString::fromUtf8(cracha));
        le(QStringLiteral("S1"));  // the reader's sex command: male
        le(QStringLiteral("I92"));
        le(QStringLiteral("900000"));
        EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!")) << cracha;
        // After a no-tag code the next animal keeps its sex and age.
        EXPECT_EQ(logica.estado().sexo, QStringLiteral("M"));
        EXPECT_EQ(logica.estado().idade, QStringLiteral("92"));
    }
    Consulta c(QStringLiteral("SELECT numero_brinco, resultado_classificacao, sequencia_abate FROM velta_pec.registro_abate "
                              " WHERE data_abate = :d ORDER BY sequencia_abate"));
    c.param(QStringLiteral("d"), kDia);
    c.executa();
    QStringList linhas;
    while (c.proximo())
        linhas << QStringLiteral("%1 %2 %3").arg(c.inteiro(QStringLiteral("sequencia_abate")))
                      .arg(c.texto(QStringLiteral("numero_brinco")), c.texto(QStringLiteral("resultado_classificacao")));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 105500000000001 EX"), QStringLiteral("2 SB NR"),
                                   QStringLiteral("3 SB NR")}));
}

TEST_F(PontoTelaTeste, ComandosDoLeitorDeSexo) {
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("S2"));
    EXPECT_EQ(logica.estado().sexo, QStringLiteral("F"));
    EXPECT_EQ(logica.registro().sexo, QStringLiteral("F"));
    // The DIA says male: in comparison mode the sex anomaly counts for the destination.
    EXPECT_TRUE(logica.estado().anomalias.contains(CampoPonto1::Sexo));
    le(QStringLiteral("S1"));
    EXPECT_EQ(logica.estado().sexo, QStringLiteral("M"));
    EXPECT_FALSE(logica.estado().anomalias.contains(CampoPonto1::Sexo));
}

TEST_F(PontoTelaTeste, MotivoLidoDaFolhaDeMotivosPelaSigla) {
    comoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, visib_calha, ativo) "
        "VALUES ('HEMTST', 'HT', 'Hematoma teste', 1, 1), ('FRATST', 'FT', 'Fratura teste', 1, 1)"));
    abreNoLote();
    le(kBoi);
    // The reasons sheet prints "MD" and the reason's sigla; the operator's own code is "DM" and the code.
    // (A command ticks every motive the list holds; the list is emptied first when it is long.)
    le(QStringLiteral("MDHT"));
    EXPECT_TRUE(logica.estado().motivosMarcados.contains(QStringLiteral("HEMTST")));
    EXPECT_FALSE(logica.estado().motivosMarcados.contains(QStringLiteral("HT")));
    le(QStringLiteral("DMFRATST"));
    EXPECT_TRUE(logica.estado().motivosMarcados.contains(QStringLiteral("FRATST")));
    EXPECT_TRUE(logica.estado().motivosMarcados.contains(QStringLiteral("HEMTST")));
    // A sigla no motive has ticks nothing more, and nothing is read as a tag.
    const qsizetype marcados = logica.estado().motivosMarcados.size();
    le(QStringLiteral("MDZZ"));
    EXPECT_EQ(logica.estado().motivosMarcados.size(), marcados);
    EXPECT_EQ(logica.estado().brinco, kBoi);
}

// Labels printed here (method "E"), the demo identification layout, a printer on loopback.
class PontoTelaEtiquetaTeste : public PontoTelaTeste {
protected:
    void SetUp() override {
        PontoTelaTeste::SetUp();
        ajustaParametros(QStringLiteral("metodo_identifica_animal_abate = 'E', id_layout_etq_identifica_abate = 2"));
    }

    void escolheImpressora(const QString& porta) {
        dialogos.perguntas.portaEscolhida = porta;
        logica.impressora();
    }

    // Shows the window, takes the day's lot with the keys (Ctrl+Shift+D, F3) and prints to the
    // loopback printer.
    void abreComLote(TF_PontoControleRastreabilidade1& janela, ImpressoraRede& impressora) {
        janela.show();
        QApplication::setActiveWindow(&janela);
        QApplication::processEvents();
        dialogos.textos.enqueue(kDiaTexto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        escolheImpressora(impressora.porta());
        janela.renderiza();
    }

    void confirmaBoi() {
        le(kBoi);
        le(QStringLiteral("900000"));
    }
};

TEST_F(PontoTelaEtiquetaTeste, EtiquetaImpressaAposGravar) {
    ImpressoraRede impressora;
    abreNoLote();
    escolheImpressora(impressora.porta());
    confirmaBoi();
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    const QByteArray zpl = impressora.tudo(1);
    EXPECT_TRUE(zpl.contains("BRINCO " + kBoi.toLatin1())) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains("^FD0001^FS"));
    // The badge column of a labelled animal is its sequence.
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT cracha FROM velta_pec.registro_abate WHERE data_abate = :d"),
                                {{QStringLiteral("d"), kDia}}),
              QVariant(QStringLiteral("0001")));
}

TEST_F(PontoTelaEtiquetaTeste, EtiquetaQueFalhaDesfazOAnimalInteiro) {
    abreNoLote();
    escolheImpressora(ambiente.arquivo(QStringLiteral("sem-pasta/impressora")));
    const QString historicos = QStringLiteral("SELECT count(*) FROM velta_pec.historico_anomalia");
    const int antes = Consulta::escalar(historicos).toInt();
    confirmaBoi();
    EXPECT_EQ(registrosDoDia(), 0);
    EXPECT_EQ(Consulta::escalar(historicos).toInt(), antes);
    EXPECT_TRUE(mensagem().startsWith(QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: 1")))
        << mensagem().toStdString();
    EXPECT_TRUE(logica.estado().mensagens.tecnica.contains(QStringLiteral("Animal NÃO registrado")))
        << logica.estado().mensagens.tecnica.toStdString();
    EXPECT_TRUE(logica.operacao().leuBrinco);  // the animal stays on the screen

    // With the printer back, the same animal is confirmed.
    ImpressoraRede impressora;
    escolheImpressora(impressora.porta());
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(registrosDoDia(), 1);
    EXPECT_FALSE(impressora.tudo(1).isEmpty());
}

TEST_F(PontoTelaEtiquetaTeste, RegistroSemEtiquetaQueNaoSaiEAvisadoENaoSeRepete) {
    // The label failed and the record could not be taken back: the operator is told plainly and
    // the animal cannot be recorded a second time.
    comoAdministrador(QStringLiteral(
        "CREATE FUNCTION velta_pec.teste_nao_apaga() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'remoção impedida'; END$$; "
        "CREATE TRIGGER teste_nao_apaga BEFORE DELETE ON velta_pec.registro_abate "
        "FOR EACH ROW EXECUTE FUNCTION velta_pec.teste_nao_apaga()"));
    abreNoLote();
    escolheImpressora(ambiente.arquivo(QStringLiteral("sem-pasta/impressora")));
    confirmaBoi();
    EXPECT_EQ(registrosDoDia(), 1);
    EXPECT_TRUE(mensagem().contains(QStringLiteral("REGISTRADO SEM ETIQUETA na sequência 1"))) << mensagem().toStdString();
    EXPECT_TRUE(logica.estado().mensagens.mensagemVermelha);
    EXPECT_TRUE(logica.estado().mensagens.tecnica.contains(QStringLiteral("remoção impedida")))
        << logica.estado().mensagens.tecnica.toStdString();
    EXPECT_FALSE(logica.operacao().leuBrinco);

    le(QStringLiteral("900000"));
    EXPECT_EQ(registrosDoDia(), 1);
    comoAdministrador(QStringLiteral("DROP TRIGGER teste_nao_apaga ON velta_pec.registro_abate; "
                                     "DROP FUNCTION velta_pec.teste_nao_apaga()"));
}

TEST_F(PontoTelaEtiquetaTeste, LeituraDuranteAConfirmacaoEsperaOFim) {
    // No layout: the confirmation stops at a warning; a reading that arrives while it is open
    // (the warning's event loop) waits for the confirmation to end.
    ajustaParametros(QStringLiteral("id_layout_etq_identifica_abate = NULL"));
    abreNoLote();
    le(kBoi);
    QString sexoDuranteAviso;
    avisos.aoMostrarAviso = [&] {
        le(QStringLiteral("S2"));
        sexoDuranteAviso = logica.estado().sexo;
    };
    le(QStringLiteral("900000"));
    EXPECT_EQ(sexoDuranteAviso, QStringLiteral("M"));
    EXPECT_EQ(registrosDoDia(), 0);
    EXPECT_EQ(logica.estado().sexo, QStringLiteral("F"));
}

TEST_F(PontoTelaEtiquetaTeste, JanelaLeitorDeTecladoEConfirmaComF12) {
    ImpressoraRede impressora;
    TF_PontoControleRastreabilidade1 janela(logica);
    abreComLote(janela, impressora);
    ASSERT_TRUE(logica.operacao().selecionouLoteAbate);

    // The keyboard-wedge reader types "X", the tag and Enter into the window.
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, static_cast<QWidget*>(janela.edtBrinco));
    QTest::keyClicks(foco, QStringLiteral("X") + kBoi);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(logica.operacao().leuBrinco);
    EXPECT_EQ(janela.edtBrinco->text(), kBoi);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(registrosDoDia(), 1);
    EXPECT_TRUE(impressora.tudo(1).contains(kBoi.toLatin1()));

    // The same tag again is refused; F2 takes the operator back to the tag field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X") + kBoi);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Brinco já foi lido"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela.edtBrinco));
    QTest::keyClicks(QApplication::focusWidget(), kVaca);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(logica.registro().numeroBrinco, kVaca);
    EXPECT_TRUE(logica.operacao().leuBrinco);
}

TEST_F(PontoTelaEtiquetaTeste, JanelaDeEstacaoQueDigitaNoCampoDoBrinco) {
    // A station whose reader types into the tag field: the field takes the focus after the lot
    // and after each animal.
    comoAdministrador(QStringLiteral("INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, tipo_leitor) "
                                     "VALUES ('PONTO1-TESTE', 1, 'L')"));
    ImpressoraRede impressora;
    TF_PontoControleRastreabilidade1 janela(logica);
    abreComLote(janela, impressora);
    auto digitaBrinco = [&](const QString& brinco) {
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(janela.edtBrinco));
        QTest::keyClicks(janela.edtBrinco, brinco);
        QTest::keyClick(janela.edtBrinco, Qt::Key_Return);
    };
    digitaBrinco(kBoi);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("CONFIRMADO!"));
    digitaBrinco(kBoi);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Brinco já foi lido"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    digitaBrinco(kVaca);
    EXPECT_EQ(logica.registro().numeroBrinco, kVaca);
    EXPECT_TRUE(avisos.erros.isEmpty()) << avisos.erros.join(QLatin1Char('|')).toStdString();
}

// The keyboard-wedge reader has one format, "X", the code and Enter, on a station without a row
// (no field has the focus when it reads) and on the demo's wedge station (whose tag field takes
// the focus after the lot and after each animal).
class LeitorTecladoDaEstacaoTeste : public PontoTelaEtiquetaTeste,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(LeitorTecladoDaEstacaoTeste, LeituraXCodigoEnterAceitaEmQualquerFoco) {
    ambiente.define(QStringLiteral("Estacao/Nome"), QString::fromLatin1(GetParam()));
    ImpressoraRede impressora;
    TF_PontoControleRastreabilidade1 janela(logica);
    abreComLote(janela, impressora);
    ASSERT_TRUE(logica.operacao().selecionouLoteAbate);
    auto leTeclado = [](const QString& codigo) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X") + codigo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    leTeclado(kBoi);
    EXPECT_TRUE(logica.operacao().leuBrinco) << janela.lblMensagem->text().toStdString();
    EXPECT_EQ(logica.registro().numeroBrinco, kBoi);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("CONFIRMADO!"));
    // Read by the reader, not typed by hand.
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT manual FROM velta_pec.registro_abate "
                                               " WHERE data_abate = :d AND numero_brinco = :b"),
                                {{QStringLiteral("d"), kDia}, {QStringLiteral("b"), kBoi}})
                  .toInt(),
              0);
    leTeclado(kBoi);
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("Brinco já foi lido"));
    const QWidget* focoAntes = QApplication::focusWidget();
    leTeclado(kVaca);
    EXPECT_TRUE(logica.operacao().leuBrinco)
        << janela.lblMensagem->text().toStdString() << " | foco: "
        << (focoAntes ? focoAntes->objectName().toStdString() : std::string("nenhum")) << " | brinco: "
        << janela.edtBrinco->text().toStdString();
    EXPECT_EQ(logica.registro().numeroBrinco, kVaca);
}

INSTANTIATE_TEST_SUITE_P(Estacoes, LeitorTecladoDaEstacaoTeste,
                         ::testing::Values("PONTO1-TESTE", "PONTO-CAL-01"));

TEST_F(PontoTelaTeste, LeitorSerialDaEstacao) {
    ParPty pty(ambiente.pasta());
    comoAdministrador(QStringLiteral(
        "INSERT INTO velta_pcp.parametro_balanca (estacao, codigo_empresa, porta_leitor, tipo_leitor, "
        "  string_inicio_leitor, string_fim_leitor) VALUES ('PONTO1-TESTE', 1, '%1', 'S', NULL, E'\\r')")
                           .arg(pty.leitor()));
    abreNoLote();
    ASSERT_NE(logica.leitor1(), nullptr);
    ASSERT_TRUE(logica.leitor1()->aberta());
    pty.envia(kBoi.toLatin1() + "\r");
    QElapsedTimer relogio;
    relogio.start();
    while (!logica.operacao().leuBrinco && relogio.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(logica.operacao().leuBrinco);
    EXPECT_EQ(logica.registro().numeroBrinco, kBoi);
    logica.fecha();
}

TEST_F(PontoTelaTeste, ConfigurarLeitorSemLeitorCadastrado) {
    // No serial reader in the station's row: the set-up button still lets the operator choose
    // its port, and the reader then reads.
    ParPty pty(ambiente.pasta());
    abreNoLote();
    ASSERT_EQ(logica.leitor1(), nullptr);
    ConfiguracaoPortaSerial escolhida;
    escolhida.porta = pty.leitor();
    avisos.novaConfiguracaoPorta = escolhida;
    logica.configuraLeitor1();
    EXPECT_EQ(avisos.configuracoesPorta, 1);
    ASSERT_NE(logica.leitor1(), nullptr);
    EXPECT_TRUE(logica.estado().leitor1Ativo);
    pty.envia(kBoi.toLatin1() + "\r");
    QElapsedTimer relogio;
    relogio.start();
    while (!logica.operacao().leuBrinco && relogio.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(logica.registro().numeroBrinco, kBoi);
    logica.fecha();
}

struct Recusa {
    const char* caso;
    std::function<void(PontoTelaTeste&)> prepara;
    const char* mensagem;
    int atalho;
    // A refusal of the write itself also explains itself on the technical line.
    bool tecnica = false;
};

class RecusaConfirmacaoTelaTeste : public PontoTelaTeste, public ::testing::WithParamInterface<Recusa> {};

TEST_P(RecusaConfirmacaoTelaTeste, NadaGravado) {
    const Recusa& r = GetParam();
    r.prepara(*this);
    const qint64 antes = registrosDoDia();
    logica.confirma();
    EXPECT_EQ(mensagem(), QString::fromUtf8(r.mensagem));
    EXPECT_EQ(logica.operacao().atalhoAcionado, r.atalho);
    EXPECT_EQ(registrosDoDia(), antes);
    if (r.tecnica) {
        EXPECT_TRUE(logica.estado().mensagens.tecnica.startsWith(QStringLiteral("Mensagem Técnica: ")))
            << logica.estado().mensagens.tecnica.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ponto1, RecusaConfirmacaoTelaTeste,
    ::testing::Values(
        Recusa{"sem_lote", [](PontoTelaTeste& t) { t.logica.abre(); }, "Selecione o LOTE para poder CONFIRMAR!", 114},
        Recusa{"sem_brinco", [](PontoTelaTeste& t) { t.abreNoLote(); }, "Informe o BRINCO para poder CONFIRMAR!", 113},
        Recusa{"sem_cracha",
               [](PontoTelaTeste& t) {
                   t.abreNoLote();
                   t.le(kBoi);
               },
               "Informe o CRACHÁ para poder CONFIRMAR!", 115},
        Recusa{"dia_sem_idade",
               [](PontoTelaTeste& t) {
                   t.abreNoLote();
                   t.le(kSemIdade);
                   t.le(QStringLiteral("0043"));
               },
               "Informe a IDADE para poder CONFIRMAR!", 117},
        Recusa{"raca_obrigatoria",
               [](PontoTelaTeste& t) {
                   t.ajustaParametros(QStringLiteral("obriga_raca_primeiro_ponto = 1"));
                   t.abreNoLote();
                   t.le(kVaca);
                   t.le(QStringLiteral("0044"));
               },
               "Informe a RAÇA para poder CONFIRMAR!", 118},
        // Everything missing is named at once, the first one's key lit.
        Recusa{"cracha_e_raca",
               [](PontoTelaTeste& t) {
                   t.ajustaParametros(QStringLiteral("obriga_raca_primeiro_ponto = 1"));
                   t.abreNoLote();
                   t.le(kVaca);
               },
               "Informe o CRACHÁ e a RAÇA para poder CONFIRMAR!", 115},
        Recusa{"dia_ja_registrado_em_outro_lote",
               [](PontoTelaTeste& t) {
                   t.comoAdministrador(QStringLiteral(
                       "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, "
                       "  id_lote_abate, sequencia_abate, id_dia, numero_brinco) "
                       "VALUES (9950, '2030-03-01', 1, 9902, 7, 9901, '105500000000001')"));
                   t.abreNoLote();
                   t.le(kBoi);
                   t.le(QStringLiteral("0045"));
               },
               "Atenção! Brinco já registrado na sequência 007", 113, true}),
    [](const ::testing::TestParamInfo<Recusa>& info) { return std::string(info.param.caso); });
}  // namespace
