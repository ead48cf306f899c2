#include "devices/codigos_campo.h"
#include "framework/entradas_estacao.h"
#include "framework/estado_estacao.h"
#include "framework/tcf_estacao7.h"
#include "tests/support/dialogos_roteirizados.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
// The fields of the station under test.
enum Campo { Nenhum = 0, Lote, Brinco, Raca };

// A station's logic that records what reaches it; its keyboard-wedge readings come from the
// skeleton's own burst reader through the queue.
class LogicaRegistrada : public EntradasEstacao {
public:
    QStringList chamadas;
    int ativo = Nenhum;
    LinhasMensagem mensagens;
    std::function<void(int)> aoTeclarFuncao;

    void abre() override { chamadas << QStringLiteral("abre"); }
    void fecha() override { chamadas << QStringLiteral("fecha"); }
    void teclaFuncao(int codigo) override {
        chamadas << QStringLiteral("teclaFuncao(%1)").arg(codigo);
        if (aoTeclarFuncao)
            aoTeclarFuncao(codigo);
    }
    void codigoLido(const QString& codigo) override {
        chamadas << QStringLiteral("codigoLido(%1)").arg(codigo);
    }
};

// A station with a lot panel (no input), a tag field, a breed lookup and a side grid.
class EstacaoDeTeste : public TCF_Estacao7 {
public:
    explicit EstacaoDeTeste(LogicaRegistrada& logica) : TCF_Estacao7(logica), logica_(logica) {
        auto* corpo = new QHBoxLayout;
        corpo->setSpacing(kEspacoQuadro);
        layoutCorpo()->addLayout(corpo, 1);
        auto* coluna = new QVBoxLayout;
        corpo->addLayout(coluna, 1);
        lote = new QLabel(QStringLiteral("?"), Corpo);
        pnlLote = adicionaCampo(Lote, CodigoCampo::F3, QStringLiteral("Lote"), lote);
        coluna->addWidget(pnlLote);
        brinco = criaEdit(Brinco, 28, 0);
        coluna->addWidget(adicionaCampo(Brinco, CodigoCampo::F2, QStringLiteral("Brinco"), brinco));
        coluna->addWidget(pnlMensagem);
        raca = criaLista(Raca);
        raca->addItems({QStringLiteral("Angus"), QStringLiteral("Nelore")});
        coluna->addWidget(adicionaCampo(Raca, CodigoCampo::F7, QStringLiteral("Raça"), raca));
        quadro = new QFrame(Corpo);
        quadro->setFixedWidth(400);
        criaQuadro(quadro, QStringLiteral("Lidos"),
                   {QStringLiteral("Seq."), QStringLiteral("Brinco")});
        corpo->addWidget(quadro);
        defineQuadroLateral(quadro);
        ajustaTamanho();
    }

    int renderizacoes = 0;
    QStringList digitados;
    QLabel* lote;
    QFrame* pnlLote;
    QLineEdit* brinco;
    QComboBox* raca;
    QFrame* quadro;

protected:
    void mostraEstado() override {
        ++renderizacoes;
        mostraMensagens(logica_.mensagens);
        pintaCampos(logica_.ativo, {}, {}, false);
        mostraFoco(logica_.ativo, pnlLote);
    }
    void aoDigitar(int campo, const QString& texto) override {
        digitados << QStringLiteral("%1:%2").arg(campo).arg(texto);
    }

private:
    LogicaRegistrada& logica_;
};

class TCF_Estacao7Teste : public ::testing::Test {
protected:
    void SetUp() override {
        janela = std::make_unique<EstacaoDeTeste>(logica);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        QApplication::processEvents();
        logica.chamadas.clear();
    }

    void ativa(int campo) {
        logica.ativo = campo;
        janela->renderiza();
    }

    static QWidget* foco() { return QApplication::focusWidget(); }

    DialogosRoteirizados roteiro;
    LogicaRegistrada logica;
    std::unique_ptr<EstacaoDeTeste> janela;
};

std::string texto(const QSize& s) {
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}
}  // namespace

