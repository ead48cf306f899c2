/*
 * Builds and drives the weighing variant of the final classification window. It is a TCF_Estacao7
 * screen whose toolbar buttons, port combos, checkboxes, badge box and occurrence panel forward
 * user actions to a ClassificacaoFinalPesagem, most of them through chama. The logic's estadoMudou
 * signal is connected to the base renderiza. mostraEstado rewrites the whole screen from the
 * logic's EstadoTelaPesagem, blocking the port and band signals so the redraw does not echo back.
 * The public constructor creates a MontagemClassificacaoPesagem that holds both the real dialogs
 * and the logic, then points the dialogs at this window. The logic can open the second-copy dialog
 * through abreSegundaVia, which the destructor clears.
 */
#include "classification/tf_classificacao_final_pesagem.h"

#include "classification/campos_classificacao.h"
#include "classification/classificacao_final_pesagem.h"
#include "classification/dialogos_classificacao_reais.h"
#include "classification/tf_classificacao_final_dialogos.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "devices/leitor_teclado.h"
#include "framework/estilo_estacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {
using namespace CamposClassificacao;
// The choices offered in both printer combos, the first being empty. A port named by the state
// that is missing here is appended in mostraEstado.
const QStringList kPortas = {QString(), QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                             QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                             QStringLiteral("COM2"), QStringLiteral("COM3")};

// Sets the row count, creates missing cells and rewrites only texts that changed, so an unchanged
// redraw leaves the items alone. setRowCount drops surplus rows; cells beyond a shorter line keep
// their old text.
void linhasDoQuadro(QTableWidget* t, const QVector<QStringList>& linhas) {
    t->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int j = 0; j < linhas[i].size(); ++j) {
            auto* item = t->item(i, j);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(i, j, item);
            }
            if (item->text() != linhas[i][j])
                item->setText(linhas[i][j]);
        }
}
}  // namespace

// Member order matters: dialogos is constructed before logica, which is built on it, and is
// destroyed after it.
struct MontagemClassificacaoPesagem {
    DialogosClassificacaoReais dialogos;
    ClassificacaoFinalPesagem logica{dialogos};
};

TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(QWidget* parent)
    : TF_ClassificacaoFinalPesagem(std::make_unique<MontagemClassificacaoPesagem>(), parent) {}

// montagem->logica is read before the move, while montagem still holds the object. Moving the
// unique_ptr keeps the same object, so logica_ stays bound to it.
TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(std::unique_ptr<MontagemClassificacaoPesagem> montagem,
                                                           QWidget* parent)
    : TF_ClassificacaoFinalPesagem(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    // The dialogs get their window only after the delegated constructor has fully built the
    // screen.
    montagem_->dialogos.defineJanela(this);
}

TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(ClassificacaoFinalPesagem& logica, QWidget* parent)
    : TCF_Estacao7(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalPesagem"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    connect(&logica_, &ClassificacaoFinalPesagem::estadoMudou, this, &TCF_Estacao7::renderiza);
    B_Grava = adicionaBotaoEstacao("B_Grava", QStringLiteral("<F9> &Grava e Imprime"),
                                   QStringLiteral("Grava e Imprime"), QStyle::SP_DialogSaveButton,
                                   [this] { logica_.B_GravaClick(); });
    B_Configurar = adicionaBotaoEstacao("B_Configurar", QStringLiteral("Configurar"),
                                        QStringLiteral("Configurar Leitor Serial"), QStyle::SP_DriveHDIcon,
                                        [this] { logica_.configuraLeitor(); });
    b_UltimaEtiqueta = adicionaBotaoEstacao("b_UltimaEtiqueta", QStringLiteral("Última &Etiqueta"),
                                            QStringLiteral("Imprime a ultima etiqueta"), QStyle::SP_FileIcon,
                                            [this] { logica_.b_UltimaEtiquetaClick(); });
    b_SegundaVia = adicionaBotaoEstacao("b_SegundaVia", QStringLiteral("Segunda &Via"), QString(),
                                        QStyle::SP_FileDialogDetailedView, [this] { segundaVia(); });
    ledLeitor = adicionaIndicador("ledLeitor", QStringLiteral("Leitor Ativado"));
    // Lets the logic open the second-copy dialog; the destructor resets it so a call from the
    // logic never reaches a destroyed window.
    logica_.abreSegundaVia = [this] { segundaVia(); };
    monta();
    ajustaTamanho();
}

