// The report screens' widgets: the click guard, the toolbar and menu, the preview's keys and zoom,
// the memo filters' lookup, and the R01 screen's start (lines of the current company first,
// today's date).

#include "framework/janela_pesquisa.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "reports/filtros_relatorio.h"
#include "reports/montador_relatorio.h"
#include "reports/tcf_preview7.h"
#include "reports/tcf_print_form7.h"
#include "reports/tf_relatorio_declarado.h"
#include "reports/tf_rmonitoramento_diario_rastreabilidade_v8.h"
#include "tests/framework/quando_modal.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
class TelaDeTeste : public TCF_Print_Form7 {
public:
    // Both edits go into the filter area in order, so Enter in filtro moves to segundo. Each
    // editingFinished on filtro appends its text to confirmados, which shows whether an edit was
    // committed before a run.
    TelaDeTeste() {
        filtro = new QLineEdit(this);
        segundo = new QLineEdit(this);
        areaFiltros()->addWidget(filtro);
        areaFiltros()->addWidget(segundo);
        connect(filtro, &QLineEdit::editingFinished, this, [this] { confirmados << filtro->text(); });
    }
    // Exposes the protected clicaBotao to the tests.
    void clica(QToolButton* b) { clicaBotao(b); }

    // executaRelatorio calls this with the sender, so a test can act while a run is in progress.
    std::function<void(QObject*)> acao;
    int execucoes = 0;
    QStringList confirmados;
    QLineEdit* filtro;
    QLineEdit* segundo;

protected:
    // The counter is raised before acao runs, so a run whose acao throws still counts.
    void executaRelatorio(QObject* sender) override {
        ++execucoes;
        if (acao)
            acao(sender);
    }
};

// 150 one-column rows under a page header and a paginated footer lay out to three pages, which the
// preview tests assert.
DocumentoRelatorio tresPaginas() {
    ConjuntoDados d({QStringLiteral("N")});
    for (int i = 0; i < 150; ++i)
        d.adicionaLinha({i});
    Relatorio r(QStringLiteral("Prévia"));
    r.dados(d);
    r.cabecalhoPagina(10).texto(0, 0, 100, 8, QStringLiteral("Relatório de Teste")).negrito();
    r.detalhe(5).campo(0, 0, 20, 5, QStringLiteral("N")).mascara(Mascara::Quantidade);
    r.rodapePagina(6).paginacao(0, 0, 60, 5, QStringLiteral("Pag.: %1 de %2"));
    return MontadorRelatorio().monta(r);
}
}  // namespace

TEST(TelaRelatorioTeste, SegundoCliqueDuranteAExecucaoEIgnorado) {
    DialogosRoteirizados dialogos;
    TelaDeTeste tela;
    tela.show();
    // Inside the run the guard is held: BotaoClicado() is true, and every further click or menu
    // action is dropped, which leaves execucoes at 1.
    tela.acao = [&](QObject* sender) {
        EXPECT_EQ(sender, tela.B_Visualiza());
        EXPECT_TRUE(tela.BotaoClicado());
        tela.B_Visualiza()->click();  // the user clicks again while the report is built
        tela.B_Imprime()->click();
        for (QAction* a : tela.actions())
            a->trigger();  // Ctrl+I, Ctrl+P and Ctrl+F4 pass through the same guard
    };
    tela.B_Visualiza()->click();
    EXPECT_EQ(tela.execucoes, 1);
    EXPECT_FALSE(tela.BotaoClicado());

    // An error ends the run with its message and frees the guard.
    tela.acao = [](QObject*) { throw ErroVelta(QStringLiteral("Falhou a consulta.")); };
    tela.B_Imprime()->click();
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Falhou a consulta.")});
    EXPECT_FALSE(tela.BotaoClicado());
    tela.acao = nullptr;
    tela.B_Imprime()->click();
    // Worked count: the first run, the throwing run and this run make 3. The throwing run also
    // produced exactly one warning, its message.
    EXPECT_EQ(tela.execucoes, 3);
}