TEST_F(TCF_Estacao7Teste, TeclasDeFuncaoChegamALogicaDeQualquerCampo) {
    for (int campo : {Lote, Brinco, Raca}) {
        ativa(campo);
        logica.chamadas.clear();
        QStringList esperadas;
        for (int n = 1; n <= 12; ++n) {
            QTest::keyClick(foco(), static_cast<Qt::Key>(Qt::Key_F1 + n - 1));
            esperadas << QStringLiteral("teclaFuncao(%1)").arg(CodigoCampo::daTecla(n));
        }
        EXPECT_EQ(logica.chamadas, esperadas) << "campo " << campo;
    }
    // F9 and F10 are not the base menu's keys; a touch on a key's panel is the key.
    EXPECT_TRUE(janela->Localizar1->shortcut().isEmpty());
    EXPECT_TRUE(janela->LimparFiltro1->shortcut().isEmpty());
    logica.chamadas.clear();
    QTest::mouseClick(janela->atalhoDoCampo(Raca), Qt::LeftButton);
    EXPECT_EQ(logica.chamadas, QStringList{QStringLiteral("teclaFuncao(118)")});
    EXPECT_EQ(janela->atalhoDoCampo(Raca)->text(), QStringLiteral("F7"));
}

TEST_F(TCF_Estacao7Teste, JanelaInativaOuveAsTeclasNoSeuFoco) {
    // A kiosk station has no window manager to make the window active again (after a drop-down
    // closed): the keys still reach the window's own focus widget, and the reader's burst typed
    // into a lookup is still the reader's.
    ativa(Raca);
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    ASSERT_EQ(janela->focusWidget(), janela->raca);
    logica.chamadas.clear();
    QTest::keyClicks(janela->raca, QStringLiteral("X12"));
    QTest::keyClick(janela->raca, Qt::Key_Return);
    QTest::keyClick(janela->raca, Qt::Key_F5);
    EXPECT_EQ(logica.chamadas, (QStringList{QStringLiteral("codigoLido(12)"),
                                            QStringLiteral("teclaFuncao(116)")}));
    EXPECT_EQ(janela->raca->currentText(), QStringLiteral("Angus"));
}

TEST_F(TCF_Estacao7Teste, RajadaDoLeitorDeTecladoForaDosCamposDeTexto) {
    // On the lookup the reader's burst is one reading and never reaches the list.
    ativa(Raca);
    logica.chamadas.clear();
    QTest::keyClicks(foco(), QStringLiteral("X105N"));
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(logica.chamadas, QStringList{QStringLiteral("codigoLido(105N)")});
    EXPECT_EQ(janela->raca->currentText(), QStringLiteral("Angus"));
    // Without the reader's prefix, typing searches the lookup.
    QTest::keyClicks(foco(), QStringLiteral("ne"));
    EXPECT_EQ(janela->raca->currentText(), QStringLiteral("Nelore"));

    // In a text field the typing is the operator's.
    ativa(Brinco);
    logica.chamadas.clear();
    QTest::keyClicks(foco(), QStringLiteral("x1"));
    EXPECT_EQ(janela->brinco->text(), QStringLiteral("x1"));
    EXPECT_EQ(janela->digitados, (QStringList{QStringLiteral("2:x"), QStringLiteral("2:x1")}));
    EXPECT_TRUE(logica.chamadas.isEmpty()) << logica.chamadas.join(QLatin1Char(' ')).toStdString();
}