TF_ClassificacaoFinalPesagem::~TF_ClassificacaoFinalPesagem() {
    logica_.abreSegundaVia = nullptr;
}

void TF_ClassificacaoFinalPesagem::monta() {
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* linhaCorpo = new QHBoxLayout;
    layoutCorpo()->addLayout(linhaCorpo, 1);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    linhaCorpo->addLayout(coluna, 1);

    auto* topo = new QFrame(Corpo);
    aplica(topo, Papel::PainelLeitura);
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(8, 2, 8, 2);
    edtDataAbate = criaCaixaLeitura(topo, QStringLiteral("edtDataAbate"), 16);
    lt->addWidget(mostrador(topo, QStringLiteral("Data do Abate"), edtDataAbate), 2);
    cmbPorta1 = new QComboBox(topo);
    cmbPorta1->setObjectName(QStringLiteral("cmbPorta1"));
    cmbPorta2 = new QComboBox(topo);
    cmbPorta2->setObjectName(QStringLiteral("cmbPorta2"));
    for (QComboBox* c : {cmbPorta1, cmbPorta2}) {
        c->addItems(kPortas);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
        // Changes made during a redraw are not reported back. On any change both combos' texts are
        // sent together, so the logic always gets the full pair.
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!renderizando())
                chama([this] { logica_.mudaPortas(cmbPorta1->currentText(), cmbPorta2->currentText()); });
        });
    }
    lt->addWidget(mostrador(topo, QStringLiteral("Impressora"), cmbPorta1), 1);
    lt->addWidget(mostrador(topo, QStringLiteral("Impressão Simultânea"), cmbPorta2), 1);
    CheckBoxImpressaoAutomatica = new QCheckBox(QStringLiteral("Impressão Automática/Etiqueta"), topo);
    CheckBoxImpressaoAutomatica->setObjectName(QStringLiteral("CheckBoxImpressaoAutomatica"));
    CheckBoxImpressaoAutomatica->setFocusPolicy(Qt::NoFocus);
    connect(CheckBoxImpressaoAutomatica, &QCheckBox::clicked, this,
            [this] { chama([this] { logica_.alternaImpressaoAutomatica(); }); });
    lt->addWidget(CheckBoxImpressaoAutomatica, 2);
    coluna->addWidget(topo);

    EditCracha = criaEdit(kCracha, 30, 40);
    EditCracha->setObjectName(QStringLiteral("EditCracha"));
    leitorUsb = new LeitorTeclado(EditCracha, ClassificacaoFinalPesagem::kTempoLeitorTecladoMs, this);
    // The box the timer emptied is empty for the logic too, unless a badge read is open.
    connect(leitorUsb->timer(), &QTimer::timeout, this, [this] {
        // The timeout reaches the logic only while mostraEstado has left the reader's clearing
        // active.
        if (leitorUsb->limpezaAtiva())
            chama([this] { logica_.crachaLimpoPeloLeitor(); });
    });
    CheckBoxManual = new QCheckBox(QStringLiteral("<F2> Manual"), Corpo);
    CheckBoxManual->setObjectName(QStringLiteral("CheckBoxManual"));
    CheckBoxManual->setFocusPolicy(Qt::NoFocus);
    connect(CheckBoxManual, &QCheckBox::clicked, this, [this] { chama([this] { logica_.alternaManual(); }); });
    auto* linhaCracha = new QHBoxLayout;
    linhaCracha->addWidget(adicionaCampo(kCracha, 0, QStringLiteral("Crachá Identificador"), EditCracha), 4);
    linhaCracha->addWidget(CheckBoxManual, 1);
    coluna->addLayout(linhaCracha);

    auto* info = new QFrame(Corpo);
    aplica(info, Papel::PainelLeitura);
    auto* li = new QHBoxLayout(info);
    li->setContentsMargins(8, 2, 8, 2);
    lblLoteSequencia = valor(info, 22, QStringLiteral("lblLoteSequencia"));
    lblLoteNumero = valor(info, 22, QStringLiteral("lblLoteNumero"));
    lblSequenciaAbate = valor(info, 28, QStringLiteral("lblSequenciaAbate"));
    li->addWidget(mostrador(info, QStringLiteral("Lote Sequência"), lblLoteSequencia), 1);
    li->addWidget(mostrador(info, QStringLiteral("Lote Número"), lblLoteNumero), 1);
    li->addWidget(mostrador(info, QStringLiteral("Sequencial Abate"), lblSequenciaAbate), 1);
    coluna->addWidget(info);
    coluna->addWidget(pnlMensagem);
    coluna->addStretch();

    auto* direito = new QWidget(this);
    direito->setObjectName(QStringLiteral("pnlDireito"));
    direito->setFixedWidth(360);
    auto* ld = new QVBoxLayout(direito);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* caixaClassificadas = new QWidget(direito);
    gridClassificadas = criaQuadro(caixaClassificadas, QStringLiteral("Carcaças Classificadas"),
                                   {QStringLiteral("Sequência"), QStringLiteral("Lote"),
                                    QStringLiteral("Hora Classificação"), QStringLiteral("Usuário")});
    ld->addWidget(caixaClassificadas, 1);
    pnlOcorrencias = new QWidget(direito);
    pnlOcorrencias->setObjectName(QStringLiteral("pnlOcorrencias"));
    auto* lo = new QVBoxLayout(pnlOcorrencias);
    lo->setContentsMargins(0, 0, 0, 0);
    cmbBanda = new QComboBox(pnlOcorrencias);
    cmbBanda->setObjectName(QStringLiteral("cmbBanda"));
    cmbBanda->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")});
    connect(cmbBanda, &QComboBox::activated, this,
            [this] { chama([this] { logica_.bandaOcorrencia(cmbBanda->currentText()); }); });
    cmbOcorrencia = criaLista(kOcorrencia);
    cmbOcorrencia->setObjectName(QStringLiteral("cmbOcorrencia"));
    auto* mais = new QPushButton(QStringLiteral("+"), pnlOcorrencias);
    mais->setObjectName(QStringLiteral("btnAdicionarOcorrencia"));
    auto* menos = new QPushButton(QStringLiteral("-"), pnlOcorrencias);
    menos->setObjectName(QStringLiteral("btnExcluirOcorrencia"));
    // The band shown is read at click time and passed before the add, so the occurrence uses it
    // even when no activated signal was seen.
    connect(mais, &QPushButton::clicked, this, [this] {
        const QString banda = cmbBanda->currentText();
        chama([this, banda] {
            logica_.bandaOcorrencia(banda);
            logica_.btnAdicionarOcorrenciaClick();
        });
    });
    connect(menos, &QPushButton::clicked, this, [this] {
        // With no row selected, currentRow is -1 and is sent as 0, so the first pending occurrence
        // is the one removed.
        const int linha = gridOcorrencias->currentRow();
        chama([this, linha] { logica_.btnExcluirOcorrenciaClick(linha < 0 ? 0 : linha); });
    });
    auto* lb = new QHBoxLayout;
    lb->addWidget(new QLabel(QStringLiteral("<F12>Banda"), pnlOcorrencias));
    lb->addWidget(cmbBanda);
    lb->addWidget(new QLabel(QStringLiteral("<ALT+F12>Ocorrência"), pnlOcorrencias));
    lb->addWidget(cmbOcorrencia, 1);
    lb->addWidget(mais);
    lb->addWidget(menos);
    lo->addLayout(lb);
    auto* caixaOcorrencias = new QWidget(pnlOcorrencias);
    gridOcorrencias = criaQuadro(caixaOcorrencias, QStringLiteral("Ocorrências Qualidade"),
                                 {QStringLiteral("Banda"), QStringLiteral("Ocorrência")});
    lo->addWidget(caixaOcorrencias, 1);
    ld->addWidget(pnlOcorrencias, 1);
    linhaCorpo->addSpacing(kEspacoQuadro);
    linhaCorpo->addWidget(direito);
    defineQuadroLateral(direito);
}

