/*
 * Builds the chronology point window on top of the lot-and-badge station: one column holding the
 * lot panel and badge row, a sex and age row, a breed and gender row, the confirmation button and
 * the message panel. The parameterless constructor creates a MontagemCronologia with the real
 * dialogs and the logic built over them, and keeps it in montagem_ so it lives as long as the
 * window. Only that path connects the logic's estadoMudou to renderiza. mostraEstado copies the
 * logic's state into the widgets. Enter, typing and list picks are passed back to the logic by
 * field code.
 */
#include "checkpoints/tf_classificacao_cronologia.h"

#include "checkpoints/classificacao_cronologia.h"
#include "checkpoints/dialogos_ponto1_reais.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "framework/estilo_estacao.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {
// The field codes are the CodigoCampo key values, so each field is named by its key. aoEnter
// compares against kConfirma to send Enter to confirma instead of enterNoCampo.
constexpr int kSexo = CodigoCampo::F5;
constexpr int kIdade = CodigoCampo::F6;
constexpr int kRaca = CodigoCampo::F7;
constexpr int kGenero = CodigoCampo::F9;
constexpr int kConfirma = CodigoCampo::F12;
}  // namespace

// dialogos is declared first, so it is constructed before logica, which is built from it, and
// destroyed after logica.
struct MontagemCronologia {
    DialogosPonto1Reais dialogos;
    ClassificacaoCronologia logica{dialogos};
};

TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(QWidget* parent)
    : TF_ClassificacaoCronologia(std::make_unique<MontagemCronologia>(), parent) {}

// The delegated constructor binds logica_ to montagem->logica before the body runs. Moving the
// unique_ptr does not move the object it points to, so that reference stays valid once montagem_
// takes over.
TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(std::unique_ptr<MontagemCronologia> montagem,
                                                       QWidget* parent)
    : TF_ClassificacaoCronologia(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    montagem_->dialogos.defineJanela(this);
    connect(&montagem_->logica, &ClassificacaoCronologia::estadoMudou, this, &TCF_Estacao7::renderiza);
}

TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(ClassificacaoCronologia& logica, QWidget* parent)
    : TCF_EstacaoLoteCracha(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_ClassificacaoCronologia"));
    setWindowTitle(QStringLiteral("Ponto de Classificação de Cronologia"));
    B_Porta = adicionaBotaoEstacao("B_Porta", QStringLiteral("&Leitor CodBar"),
                                   QStringLiteral("Configura a porta do leitor de código de barras"),
                                   QStyle::SP_DriveHDIcon, [this] { logica_.configuraLeitor(); });
    ledLeitor = adicionaIndicador("ledLeitor", QStringLiteral("Leitor Ativado"));
    monta();
    ajustaTamanho();
}

TF_ClassificacaoCronologia::~TF_ClassificacaoCronologia() {
    // Takes this window off the application's event filters so no event reaches it after
    // destruction. In Qt, removing a filter that was never installed does nothing.
    qApp->removeEventFilter(this);
}

// Sex and breed are read-only boxes registered with 0 as the second argument of adicionaCampo. Age
// and gender, which the operator fills in, pass their own code there.
void TF_ClassificacaoCronologia::monta() {
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    layoutCorpo()->addLayout(coluna, 1);

    montaLoteECracha(coluna);

    edtSexo = criaCaixaLeitura(Corpo, QStringLiteral("edtSexo"), 24);
    edtSexo->setAlignment(Qt::AlignCenter);
    // The age edit and its legend share one container widget, so the age field's frame wraps both.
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
    auto* linhaIdade = new QHBoxLayout;
    linhaIdade->addWidget(adicionaCampo(kSexo, 0, QStringLiteral("Sexo (M - Macho, F - Fêmea)"), edtSexo), 1);
    linhaIdade->addWidget(adicionaCampo(kIdade, kIdade, QStringLiteral("Idade / Faixa"), idade), 2);
    coluna->addLayout(linhaIdade);

    edtRaca = criaCaixaLeitura(Corpo, QStringLiteral("edtRaca"), 20);
    DBLkGenero = criaLista(kGenero);
    DBLkGenero->setObjectName(QStringLiteral("DBLkGenero"));
    auto* linhaGenero = new QHBoxLayout;
    linhaGenero->addWidget(adicionaCampo(kRaca, 0, QStringLiteral("Raça"), edtRaca), 1);
    linhaGenero->addWidget(adicionaCampo(kGenero, kGenero, QStringLiteral("Gênero"), DBLkGenero), 1);
    coluna->addLayout(linhaGenero);

    // This is the same confirma call that aoEnter makes when Enter arrives on kConfirma.
    coluna->addWidget(criaConfirma([this] { logica_.confirma(); }));
    coluna->addWidget(pnlMensagem);
}

void TF_ClassificacaoCronologia::mostraEstado() {
    const EstadoTelaCronologia& e = logica_.estado();
    mostraLoteECracha(e);
    poeTexto(edtSexo, e.sexo);
    poeTexto(edtIdade, e.idade);
    poeTexto(edtRaca, e.raca);
    // mid(0, 7) keeps at most the first seven age legends, one per line. With ten entries, only
    // the first seven show; with three entries, all three show.
    poeTexto(lblLegendaIdade, e.legendaIdades.mid(0, 7).join(QLatin1Char('\n')));
    mostraLista(DBLkGenero, e.generos, e.generoSelecionado);
    mostraMensagens(e.mensagens);
    mostraLeitor(ledLeitor, logica_.leitor(), e.leitorAtivo);
    // The anomaly set is empty because this window marks no field as an anomaly.
    pintaCampos(e.campoAtivo, e.destacados, {}, e.confirmaHabilitado);
    mostraFoco(e.campoAtivo, edtDataAbate);
}

void TF_ClassificacaoCronologia::aoEnter(int campo) {
    // Enter is sent straight to the logic, not through chama.
    if (campo == kConfirma)
        logica_.confirma();
    else
        logica_.enterNoCampo(campo);
}

void TF_ClassificacaoCronologia::aoDigitar(int campo, const QString& texto) {
    logica_.textoDigitado(campo, texto);
}

void TF_ClassificacaoCronologia::aoEscolherNaLista(int campo, const QVariant& id) {
    // Only the gender list reaches the logic; a pick from any other field code is ignored.
    if (campo == kGenero)
        logica_.escolheGenero(id);
}