TEST(TelaRelatorioTeste, FiltroEmEdicaoEConfirmadoAntesDoRelatorio) {
    TelaDeTeste tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.filtro->setFocus();
    // Typing without leaving the field fires no editingFinished. clica() must commit the edit
    // before executaRelatorio, so acao sees "12" already confirmed.
    QTest::keyClicks(tela.filtro, QStringLiteral("12"));
    QStringList vistos;
    tela.acao = [&](QObject*) { vistos = tela.confirmados; };
    tela.clica(tela.B_Visualiza());
    EXPECT_EQ(vistos, QStringList{QStringLiteral("12")});
}

TEST(TelaRelatorioTeste, BotoesNaBarraEEnterPassaAoProximoFiltro) {
    TelaDeTeste tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatorio"));
    const struct {
        QToolButton* botao;
        const char* legenda;
        const char* dica;
    } botoes[] = {{tela.B_Visualiza(), "&Visualiza", "Exibir o relatório em vídeo"},
                  {tela.B_Imprime(), "&Imprime", "Imprimir o relatório"},
                  {tela.B_Sair(), "&Sair", "Fechar a janela"}};
    // Each button must sit inside ToolBar1 with its mnemonic caption and its tooltip.
    for (const auto& b : botoes) {
        EXPECT_TRUE(tela.ToolBar1->isAncestorOf(b.botao));
        EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(b.botao->toolTip(), QString::fromUtf8(b.dica));
    }
    QStringList menu;
    // Each menu action is rendered as its text plus its shortcut in portable form, e.g.
    // "&Visualiza Ctrl+I".
    for (QAction* a : tela.Print_PopupMenu()->actions())
        menu << a->text() + QLatin1Char(' ') + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{"&Visualiza Ctrl+I", "&Imprime Ctrl+P", "&Sair Ctrl+F4"}));

    // Enter in a filter moves on; it never fires a report by accident.
    tela.filtro->setFocus();
    // Return in filtro passes the focus to segundo, the next widget in the filter area, without
    // running a report or closing the window.
    QTest::keyClick(tela.filtro, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.segundo);
    EXPECT_EQ(tela.execucoes, 0);
    EXPECT_TRUE(tela.isVisible());

    QTest::keyClick(tela.segundo, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(tela.execucoes, 1);
}

