/*
 * Builds the final classification station window and forwards the operator's actions to
 * ClassificacaoFinal, which holds every decision. The window lays out the badge box, the item
 * lists, the chamber and lot panel, the lot grids and a right panel of classified carcasses and
 * quality occurrences. When the logic emits estadoMudou, renderiza runs, and mostraEstado copies
 * the EstadoTelaClassificacao snapshot into the widgets. Actions are passed through chama. Two
 * timers run beside this: one refreshes the lists every five seconds, and one brings the window
 * back to the front every second. The logic is either built and owned through
 * MontagemClassificacao or supplied by the caller.
 */
#include "classification/tf_classificacao_final.h"

#include "classification/campos_classificacao.h"
#include "classification/classificacao_final.h"
#include "classification/dialogos_classificacao_reais.h"
#include "classification/tf_classificacao_final_dialogos.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "devices/leitor_teclado.h"
#include "devices/tf_impressao_grf.h"
#include "framework/estilo_estacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {
using namespace CodigoCampo;
using namespace CamposClassificacao;
// The first entry is an empty text, so the printer lists can show "no port".
const QStringList kPortas = {QString(), QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                             QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                             QStringLiteral("COM2"), QStringLiteral("COM3")};

// Sets the row count first, which drops surplus rows, creates any missing cells and writes a cell
// only when its text differs, so an unchanged render does not touch the table.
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

// dialogos is declared before logica so that it exists when logica receives it by reference;
// swapping the two members would hand over an unbuilt object.
struct MontagemClassificacao {
    DialogosClassificacaoReais dialogos;
    ClassificacaoFinal logica{dialogos};
};

TF_ClassificacaoFinal::TF_ClassificacaoFinal(QWidget* parent)
    : TF_ClassificacaoFinal(std::make_unique<MontagemClassificacao>(), parent) {}

// The logic's reference is taken while montagem is still the parameter; moving the unique_ptr into
// montagem_ later does not move the heap object, so the reference stays valid for the window's
// life.
TF_ClassificacaoFinal::TF_ClassificacaoFinal(std::unique_ptr<MontagemClassificacao> montagem, QWidget* parent)
    : TF_ClassificacaoFinal(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    // Runs after the base construction, so the dialogs are parented to a fully built window.
    montagem_->dialogos.defineJanela(this);
}

