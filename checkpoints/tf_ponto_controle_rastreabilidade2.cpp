/*
 * Builds the second checkpoint's window as a view over PontoControleRastreabilidade2: monta lays
 * out the lot and badge rows, sex, age band and breed, mostraEstado copies the logic's state into
 * the widgets, and aoEnter and aoDigitar pass input back to the logic. The public parameterless
 * constructor creates a MontagemPonto2 holding the real dialogs and the logic, then delegates down
 * to the constructor taking a logic reference. Only that path owns the logic, points the dialogs
 * at this window and connects estadoMudou to renderiza, so a window built from an outside logic
 * gets none of those three steps.
 */
#include "checkpoints/tf_ponto_controle_rastreabilidade2.h"

#include "checkpoints/dialogos_ponto1_reais.h"
#include "checkpoints/ponto_controle_rastreabilidade2.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "framework/estilo_estacao.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {
// Field codes by the function key that selects each; kConfirma is what aoEnter treats as the
// confirm key.
constexpr int kSexo = CodigoCampo::F5;
constexpr int kIdade = CodigoCampo::F6;
constexpr int kRaca = CodigoCampo::F7;
constexpr int kConfirma = CodigoCampo::F12;
}  // namespace

// Owns the dialogs and the logic built on them; dialogos is declared first, so it is constructed
// before the logic that takes it by reference and destroyed after it.
struct MontagemPonto2 {
    DialogosPonto1Reais dialogos;
    PontoControleRastreabilidade2 logica{dialogos};
};

TF_PontoControleRastreabilidade2::TF_PontoControleRastreabilidade2(QWidget* parent)
    : TF_PontoControleRastreabilidade2(std::make_unique<MontagemPonto2>(), parent) {}

TF_PontoControleRastreabilidade2::TF_PontoControleRastreabilidade2(std::unique_ptr<MontagemPonto2> montagem,
                                                                   QWidget* parent)
    : TF_PontoControleRastreabilidade2(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    // The dialogs get their parent window only here, because the window did not exist yet when
    // MontagemPonto2 was built.
    montagem_->dialogos.defineJanela(this);
    connect(&montagem_->logica, &PontoControleRastreabilidade2::estadoMudou, this, &TCF_Estacao7::renderiza);
}

TF_PontoControleRastreabilidade2::TF_PontoControleRastreabilidade2(PontoControleRastreabilidade2& logica,
                                                                   QWidget* parent)
    : TCF_EstacaoLoteCracha(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade2"));
    setWindowTitle(QStringLiteral("Ponto de Controle da Rastreabilidade #2"));
    B_Porta = adicionaBotaoEstacao("B_Porta", QStringLiteral("Leitor CodBar"),
                                   QStringLiteral("Configura a porta do leitor de código de barras"),
                                   QStyle::SP_DriveHDIcon, [this] { logica_.configuraLeitor(); });
    B_Impressora = adicionaBotaoEstacao("B_Impressora", QStringLiteral("Impressora"),
                                        QStringLiteral("Escolhe a porta da impressora de etiquetas"),
                                        QStyle::SP_ComputerIcon, [this] { logica_.impressora(); });
    ledLeitor = adicionaIndicador("ledLeitor", QStringLiteral("Leitor Ativado"));
    monta();
    ajustaTamanho();
}

TF_PontoControleRastreabilidade2::~TF_PontoControleRastreabilidade2() {
    // Takes the window out of the application's event filters so no event is delivered to it once
    // it is destroyed.
    qApp->removeEventFilter(this);
}

void TF_PontoControleRastreabilidade2::monta() {
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    layoutCorpo()->addLayout(coluna, 1);

    montaLoteECracha(coluna);

    // Sex and age band.
    auto* sexo = new QWidget(Corpo);
    auto* lx = new QHBoxLayout(sexo);
    lx->setContentsMargins(0, 0, 0, 0);
    edtSexo = criaEdit(kSexo, 24, 1);
    edtSexo->setObjectName(QStringLiteral("edtSexo"));
    edtSexo->setAlignment(Qt::AlignCenter);
    edtSexo->setFixedWidth(64);
    poeMaiusculas(edtSexo);
    auto* legendaSexo = new QLabel(QStringLiteral("M - Macho\nF - Fêmea"), sexo);
    legendaSexo->setFont(fonte(this, 10));
    lx->addWidget(edtSexo);
    lx->addWidget(legendaSexo, 1);
    auto* idade = new QWidget(Corpo);
    auto* li = new QHBoxLayout(idade);
    li->setContentsMargins(0, 0, 0, 0);
    edtIdade = criaEdit(kIdade, 24, 4);
    edtIdade->setObjectName(QStringLiteral("edtIdade"));
    edtIdade->setAlignment(Qt::AlignCenter);
    edtIdade->setFixedWidth(90);
    lblLegendaIdade = new QLabel(idade);
    lblLegendaIdade->setObjectName(QStringLiteral("lblLegendaIdade"));
    lblLegendaIdade->setFont(fonte(this, 9));
    li->addWidget(edtIdade);
    li->addWidget(lblLegendaIdade, 1);
    auto* linhaSexo = new QHBoxLayout;
    // Sex takes one share of the row and the age band two.
    linhaSexo->addWidget(adicionaCampo(kSexo, kSexo, QStringLiteral("Sexo"), sexo), 1);
    linhaSexo->addWidget(adicionaCampo(kIdade, kIdade, QStringLiteral("Idade / Faixa"), idade), 2);
    coluna->addLayout(linhaSexo);

    // Breed (shown only) and confirmation.
    edtRaca = criaCaixaLeitura(Corpo, QStringLiteral("edtRaca"), 20);
    auto* linhaConfirma = new QHBoxLayout;
    // The breed box is read-only and is given 0 where sex and age pass their own code a second
    // time; it takes three shares of the row against one for the confirm button.
    linhaConfirma->addWidget(adicionaCampo(kRaca, 0, QStringLiteral("Raça"), edtRaca), 3);
    linhaConfirma->addWidget(criaConfirma([this] { logica_.confirma(); }), 1);
    coluna->addLayout(linhaConfirma);

    coluna->addWidget(pnlMensagem);
    lblVersao = new QLabel(QStringLiteral("Versão 5.10.0.4"), Corpo);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setAlignment(Qt::AlignRight);
    lblVersao->setFont(fonte(this, 9));
    coluna->addWidget(lblVersao);
}

void TF_PontoControleRastreabilidade2::mostraEstado() {
    const EstadoTelaPonto2& e = logica_.estado();
    mostraLoteECracha(e);
    poeTexto(edtSexo, e.sexo);
    poeTexto(edtIdade, e.idade);
    poeTexto(edtRaca, e.raca);
    // Age legends come as a list and are shown one per line in the label beside the age box.
    poeTexto(lblLegendaIdade, e.legendaIdades.join(QLatin1Char('\n')));
    mostraMensagens(e.mensagens);
    pintaCampos(e.campoAtivo, e.destacados, {}, e.confirmaHabilitado);
    mostraLeitor(ledLeitor, logica_.leitor(), e.leitorAtivo);
    mostraFoco(e.campoAtivo, edtDataAbate);
}

void TF_PontoControleRastreabilidade2::aoEnter(int campo) {
    // The confirm field's Enter confirms; Enter in any other field goes to the logic with that
    // field's code.
    if (campo == kConfirma)
        logica_.confirma();
    else
        logica_.enterNoCampo(campo);
}

void TF_PontoControleRastreabilidade2::aoDigitar(int campo, const QString& texto) {
    logica_.textoDigitado(campo, texto);
}
