#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"
#include "devices/indicador_leitor.h"
#include "tests/support/dialogos_roteirizados.h"
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {
// Field names in the log are the enum's number. So "textoDigitado(2,X)" is the tag field, and 4, 5
// and 6 are sex, age and breed.
QString nome(CampoPonto1 c) {
    return QString::number(static_cast<int>(c));
}

// The fields that are text boxes. Enter in these does not pass through teclaLeitor first (see
// EnterVaiAoCampoOuAJanela).
bool ehTextoDoTeste(CampoPonto1 c) {
    return c == CampoPonto1::Brinco || c == CampoPonto1::Cracha || c == CampoPonto1::Sexo ||
           c == CampoPonto1::Idade || c == CampoPonto1::SequenciaSegundaVia;
}

// Records what the window passes on and keeps the typed values in its state, as the real logic
// does.
class LogicaGravada : public EntradasPonto1 {
public:
    EstadoTelaPonto1 e;
    QStringList chamadas;
    // The value teclaLeitor returns. When true, the window treats the key as taken by the reader
    // and the focused widget never sees it.
    bool engoleLeitor = false;
    // Optional hook run inside teclaFuncao, used to press keys while a function key is still being
    // handled.
    std::function<void(int)> aoTeclarFuncao;

    const EstadoTelaPonto1& estado() const override { return e; }
    void abre() override { chamadas << QStringLiteral("abre"); }
    void fecha() override { chamadas << QStringLiteral("fecha"); }
    void teclaFuncao(int codigo) override {
        chamadas << QStringLiteral("teclaFuncao(%1)").arg(codigo);
        if (aoTeclarFuncao)
            aoTeclarFuncao(codigo);
    }
    void enterNoCampo(CampoPonto1 campo) override {
        chamadas << QStringLiteral("enterNoCampo(%1)").arg(nome(campo));
    }
    // Stores the typed text in the state as the real logic would, so the next render shows it
    // instead of wiping it.
    void textoDigitado(CampoPonto1 campo, const QString& texto) override {
        chamadas << QStringLiteral("textoDigitado(%1,%2)").arg(nome(campo), texto);
        if (campo == CampoPonto1::Brinco)
            e.brinco = texto;
        else if (campo == CampoPonto1::Sexo)
            e.sexo = texto;
        else if (campo == CampoPonto1::Idade)
            e.idade = texto;
    }
    void teclaNoBrinco() override { chamadas << QStringLiteral("teclaNoBrinco"); }
    void entrouNoCampo(CampoPonto1 campo) override {
        chamadas << QStringLiteral("entrouNoCampo(%1)").arg(nome(campo));
    }
    void escolheuNaLista(CampoPonto1 campo, const QVariant& id) override {
        chamadas << QStringLiteral("escolheuNaLista(%1,%2)").arg(nome(campo), id.toString());
        // Only the breed choice is kept in the state; other lists are only logged.
        if (campo == CampoPonto1::Raca)
            e.racas.selecionado = id;
    }
    void saiuDaLista(CampoPonto1 campo) override {
        chamadas << QStringLiteral("saiuDaLista(%1)").arg(nome(campo));
    }
    void marcouMotivos(const QStringList& codigos) override {
        chamadas << QStringLiteral("marcouMotivos(%1)").arg(codigos.join(QLatin1Char(',')));
        e.motivosMarcados = codigos;
    }
    bool teclaLeitor(QChar tecla) override {
        // Carriage return is logged as "CR" so it reads plainly in expected lists.
        chamadas << QStringLiteral("teclaLeitor(%1)")
                        .arg(tecla == u'\r' ? QStringLiteral("CR") : QString(tecla));
        return engoleLeitor;
    }
    void codigoBarrasManual() override { chamadas << QStringLiteral("codigoBarrasManual"); }
    void alteraDataAbate() override { chamadas << QStringLiteral("alteraDataAbate"); }
    void enterNaJanela() override { chamadas << QStringLiteral("enterNaJanela"); }
    void confirma() override { chamadas << QStringLiteral("confirma"); }
    void segundaVia() override { chamadas << QStringLiteral("segundaVia"); }
    void ultimaEtiqueta() override { chamadas << QStringLiteral("ultimaEtiqueta"); }
    void impressora() override { chamadas << QStringLiteral("impressora"); }
    void carregarGrf() override { chamadas << QStringLiteral("carregarGrf"); }
    void configuraLeitor1() override { chamadas << QStringLiteral("configuraLeitor1"); }
    void configuraLeitor2() override { chamadas << QStringLiteral("configuraLeitor2"); }
    // Clears the RFID refusal, so the test can see the window drop the red once the timer fires.
    void tempoMensagemEsgotado() override {
        chamadas << QStringLiteral("tempoMensagemEsgotado");
        e.rfidVermelho = false;
    }
};

// An empty code becomes a null QVariant, as for breeds, which carry no code.
OpcaoLista opcao(int id, const QString& descricao, const QString& codigo = {}) {
    return OpcaoLista{id, descricao, codigo.isEmpty() ? QVariant() : QVariant(codigo)};
}

// Formats a size as "WxH" for failure messages.
std::string texto(const QSize& s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The colour drawn inside a widget, away from its border and text.
QColor fundo(QWidget* w) {
    // Samples 4 pixels in from the top-right corner, clear of borders and text.
    const QImage imagem = w->grab().toImage();
    return imagem.pixelColor(imagem.width() - 4, 4);
}

class JanelaPonto1Teste : public ::testing::Test {
protected:
    // The genre, stamp and grading rows are shown, with three breeds and two motives with codes.
    // After showing, the log is cleared so the opening calls do not count against tests.
    void SetUp() override {
        logica.e.mostraGenero = true;
        logica.e.mostraCarimbo = true;
        logica.e.mostraTipificacaoQualidade = true;
        logica.e.racas.opcoes = {opcao(1, QStringLiteral("Angus")),
                                 opcao(2, QStringLiteral("Nelore")),
                                 opcao(3, QStringLiteral("Nelore Mocho"))};
        logica.e.motivos = {opcao(10, QStringLiteral("Hematoma"), QStringLiteral("HM")),
                            opcao(11, QStringLiteral("Fratura"), QStringLiteral("FR"))};
        janela = std::make_unique<TF_PontoControleRastreabilidade1>(logica);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        QApplication::processEvents();
        logica.chamadas.clear();
    }

    // Renders with the new active field and clears the log, so the render's effects are not
    // counted.
    void ativa(CampoPonto1 campo) {
        logica.e.campoAtivo = campo;
        janela->renderiza();
        logica.chamadas.clear();
    }

    static QWidget* foco() { return QApplication::focusWidget(); }

    DialogosRoteirizados roteiro;
    LogicaGravada logica;
    std::unique_ptr<TF_PontoControleRastreabilidade1> janela;
};
}  // namespace

TEST_F(JanelaPonto1Teste, AbreUmaVezAoMostrarEFechaAoFechar) {
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Ponto de Controle da Rastreabilidade #1"));
    janela->hide();
    janela->show();
    QApplication::processEvents();
    // Showing again must not reopen the logic: abre happens only on the first show.
    EXPECT_TRUE(logica.chamadas.isEmpty()) << logica.chamadas.join(QLatin1Char(' ')).toStdString();
    janela->close();
    EXPECT_EQ(logica.chamadas, QStringList{QStringLiteral("fecha")});
}

TEST_F(JanelaPonto1Teste, TeclasDeFuncaoChegamALogicaDeQualquerCampo) {
    logica.e.confirmaHabilitado = true;
    for (CampoPonto1 campo : {CampoPonto1::Lote, CampoPonto1::Brinco, CampoPonto1::Sexo,
                              CampoPonto1::Idade, CampoPonto1::Raca, CampoPonto1::Desclassificacao,
                              CampoPonto1::Genero, CampoPonto1::Confirma}) {
        ativa(campo);
        QStringList esperadas;
        // F1..F12 must reach the logic as codes 112..123 from every field, with none taken by a
        // widget.
        for (int n = 0; n < 12; ++n) {
            QTest::keyClick(foco(), static_cast<Qt::Key>(Qt::Key_F1 + n));
            esperadas << QStringLiteral("teclaFuncao(%1)").arg(112 + n);
        }
        EXPECT_EQ(logica.chamadas, esperadas) << "campo " << nome(campo).toStdString();
    }
    // F9 and F10 are no longer the base menu's filter keys, and the window stays open.
    EXPECT_TRUE(janela->Localizar1->shortcut().isEmpty());
    EXPECT_TRUE(janela->LimparFiltro1->shortcut().isEmpty());
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaPonto1Teste, LeitorDeTecladoOuveSoForaDosCamposDeTexto) {
    logica.engoleLeitor = true;
    ativa(CampoPonto1::Lote);
    // On the lot field there is no text box, so each key, Return included, goes to teclaLeitor.
    QTest::keyClicks(foco(), QStringLiteral("X12"));
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(logica.chamadas,
              (QStringList{QStringLiteral("teclaLeitor(X)"), QStringLiteral("teclaLeitor(1)"),
                           QStringLiteral("teclaLeitor(2)"), QStringLiteral("teclaLeitor(CR)")}));

    // A swallowed key does not reach the focused lookup either.
    ativa(CampoPonto1::Raca);
    QTest::keyClicks(foco(), QStringLiteral("N"));
    EXPECT_EQ(logica.chamadas, QStringList{QStringLiteral("teclaLeitor(N)")});
    // The key was taken, so the breed combo did not search or select.
    EXPECT_EQ(janela->cbRaca->currentIndex(), -1);

    // Typing into the tag field is the operator's, not the reader's.
    ativa(CampoPonto1::Brinco);
    QTest::keyClicks(foco(), QStringLiteral("x1"));
    // Each key in the tag field first gives teclaNoBrinco, then the whole text so far, upper-cased
    // by the window.
    EXPECT_EQ(
        logica.chamadas,
        (QStringList{QStringLiteral("teclaNoBrinco"), QStringLiteral("textoDigitado(2,X)"),
                     QStringLiteral("teclaNoBrinco"), QStringLiteral("textoDigitado(2,X1)")}));
    EXPECT_EQ(janela->edtBrinco->text(), QStringLiteral("X1"));
}

TEST_F(JanelaPonto1Teste, EnterVaiAoCampoOuAJanela) {
    logica.e.confirmaHabilitado = true;
    logica.e.painelSequenciaVisivel = true;
    const struct {
        CampoPonto1 campo;
        QString chamada;
    } casos[] = {
        {CampoPonto1::Brinco, QStringLiteral("enterNoCampo(2)")},
        {CampoPonto1::Idade, QStringLiteral("enterNoCampo(5)")},
        {CampoPonto1::Raca, QStringLiteral("enterNoCampo(6)")},
        {CampoPonto1::Confirma, QStringLiteral("confirma")},
        {CampoPonto1::SequenciaSegundaVia, QStringLiteral("enterNaJanela")},
    };
    for (const auto& c : casos) {
        ativa(c.campo);
        QWidget* antes = foco();
        QTest::keyClick(antes, Qt::Key_Return);
        QStringList esperadas;
        // Non-text fields pass the Return to the reader first, then act on it.
        if (!ehTextoDoTeste(c.campo))
            esperadas << QStringLiteral("teclaLeitor(CR)");
        esperadas << c.chamada;
        EXPECT_EQ(logica.chamadas, esperadas) << "campo " << nome(c.campo).toStdString();
        EXPECT_EQ(foco(), antes) << "Enter moved the focus";
    }
    ativa(CampoPonto1::Lote);
    // Keypad Enter behaves as Return.
    QTest::keyClick(foco(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(logica.chamadas,
              (QStringList{QStringLiteral("teclaLeitor(CR)"), QStringLiteral("enterNaJanela")}));
}

TEST_F(JanelaPonto1Teste, SexoSoAceitaFeMEIdadeRecusaLetras) {
    ativa(CampoPonto1::Sexo);
    // Letters other than F and M and digits are dropped, and f is upper-cased. Typing m then
    // replaces F, so the field holds one letter.
    QTest::keyClicks(foco(), QStringLiteral("x1f"));
    EXPECT_EQ(janela->edtSexo->text(), QStringLiteral("F"));
    QTest::keyClicks(foco(), QStringLiteral("m"));
    EXPECT_EQ(janela->edtSexo->text(), QStringLiteral("M"));
    EXPECT_EQ(logica.chamadas, (QStringList{QStringLiteral("textoDigitado(4,F)"),
                                            QStringLiteral("textoDigitado(4,M)")}));

    ativa(CampoPonto1::Idade);
    QTest::keyClicks(foco(), QStringLiteral("2a3"));
    // Letters are dropped from age, and its keys never reach the reader.
    EXPECT_EQ(janela->edtIdade->text(), QStringLiteral("23"));
    EXPECT_FALSE(logica.chamadas.join(QLatin1Char(' ')).contains(QStringLiteral("teclaLeitor")));
}

TEST_F(JanelaPonto1Teste, AtalhosDeControleEBotoes) {
    logica.e.mostraRfid = true;
    logica.e.mostraImpressora = true;
    ativa(CampoPonto1::Brinco);
    // Ctrl+Shift+B opens the manual barcode box and Ctrl+Shift+D opens the date change. The
    // buttons follow in the listed order.
    QTest::keyClick(foco(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(foco(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    for (QToolButton* b : {janela->B_Porta, janela->btnLeitorRFID, janela->B_SegundaVia,
                           janela->B_Impressora, janela->B_UltimaEtiqueta, janela->B_CarregarGRF})
        b->click();
    EXPECT_EQ(logica.chamadas,
              (QStringList{QStringLiteral("codigoBarrasManual"), QStringLiteral("alteraDataAbate"),
                           QStringLiteral("configuraLeitor1"), QStringLiteral("configuraLeitor2"),
                           QStringLiteral("segundaVia"), QStringLiteral("impressora"),
                           QStringLiteral("ultimaEtiqueta"), QStringLiteral("carregarGrf")}));
    EXPECT_EQ(janela->B_UltimaEtiqueta->text(), QStringLiteral("Última Etiqueta"));
    // A touch on a shortcut panel is its key.
    logica.chamadas.clear();
    // 116 is F5 in the 112-based codes, so the sex panel acts as the F5 key.
    QTest::mouseClick(janela->atalhoDoCampo(CampoPonto1::Sexo), Qt::LeftButton);
    EXPECT_EQ(logica.chamadas, QStringList{QStringLiteral("teclaFuncao(116)")});
}

TEST_F(JanelaPonto1Teste, SoOCampoAtivoFicaHabilitadoEComFoco) {
    logica.e.painelSequenciaVisivel = true;
    const CampoPonto1 campos[] = {
        CampoPonto1::Brinco,
        CampoPonto1::Cracha,
        CampoPonto1::Sexo,
        CampoPonto1::Idade,
        CampoPonto1::Raca,
        CampoPonto1::Desclassificacao,
        CampoPonto1::Genero,
        CampoPonto1::Carimbo,
        CampoPonto1::Tipificacao,
        CampoPonto1::Qualidade,
        CampoPonto1::SequenciaSegundaVia,
    };
    for (CampoPonto1 ativo : campos) {
        logica.e.campoAtivo = ativo;
        logica.chamadas.clear();
        janela->renderiza();
        // Rendering must give the active field the focus and disable every other one. The
        // second-copy sequence is not checked as the "other" field.
        EXPECT_EQ(foco(), janela->widgetDoCampo(ativo)) << "campo " << nome(ativo).toStdString();
        for (CampoPonto1 outro : campos) {
            if (outro != ativo && outro != CampoPonto1::SequenciaSegundaVia) {
                EXPECT_FALSE(janela->widgetDoCampo(outro)->isEnabled())
                    << nome(outro).toStdString() << " with " << nome(ativo).toStdString();
            }
        }
        EXPECT_TRUE(logica.chamadas.isEmpty()) << "rendering called the logic";
    }
    // Without a text field (the lot) the reader hears the keys; the disabled confirmation does
    // not take the focus.
    logica.e.painelSequenciaVisivel = false;
    // With the sequence panel hidden and confirmation disabled, focus falls to the lot panel,
    // where the reader listens.
    ativa(CampoPonto1::Confirma);
    EXPECT_FALSE(janela->btnConfirma->isEnabled());
    EXPECT_EQ(foco(), janela->pnlLote);
    logica.e.confirmaHabilitado = true;
    ativa(CampoPonto1::Confirma);
    EXPECT_EQ(foco(), janela->btnConfirma);
}

TEST_F(JanelaPonto1Teste, CoresDeDestaqueEAnomalia) {
    logica.e.destacados = {CampoPonto1::Sexo};
    logica.e.anomalias = {CampoPonto1::Idade};
    ativa(CampoPonto1::Sexo);
    // The highlight colour marks the sex panel; a normal panel is light grey.
    EXPECT_EQ(fundo(janela->atalhoDoCampo(CampoPonto1::Sexo)), QColor(247, 234, 164));
    EXPECT_EQ(fundo(janela->atalhoDoCampo(CampoPonto1::Idade)), QColor(Qt::lightGray));
    // An anomaly paints the field red, and its grandparent container too.
    EXPECT_EQ(fundo(janela->edtIdade), QColor(0xd4, 0, 0));
    EXPECT_EQ(fundo(janela->edtIdade->parentWidget()->parentWidget()), QColor(0xd4, 0, 0));
    EXPECT_NE(fundo(janela->edtSexo), QColor(0xd4, 0, 0));

    logica.e.anomalias.clear();
    logica.e.destacados.clear();
    janela->renderiza();
    EXPECT_NE(fundo(janela->edtIdade), QColor(0xd4, 0, 0));
    EXPECT_EQ(fundo(janela->atalhoDoCampo(CampoPonto1::Sexo)), QColor(Qt::lightGray));
}

TEST_F(JanelaPonto1Teste, LinhasEPaineisConformeOsParametros) {
    // Case 0 hides every optional row, case 1 shows genre and grading, and case 2 shows only the
    // stamp.
    const struct {
        bool genero, carimbo, classificacao, rfid, quadro, impressora, grf, ponto2;
    } casos[] = {
        {false, false, false, false, false, false, true, false},
        {true, false, true, true, true, true, false, true},
        {false, true, false, false, false, true, true, false},
    };
    int alturas[std::size(casos)] = {};
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        logica.e.mostraGenero = c.genero;
        logica.e.mostraCarimbo = c.carimbo;
        logica.e.mostraTipificacaoQualidade = c.classificacao;
        logica.e.mostraRfid = c.rfid;
        logica.e.mostraQuadroSequencias = c.quadro;
        logica.e.mostraImpressora = c.impressora;
        logica.e.mostraCarregarGrf = c.grf;
        logica.e.painelPonto2 = c.ponto2;
        janela->renderiza();
        QApplication::processEvents();
        EXPECT_EQ(janela->pnlGeneroCarimbo->isVisible(), c.genero || c.carimbo);
        EXPECT_EQ(janela->pnlGenero->isVisible(), c.genero);
        EXPECT_EQ(janela->pnlCarimbo->isVisible(), c.carimbo);
        EXPECT_EQ(janela->pnlClassificacao->isVisible(), c.classificacao);
        EXPECT_EQ(janela->pnlRfid->isVisible(), c.rfid);
        EXPECT_EQ(janela->btnLeitorRFID->isVisible(), c.rfid);
        EXPECT_EQ(janela->ledLeitor2->isVisible(), c.rfid);
        EXPECT_EQ(janela->pnlSequencias->isVisible(), c.quadro);
        EXPECT_EQ(janela->B_Impressora->isVisible(), c.impressora);
        EXPECT_EQ(janela->B_CarregarGRF->isVisible(), c.grf);
        EXPECT_EQ(janela->lblPonto2->isVisible(), c.ponto2);
        alturas[i] = janela->height();
    }
    // The window follows its rows: the two optional rows lengthen it, one row less shortens it.
    EXPECT_GT(alturas[1], alturas[2]);
    EXPECT_GT(alturas[2], alturas[0]);
}

TEST_F(JanelaPonto1Teste, CabeNumaTelaDe1366Por768) {
    // Everything that can be shown at once: every optional row, RFID, both panels beside the
    // message, a long message, six age bands, the side grid with a full row.
    logica.e.mostraRfid = true;
    logica.e.indicadorCouro = true;
    logica.e.painelSequenciaVisivel = true;
    logica.e.mensagens.escreve(QStringLiteral("BRINCO NÃO PERTENCE AO LOTE SELECIONADO!"), true);
    logica.e.legendaIdades = {
        QStringLiteral("1 - 0 a 12 meses"),  QStringLiteral("2 - 13 a 24 meses"),
        QStringLiteral("3 - 25 a 36 meses"), QStringLiteral("4 - 37 a 48 meses"),
        QStringLiteral("5 - 49 a 60 meses"), QStringLiteral("6 - Acima de 60 meses")};
    logica.e.sequencias = {{QStringLiteral("123456"), QStringLiteral("12"),
                            QStringLiteral("105504000851001"), QStringLiteral("EU"),
                            QStringLiteral("Acima de 36 meses"), QStringLiteral("M")}};
    // A 1366 x 768 screen with a task bar; a usual window frame (border and title bar).
    const QRect livre(0, 0, 1366, 768 - 40);
    const QSize moldura(2 * 8, 32 + 8);
    QSize semQuadro;
    for (const bool quadro : {false, true}) {
        SCOPED_TRACE(quadro ? "com o quadro de sequências" : "sem o quadro de sequências");
        logica.e.mostraQuadroSequencias = quadro;
        janela->renderiza();
        QApplication::processEvents();
        // Minimum size plus frame must fit, for example minimum height + 40 <= 728.
        const QSize minimo = janela->minimumSizeHint();
        EXPECT_LE(minimo.width() + moldura.width(), livre.width()) << texto(minimo);
        EXPECT_LE(minimo.height() + moldura.height(), livre.height()) << texto(minimo);
        // The size chosen for that screen lies within it and cuts nothing off.
        const QSize tamanho = janela->tamanhoPara(livre);
        EXPECT_TRUE(livre.contains(QRect(livre.topLeft(), tamanho))) << texto(tamanho);
        EXPECT_GE(tamanho.width(), minimo.width()) << texto(tamanho);
        EXPECT_GE(tamanho.height(), minimo.height()) << texto(tamanho);
        // On a large screen the grid adds its width.
        const QSize grande = janela->tamanhoPara(QRect(0, 0, 1920, 1080 - 40));
        if (!quadro)
            semQuadro = grande;
        else
            EXPECT_GE(grande.width(), semQuadro.width() + janela->pnlSequencias->width())
                << texto(grande);
    }
    // The tag in the side grid is read in full.
    const QFontMetrics letras(janela->grdSequencias->font());
    // Column 2 holds the tag and must be wider than the full 15-digit text.
    EXPECT_GT(janela->grdSequencias->columnWidth(2),
              letras.horizontalAdvance(QStringLiteral("105504000851001")));
}

TEST_F(JanelaPonto1Teste, EstadoMostradoSemVoltarALogica) {
    // Sets a full state and renders once. Nothing here may call back into the logic.
    logica.e.brinco = QStringLiteral("105000123456789");
    logica.e.aguardandoBrinco = true;
    logica.e.rotuloCracha = QStringLiteral("Etiqueta");
    logica.e.atalhoCracha.clear();
    logica.e.racas.selecionado = 2;
    logica.e.motivosMarcados = {QStringLiteral("FR")};
    logica.e.mensagens.escreve(QStringLiteral("LOTE ENCERRADO!"), true);
    logica.e.mostraQuadroSequencias = true;
    logica.e.sequencias = {{QStringLiteral("31"), QStringLiteral("2"), QStringLiteral("105000123"),
                            QStringLiteral("EU"), QStringLiteral("24 a 36"), QStringLiteral("M")}};
    janela->renderiza();
    EXPECT_TRUE(logica.chamadas.isEmpty()) << logica.chamadas.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(janela->edtBrinco->text(), QStringLiteral("105000123456789"));
    EXPECT_TRUE(janela->lblAguardandoBrinco->isVisible());
    EXPECT_EQ(janela->lblCracha->text(), QStringLiteral("Etiqueta"));
    EXPECT_EQ(janela->atalhoDoCampo(CampoPonto1::Cracha)->text(), QString());
    EXPECT_EQ(janela->cbRaca->currentText(), QStringLiteral("Nelore"));
    EXPECT_EQ(janela->lblMensagem->text(), QStringLiteral("LOTE ENCERRADO!"));
    // Shut, the motive list shows only what is ticked.
    EXPECT_TRUE(janela->lstDesclassificacao->isRowHidden(0));
    EXPECT_FALSE(janela->lstDesclassificacao->isRowHidden(1));
    EXPECT_EQ(janela->lstDesclassificacao->item(1)->checkState(), Qt::Checked);
    ASSERT_EQ(janela->grdSequencias->rowCount(), 1);
    EXPECT_EQ(janela->grdSequencias->item(0, 2)->text(), QStringLiteral("105000123"));
}

TEST_F(JanelaPonto1Teste, PesquisaIncrementalNasListas) {
    ativa(CampoPonto1::Raca);
    // Incremental search: "nelore" selects Nelore (2), then " m" narrows it to Nelore Mocho (3).
    QTest::keyClicks(foco(), QStringLiteral("nelore m"));
    EXPECT_EQ(janela->cbRaca->currentText(), QStringLiteral("Nelore Mocho"));
    EXPECT_EQ(logica.chamadas.filter(QStringLiteral("escolheuNaLista")),
              (QStringList{QStringLiteral("escolheuNaLista(6,2)"),
                           QStringLiteral("escolheuNaLista(6,3)")}));
    // An arrow starts a new search.
    QTest::keyClick(foco(), Qt::Key_Up);
    logica.chamadas.clear();
    QTest::keyClicks(foco(), QStringLiteral("a"));
    EXPECT_EQ(janela->cbRaca->currentText(), QStringLiteral("Angus"));

    // The motives: the search moves, the space ticks.
    logica.e.listaMotivosAberta = true;
    ativa(CampoPonto1::Desclassificacao);
    // "fr" moves to the Fratura row and Space ticks it, reporting its code FR.
    QTest::keyClicks(foco(), QStringLiteral("fr"));
    QTest::keyClick(foco(), Qt::Key_Space);
    EXPECT_EQ(logica.chamadas.filter(QStringLiteral("marcouMotivos")),
              QStringList{QStringLiteral("marcouMotivos(FR)")});
}

TEST_F(JanelaPonto1Teste, RecusaDoRfidSeApagaPeloTemporizador) {
    // A 5 ms interval keeps the wait short.
    janela->TimerLimpaMensagem->setInterval(5);
    logica.e.mostraRfid = true;
    logica.e.rfidVermelho = true;
    janela->renderiza();
    EXPECT_TRUE(janela->TimerLimpaMensagem->isActive());
    EXPECT_EQ(fundo(janela->edtRfid), QColor(0xd4, 0, 0));
    QTRY_VERIFY(logica.chamadas.contains(QStringLiteral("tempoMensagemEsgotado")));
    // The red goes because the window re-renders from the state after calling the logic.
    EXPECT_NE(fundo(janela->edtRfid), QColor(0xd4, 0, 0));
}

TEST_F(JanelaPonto1Teste, EntradaDuranteUmPassoEsperaOFimDele) {
    // A step of the logic that lets the window's events run (a dialog's loop) while the
    // operator presses another key: that key is handled after the step, never inside it.
    logica.aoTeclarFuncao = [this](int codigo) {
        // During F12 (code 123) the hook presses F5. The expected log puts F5's call (116) after
        // fim(123), so the window queues input until the step ends.
        if (codigo == 123) {
            QTest::keyClick(foco(), Qt::Key_F5);
            logica.chamadas << QStringLiteral("fim(123)");
        }
    };
    ativa(CampoPonto1::Brinco);
    QTest::keyClick(foco(), Qt::Key_F12);
    EXPECT_EQ(logica.chamadas,
              (QStringList{QStringLiteral("teclaFuncao(123)"), QStringLiteral("fim(123)"),
                           QStringLiteral("teclaFuncao(116)")}));
}