TF_ClassificacaoFinal::TF_ClassificacaoFinal(ClassificacaoFinal& logica, QWidget* parent)
    : TCF_Estacao7(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_ClassificacaoFinal"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    // Every state change of the logic triggers a full render of the window.
    connect(&logica_, &ClassificacaoFinal::estadoMudou, this, &TCF_Estacao7::renderiza);
    B_Grava = adicionaBotaoEstacao("B_Grava", QStringLiteral("<F9> &Grava e Imprime"),
                                   QStringLiteral("Grava e Imprime"), QStyle::SP_DialogSaveButton,
                                   [this] { logica_.B_GravaClick(); });
    B_Configurar = adicionaBotaoEstacao("B_Configurar", QStringLiteral("&Configurar"),
                                        QStringLiteral("Configurar Leitor Serial"), QStyle::SP_DriveHDIcon,
                                        [this] { logica_.configuraLeitor(); });
    b_UltimaEtiqueta = adicionaBotaoEstacao("b_UltimaEtiqueta", QStringLiteral("&Última Etiqueta"),
                                            QStringLiteral("Imprime a ultima etiqueta"), QStyle::SP_FileIcon,
                                            [this] { logica_.b_UltimaEtiquetaClick(); });
    b_SegundaVia = adicionaBotaoEstacao("b_SegundaVia", QStringLiteral("Segunda &Via"), QString(),
                                        QStyle::SP_FileDialogDetailedView, [this] { segundaVia(); });
    b_EtiquetaBranco = adicionaBotaoEstacao("b_EtiquetaBranco", QStringLiteral("Etiqueta em &Branco"), QString(),
                                            QStyle::SP_FileIcon, [this] { logica_.b_EtiquetaBrancoClick(); });
    bEstorno = adicionaBotaoEstacao("bEstorno", QStringLiteral("Estornar"),
                                    QStringLiteral("Estornar a última classificação realizada!"),
                                    QStyle::SP_BrowserReload, [this] { logica_.bEstornoClick(); });
    B_CarregarGRF = adicionaBotaoEstacao("B_CarregarGRF", QStringLiteral("Carregar GRF"), QString(),
                                         QStyle::SP_DialogOpenButton, [this] {
                                             logica_.preparaCarregarGRF();
                                             TF_ImpressaoGRF7 tela(this);
                                             tela.exec();
                                         });
    ledLeitor = adicionaIndicador("ledLeitor", QStringLiteral("Leitor Ativado"));
    // Lets the logic open the second-copy dialog. It is cleared in the destructor because a logic
    // supplied from outside can outlive this window.
    logica_.abreSegundaVia = [this] { segundaVia(); };
    auto* timerLista = new QTimer(this);
    timerLista->setObjectName(QStringLiteral("TimerListaClassificados"));
    timerLista->setInterval(5000);
    // The refresh is skipped while the logic's queue is busy, so it never starts in the middle of
    // a save.
    connect(timerLista, &QTimer::timeout, this, [this] {
        if (!logica_.fila().ocupada())
            chama([this] { logica_.atualizaListas(); });
    });
    timerLista->start();
    // The station's window stays in front unless a dialog of its own is asking something.
    auto* timerFoco = new QTimer(this);
    timerFoco->setObjectName(QStringLiteral("TimerFoco"));
    timerFoco->setInterval(1000);
    connect(timerFoco, &QTimer::timeout, this, [this] {
        // Nothing happens when the state drops manterFoco, when any modal dialog is up or when the
        // window is hidden; otherwise the window is restored, raised and activated.
        if (!logica_.estado().manterFoco || QApplication::activeModalWidget() || !isVisible())
            return;
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    timerFoco->start();
    monta();
    ajustaTamanho();
}

TF_ClassificacaoFinal::~TF_ClassificacaoFinal() {
    // A supplied logic may outlive the window; with the callback cleared, it cannot call into a
    // destroyed window.
    logica_.abreSegundaVia = nullptr;
    // Takes this window out of the application-wide event filters before it is destroyed.
    qApp->removeEventFilter(this);
}

// Called once, from the constructor, before ajustaTamanho, so the window's size is measured with
// every panel in place.
void TF_ClassificacaoFinal::monta() {
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* linhaCorpo = new QHBoxLayout;
    layoutCorpo()->addLayout(linhaCorpo, 1);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    linhaCorpo->addLayout(coluna, 1);

    // Top panel: date, printers, station, automatic printing.
    auto* topo = new QFrame(Corpo);
    aplica(topo, Papel::PainelLeitura);
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(8, 2, 8, 2);
    edtDataAbate = criaCaixaLeitura(topo, QStringLiteral("edtDataAbate"), 16);
    lt->addWidget(mostrador(topo, QStringLiteral("Data do Abate"), edtDataAbate), 2);
    cmbPorta1 = new QComboBox(topo);
    cmbPorta1->setObjectName(QStringLiteral("cmbPorta1"));
    cmbPorta1->addItems(kPortas);
    cmbPorta2 = new QComboBox(topo);
    cmbPorta2->setObjectName(QStringLiteral("cmbPorta2"));
    cmbPorta2->addItems(kPortas);
    // Both printer lists size to about ten characters instead of their longest entry.
    for (QComboBox* c : {cmbPorta1, cmbPorta2}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
    }
    auto mudaPortas = [this] {
        // Changes made while the window is rendering are not sent back to the logic, so only the
        // operator's own choices reach mudaPortas.
        if (!renderizando())
            chama([this] { logica_.mudaPortas(cmbPorta1->currentText(), cmbPorta2->currentText()); });
    };
    connect(cmbPorta1, &QComboBox::currentTextChanged, this, mudaPortas);
    connect(cmbPorta2, &QComboBox::currentTextChanged, this, mudaPortas);
    lt->addWidget(mostrador(topo, QStringLiteral("Impressora"), cmbPorta1), 1);
    lt->addWidget(mostrador(topo, QStringLiteral("Impressão Simultânea"), cmbPorta2), 1);
    lblEstacaoTrabalhoDIF = new QLabel(topo);
    lblEstacaoTrabalhoDIF->setObjectName(QStringLiteral("lblEstacaoTrabalhoDIF"));
    lblEstacaoTrabalhoDIF->setFont(fonte(this, 14));
    lt->addWidget(lblEstacaoTrabalhoDIF, 2);
    CheckBoxImpressaoAutomatica = new QCheckBox(QStringLiteral("<F4> Impressão Automática"), topo);
    CheckBoxImpressaoAutomatica->setObjectName(QStringLiteral("CheckBoxImpressaoAutomatica"));
    CheckBoxImpressaoAutomatica->setFocusPolicy(Qt::NoFocus);
    connect(CheckBoxImpressaoAutomatica, &QCheckBox::clicked, this,
            [this] { chama([this] { logica_.alternaImpressaoAutomatica(); }); });
    lt->addWidget(CheckBoxImpressaoAutomatica, 2);
    coluna->addWidget(topo);

    // Badge.
    EditCracha = criaEdit(kCracha, 30, 20);
    EditCracha->setObjectName(QStringLiteral("EditCracha"));
    poeMaiusculas(EditCracha);
    // Reads keyboard-wedge scanners typing into the badge box, timed by kTempoLeitorTecladoMs.
    leitorUsb = new LeitorTeclado(EditCracha, ClassificacaoFinal::kTempoLeitorTecladoMs, this);
    // The box the timer emptied is empty for the logic too, unless a badge read is open.
    connect(leitorUsb->timer(), &QTimer::timeout, this, [this] {
        // The logic is told only when clearing by the reader is active; otherwise the timer's
        // clearing is ignored.
        if (leitorUsb->limpezaAtiva())
            chama([this] { logica_.crachaLimpoPeloLeitor(); });
    });
    CheckBoxManual = new QCheckBox(QStringLiteral("<F2> Manual"), Corpo);
    CheckBoxManual->setObjectName(QStringLiteral("CheckBoxManual"));
    // NoFocus keeps keyboard focus where it was, normally the badge box the scanner types into.
    CheckBoxManual->setFocusPolicy(Qt::NoFocus);
    connect(CheckBoxManual, &QCheckBox::clicked, this, [this] { chama([this] { logica_.alternaManual(); }); });
    auto* linhaCracha = new QHBoxLayout;
    linhaCracha->addWidget(adicionaCampo(kCracha, kCracha, QStringLiteral("Crachá Identificador"), EditCracha), 4);
    linhaCracha->addWidget(CheckBoxManual, 1);
    coluna->addLayout(linhaCracha);

    // The items.
    // A long description must not widen the window past a 1366-pixel screen: the lists size to a
    // few characters and stretch with their column.
    auto lista = [this](int campo, const char* nome) {
        QComboBox* c = criaLista(campo);
        c->setObjectName(QString::fromLatin1(nome));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        return c;
    };
    cmbGenero = lista(kGenero, "cmbGenero");
    cmbDestino = lista(kDestino, "cmbDestino");
    cmbTipificacao = lista(kTipificacao, "cmbTipificacao");
    cmbQualidade = lista(kQualidade, "cmbQualidade");
    cmbIdade = lista(kIdade, "cmbIdade");
    cmbEndereco = lista(kEndereco, "cmbEndereco");
    auto* l1 = new QHBoxLayout;
    l1->addWidget(adicionaCampo(kGenero, kGenero, QStringLiteral("Gênero"), cmbGenero));
    l1->addWidget(adicionaCampo(kDestino, kDestino, QStringLiteral("Destino"), cmbDestino));
    coluna->addLayout(l1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(adicionaCampo(kTipificacao, kTipificacao, QStringLiteral("Tipificação"), cmbTipificacao));
    l2->addWidget(adicionaCampo(kQualidade, kQualidade, QStringLiteral("Qualidade"), cmbQualidade));
    coluna->addLayout(l2);
    auto* l3 = new QHBoxLayout;
    l3->addWidget(adicionaCampo(kIdade, kIdade, QStringLiteral("Idade Faixa"), cmbIdade));
    l3->addWidget(adicionaCampo(kEndereco, kEndereco, QStringLiteral("Endereçamento"), cmbEndereco));
    coluna->addLayout(l3);

    // Chamber, lot, sequences.
    auto* info = new QFrame(Corpo);
    aplica(info, Papel::PainelLeitura);
    auto* li = new QHBoxLayout(info);
    li->setContentsMargins(8, 2, 8, 2);
    lblCamara = valor(info, 12, QStringLiteral("lblCamara"));
    // Ignored width lets a long chamber line be cut instead of widening the window.
    lblCamara->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblLoteSequencia = valor(info, 18, QStringLiteral("lblLoteSequencia"));
    lblLoteNumero = valor(info, 18, QStringLiteral("lblLoteNumero"));
    lblSequenciaAbate = valor(info, 22, QStringLiteral("lblSequenciaAbate"));
    lblUltimaSequencia = valor(info, 22, QStringLiteral("lblUltimaSequencia"));
    li->addWidget(mostrador(info, QStringLiteral("Câmara:"), lblCamara), 3);
    li->addWidget(mostrador(info, QStringLiteral("Lote Sequência"), lblLoteSequencia), 1);
    li->addWidget(mostrador(info, QStringLiteral("Lote Número"), lblLoteNumero), 1);
    li->addWidget(mostrador(info, QStringLiteral("Sequencial Abate"), lblSequenciaAbate), 1);
    li->addWidget(mostrador(info, QStringLiteral("Última Sequência Classificada"), lblUltimaSequencia), 2);
    coluna->addWidget(info);
    // The message panel from the base class sits between the info panel and the lot grids.
    coluna->addWidget(pnlMensagem);

    // Bottom panel: the lot counts.
    pnlLotes = new QWidget(Corpo);
    pnlLotes->setObjectName(QStringLiteral("pnlLotes"));
    auto* lq = new QHBoxLayout(pnlLotes);
    lq->setContentsMargins(0, 0, 0, 0);
    auto* caixaClassificado = new QWidget(pnlLotes);
    gridClassificado = criaQuadro(caixaClassificado, QStringLiteral("Classificado"),
                                  {QStringLiteral("Lote"), QStringLiteral("Genero"), QStringLiteral("Qtde.")});
    auto* caixaAClassificar = new QWidget(pnlLotes);
    gridAClassificar = criaQuadro(caixaAClassificar, QStringLiteral("A Classificar"),
                                  {QStringLiteral("Lote"), QStringLiteral("Qtde.")});
    lq->addWidget(caixaClassificado, 3);
    lq->addWidget(caixaAClassificar, 2);
    pnlLotes->setMinimumHeight(120);
    coluna->addWidget(pnlLotes);

    // Right panel: classified carcasses and quality occurrences.
    auto* direito = new QWidget(this);
    direito->setObjectName(QStringLiteral("pnlDireito"));
    // A fixed width keeps the right panel from pushing the form aside when its lists grow.
    direito->setFixedWidth(330);
    auto* ld = new QVBoxLayout(direito);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* caixaClassificadas = new QWidget(direito);
    caixaClassificadas->setObjectName(QStringLiteral("pnlClassificadas"));
    gridClassificadas = criaQuadro(caixaClassificadas, QStringLiteral("Carcaças Classificadas"),
                                   {QStringLiteral("Sequência"), QStringLiteral("Banda"),
                                    QStringLiteral("Hora Classificação"), QStringLiteral("Habilitação")});
    ld->addWidget(caixaClassificadas, 1);
    pnlOcorrencias = new QWidget(direito);
    pnlOcorrencias->setObjectName(QStringLiteral("pnlOcorrencias"));
    auto* lo = new QVBoxLayout(pnlOcorrencias);
    lo->setContentsMargins(0, 0, 0, 0);
    cmbBanda = new QComboBox(pnlOcorrencias);
    cmbBanda->setObjectName(QStringLiteral("cmbBanda"));
    cmbBanda->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")});
    connect(cmbBanda, &QComboBox::activated, this, [this] {
        // activated fires only for the operator's choice, so the side set in mostraEstado is not
        // sent back.
        chama([this] { logica_.bandaOcorrencia(cmbBanda->currentText()); });
    });
    cmbOcorrencia = criaLista(kOcorrencia);
    cmbOcorrencia->setObjectName(QStringLiteral("cmbOcorrencia"));
    auto* mais = new QPushButton(QStringLiteral("+"), pnlOcorrencias);
    mais->setObjectName(QStringLiteral("btnAdicionarOcorrencia"));
    auto* menos = new QPushButton(QStringLiteral("-"), pnlOcorrencias);
    menos->setObjectName(QStringLiteral("btnExcluirOcorrencia"));
    connect(mais, &QPushButton::clicked, this, [this] { chama([this] { logica_.btnAdicionarOcorrenciaClick(); }); });
    connect(menos, &QPushButton::clicked, this, [this] {
        // With no row selected currentRow is -1, which is sent as index 0.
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
    // The right panel is handed to the base class as the side panel.
    defineQuadroLateral(direito);
}

// Copies the whole state on each render, so each widget shows the latest snapshot and no widget
// keeps a value of its own.
void TF_ClassificacaoFinal::mostraEstado() {
    const EstadoTelaClassificacao& e = logica_.estado();
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    lblEstacaoTrabalhoDIF->setToolTip(QStringLiteral("Estação de Trabalho: ") + e.estacao);
    poeTexto(lblEstacaoTrabalhoDIF, e.dif ? QStringLiteral("Classificação DIF") : QStringLiteral("Classificação Final"));
    lblEstacaoTrabalhoDIF->setStyleSheet(e.dif ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    {
        // The blockers stop setCurrentText from firing currentTextChanged and so calling
        // mudaPortas again; a port missing from the list is appended first, so it can be shown.
        const QSignalBlocker b1(cmbPorta1);
        const QSignalBlocker b2(cmbPorta2);
        for (QComboBox* c : {cmbPorta1, cmbPorta2}) {
            const QString porta = c == cmbPorta1 ? e.porta1 : e.porta2;
            if (c->findText(porta) < 0)
                c->addItem(porta);
            c->setCurrentText(porta);
        }
        // The second printer's captioned box is shown only when a simultaneous port is set.
        cmbPorta2->parentWidget()->setVisible(!e.porta2.isEmpty());
    }
    CheckBoxImpressaoAutomatica->setChecked(e.impressaoAutomatica);
    CheckBoxManual->setChecked(e.manual);
    poeTexto(EditCracha, e.cracha);
    EditCracha->setReadOnly(e.crachaSomenteLeitura);
    leitorUsb->defineLimpezaAtiva(e.limpezaLeitor);
    leitorUsb->defineBloqueiaColar(e.bloqueiaColar);
    mostraLista(cmbGenero, e.genero.opcoes, e.genero.id);
    mostraLista(cmbDestino, e.destino.opcoes, e.destino.id);
    mostraLista(cmbTipificacao, e.tipificacao.opcoes, e.tipificacao.id);
    mostraLista(cmbQualidade, e.qualidade.opcoes, e.qualidade.id);
    mostraLista(cmbIdade, e.idade.opcoes, e.idade.id);
    mostraLista(cmbEndereco, e.endereco.opcoes, e.endereco.id);
    mostraLista(cmbOcorrencia, e.ocorrencia.opcoes, e.ocorrencia.id);
    poeTexto(legendaDoCampo(kGenero), e.generoAtivo ? QStringLiteral("Gênero") : QStringLiteral("Gênero"));
    // The F5 hint appears only while the gender list is enabled.
    poeTexto(atalhoDoCampo(kGenero), e.generoAtivo ? QStringLiteral("F5") : QString());
    cmbGenero->setEnabled(e.generoAtivo);
    // The parent is the captioned box made by adicionaCampo, so the caption hides together with
    // the list.
    widgetDoCampo(kIdade)->parentWidget()->setVisible(e.painelIdade);
    widgetDoCampo(kEndereco)->parentWidget()->setVisible(e.enderecoVisivel);
    // With no chamber in the state the label is emptied.
    poeTexto(lblCamara, e.camara ? QStringLiteral("%1   Capacidade %2   Endereçado %3   Restante %4")
                                       .arg(e.camara->camara)
                                       .arg(e.camara->capacidade)
                                       .arg(e.camara->enderecado)
                                       .arg(e.camara->restante)
                                 : QString());
    poeTexto(lblLoteSequencia, e.loteSequencia);
    poeTexto(lblLoteNumero, e.loteNumero);
    poeTexto(lblSequenciaAbate, e.sequenciaAbate);
    poeTexto(lblUltimaSequencia, e.ultimaSequencia);
    QVector<QStringList> linhas;
    for (const CarcacaClassificada& c : e.classificadas)
        linhas.append({QString::number(c.sequencia), c.banda, c.hora, c.habilitacao});
    linhasDoQuadro(gridClassificadas, linhas);
    QVector<QStringList> classificado, aClassificar;
    for (const ContagemLote& c : e.lotesClassificados)
        classificado.append({c.lote, c.genero, QString::number(c.quantidade)});
    for (const ContagemLote& c : e.lotesAClassificar)
        aClassificar.append({c.lote, QString::number(c.quantidade)});
    linhasDoQuadro(gridClassificado, classificado);
    linhasDoQuadro(gridAClassificar, aClassificar);
    // Visibility and size change only when the wanted state differs. isVisibleTo(this) answers
    // correctly even while the window itself is hidden.
    if (pnlLotes->isVisibleTo(this) != e.painelLotes) {
        pnlLotes->setVisible(e.painelLotes);
        ajustaTamanho();
    }
    gridClassificadas->parentWidget()->setVisible(e.listaClassificadas);
    bEstorno->setVisible(e.listaClassificadas);
    QVector<QStringList> pendentes;
    for (const OcorrenciaPendente& o : e.pendentes)
        pendentes.append({o.banda, o.codigo});
    linhasDoQuadro(gridOcorrencias, pendentes);
    pnlOcorrencias->setVisible(e.painelOcorrencias);
    // A red background marks removal mode, where "+" removes instead of adding.
    pnlOcorrencias->setStyleSheet(e.modoExclusaoOcorrencia ? QStringLiteral("background: #FF8080") : QString());
    {
        const QSignalBlocker b(cmbBanda);
        cmbBanda->setCurrentText(e.bandaOcorrencia);
    }
    mostraMensagens(e.mensagens);
    // The LED is bound once for each new serial reader object; without a reader it only reflects
    // the leitorAtivo flag.
    if (LeitorSerial* leitor = logica_.leitor(); leitor && leitor != leitorLigado_) {
        ledLeitor->vincula(leitor);
        leitorLigado_ = leitor;
    } else if (!leitor) {
        ledLeitor->mostra(e.leitorAtivo);
    }
    // A focus of 0 means the badge box. The occurrence side is not a registered field, so the base
    // places focus on the badge box and cmbBanda then takes it.
    const int foco = e.focoCampo == 0 ? kCracha : e.focoCampo;
    mostraFoco(foco == kBandaOcorrencia ? kCracha : foco, edtDataAbate);
    if (foco == kBandaOcorrencia)
        cmbBanda->setFocus();
}

// Only Enter in the badge box has a meaning here.
void TF_ClassificacaoFinal::aoEnter(int campo) {
    if (campo == kCracha)
        logica_.LeCrachaDigitado();
}

void TF_ClassificacaoFinal::aoDigitar(int campo, const QString& texto) {
    if (campo == kCracha)
        logica_.textoCracha(texto);
}

// Every list choice is forwarded with its field code; the logic decides what each one does.
void TF_ClassificacaoFinal::aoEscolherNaLista(int campo, const QVariant& id) {
    logica_.escolhe(campo, id);
}

void TF_ClassificacaoFinal::segundaVia() {
    // The dialog receives the simultaneous ports and a callback into the logic that runs the
    // second copy for a badge and port; exec blocks until the dialog closes.
    TF_ClassificacaoFinalSegundaVia d(
        QStringLiteral("F_ClassificacaoFinal"), logica_.portasSimultaneas(),
        [this](const QString& cracha, const QString& porta) { return logica_.segundaViaDoCracha(cracha, porta); },
        this);
    d.exec();
}
