#include "checkpoints/tf_classificacao_cronologia.h"

#include "checkpoints/classificacao_cronologia.h"
#include "checkpoints/dialogos_ponto1_reais.h"
#include "devices/codigos_campo.h"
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
constexpr int kCracha = CodigoCampo::F4;
constexpr int kSexo = CodigoCampo::F5;
constexpr int kIdade = CodigoCampo::F6;
constexpr int kRaca = CodigoCampo::F7;
constexpr int kGenero = CodigoCampo::F9;
constexpr int kConfirma = CodigoCampo::F12;
}  // namespace

struct MontagemCronologia {
    DialogosPonto1Reais dialogos;
    ClassificacaoCronologia logica{dialogos};
};

TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(QWidget* parent)
    : TF_ClassificacaoCronologia(std::make_unique<MontagemCronologia>(), parent) {}

TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(std::unique_ptr<MontagemCronologia> montagem,
                                                       QWidget* parent)
    : TF_ClassificacaoCronologia(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    montagem_->dialogos.defineJanela(this);
}

TF_ClassificacaoCronologia::TF_ClassificacaoCronologia(ClassificacaoCronologia& logica, QWidget* parent)
    : TCF_Estacao7(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_ClassificacaoCronologia"));
    setWindowTitle(QStringLiteral("Ponto de Classificação de Cronologia"));
    monta();
    ajustaTamanho();
}

TF_ClassificacaoCronologia::~TF_ClassificacaoCronologia() {
    qApp->removeEventFilter(this);
}

void TF_ClassificacaoCronologia::monta() {
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    layoutCorpo()->addLayout(coluna, 1);

    auto* lote = new QFrame(Corpo);
    lote->setObjectName(QStringLiteral("pnlLote"));
    aplica(lote, Papel::PainelLeitura);
    auto* l = new QHBoxLayout(lote);
    l->setContentsMargins(8, 2, 8, 2);
    lblNumeroLote = valor(lote, 20, QStringLiteral("lblNumeroLote"));
    lblSequencia = valor(lote, 20, QStringLiteral("lblSequencia"));
    lblQuantidade = valor(lote, 20, QStringLiteral("lblQuantidade"));
    lblProcedencia = valor(lote, 20, QStringLiteral("lblProcedencia"));
    edtDataAbate = criaCaixaLeitura(lote, QStringLiteral("edtDataAbate"), 20);
    edtDataAbate->setAlignment(Qt::AlignCenter);
    l->addWidget(mostrador(lote, QStringLiteral("Nº Lote"), lblNumeroLote), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Sequência"), lblSequencia), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Quantidade"), lblQuantidade), 3);
    l->addWidget(mostrador(lote, QStringLiteral("Procedência"), lblProcedencia), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Data Abate"), edtDataAbate), 3);
    coluna->addWidget(lote);

    lblSeqAbate = valor(Corpo, 28, QStringLiteral("lblSeqAbate"));
    aplica(lblSeqAbate, Papel::ValorDestaque);
    edtCracha = criaEdit(kCracha, 28, 20);
    edtCracha->setObjectName(QStringLiteral("edtCracha"));
    poeMaiusculas(edtCracha);
    auto* linhaCracha = new QHBoxLayout;
    linhaCracha->addWidget(mostrador(Corpo, QStringLiteral("Seq. Abate"), lblSeqAbate), 1);
    linhaCracha->addWidget(adicionaCampo(kCracha, kCracha, QStringLiteral("Crachá"), edtCracha), 3);
    coluna->addLayout(linhaCracha);

    edtSexo = criaCaixaLeitura(Corpo, QStringLiteral("edtSexo"), 24);
    edtSexo->setAlignment(Qt::AlignCenter);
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

    btnConfirma = new QPushButton(QStringLiteral("Confirma"), Corpo);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFont(fonte(this, 22));
    btnConfirma->setAutoDefault(false);
    btnConfirma->setMinimumHeight(btnConfirma->fontMetrics().height() + 26);
    registraCampo(kConfirma, btnConfirma);
    defineCampoConfirma(kConfirma);
    connect(btnConfirma, &QPushButton::clicked, this, [this] { chama([this] { logica_.confirma(); }); });
    coluna->addWidget(adicionaCampo(kConfirma, kConfirma, QString(), btnConfirma));
    coluna->addWidget(pnlMensagem);
}

void TF_ClassificacaoCronologia::mostraEstado() {
    const EstadoTelaCronologia& e = logica_.estado();
    poeTexto(lblNumeroLote, e.numeroLote);
    poeTexto(lblSequencia, e.sequenciaLote);
    poeTexto(lblQuantidade, e.quantidade);
    poeTexto(lblProcedencia, e.procedencia);
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    poeTexto(lblSeqAbate, e.seqAbate);
    poeTexto(edtCracha, e.cracha);
    poeTexto(edtSexo, e.sexo);
    poeTexto(edtIdade, e.idade);
    poeTexto(edtRaca, e.raca);
    poeTexto(legendaDoCampo(kCracha), e.rotuloCracha);
    poeTexto(lblLegendaIdade, e.legendaIdades.mid(0, 7).join(QLatin1Char('\n')));
    mostraLista(DBLkGenero, e.generos, e.generoSelecionado);
    mostraMensagens(e.mensagens);
    pintaCampos(e.campoAtivo, e.destacados, {}, e.confirmaHabilitado);
    mostraFoco(e.campoAtivo, edtDataAbate);
}

void TF_ClassificacaoCronologia::aoEnter(int campo) {
    if (campo == kConfirma)
        logica_.confirma();
    else
        logica_.enterNoCampo(campo);
}

void TF_ClassificacaoCronologia::aoDigitar(int campo, const QString& texto) {
    logica_.textoDigitado(campo, texto);
}

void TF_ClassificacaoCronologia::aoEscolherNaLista(int campo, const QVariant& id) {
    if (campo == kGenero)
        logica_.escolheGenero(id);
}