TEST(PreviaTeste, TeclasDoCampoDePaginaEZoom) {
    TCF_Preview7 previa;
    previa.resize(900, 700);
    // The document is set before show(). executado() then reports that the preview has run, and
    // the zoom starts at page width, one of nine options.
    previa.defineDocumento(tresPaginas());
    previa.show();
    ASSERT_EQ(previa.totalPaginas(), 3);
    EXPECT_TRUE(previa.executado());
    EXPECT_EQ(previa.cbZoom()->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(TCF_Preview7::opcoesZoom().size(), 9);

    QLineEdit* campo = previa.edtPagina();
    // Typing a page number and pressing Return jumps to that page and updates the status text.
    // Ctrl+Home returns to page 1 and rewrites the field.
    campo->setText(QStringLiteral("3"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(previa.paginaAtual(), 3);
    EXPECT_EQ(previa.status()->text(), QStringLiteral("Página 3 de 3"));
    QTest::keyClick(campo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(previa.paginaAtual(), 1);
    EXPECT_EQ(campo->text(), QStringLiteral("1"));

    // Page Down scrolls first; at the bottom it turns to the next page, at its top.
    QScrollBar* v = previa.visualizador()->verticalScrollBar();
    ASSERT_GT(v->maximum(), 0);
    // At page width the page is taller than the viewport (maximum > 0), so the first Page Down
    // only scrolls.
    QTest::keyClick(campo, Qt::Key_PageDown);
    EXPECT_EQ(previa.paginaAtual(), 1);
    EXPECT_GT(v->value(), 0);
    // End takes the view to the bottom of the page. Page Down from there turns to page 2 shown
    // from its top. Page Up from page 2's top returns to page 1 shown from its bottom.
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, Qt::Key_PageDown);
    EXPECT_EQ(previa.paginaAtual(), 2);
    EXPECT_EQ(v->value(), 0);
    QTest::keyClick(campo, Qt::Key_PageUp);
    EXPECT_EQ(previa.paginaAtual(), 1);
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(campo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(previa.paginaAtual(), 3);
    // A page past the last one (99 of 3) leaves the current page unchanged.
    campo->setText(QStringLiteral("99"));
    QTest::keyClick(campo, Qt::Key_Enter);
    EXPECT_EQ(previa.paginaAtual(), 3);

    // Whole page fits without vertical scrolling.
    previa.cbZoom()->setCurrentIndex(1);
    EXPECT_EQ(v->maximum(), 0);
}

TEST(PreviaTeste, CtrlPAbreAImpressoraComFaixaDePaginas) {
    TCF_Preview7 previa;
    previa.defineDocumento(tresPaginas());
    previa.show();
    QApplication::setActiveWindow(&previa);
    bool aberto = false;
    // The print dialog is modal, so the handler is armed before Ctrl+P. It checks that the page
    // range covers 1 to 3, then rejects so nothing is printed.
    quandoModal([&aberto](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(d, nullptr);
        aberto = true;
        EXPECT_TRUE(d->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_EQ(d->minPage(), 1);
        EXPECT_EQ(d->maxPage(), 3);
        d->reject();
    });
    QTest::keyClick(previa.edtPagina(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(aberto);
}

class TelaMonitoramentoTeste : public TesteComBanco {};

TEST_F(TelaMonitoramentoTeste, AbreComAsLinhasDaEmpresaAtualEAData) {
    TF_RMonitoramentoDiarioRastreabilidadeV8 tela;
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("R01 - Monitoramento de Recebimento de Animais - Etapa Curral"));
    EXPECT_EQ(tela.cxDateEditDataAbate()->date(), QDate::currentDate());
    // The window opens on today's date with the GTA range choice selected.
    EXPECT_TRUE(tela.rbGTAFaixa()->isChecked());
    QStringList linhas;
    for (int i = 0; i < tela.DBLookupComboBoxLinha()->count(); ++i)
        linhas << tela.DBLookupComboBoxLinha()->itemText(i);
    // Active slaughter lines only; the current company's first.
    EXPECT_EQ(linhas, (QStringList{"Abate Bovinos", "Abate Bovinos Noturno", "Abate Bovinos Norte"}));
    EXPECT_EQ(tela.DBLookupComboBoxLinha()->idLinha().toInt(), 1);
    EXPECT_EQ(tela.DBLookupComboBoxLinha()->codigoEmpresa().toInt(), 1);

    // With the serial-number choice, preparaLogica() succeeds and executa() returns 12 main rows
    // from the seeded data.
    tela.RbGTANumeroSerie()->setChecked(true);
    ASSERT_TRUE(tela.preparaLogica());
    tela.logica().executa();
    EXPECT_EQ(tela.logica().dadosPrincipais().linhas(), 12);

    // The preview shows the laid-out report (VELTA_CAPTURA_DIR keeps a screenshot of it).
    TCF_Preview7 previa;
    previa.resize(1100, 850);
    previa.defineDocumento(MontadorRelatorio().monta(*tela.logica().relatorio()));
    previa.show();
    QApplication::processEvents();
    const QImage tela_ = previa.grab().toImage();
    int escuros = 0;
    // Every fourth pixel in each direction is sampled. More than 100 samples with a gray level
    // below 100 show that the preview drew content, not a blank page.
    for (int y = 0; y < tela_.height(); y += 4) {
        for (int x = 0; x < tela_.width(); x += 4)
            escuros += qGray(tela_.pixel(x, y)) < 100;
    }
    EXPECT_GT(escuros, 100);
    if (!qEnvironmentVariableIsEmpty("VELTA_CAPTURA_DIR"))
        tela_.save(qEnvironmentVariable("VELTA_CAPTURA_DIR") + QStringLiteral("/previa_r01.png"));

    DialogosRoteirizados dialogos;
    // With no line selected (index -1), preparaLogica() refuses to run and warns about the
    // production line.
    tela.DBLookupComboBoxLinha()->setCurrentIndex(-1);
    EXPECT_FALSE(tela.preparaLogica());
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Por favor informe a Linha Produção!")});
}

namespace {
// Answers the memo's lookup as the user would, and sees what the lookup was given.
class SelecaoRoteirizada : public SelecaoMultipla {
public:
    // Becomes the global multiple-selection handler for as long as the object lives; the
    // destructor clears the registration.
    SelecaoRoteirizada() { defineSelecaoMultipla(this); }
    ~SelecaoRoteirizada() override { defineSelecaoMultipla(nullptr); }
    // Each call records the lookup's SQL and the key-4 contents of clausula_in at that moment,
    // then pops the next scripted answer. Once the answers run out it returns nullopt, which acts
    // as a cancel.
    std::optional<QStringList> seleciona(QWidget*, const PesquisaFiltro& pesquisa) override {
        vistas << pesquisa.sql;
        // What the lookup's SQL can read back under the memo's key when it opens.
        gravadosNaAbertura << Consulta::escalar(QStringLiteral(
                                  "SELECT coalesce(string_agg(numero::text, ',' ORDER BY numero), '')\n"
                                  "  FROM velta.clausula_in WHERE chave = 4")).toString();
        return respostas.isEmpty() ? std::nullopt : respostas.takeFirst();
    }
    QStringList vistas, gravadosNaAbertura;
    QList<std::optional<QStringList>> respostas;
};

// Lists 10, 20 and 30 minus those already stored under :chave in clausula_in. After the memo
// writes its key, the lookup therefore shows only the values the memo lacks.
const QString kSqlLotes = QStringLiteral(
    "SELECT 0 AS \"SEL\", v.n AS \"Sequência\", 'Lote ' || v.n AS \"Propriedade Rural\"\n"
    "  FROM (VALUES (10), (20), (30)) AS v(n)\n"
    " WHERE v.n NOT IN (SELECT numero FROM velta.clausula_in WHERE chave = :chave AND numero IS NOT NULL)");
}  // namespace

class FiltroMemoTeste : public TesteComBanco {};

TEST_F(FiltroMemoTeste, AcrescentaOsEscolhidosSemRepetirEGravaAChaveAntesDaPesquisa) {
    SelecaoRoteirizada selecao;
    DialogosRoteirizados dialogos;
    bool temData = false;
    // Until temData is set, the provider warns and returns nullopt, so no lookup opens.
    FiltroMemo memo(QStringLiteral("Lote"), 4, FiltroMemo::Tipo::Numero, [&]() -> std::optional<PesquisaFiltro> {
        if (!temData) {
            dialogos.aviso(QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "), {});
            return std::nullopt;
        }
        return PesquisaFiltro{kSqlLotes, QStringLiteral("Sequência"), {{QStringLiteral("chave"), 4}}};
    });
    EXPECT_EQ(memo.rotulo()->text(), QStringLiteral("<Todas>"));

    memo.abreSelecao();  // the lookup cannot open yet: nothing asked
    EXPECT_TRUE(selecao.vistas.isEmpty());
    EXPECT_EQ(dialogos.avisos.size(), 1);

    temData = true;
    // Three scripted answers: 20, then 10 and 20, then a cancel. The second answer adds only 10
    // because 20 is already listed, leaving 20 then 10 in the order chosen.
    selecao.respostas = {QStringList{"20"}, QStringList{"10", "20"}, std::nullopt};
    memo.abreSelecao();
    memo.abreSelecao();
    EXPECT_EQ(memo.valores(), (QList<QVariant>{20LL, 10LL}));
    EXPECT_EQ(memo.memo()->toPlainText(), QStringLiteral("20\n10"));
    EXPECT_TRUE(memo.rotulo()->text().isEmpty());
    // The key is written before each lookup opens: empty at the first opening, 20 at the second.
    EXPECT_EQ(selecao.gravadosNaAbertura, (QStringList{"", "20"}));

    memo.abreSelecao();  // cancelled: the list stays
    EXPECT_EQ(memo.valores().size(), 2);
    // The third opening sees both values, read back sorted by string_agg as 10,20, although the
    // memo lists 20 first.
    EXPECT_EQ(selecao.gravadosNaAbertura.last(), QStringLiteral("10,20"));

    // Clearing the values and writing the key empties clausula_in for key 4 and restores the
    // <Todas> label.
    memo.defineValores({});
    memo.gravaClausulaIn();
    EXPECT_EQ(memo.rotulo()->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta.clausula_in WHERE chave = 4")).toInt(), 0);
}

TEST_F(FiltroMemoTeste, PesquisaDeMultiplaSelecaoMostraSoOsQueFaltam) {
    FiltroMemo memo(QStringLiteral("Lote"), 4, FiltroMemo::Tipo::Numero, [] {
        return std::optional<PesquisaFiltro>(
            PesquisaFiltro{kSqlLotes, QStringLiteral("Sequência"), {{QStringLiteral("chave"), 4}}});
    });
    // With 20 already in the memo, F3 opens the real lookup dialog, which lists only 10 and 30.
    // Selecting all and pressing OK appends them after 20.
    memo.defineValores({20LL});
    memo.show();
    int linhas = -1;
    quandoModal([&linhas](QWidget* w) {
        auto* d = qobject_cast<JanelaPesquisa*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(w->objectName(), QStringLiteral("F_PesquisaMultiplaSelecao7"));
        linhas = d->modelo->rowCount();
        d->B_SelecionarTodos->click();
        d->B_Ok->click();
    });
    QTest::keyClick(memo.memo(), Qt::Key_F3);
    EXPECT_EQ(linhas, 2);  // 20 is already in the memo
    EXPECT_EQ(memo.valores(), (QList<QVariant>{20LL, 10LL, 30LL}));
}

namespace {
// Every kind of filter, for the window the declaration generates.
class LogicaTodosFiltros : public LogicaRelatorio {
public:
    // Declares one filter of each kind so the generated window can be checked; the radio's last
    // argument makes index 2 ("Todas") the default. executa() does nothing and relatorio() returns
    // null, so only the window and the parameter values are under test.
    LogicaTodosFiltros()
        : LogicaRelatorio(::variante(QStringLiteral("Ex_F_RTeste"), QStringLiteral("R99 - Relatório de Teste")),
                          {Filtro::linha(), Filtro::empresa(),
                           Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate")),
                           Filtro::periodo(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_FINAL"),
                                           QStringLiteral("FILTRAR_DATA_PRODUCAO"), QStringLiteral("Produção")),
                           Filtro::numero(QStringLiteral("SEQUENCIA"), QStringLiteral("Lote")),
                           Filtro::memo(QStringLiteral("LOTES"), QStringLiteral("Lotes"), 4, QStringLiteral("FILTRARLOTE"),
                                        [] {
                                            return std::optional<PesquisaFiltro>(PesquisaFiltro{
                                                kSqlLotes, QStringLiteral("Sequência"), {{QStringLiteral("chave"), 4}}});
                                        }),
                           Filtro::radio(QStringLiteral("SITUACAO"), QStringLiteral("Situação"),
                                         {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"), QStringLiteral("Todas")}, 2),
                           Filtro::opcao(QStringLiteral("EXIBIR_ASSINATURAS"), QStringLiteral("Exibir Assinaturas")),
                           Filtro::observacao()}) {}
    void executa() override {}
    std::shared_ptr<Relatorio> relatorio() override { return nullptr; }
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    ConjuntoDados dados_;
};
}  // namespace

TEST_F(TelaMonitoramentoTeste, JanelaGeradaDaDeclaracao) {
    TF_RelatorioDeclarado tela(std::make_unique<LogicaTodosFiltros>());
    tela.show();
    QApplication::processEvents();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("R99 - Relatório de Teste"));
    // The object name is the export name without its Ex_ prefix: Ex_F_RTeste gives F_RTeste.
    EXPECT_EQ(tela.objectName(), QStringLiteral("F_RTeste"));
    // The first filter has the focus, the dates are today, the defaults are set, the memo reads "<Todas>".
    EXPECT_EQ(QApplication::focusWidget(), tela.campo(QStringLiteral("ID_LINHA_PRODUCAO")));
    EXPECT_EQ(static_cast<QDateEdit*>(tela.campo(QStringLiteral("DATA_ABATE")))->date(), QDate::currentDate());
    EXPECT_TRUE(tela.botaoRadio(QStringLiteral("SITUACAO"), 2)->isChecked());
    auto* memo = static_cast<FiltroMemo*>(tela.campo(QStringLiteral("LOTES")));
    EXPECT_EQ(memo->rotulo()->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(static_cast<QComboBox*>(tela.campo(QStringLiteral("CODIGO_EMPRESA")))->currentData().toInt(), 1);

    // Tab goes through the filters in the order they were declared (a date steps through its
    // day, month and year first).
    QWidget* atual = tela.campo(QStringLiteral("ID_LINHA_PRODUCAO"));
    for (const char* nome : {"CODIGO_EMPRESA", "DATA_ABATE", "DATA_INICIAL", "SEQUENCIA", "LOTES", "SITUACAO"}) {
        QWidget* proximo = tela.campo(QString::fromLatin1(nome));
        const auto dentro = [](QWidget* filtro) {
            QWidget* f = QApplication::focusWidget();
            return f && (f == filtro || filtro->isAncestorOf(f));
        };
        // Tab is pressed until the focus leaves the current filter, at most 12 times, so a filter
        // with inner fields, such as a date's day, month and year, is crossed whole.
        for (int tabs = 0; tabs < 12 && dentro(atual); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(dentro(proximo)) << nome << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        atual = proximo;
    }

    static_cast<QLineEdit*>(tela.campo(QStringLiteral("SEQUENCIA")))->setText(QStringLiteral("12"));
    memo->defineValores({10LL, 30LL});
    tela.botaoRadio(QStringLiteral("SITUACAO"), 1)->setChecked(true);
    static_cast<QLineEdit*>(tela.campo(QStringLiteral("OBSERVACAO")))->setText(QStringLiteral("Conferido"));
    // preparaLogica() turns each widget into a typed value: the SEQUENCIA text "12" becomes the
    // integer 12, the memo becomes a list and the radio becomes its index.
    ASSERT_TRUE(tela.preparaLogica());
    const LogicaRelatorio& l = tela.logicaRelatorio();
    EXPECT_EQ(l.valor(QStringLiteral("ID_LINHA_PRODUCAO")).toInt(), 1);
    EXPECT_EQ(l.valor(QStringLiteral("SEQUENCIA")), QVariant(12LL));
    EXPECT_EQ(l.valor(QStringLiteral("LOTES")), (QVariantList{10LL, 30LL}));
    EXPECT_EQ(l.valor(QStringLiteral("SITUACAO")).toInt(), 1);
    EXPECT_EQ(l.valor(QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("Conferido"));
    // The period filter yields a list, and with the window left untouched its first entry reads
    // false.
    EXPECT_FALSE(l.valor(QStringLiteral("DATA_INICIAL")).toList().value(0).toBool());
    // The memo's list is written to its key only when the logic runs; afterwards clausula_in holds
    // 10 and 30 under key 4.
    tela.logicaRelatorio().roda();  // the memo's list reaches its key
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM velta.clausula_in "
                                               "WHERE chave = 4")).toString(),
              QStringLiteral("10,30"));
    if (!qEnvironmentVariableIsEmpty("VELTA_CAPTURA_DIR"))
        tela.grab().save(qEnvironmentVariable("VELTA_CAPTURA_DIR") + QStringLiteral("/janela_declarada.png"));

    DialogosRoteirizados dialogos;
    // A non-numeric lot fails validation on the click, and the warning carries the filter's label,
    // its name and the text entered.
    static_cast<QLineEdit*>(tela.campo(QStringLiteral("SEQUENCIA")))->setText(QStringLiteral("doze"));
    QTest::mouseClick(tela.B_Visualiza(), Qt::LeftButton);
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Lote inválido no parâmetro sequencia: doze (informe um número inteiro).")});
}

namespace {
// The standard lookups in a declared window.
class LogicaPesquisas : public LogicaRelatorio {
public:
    // Declares the standard lookup filters: line, date, lots, habilitation and chambers.
    LogicaPesquisas()
        : LogicaRelatorio(::variante(QStringLiteral("Ex_F_RTestePesquisas"), QStringLiteral("R98 - Relatório de Pesquisas")),
                          {Filtro::linha(), Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate")),
                           Filtro::lotes(), Filtro::habilitacao(), Filtro::camaras()}) {}
    void executa() override {}
    std::shared_ptr<Relatorio> relatorio() override { return nullptr; }
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    ConjuntoDados dados_;
};

// Answers the memo's and the code's lookups as the user would, and keeps what they were given.
class SelecaoDeTela : public SelecaoMultipla {
public:
    SelecaoDeTela() { defineSelecaoMultipla(this); }
    ~SelecaoDeTela() override { defineSelecaoMultipla(nullptr); }
    // Records each multiple-choice lookup and returns the next scripted list, or nullopt once the
    // list is empty.
    std::optional<QStringList> seleciona(QWidget*, const PesquisaFiltro& p) override {
        vistas << p;
        return respostas.isEmpty() ? std::nullopt : respostas.takeFirst();
    }
    // Single-choice lookups always return whatever um holds at the time of the call.
    std::optional<QString> selecionaUm(QWidget*, const PesquisaFiltro& p) override {
        vistas << p;
        return um;
    }
    QList<PesquisaFiltro> vistas;
    QList<std::optional<QStringList>> respostas;
    std::optional<QString> um;
};

// Searches a lookup's named parameters one by one. An absent name yields an invalid QVariant,
// which reads as 0 or as an invalid date in the checks.
QVariant parametro(const PesquisaFiltro& p, const QString& nome) {
    for (const auto& [n, v] : p.parametros)
        if (n == nome)
            return v;
    return {};
}
}  // namespace

TEST_F(TelaMonitoramentoTeste, PesquisasF3DaDeclaracaoECodigoComDescricao) {
    SelecaoDeTela selecao;
    DialogosRoteirizados dialogos;
    TF_RelatorioDeclarado tela(std::make_unique<LogicaPesquisas>());
    tela.show();
    QApplication::setActiveWindow(&tela);
    QApplication::processEvents();
    auto* lotes = static_cast<FiltroMemo*>(tela.campo(QStringLiteral("LOTE")));
    auto* camaras = static_cast<FiltroMemo*>(tela.campo(QStringLiteral("CAMARA")));
    auto* codigo = tela.findChild<QLineEdit*>(QStringLiteral("edtHabilitacaoCodigo"));
    auto* descricao = tela.findChild<QLabel*>(QStringLiteral("edtHabilitacaoDescricao"));
    ASSERT_TRUE(lotes && camaras && codigo && descricao);
    EXPECT_EQ(descricao->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(lotes->rotulo()->text(), QStringLiteral("<Todas>"));

    // Tab: line, date (day, month, year), lots, habilitation code, chambers.
    const auto dentro = [](QWidget* filtro) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == filtro || filtro->isAncestorOf(f));
    };
    QWidget* atual = tela.campo(QStringLiteral("ID_LINHA_PRODUCAO"));
    EXPECT_TRUE(dentro(atual));
    for (const char* nome : {"DATA_ABATE", "LOTE", "ID_DESTINO_ABATE", "CAMARA"}) {
        QWidget* proximo = tela.campo(QString::fromLatin1(nome));
        for (int tabs = 0; tabs < 12 && dentro(atual); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(dentro(proximo)) << nome;
        atual = proximo;
    }

    // F3 in the lot memo opens the lookup of the window's date and line, and appends the choice.
    static_cast<QDateEdit*>(tela.campo(QStringLiteral("DATA_ABATE")))->setDate(QDate(2031, 3, 10));
    selecao.respostas = {QStringList{QStringLiteral("2")}};
    QTest::keyClick(lotes->memo(), Qt::Key_F3);
    ASSERT_EQ(selecao.vistas.size(), 1);
    EXPECT_EQ(parametro(selecao.vistas[0], QStringLiteral("DATA_ABATE")).toDate(), QDate(2031, 3, 10));
    EXPECT_EQ(parametro(selecao.vistas[0], QStringLiteral("LINHA")).toInt(), 1);
    EXPECT_EQ(parametro(selecao.vistas[0], QStringLiteral("CHAVE")).toInt(), 4);
    EXPECT_TRUE(selecao.vistas[0].sql.startsWith(QStringLiteral("SELECT 0 AS \"SEL\"")));
    EXPECT_EQ(lotes->valores(), QList<QVariant>{2LL});
    EXPECT_TRUE(lotes->rotulo()->text().isEmpty());

    // F3 in the chamber memo: its own key.
    selecao.respostas = {QStringList{QStringLiteral("7101"), QStringLiteral("7102")}};
    QTest::keyClick(camaras->memo(), Qt::Key_F3);
    // The chamber memo uses key 2, apart from the lots' key 4, so the two lists sit under
    // different keys in clausula_in.
    EXPECT_EQ(parametro(selecao.vistas.last(), QStringLiteral("CHAVE")).toInt(), 2);
    EXPECT_EQ(camaras->valores(), (QList<QVariant>{7101LL, 7102LL}));

    // A code no habilitation has: warned on leaving, the focus stays.
    codigo->setFocus();
    QApplication::processEvents();
    // An id with no habilitation is refused when the focus leaves the field: one warning, and the
    // focus stays on the code.
    QTest::keyClicks(codigo, QStringLiteral("9121"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.avisos, QStringList{QStringLiteral("Habilitação não cadastrada no Sistema!")});
    EXPECT_EQ(QApplication::focusWidget(), codigo);

    // A habilitation's id shows its code and description.
    codigo->setText(QStringLiteral("2"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(descricao->text(), QStringLiteral("CHI - China"));
    EXPECT_TRUE(dentro(camaras));

    // F3 on the code picks one through the report lookup.
    codigo->setFocus();
    selecao.um = QStringLiteral("1");
    // F3 on the code uses the single-choice lookup. Its answer, 1, is written into the field and
    // resolved to its label.
    QTest::keyClick(codigo, Qt::Key_F3);
    EXPECT_EQ(codigo->text(), QStringLiteral("1"));
    EXPECT_EQ(descricao->text(), QStringLiteral("UE - União Europeia"));

    // The parameter is the habilitation id as a 64-bit integer, and the accepted codes add no
    // warning beyond the first one.
    ASSERT_TRUE(tela.preparaLogica());
    EXPECT_EQ(tela.logicaRelatorio().valor(QStringLiteral("ID_DESTINO_ABATE")), QVariant(1LL));
    EXPECT_EQ(dialogos.avisos.size(), 1);
    if (!qEnvironmentVariableIsEmpty("VELTA_CAPTURA_DIR"))
        tela.grab().save(qEnvironmentVariable("VELTA_CAPTURA_DIR") + QStringLiteral("/janela_pesquisas.png"));
}