TEST_F(TCF_Estacao7Teste, FilaSeguraEntradasDuranteUmPassoEDepoisAsRepete) {
    // A step that lets the window's events run (a dialog's loop): a key, a reader packet and a
    // wedge burst that arrive meanwhile wait for it, then run in order of arrival.
    ativa(Lote);
    logica.aoTeclarFuncao = [this](int codigo) {
        if (codigo != CodigoCampo::F12)
            return;
        QTest::keyClick(foco(), Qt::Key_F5);
        logica.fila().executa([this] { logica.chamadas << QStringLiteral("pacote"); });
        QTest::keyClicks(foco(), QStringLiteral("X77"));
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_TRUE(logica.fila().ocupada());
        logica.chamadas << QStringLiteral("fim(123)");
    };
    const int renderizacoes = janela->renderizacoes;
    logica.chamadas.clear();
    QTest::keyClick(foco(), Qt::Key_F12);
    EXPECT_EQ(logica.chamadas,
              (QStringList{QStringLiteral("teclaFuncao(123)"), QStringLiteral("fim(123)"),
                           QStringLiteral("teclaFuncao(116)"), QStringLiteral("pacote"),
                           QStringLiteral("codigoLido(77)")}));
    EXPECT_FALSE(logica.fila().ocupada());
    EXPECT_EQ(logica.fila().pendentes(), 0);
    // One rendering, once everything has run.
    EXPECT_EQ(janela->renderizacoes, renderizacoes + 1);

    // A step that fails reaches the operator as a message; the queue goes on.
    logica.aoTeclarFuncao = [this](int codigo) {
        if (codigo != CodigoCampo::F12)
            return;
        QTest::keyClick(foco(), Qt::Key_F5);
        throw std::runtime_error("falhou");
    };
    logica.chamadas.clear();
    QTest::keyClick(foco(), Qt::Key_F12);
    EXPECT_EQ(roteiro.erros, QStringList{QStringLiteral("falhou")});
    EXPECT_EQ(logica.chamadas, (QStringList{QStringLiteral("teclaFuncao(123)"),
                                            QStringLiteral("teclaFuncao(116)")}));
}

TEST_F(TCF_Estacao7Teste, DialogoDaEstacaoFicaComAsSuasTeclas) {
    // A dialog the station opens during a step (the printer, a manual barcode, a date): what is
    // typed into it is the dialog's, not the keyboard-wedge reader's nor the station's.
    QString digitado;
    logica.aoTeclarFuncao = [this, &digitado](int codigo) {
        if (codigo != CodigoCampo::F12)
            return;
        QDialog dialogo(janela.get());
        auto* edit = new QLineEdit(&dialogo);
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        edit->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(edit, QStringLiteral("X\\srv01\\Zebra 2"));
        QTest::keyClick(edit, Qt::Key_Return);
        digitado = edit->text();
    };
    for (int campo : {Lote, Brinco, Raca}) {
        QApplication::setActiveWindow(janela.get());
        ativa(campo);
        logica.chamadas.clear();
        digitado.clear();
        QTest::keyClick(foco(), Qt::Key_F12);
        EXPECT_EQ(digitado, QStringLiteral("X\\srv01\\Zebra 2")) << "campo " << campo;
        EXPECT_EQ(logica.chamadas, QStringList{QStringLiteral("teclaFuncao(123)")})
            << "campo " << campo;
    }
}

TEST_F(TCF_Estacao7Teste, MensagensEmBrancoOuVermelho) {
    logica.mensagens.escreve(QStringLiteral("LOTE ENCERRADO!"), true);
    logica.mensagens.escreveTecnica(QStringLiteral("detalhe"), false, 14);
    janela->renderiza();
    EXPECT_EQ(janela->lblMensagem->text(), QStringLiteral("LOTE ENCERRADO!"));
    EXPECT_EQ(janela->lblMensagemTecnica->text(), QStringLiteral("detalhe"));
    EXPECT_EQ(janela->lblMensagemTecnica->font().pointSize(), 14);
    EXPECT_NE(janela->lblMensagem->palette().color(QPalette::WindowText),
              janela->lblMensagemTecnica->palette().color(QPalette::WindowText));
}

TEST_F(TCF_Estacao7Teste, TamanhoCabeNaAreaLivreDe1366Por768) {
    // A 1366 x 768 screen with a task bar.
    const QRect livre(0, 0, 1366, 768 - 40);
    for (const bool quadro : {false, true}) {
        SCOPED_TRACE(quadro ? "com o quadro" : "sem o quadro");
        janela->quadro->setVisible(quadro);
        const QSize minimo = janela->minimumSizeHint();
        const QSize tamanho = janela->tamanhoPara(livre);
        EXPECT_TRUE(livre.contains(QRect(livre.topLeft(), tamanho))) << texto(tamanho);
        EXPECT_GE(tamanho.width(), minimo.width()) << texto(tamanho);
        EXPECT_GE(tamanho.height(), minimo.height()) << texto(tamanho);
        // On a large screen: the fields' width, and the grid's beside them.
        const QSize grande = janela->tamanhoPara(QRect(0, 0, 1920, 1080 - 40));
        EXPECT_GE(grande.width(), quadro ? 1024 + 400 : 1024) << texto(grande);
    }
}