void TF_ClassificacaoFinalPesagem::mostraEstado() {
    const EstadoTelaPesagem& e = logica_.estado();
    // A closing state closes the window and skips the rest of the redraw.
    if (e.fechar) {
        close();
        return;
    }
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    {
        // Blocked so that setting the texts does not send mudaPortas back. A port absent from the
        // list is appended first, because setCurrentText only selects an existing item on these
        // non-editable combos.
        const QSignalBlocker b1(cmbPorta1);
        const QSignalBlocker b2(cmbPorta2);
        for (QComboBox* c : {cmbPorta1, cmbPorta2}) {
            const QString porta = c == cmbPorta1 ? e.porta1 : e.porta2;
            if (c->findText(porta) < 0)
                c->addItem(porta);
            c->setCurrentText(porta);
        }
        // Hides cmbPorta2's parent widget, not the combo alone, whenever no simultaneous port is
        // set.
        cmbPorta2->parentWidget()->setVisible(!e.porta2.isEmpty());
    }
    CheckBoxImpressaoAutomatica->setChecked(e.impressaoAutomatica);
    CheckBoxManual->setChecked(e.manual);
    B_Configurar->setEnabled(e.configurarHabilitado);
    poeTexto(EditCracha, e.cracha);
    EditCracha->setReadOnly(e.crachaSomenteLeitura);
    // Red badge text marks the state's semPortaSerial flag.
    EditCracha->setStyleSheet(e.semPortaSerial ? QStringLiteral("color: red") : QString());
    leitorUsb->defineLimpezaAtiva(e.limpezaLeitor);
    leitorUsb->defineBloqueiaColar(e.bloqueiaColar);
    poeTexto(lblLoteSequencia, e.loteSequencia);
    poeTexto(lblLoteNumero, e.loteNumero);
    poeTexto(lblSequenciaAbate, e.sequenciaAbate);
    QVector<QStringList> linhas;
    for (const CarcacaPesada& c : e.classificadas)
        linhas.append({QString::number(c.sequencia), c.lote, c.hora, c.usuario});
    linhasDoQuadro(gridClassificadas, linhas);
    mostraLista(cmbOcorrencia, e.ocorrencias, e.ocorrencia);
    QVector<QStringList> pendentes;
    for (const OcorrenciaPendente& o : e.pendentes)
        pendentes.append({o.banda, o.codigo});
    linhasDoQuadro(gridOcorrencias, pendentes);
    pnlOcorrencias->setVisible(e.painelOcorrencias);
    pnlOcorrencias->setStyleSheet(e.modoExclusaoOcorrencia ? QStringLiteral("background: #FF8080") : QString());
    {
        const QSignalBlocker b(cmbBanda);
        cmbBanda->setCurrentText(e.bandaOcorrencia);
    }
    mostraMensagens(e.mensagens);
    // The LED is bound once for each new reader object; with no reader it just shows the
    // leitorAtivo flag. leitorLigado_ is kept when the reader goes away, so the same reader coming
    // back is not bound again.
    if (LeitorSerial* leitor = logica_.leitor(); leitor && leitor != leitorLigado_) {
        ledLeitor->vincula(leitor);
        leitorLigado_ = leitor;
    } else if (!leitor) {
        ledLeitor->mostra(e.leitorAtivo);
    }
    // Field 0 means the badge. For kBandaOcorrencia, mostraFoco is given the badge and cmbBanda
    // then takes the focus.
    const int foco = e.focoCampo == 0 ? kCracha : e.focoCampo;
    mostraFoco(foco == kBandaOcorrencia ? kCracha : foco, edtDataAbate);
    if (foco == kBandaOcorrencia)
        cmbBanda->setFocus();
}

void TF_ClassificacaoFinalPesagem::aoEnter(int campo) {
    // Only the badge reacts to Enter and to typing, and only the occurrence list to a choice;
    // other fields are ignored.
    if (campo == kCracha)
        logica_.LeCrachaDigitado();
}

void TF_ClassificacaoFinalPesagem::aoDigitar(int campo, const QString& texto) {
    if (campo == kCracha)
        logica_.textoCracha(texto);
}

void TF_ClassificacaoFinalPesagem::aoEscolherNaLista(int campo, const QVariant& id) {
    if (campo == kOcorrencia)
        logica_.escolheOcorrencia(id);
}

void TF_ClassificacaoFinalPesagem::segundaVia() {
    // A modal dialog that offers the logic's simultaneous ports. Each print request goes to
    // segundaViaDoCracha, whose result decides whether the dialog closes; exec blocks until it
    // does.
    TF_ClassificacaoFinalSegundaVia d(
        QStringLiteral("F_ClassificacaoFinalPesagem"), logica_.portasSimultaneas(),
        [this](const QString& cracha, const QString& porta) { return logica_.segundaViaDoCracha(cracha, porta); },
        this);
    d.exec();
}
