#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"

#include "checkpoints/dialogos_ponto1_reais.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"

#include "devices/indicador_leitor.h"
#include "module/dialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {
const QString kAmarelo = QStringLiteral("rgb(247, 234, 164)");
const QString kPrata = QStringLiteral("silver");
const QString kFace = QStringLiteral("#f0f0f0");  // button face
const QString kAzul = QStringLiteral("#0030c0");
const QString kVermelho = QStringLiteral("#d40000");
const QString kCinzaMensagem = QStringLiteral("#404040");
const QString kVermelhoMensagem = QStringLiteral("#ff5a5a");  // readable on the grey line

// Sizes for stations with 1366 x 768 screens: with the side grid and every optional row the window
// and its frame still fit, and the window shrinks to the screen's free area when it must.
constexpr int kLarguraCampos = 1024;  // the window without the side grid
constexpr int kLarguraQuadro = 466;   // the side grid of generated sequences
constexpr int kEspacoQuadro = 6;      // between the fields and the side grid
// The frame a window manager usually adds, until the real one is known.
constexpr QMargins kMolduraProvavel(4, 30, 4, 4);

// Upper-cases what is typed or pasted.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A lookup whose drop-down, when opened or closed, ends the incremental search.
class ListaPonto : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> aoAbrirOuFechar;
    void showPopup() override {
        if (aoAbrirOuFechar)
            aoAbrirOuFechar();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (aoAbrirOuFechar)
            aoAbrirOuFechar();
    }
};

QFont fonteDe(const QWidget* w, int pontos, bool negrito = true) {
    QFont f = w->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

void estilo(QWidget* w, const QString& folha) {
    if (w->styleSheet() != folha)
        w->setStyleSheet(folha);
}

void poeTexto(QLineEdit* e, const QString& texto) {
    if (e->text() != texto)
        e->setText(texto);
}

void poeTexto(QLabel* l, const QString& texto) {
    if (l->text() != texto)
        l->setText(texto);
}

bool ehTexto(CampoPonto1 c) {
    return c == CampoPonto1::Brinco || c == CampoPonto1::Cracha || c == CampoPonto1::Sexo ||
           c == CampoPonto1::Idade || c == CampoPonto1::SequenciaSegundaVia;
}

bool ehLista(CampoPonto1 c) {
    return c == CampoPonto1::Raca || c == CampoPonto1::Genero || c == CampoPonto1::Carimbo ||
           c == CampoPonto1::Tipificacao || c == CampoPonto1::Qualidade ||
           c == CampoPonto1::Desclassificacao;
}

bool mesmasOpcoes(const QVector<OpcaoLista>& a, const QVector<OpcaoLista>& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].descricao != b[i].descricao || a[i].codigo != b[i].codigo)
            return false;
    }
    return true;
}

bool mesmasSequencias(const QVector<LinhaSequenciaTela>& a, const QVector<LinhaSequenciaTela>& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.seq != y.seq || x.lote != y.lote || x.brinco != y.brinco ||
            x.habilitacao != y.habilitacao || x.idade != y.idade || x.sexo != y.sexo)
            return false;
    }
    return true;
}

// The age bands' legend in columns of four lines: more bands make the row wider, not taller.
QString textoLegendaIdades(const QStringList& linhas) {
    constexpr int kLinhasPorColuna = 4;
    const int colunas = (static_cast<int>(linhas.size()) + kLinhasPorColuna - 1) / kLinhasPorColuna;
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (int linha = 0; linha < std::min<int>(kLinhasPorColuna, linhas.size()); ++linha) {
        html += QStringLiteral("<tr>");
        for (int coluna = 0; coluna < colunas; ++coluna) {
            const int i = coluna * kLinhasPorColuna + linha;
            if (coluna > 0)
                html += QStringLiteral("<td width=\"12\"></td>");
            html += QStringLiteral("<td style=\"white-space: pre\">%1</td>")
                        .arg(i < linhas.size() ? linhas[i].toHtmlEscaped() : QString());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString textoMotivo(const OpcaoLista& o) {
    const QString codigo = o.codigo.toString();
    return o.descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + o.descricao;
}

// A read-only value under its caption: lot labels, months, slaughter sequence.
QWidget* mostrador(QWidget* pai, const QString& legenda, QWidget* valor) {
    auto* caixa = new QWidget(pai);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto* rotulo = new QLabel(legenda, caixa);
    rotulo->setFont(fonteDe(pai, 10));
    rotulo->setStyleSheet(QStringLiteral("color: #303030;"));
    l->addWidget(rotulo);
    l->addWidget(valor);
    return caixa;
}

QLabel* valor(QWidget* pai, int pontos, const QString& nome) {
    auto* v = new QLabel(QStringLiteral("?"), pai);
    v->setObjectName(nome);
    v->setFont(fonteDe(pai, pontos));
    v->setAlignment(Qt::AlignCenter);
    v->setMinimumHeight(v->fontMetrics().height() + 4);
    v->setStyleSheet(QStringLiteral(
        "background: white; color: black; border: 1px solid #8a8a8a; border-radius: 2px;"));
    return v;
}
}  // namespace

struct MontagemPonto1 {
    DialogosPonto1Reais dialogos;
    PontoControleRastreabilidade1 logica{dialogos};
};

TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(QWidget* parent)
    : TF_PontoControleRastreabilidade1(std::make_unique<MontagemPonto1>(), parent) {}

TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(std::unique_ptr<MontagemPonto1> montagem,
                                                                   QWidget* parent)
    : TF_PontoControleRastreabilidade1(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    montagem_->dialogos.defineJanela(this);
    // Reader packets change the state outside the window's own calls.
    connect(&montagem_->logica, &PontoControleRastreabilidade1::estadoMudou, this,
            &TF_PontoControleRastreabilidade1::renderiza);
}

TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(EntradasPonto1& logica,
                                                                   QWidget* parent)
    : TCF_Single_Form7(parent), logica_(logica) {
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade1"));
    setWindowTitle(QStringLiteral("Ponto de Controle da Rastreabilidade #1"));
    // F9 and F10 choose fields on this screen: the base menu's filter keys give them up.
    Localizar1->setShortcut(QKeySequence());
    LimparFiltro1->setShortcut(QKeySequence());

    TimerLimpaMensagem = new QTimer(this);
    TimerLimpaMensagem->setObjectName(QStringLiteral("TimerLimpaMensagem"));
    TimerLimpaMensagem->setSingleShot(true);
    TimerLimpaMensagem->setInterval(2000);
    connect(TimerLimpaMensagem, &QTimer::timeout, this,
            &TF_PontoControleRastreabilidade1::tempoEsgotado);

    montaBarra();
    montaCorpo();
    ajustaTamanho();
}

TF_PontoControleRastreabilidade1::~TF_PontoControleRastreabilidade1() {
    // The base hides the window after this class's members are gone: nothing may reach them.
    qApp->removeEventFilter(this);
    for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
        if (auto* lista = dynamic_cast<ListaPonto*>(i.value().widget))
            lista->aoAbrirOuFechar = nullptr;
    }
}

void TF_PontoControleRastreabilidade1::montaBarra() {
    auto* s = style();
    auto botao = [this](const char* nome, const QString& legenda, const QString& dica,
                        const QIcon& icone, void (EntradasPonto1::*acao)()) {
        QToolButton* b = adicionaBotao(QString::fromLatin1(nome), legenda, dica, icone);
        b->setFixedWidth(112);
        connect(b, &QToolButton::clicked, this,
                [this, acao] { chama([this, acao] { (logica_.*acao)(); }); });
        return b;
    };
    btnLeitorRFID =
        botao("btnLeitorRFID", QStringLiteral("Leitor RFID"),
              QStringLiteral("Configura a porta do leitor RFID"),
              s->standardIcon(QStyle::SP_DriveNetIcon), &EntradasPonto1::configuraLeitor2);
    B_Porta = botao("B_Porta", QStringLiteral("Leitor CodBar"),
                    QStringLiteral("Configura a porta do leitor de código de barras"),
                    s->standardIcon(QStyle::SP_DriveHDIcon), &EntradasPonto1::configuraLeitor1);
    B_SegundaVia =
        botao("B_SegundaVia", QStringLiteral("Segunda Via"),
              QStringLiteral("Reimprime a etiqueta de uma sequência de abate"),
              s->standardIcon(QStyle::SP_FileDialogContentsView), &EntradasPonto1::segundaVia);
    B_Impressora = botao("B_Impressora", QStringLiteral("Impressora"),
                         QStringLiteral("Escolhe a porta da impressora de etiquetas"),
                         s->standardIcon(QStyle::SP_ComputerIcon), &EntradasPonto1::impressora);
    B_UltimaEtiqueta =
        botao("B_UltimaEtiqueta", QStringLiteral("Ultima Etiqueta"),
              QStringLiteral("Reimprime a última etiqueta"),
              s->standardIcon(QStyle::SP_BrowserReload), &EntradasPonto1::ultimaEtiqueta);
    B_CarregarGRF = botao("B_CarregarGRF", QStringLiteral("Carregar GRF"),
                          QStringLiteral("Envia os gráficos do layout à impressora"),
                          s->standardIcon(QStyle::SP_ArrowUp), &EntradasPonto1::carregarGrf);

    // "&Sair" after the screen's own buttons.
    for (QAction* a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == B_Sair) {
            ToolBar1->removeAction(a);
            ToolBar1->addAction(a);
            break;
        }
    }

    auto* leds = new QWidget(ToolBar1);
    auto* l = new QHBoxLayout(leds);
    l->setContentsMargins(12, 0, 8, 0);
    l->setSpacing(6);
    auto* legenda1 = new QLabel(QStringLiteral("CodBar"), leds);
    ledLeitor1 = new IndicadorLeitor(leds);
    ledLeitor1->setObjectName(QStringLiteral("ledLeitor1"));
    ledLeitor2 = new IndicadorLeitor(leds);
    ledLeitor2->setObjectName(QStringLiteral("ledLeitor2"));
    auto* legenda2 = new QLabel(QStringLiteral("RFID"), leds);
    lblLeitor2_ = legenda2;
    l->addWidget(ledLeitor1);
    l->addWidget(legenda1);
    l->addSpacing(8);
    l->addWidget(ledLeitor2);
    l->addWidget(legenda2);
    ToolBar1->addWidget(leds);
}

QFrame* TF_PontoControleRastreabilidade1::criaPainel(CampoPonto1 campo, int codigo,
                                                     const QString& tecla, const QString& legenda,
                                                     QWidget* conteudo) {
    auto* painel = new QFrame(Corpo);
    painel->setObjectName(QStringLiteral("pnlCampo%1").arg(static_cast<int>(campo)));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(3, 2, 4, 2);
    linha->setSpacing(5);
    auto* atalho = new QLabel(tecla, painel);
    atalho->setObjectName(QStringLiteral("atalhoCampo%1").arg(static_cast<int>(campo)));
    atalho->setFont(fonteDe(this, 15));
    atalho->setAlignment(Qt::AlignCenter);
    atalho->setFixedWidth(54);
    atalho->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    atalho->setCursor(Qt::PointingHandCursor);
    auto* direita = new QVBoxLayout;
    direita->setSpacing(0);
    auto* rotulo = new QLabel(legenda, painel);
    rotulo->setFont(fonteDe(this, 11));
    rotulo->setVisible(!legenda.isEmpty());
    direita->addWidget(rotulo);
    direita->addWidget(conteudo);
    // The caption stays on top of a field that cannot grow.
    if (static_cast<int>(conteudo->sizePolicy().verticalPolicy()) & QSizePolicy::GrowFlag)
        direita->setStretchFactor(conteudo, 1);
    else
        direita->addStretch(1);
    linha->addWidget(atalho);
    linha->addLayout(direita, 1);

    Campo& c = campos_[campo];
    c.codigo = codigo;
    c.atalho = atalho;
    c.painel = painel;
    c.legenda = rotulo;
    return painel;
}

QLineEdit* TF_PontoControleRastreabilidade1::criaEdit(CampoPonto1 campo, int pontos, int maximo) {
    auto* e = new QLineEdit(Corpo);
    e->setFont(fonteDe(this, pontos));
    if (maximo > 0)
        e->setMaxLength(maximo);
    e->setMinimumHeight(e->fontMetrics().height() + 14);
    campos_[campo].widget = e;
    connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& texto) {
        if (!renderizando_)
            chama([this, campo, texto] { logica_.textoDigitado(campo, texto); });
    });
    return e;
}

QComboBox* TF_PontoControleRastreabilidade1::criaLista(CampoPonto1 campo) {
    auto* lista = new ListaPonto(Corpo);
    lista->setFont(fonteDe(this, 14));
    lista->setMinimumHeight(lista->fontMetrics().height() + 16);
    lista->setMaxVisibleItems(12);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(12);
    lista->aoAbrirOuFechar = [this, campo] { pesquisa_[campo].clear(); };
    campos_[campo].widget = lista;
    connect(lista, &QComboBox::activated, this, [this, campo, lista](int indice) {
        if (renderizando_)
            return;
        pesquisa_[campo].clear();
        const QVariant id = lista->itemData(indice);
        chama([this, campo, id] { logica_.escolheuNaLista(campo, id); });
    });
    return lista;
}

void TF_PontoControleRastreabilidade1::montaCorpo() {
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(kEspacoQuadro);
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    layoutCorpo()->addLayout(corpo, 1);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    corpo->addLayout(coluna, 1);

    // Lot and date.
    auto* lote = new QWidget(Corpo);
    auto* l = new QHBoxLayout(lote);
    l->setContentsMargins(0, 0, 0, 0);
    lblSeqLote = valor(lote, 20, QStringLiteral("lblSeqLote"));
    lblQuantidade = valor(lote, 20, QStringLiteral("lblQuantidade"));
    lblHabilitacao = valor(lote, 20, QStringLiteral("lblHabilitacao"));
    l->addWidget(mostrador(lote, QStringLiteral("Seq. Lote"), lblSeqLote), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Quantidade"), lblQuantidade), 3);
    l->addWidget(mostrador(lote, QStringLiteral("Habilitação"), lblHabilitacao), 2);
    pnlLote =
        criaPainel(CampoPonto1::Lote, 114, QStringLiteral("F3"), QStringLiteral("Lote"), lote);
    edtDataAbate = new QLineEdit(Corpo);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setReadOnly(true);
    edtDataAbate->setFocusPolicy(Qt::NoFocus);
    edtDataAbate->setFont(fonteDe(this, 20));
    edtDataAbate->setAlignment(Qt::AlignCenter);
    edtDataAbate->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; color: black; border: 1px solid #8a8a8a; }"));
    auto* data = new QFrame(Corpo);
    data->setObjectName(QStringLiteral("pnlDataAbate"));
    data->setStyleSheet(QStringLiteral(
        "#pnlDataAbate { background: #e4e4e4; border: 1px solid #9a9a9a; border-radius: 4px; }"));
    auto* ld = new QVBoxLayout(data);
    ld->setContentsMargins(8, 2, 8, 2);
    ld->addWidget(mostrador(data, QStringLiteral("Data Abate"), edtDataAbate));
    auto* linhaLote = new QHBoxLayout;
    linhaLote->addWidget(pnlLote, 3);
    linhaLote->addWidget(data, 1);
    coluna->addLayout(linhaLote);

    // Tag and confirmation.
    edtBrinco = criaEdit(CampoPonto1::Brinco, 28, 0);
    edtBrinco->setObjectName(QStringLiteral("edtBrinco"));
    edtBrinco->setValidator(new Maiusculas(edtBrinco));
    lblAguardandoBrinco = new QLabel(QStringLiteral("Aguardando Leitura de Brinco ..."), edtBrinco);
    lblAguardandoBrinco->setObjectName(QStringLiteral("lblAguardandoBrinco"));
    lblAguardandoBrinco->setAlignment(Qt::AlignCenter);
    QFont aguardando = fonteDe(this, 18);
    aguardando.setItalic(true);
    lblAguardandoBrinco->setFont(aguardando);
    lblAguardandoBrinco->setStyleSheet(
        QStringLiteral("background: #fff8d6; color: #6a5400; border-radius: 2px;"));
    lblAguardandoBrinco->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* sobre = new QHBoxLayout(edtBrinco);
    sobre->setContentsMargins(4, 4, 4, 4);
    sobre->addWidget(lblAguardandoBrinco);
    auto* pnlBrinco = criaPainel(CampoPonto1::Brinco, 113, QStringLiteral("F2"),
                                 QStringLiteral("Brinco"), edtBrinco);
    btnConfirma = new QPushButton(QStringLiteral("Confirma"), Corpo);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFont(fonteDe(this, 22));
    btnConfirma->setAutoDefault(false);
    btnConfirma->setMinimumHeight(btnConfirma->fontMetrics().height() + 26);
    btnConfirma->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnConfirma->setIconSize(QSize(28, 28));
    campos_[CampoPonto1::Confirma].widget = btnConfirma;
    connect(btnConfirma, &QPushButton::clicked, this,
            [this] { chama([this] { logica_.confirma(); }); });
    auto* pnlConfirma =
        criaPainel(CampoPonto1::Confirma, 123, QStringLiteral("F12"), QString(), btnConfirma);
    auto* linhaBrinco = new QHBoxLayout;
    linhaBrinco->addWidget(pnlBrinco, 3);
    linhaBrinco->addWidget(pnlConfirma, 1);
    coluna->addLayout(linhaBrinco);

    // Messages, leather label indicator, second-copy sequence.
    auto* mensagens = new QFrame(Corpo);
    mensagens->setObjectName(QStringLiteral("pnlMensagem"));
    mensagens->setStyleSheet(
        QStringLiteral("#pnlMensagem { background: %1; border-radius: 4px; }").arg(kCinzaMensagem));
    auto* lm = new QVBoxLayout(mensagens);
    lm->setContentsMargins(10, 2, 10, 2);
    lm->setSpacing(0);
    lblMensagem = new QLabel(mensagens);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFont(fonteDe(this, 18));
    lblMensagem->setMinimumHeight(lblMensagem->fontMetrics().height() + 4);
    lblMensagem->setWordWrap(true);
    lblMensagemTecnica = new QLabel(mensagens);
    lblMensagemTecnica->setObjectName(QStringLiteral("lblMensagemTecnica"));
    lblMensagemTecnica->setWordWrap(true);
    lm->addWidget(lblMensagem);
    lm->addWidget(lblMensagemTecnica);
    lblCouroAtivo = new QLabel(QStringLiteral("Impressão Etiqueta Couro Ativa"), Corpo);
    lblCouroAtivo->setObjectName(QStringLiteral("lblCouroAtivo"));
    lblCouroAtivo->setFont(fonteDe(this, 12));
    lblCouroAtivo->setAlignment(Qt::AlignCenter);
    lblCouroAtivo->setWordWrap(true);
    lblCouroAtivo->setFixedWidth(170);
    lblCouroAtivo->setStyleSheet(
        QStringLiteral("background: #e07000; color: white; border-radius: 4px; padding: 4px;"));
    lblCouroAtivo->hide();

    pnlSegundaVia = new QFrame(Corpo);
    pnlSegundaVia->setObjectName(QStringLiteral("pnlSegundaVia"));
    pnlSegundaVia->setStyleSheet(
        QStringLiteral(
            "#pnlSegundaVia { background: #dde8f8; border: 2px solid %1; border-radius: 4px; }")
            .arg(kAzul));
    // Caption beside the field: the panel is no taller than the message line it shares.
    auto* ls = new QHBoxLayout(pnlSegundaVia);
    ls->setContentsMargins(8, 2, 8, 2);
    ls->setSpacing(6);
    auto* legendaSegunda = new QLabel(QStringLiteral("Segunda Via\nSeq. Abate"), pnlSegundaVia);
    legendaSegunda->setFont(fonteDe(this, 11));
    legendaSegunda->setStyleSheet(QStringLiteral("color: %1;").arg(kAzul));
    edtSequenciaSegundaVia = criaEdit(CampoPonto1::SequenciaSegundaVia, 22, 9);
    edtSequenciaSegundaVia->setObjectName(QStringLiteral("edtSequenciaSegundaVia"));
    edtSequenciaSegundaVia->setMinimumHeight(edtSequenciaSegundaVia->fontMetrics().height() + 8);
    edtSequenciaSegundaVia->setFixedWidth(
        edtSequenciaSegundaVia->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 24);
    edtSequenciaSegundaVia->setAlignment(Qt::AlignCenter);
    edtSequenciaSegundaVia->setValidator(new QIntValidator(0, 999999999, edtSequenciaSegundaVia));
    edtSequenciaSegundaVia->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: %1; border: 1px solid %1; }")
            .arg(kAzul));
    ls->addWidget(legendaSegunda);
    ls->addWidget(edtSequenciaSegundaVia);
    campos_[CampoPonto1::SequenciaSegundaVia].painel = pnlSegundaVia;
    pnlSegundaVia->hide();
    auto* linhaMensagem = new QHBoxLayout;
    linhaMensagem->addWidget(mensagens, 1);
    linhaMensagem->addWidget(pnlSegundaVia);
    linhaMensagem->addWidget(lblCouroAtivo);
    coluna->addLayout(linhaMensagem);

    // Badge or label, checkpoint #2 note, RFID.
    edtCracha = criaEdit(CampoPonto1::Cracha, 22, 0);
    edtCracha->setObjectName(QStringLiteral("edtCracha"));
    edtCracha->setValidator(new Maiusculas(edtCracha));
    pnlCracha = criaPainel(CampoPonto1::Cracha, 115, QStringLiteral("F4"), QStringLiteral("Crachá"),
                           edtCracha);
    lblCracha = campos_[CampoPonto1::Cracha].legenda;
    lblPonto2 = new QLabel(QStringLiteral("Exec no Ponto de Ctrl #2"), Corpo);
    lblPonto2->setObjectName(QStringLiteral("lblPonto2"));
    lblPonto2->setFont(fonteDe(this, 14));
    lblPonto2->setAlignment(Qt::AlignCenter);
    lblPonto2->setStyleSheet(QStringLiteral(
        "background: #dfe6ef; color: #1c3c6c; border: 1px dashed #5a7aa8; border-radius: 4px;"));
    lblPonto2->hide();
    pnlRfid = new QFrame(Corpo);
    pnlRfid->setObjectName(QStringLiteral("pnlRfid"));
    pnlRfid->setStyleSheet(
        QStringLiteral(
            "#pnlRfid { background: %1; border: 1px solid #9a9a9a; border-radius: 4px; }")
            .arg(kFace));
    auto* lr = new QVBoxLayout(pnlRfid);
    lr->setContentsMargins(8, 2, 8, 2);
    lr->setSpacing(0);
    auto* legendaRfid = new QLabel(QStringLiteral("Identificador RFID"), pnlRfid);
    legendaRfid->setFont(fonteDe(this, 11));
    legendaRfid->setStyleSheet(QStringLiteral("color: %1;").arg(kAzul));
    edtRfid = new QLineEdit(pnlRfid);
    edtRfid->setObjectName(QStringLiteral("edtRfid"));
    edtRfid->setReadOnly(true);
    edtRfid->setFocusPolicy(Qt::NoFocus);
    edtRfid->setMaxLength(15);
    edtRfid->setValidator(new Maiusculas(edtRfid));
    edtRfid->setFont(fonteDe(this, 20));
    edtRfid->setMinimumHeight(edtRfid->fontMetrics().height() + 14);
    lr->addWidget(legendaRfid);
    lr->addWidget(edtRfid, 1);
    auto* linhaCracha = new QHBoxLayout;
    linhaCracha->addWidget(pnlCracha, 3);
    linhaCracha->addWidget(lblPonto2, 2);
    linhaCracha->addWidget(pnlRfid, 2);
    coluna->addLayout(linhaCracha);

    // Sex, months, age band, slaughter sequence.
    auto* sexo = new QWidget(Corpo);
    auto* lx = new QHBoxLayout(sexo);
    lx->setContentsMargins(0, 0, 0, 0);
    edtSexo = criaEdit(CampoPonto1::Sexo, 24, 1);
    edtSexo->setObjectName(QStringLiteral("edtSexo"));
    edtSexo->setAlignment(Qt::AlignCenter);
    edtSexo->setFixedWidth(64);
    auto* legendaSexo = new QLabel(QStringLiteral("M - Macho\nF - Fêmea"), sexo);
    legendaSexo->setFont(fonteDe(this, 10));
    lx->addWidget(edtSexo);
    lx->addWidget(legendaSexo, 1);
    auto* pnlSexo =
        criaPainel(CampoPonto1::Sexo, 116, QStringLiteral("F5"), QStringLiteral("Sexo"), sexo);
    edtMeses = new QLineEdit(Corpo);
    edtMeses->setObjectName(QStringLiteral("edtMeses"));
    edtMeses->setReadOnly(true);
    edtMeses->setFocusPolicy(Qt::NoFocus);
    edtMeses->setFont(fonteDe(this, 22));
    edtMeses->setAlignment(Qt::AlignCenter);
    edtMeses->setMinimumHeight(edtMeses->fontMetrics().height() + 14);
    edtMeses->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; color: black; border: 1px solid #8a8a8a; }"));
    auto* idade = new QWidget(Corpo);
    auto* li = new QHBoxLayout(idade);
    li->setContentsMargins(0, 0, 0, 0);
    edtIdade = criaEdit(CampoPonto1::Idade, 24, 4);
    edtIdade->setObjectName(QStringLiteral("edtIdade"));
    edtIdade->setAlignment(Qt::AlignCenter);
    edtIdade->setFixedWidth(96);
    lblLegendaIdade = new QLabel(idade);
    lblLegendaIdade->setObjectName(QStringLiteral("lblLegendaIdade"));
    lblLegendaIdade->setFont(fonteDe(this, 9, false));
    lblLegendaIdade->setTextFormat(Qt::RichText);
    li->addWidget(edtIdade);
    li->addWidget(lblLegendaIdade, 1);
    auto* pnlIdade = criaPainel(CampoPonto1::Idade, 117, QStringLiteral("F6"),
                                QStringLiteral("Idade Faixa"), idade);
    lblSeqAbate = valor(Corpo, 26, QStringLiteral("lblSeqAbate"));
    lblSeqAbate->setStyleSheet(
        QStringLiteral("background: white; color: %1; border: 2px solid %1; border-radius: 3px;")
            .arg(kAzul));
    auto* linhaSexo = new QHBoxLayout;
    linhaSexo->addWidget(pnlSexo, 3);
    linhaSexo->addWidget(mostrador(Corpo, QStringLiteral("Idade Meses"), edtMeses), 1);
    linhaSexo->addWidget(pnlIdade, 4);
    linhaSexo->addWidget(mostrador(Corpo, QStringLiteral("Seq. Abate"), lblSeqAbate), 2);
    coluna->addLayout(linhaSexo);

    // Typification and quality.
    pnlClassificacao = new QFrame(Corpo);
    auto* lc = new QHBoxLayout(pnlClassificacao);
    lc->setContentsMargins(0, 0, 0, 0);
    cbTipificacao = criaLista(CampoPonto1::Tipificacao);
    cbTipificacao->setObjectName(QStringLiteral("cbTipificacao"));
    cbQualidade = criaLista(CampoPonto1::Qualidade);
    cbQualidade->setObjectName(QStringLiteral("cbQualidade"));
    lc->addWidget(criaPainel(CampoPonto1::Tipificacao, 112, QStringLiteral("F1"),
                             QStringLiteral("Tipificação"), cbTipificacao));
    lc->addWidget(criaPainel(CampoPonto1::Qualidade, 122, QStringLiteral("F11"),
                             QStringLiteral("Qualidade"), cbQualidade));
    coluna->addWidget(pnlClassificacao);

    // Genus and reception stamp.
    pnlGeneroCarimbo = new QFrame(Corpo);
    auto* lg = new QHBoxLayout(pnlGeneroCarimbo);
    lg->setContentsMargins(0, 0, 0, 0);
    cbGenero = criaLista(CampoPonto1::Genero);
    cbGenero->setObjectName(QStringLiteral("cbGenero"));
    cbCarimbo = criaLista(CampoPonto1::Carimbo);
    cbCarimbo->setObjectName(QStringLiteral("cbCarimbo"));
    pnlGenero = criaPainel(CampoPonto1::Genero, 120, QStringLiteral("F9"), QStringLiteral("Gênero"),
                           cbGenero);
    pnlCarimbo = criaPainel(CampoPonto1::Carimbo, 121, QStringLiteral("F10"),
                            QStringLiteral("Carimbo"), cbCarimbo);
    lg->addWidget(pnlGenero);
    lg->addWidget(pnlCarimbo);
    coluna->addWidget(pnlGeneroCarimbo);

    // Breed and manual disqualification.
    cbRaca = criaLista(CampoPonto1::Raca);
    cbRaca->setObjectName(QStringLiteral("cbRaca"));
    lstDesclassificacao = new QListWidget(Corpo);
    lstDesclassificacao->setObjectName(QStringLiteral("lstDesclassificacao"));
    lstDesclassificacao->setFont(fonteDe(this, 12));
    lstDesclassificacao->setFlow(QListView::LeftToRight);
    lstDesclassificacao->setWrapping(true);
    lstDesclassificacao->setResizeMode(QListView::Adjust);
    lstDesclassificacao->setSpacing(3);
    lstDesclassificacao->setMinimumHeight(lstDesclassificacao->fontMetrics().height() * 2 + 24);
    lstDesclassificacao->setMaximumHeight(lstDesclassificacao->fontMetrics().height() * 4 + 30);
    campos_[CampoPonto1::Desclassificacao].widget = lstDesclassificacao;
    connect(lstDesclassificacao, &QListWidget::itemChanged, this, [this] {
        if (renderizando_)
            return;
        QStringList marcados;
        for (int i = 0; i < lstDesclassificacao->count(); ++i) {
            const QListWidgetItem* item = lstDesclassificacao->item(i);
            if (item->checkState() == Qt::Checked)
                marcados << item->data(Qt::UserRole).toString();
        }
        chama([this, marcados] { logica_.marcouMotivos(marcados); });
    });
    auto* linhaRaca = new QHBoxLayout;
    linhaRaca->addWidget(
        criaPainel(CampoPonto1::Raca, 118, QStringLiteral("F7"), QStringLiteral("Raça"), cbRaca),
        2);
    linhaRaca->addWidget(criaPainel(CampoPonto1::Desclassificacao, 119, QStringLiteral("F8"),
                                    QStringLiteral("Desclassificação Manual"), lstDesclassificacao),
                         3);
    coluna->addLayout(linhaRaca);
    coluna->addStretch(1);

    // Side grid of the day's records.
    pnlSequencias = new QFrame(Corpo);
    pnlSequencias->setObjectName(QStringLiteral("pnlSequencias"));
    pnlSequencias->setFixedWidth(kLarguraQuadro);
    auto* lq = new QVBoxLayout(pnlSequencias);
    lq->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("Sequências Geradas"), pnlSequencias);
    titulo->setFont(fonteDe(this, 12));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("background: #1c3c6c; color: white; padding: 4px;"));
    grdSequencias = new QTableWidget(0, 6, pnlSequencias);
    grdSequencias->setObjectName(QStringLiteral("grdSequencias"));
    grdSequencias->setHorizontalHeaderLabels(
        {QStringLiteral("Seq."), QStringLiteral("Lote"), QStringLiteral("Brinco"),
         QStringLiteral("Habilitação"), QStringLiteral("Idade"), QStringLiteral("Sexo")});
    // A smaller font than the fields': the grid is for reading back, not for the operator's input.
    grdSequencias->setFont(fonteDe(this, 9, false));
    grdSequencias->horizontalHeader()->setFont(fonteDe(this, 9));
    grdSequencias->verticalHeader()->hide();
    grdSequencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSequencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSequencias->setFocusPolicy(Qt::NoFocus);
    grdSequencias->setAlternatingRowColors(true);
    // The tag is read in full; a long age band description gives way.
    grdSequencias->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdSequencias->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    grdSequencias->horizontalHeader()->setMinimumSectionSize(24);
    grdSequencias->setTextElideMode(Qt::ElideRight);
    grdSequencias->verticalHeader()->setDefaultSectionSize(grdSequencias->fontMetrics().height() +
                                                           4);
    lq->addWidget(titulo);
    lq->addWidget(grdSequencias, 1);
    pnlSequencias->hide();
    corpo->addWidget(pnlSequencias);
}

QWidget* TF_PontoControleRastreabilidade1::widgetDoCampo(CampoPonto1 campo) const {
    return campos_.value(campo).widget;
}

QLabel* TF_PontoControleRastreabilidade1::atalhoDoCampo(CampoPonto1 campo) const {
    return campos_.value(campo).atalho;
}

// ---- Input ----------------------------------------------------------------------------------

void TF_PontoControleRastreabilidade1::chama(const std::function<void()>& chamada) {
    if (chamadas_ > 0) {
        pendentes_.append(chamada);
        return;
    }
    ++chamadas_;
    executaMostrandoErro(chamada);
    while (!pendentes_.isEmpty())
        executaMostrandoErro(pendentes_.takeFirst());
    --chamadas_;
    renderiza();
}

void TF_PontoControleRastreabilidade1::tempoEsgotado() {
    if (chamadas_ > 0) {
        // Not in the middle of another step: try again as soon as it has ended.
        QTimer::singleShot(50, this, &TF_PontoControleRastreabilidade1::tempoEsgotado);
        return;
    }
    chama([this] { logica_.tempoMensagemEsgotado(); });
}

bool TF_PontoControleRastreabilidade1::ehDestaJanela(const QWidget* w) const {
    for (; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

CampoPonto1 TF_PontoControleRastreabilidade1::campoDe(const QWidget* w) const {
    // The field's widget itself or a part of it (a drop-down's list, a line edit's overlay).
    for (; w && w != this; w = w->parentWidget()) {
        for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
            if (i.value().widget == w)
                return i.key();
        }
    }
    return CampoPonto1::Nenhum;
}

void TF_PontoControleRastreabilidade1::fechaListas() {
    for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
        if (auto* lista = qobject_cast<QComboBox*>(i.value().widget))
            lista->hidePopup();
    }
}

bool TF_PontoControleRastreabilidade1::eventFilter(QObject* alvo, QEvent* e) {
    if (!alvo->isWidgetType())
        return TCF_Single_Form7::eventFilter(alvo, e);
    auto* w = static_cast<QWidget*>(alvo);
    switch (e->type()) {
        case QEvent::KeyPress: {
            // Each key once, where it is delivered: the focused widget, or the window without one.
            // A window that is not the active one (no window manager to reactivate it after a
            // drop-down closed, as on a kiosk station) still gets its keys in its own focus widget.
            QWidget* foco = QApplication::focusWidget();
            if (!foco && w->window() == this)
                foco = focusWidget();
            const bool entregue = foco ? w == foco : w == this;
            if (entregue && ehDestaJanela(w) && trataTecla(foco, static_cast<QKeyEvent*>(e)))
                return true;
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Only the operator's own moves count: not those the window makes when it renders, nor
            // the focus coming back with the window or going to a drop-down.
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            if (renderizando_ || razao == Qt::ActiveWindowFocusReason ||
                razao == Qt::PopupFocusReason || !ehDestaJanela(w))
                break;
            const CampoPonto1 campo = campoDe(w);
            if (campo == CampoPonto1::Nenhum || widgetDoCampo(campo) != w)
                break;
            if (e->type() == QEvent::FocusIn) {
                pesquisa_[campo].clear();
                chama([this, campo] { logica_.entrouNoCampo(campo); });
            } else if (ehLista(campo)) {
                chama([this, campo] { logica_.saiuDaLista(campo); });
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            // A touch or click on a shortcut panel is its function key.
            if (!ehDestaJanela(w))
                break;
            for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
                if (i.value().atalho == w && w->isEnabled() && i.value().codigo != 0) {
                    const int codigo = i.value().codigo;
                    fechaListas();
                    chama([this, codigo] { logica_.teclaFuncao(codigo); });
                    return true;
                }
            }
            break;
        }
        default:
            break;
    }
    return TCF_Single_Form7::eventFilter(alvo, e);
}

bool TF_PontoControleRastreabilidade1::trataTecla(QWidget* foco, QKeyEvent* tecla) {
    const int k = tecla->key();
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    const CampoPonto1 campo = campoDe(foco);

    if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // A key held down is one press: toggles (sex) and confirmation do not run away.
        if (!tecla->isAutoRepeat()) {
            fechaListas();
            const int codigo = 112 + (k - Qt::Key_F1);
            chama([this, codigo] { logica_.teclaFuncao(codigo); });
        }
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && k == Qt::Key_B) {
        chama([this] { logica_.codigoBarrasManual(); });
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && k == Qt::Key_D) {
        chama([this] { logica_.alteraDataAbate(); });
        return true;
    }

    const bool enter = (k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier;
    const bool naLista = foco && foco->window() != this;  // an open drop-down
    if (!ehTexto(campo) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // Outside the text fields the keyboard-wedge reader sees every character first.
        const QString texto = tecla->text();
        const QChar ch = enter ? QChar(u'\r') : (texto.size() == 1 ? texto.at(0) : QChar());
        if (ch == u'\r' || ch.isPrint()) {
            if (chamadas_ > 0) {
                chama([this, ch] { logica_.teclaLeitor(ch); });
                return true;
            }
            bool engolida = false;
            chama([this, ch, &engolida] { engolida = logica_.teclaLeitor(ch); });
            if (engolida)
                return true;
        }
    }
    if (enter) {
        if (naLista)
            return false;  // the drop-down takes its highlighted row
        if (campo == CampoPonto1::Confirma)
            chama([this] { logica_.confirma(); });
        else if (campo == CampoPonto1::Nenhum || campo == CampoPonto1::SequenciaSegundaVia)
            chama([this] { logica_.enterNaJanela(); });
        else
            chama([this, campo] { logica_.enterNoCampo(campo); });
        return true;
    }
    if (ehLista(campo))
        return pesquisaIncremental(campo, tecla);
    if (ehTexto(campo))
        return trataTeclaNoCampo(campo, tecla);
    return false;
}

bool TF_PontoControleRastreabilidade1::trataTeclaNoCampo(CampoPonto1 campo, QKeyEvent* tecla) {
    const int k = tecla->key();
    const bool soModificador = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt ||
                               k == Qt::Key_Meta || k == Qt::Key_AltGr;
    const QString texto = tecla->text();
    const QChar ch = texto.size() == 1 ? texto.at(0) : QChar();
    switch (campo) {
        case CampoPonto1::Brinco:
            if (!soModificador)
                chama([this] { logica_.teclaNoBrinco(); });
            return false;
        case CampoPonto1::Sexo:
            if (ch.toUpper() == u'F' || ch.toUpper() == u'M') {
                const QString sexo(ch.toUpper());
                edtSexo->setText(sexo);
                chama([this, sexo] { logica_.textoDigitado(CampoPonto1::Sexo, sexo); });
                return true;
            }
            return ch.isPrint();  // any other character is refused; backspace and moves pass
        case CampoPonto1::Idade:
            return ch.isLetter();
        default:
            return false;
    }
}

bool TF_PontoControleRastreabilidade1::pesquisaIncremental(CampoPonto1 campo, QKeyEvent* tecla) {
    const int k = tecla->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) {
        pesquisa_[campo].clear();
        return false;
    }
    const QString texto = tecla->text();
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return false;
    if (campo == CampoPonto1::Desclassificacao && texto == QLatin1String(" "))
        return false;  // the space ticks the motive
    QString& pesquisa = pesquisa_[campo];
    pesquisa += texto;

    if (campo == CampoPonto1::Desclassificacao) {
        for (int i = 0; i < lstDesclassificacao->count(); ++i) {
            if (!lstDesclassificacao->isRowHidden(i) &&
                lstDesclassificacao->item(i)->text().startsWith(pesquisa, Qt::CaseInsensitive)) {
                lstDesclassificacao->setCurrentRow(i);
                break;
            }
        }
        return true;
    }
    auto* lista = static_cast<QComboBox*>(widgetDoCampo(campo));
    for (int i = 0; i < lista->count(); ++i) {
        if (!lista->itemText(i).startsWith(pesquisa, Qt::CaseInsensitive))
            continue;
        if (i != lista->currentIndex()) {
            lista->setCurrentIndex(i);
            if (lista->view()->isVisible())
                lista->view()->setCurrentIndex(lista->model()->index(i, 0));
            const QVariant id = lista->itemData(i);
            chama([this, campo, id] { logica_.escolheuNaLista(campo, id); });
        }
        break;
    }
    return true;
}

void TF_PontoControleRastreabilidade1::showEvent(QShowEvent* e) {
    TCF_Single_Form7::showEvent(e);
    if (aberta_)
        return;
    aberta_ = true;
    chama([this] { logica_.abre(); });
}

void TF_PontoControleRastreabilidade1::closeEvent(QCloseEvent* e) {
    TimerLimpaMensagem->stop();
    chama([this] { logica_.fecha(); });
    TCF_Single_Form7::closeEvent(e);
}

// ---- Rendering ------------------------------------------------------------------------------

void TF_PontoControleRastreabilidade1::renderiza() {
    if (renderizando_)
        return;
    renderizando_ = true;
    const EstadoTelaPonto1& e = logica_.estado();
    renderizaCampos(e);
    renderizaListas(e);
    renderizaMotivos(e);
    renderizaSequencias(e);
    renderizaCores(e);
    renderizaLeitores(e);
    renderizaFoco(e);

    // The refusal of an RFID reading stays on screen for a moment, then the logic clears it.
    if (e.rfidVermelho && !rfidVermelhoMostrado_)
        TimerLimpaMensagem->start();
    else if (!e.rfidVermelho)
        TimerLimpaMensagem->stop();
    rfidVermelhoMostrado_ = e.rfidVermelho;
    renderizando_ = false;
}

void TF_PontoControleRastreabilidade1::renderizaCampos(const EstadoTelaPonto1& e) {
    poeTexto(lblSeqLote, e.seqLote);
    poeTexto(lblQuantidade, e.quantidade);
    poeTexto(lblHabilitacao, e.habilitacao);
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));

    poeTexto(edtBrinco, e.brinco);
    poeTexto(edtCracha, e.cracha);
    lblAguardandoBrinco->setVisible(e.aguardandoBrinco);
    poeTexto(lblMensagem, e.mensagens.mensagem);
    poeTexto(lblMensagemTecnica, e.mensagens.tecnica);
    if (lblMensagemTecnica->font().pointSize() != e.mensagens.tamanhoTecnica)
        lblMensagemTecnica->setFont(fonteDe(this, e.mensagens.tamanhoTecnica));
    lblCouroAtivo->setVisible(e.indicadorCouro);

    poeTexto(lblCracha, e.rotuloCracha);
    poeTexto(atalhoDoCampo(CampoPonto1::Cracha), e.atalhoCracha);
    pnlCracha->setEnabled(e.crachaHabilitado);
    lblPonto2->setVisible(e.painelPonto2);
    pnlRfid->setVisible(e.mostraRfid);
    poeTexto(edtRfid, e.rfid);

    poeTexto(edtSexo, e.sexo);
    poeTexto(edtMeses, e.meses);
    poeTexto(edtIdade, e.idade);
    poeTexto(lblLegendaIdade, textoLegendaIdades(e.legendaIdades));
    poeTexto(lblSeqAbate, e.seqAbate);

    pnlClassificacao->setVisible(e.mostraTipificacaoQualidade);
    pnlGeneroCarimbo->setVisible(e.mostraGenero || e.mostraCarimbo);
    pnlGenero->setVisible(e.mostraGenero);
    pnlCarimbo->setVisible(e.mostraCarimbo);

    pnlSegundaVia->setVisible(e.painelSequenciaVisivel);
    poeTexto(edtSequenciaSegundaVia, e.painelSequenciaTexto);

    mostraBotao(B_Impressora, e.mostraImpressora);
    mostraBotao(btnLeitorRFID, e.mostraRfid);
    mostraBotao(B_CarregarGRF, e.mostraCarregarGrf);

    // The side grid widens the window; the optional rows lengthen it.
    pnlSequencias->setVisible(e.mostraQuadroSequencias);
    const int linhas = (e.mostraQuadroSequencias ? 1 : 0) | (e.mostraTipificacaoQualidade ? 2 : 0) |
                       (e.mostraGenero || e.mostraCarimbo ? 4 : 0);
    if (linhas != linhasAjustadas_) {
        linhasAjustadas_ = linhas;
        ajustaTamanho();
    }
}

QSize TF_PontoControleRastreabilidade1::tamanhoPara(const QRect& livre) const {
    // Rows just shown or hidden count at once: the inner layout first, then the window's.
    layoutCorpo()->activate();
    layout()->activate();
    const QSize minimo = minimumSizeHint();
    int largura = kLarguraCampos;
    if (pnlSequencias->isVisibleTo(this))
        largura += kLarguraQuadro + kEspacoQuadro;
    const QSize desejado(std::max(largura, minimo.width()),
                         std::max(sizeHint().height(), minimo.height()));
    // The real frame once the window manager has drawn one, else the usual one.
    const QRect janela = geometry();
    const QRect moldura = frameGeometry();
    QMargins margens(janela.left() - moldura.left(), janela.top() - moldura.top(),
                     moldura.right() - janela.right(), moldura.bottom() - janela.bottom());
    if (margens.isNull())
        margens = kMolduraProvavel;
    return desejado.boundedTo(livre.marginsRemoved(margens).size()).expandedTo(minimo);
}

void TF_PontoControleRastreabilidade1::ajustaTamanho() {
    if (isMaximized() || isFullScreen())
        return;
    const QScreen* tela = screen();
    const QRect livre =
        tela ? tela->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(tamanhoPara(livre));
    if (!tela || !isVisible())
        return;  // a dialog is centred on the screen when it is shown
    // Grown while shown: pulled back inside the screen's free area.
    const QRect f = frameGeometry();
    const int x = std::max(livre.left(), std::min(f.left(), livre.right() + 1 - f.width()));
    const int y = std::max(livre.top(), std::min(f.top(), livre.bottom() + 1 - f.height()));
    if (x != f.left() || y != f.top())
        move(x, y);
}

void TF_PontoControleRastreabilidade1::renderizaListas(const EstadoTelaPonto1& e) {
    const QPair<CampoPonto1, const ListaTela*> listas[] = {
        {CampoPonto1::Raca, &e.racas},           {CampoPonto1::Genero, &e.generos},
        {CampoPonto1::Carimbo, &e.carimbos},     {CampoPonto1::Tipificacao, &e.tipificacoes},
        {CampoPonto1::Qualidade, &e.qualidades},
    };
    for (const auto& [campo, dados] : listas) {
        auto* lista = static_cast<QComboBox*>(widgetDoCampo(campo));
        const QSignalBlocker bloqueio(lista);
        bool iguais = lista->count() == dados->opcoes.size();
        for (int i = 0; iguais && i < lista->count(); ++i) {
            iguais = lista->itemData(i) == dados->opcoes[i].id &&
                     lista->itemText(i) == dados->opcoes[i].descricao;
        }
        if (!iguais) {
            lista->clear();
            for (const OpcaoLista& o : dados->opcoes)
                lista->addItem(o.descricao, o.id);
        }
        int indice = -1;
        if (!dados->selecionado.isNull()) {
            for (int i = 0; i < dados->opcoes.size() && indice < 0; ++i) {
                if (dados->opcoes[i].id == dados->selecionado)
                    indice = i;
            }
        }
        if (lista->currentIndex() != indice)
            lista->setCurrentIndex(indice);
    }
}

void TF_PontoControleRastreabilidade1::renderizaMotivos(const EstadoTelaPonto1& e) {
    const QSignalBlocker bloqueio(lstDesclassificacao);
    if (!mesmasOpcoes(motivosMostrados_, e.motivos)) {
        lstDesclassificacao->clear();
        for (const OpcaoLista& o : e.motivos) {
            auto* item = new QListWidgetItem(textoMotivo(o), lstDesclassificacao);
            item->setData(Qt::UserRole, o.codigo.toString());
            item->setToolTip(o.descricao);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);  // without a state there is no box to tick
        }
        motivosMostrados_ = e.motivos;
    }
    // Shut, the list shows only the ticked motives.
    for (int i = 0; i < lstDesclassificacao->count(); ++i) {
        QListWidgetItem* item = lstDesclassificacao->item(i);
        const bool marcado = e.motivosMarcados.contains(item->data(Qt::UserRole).toString());
        const Qt::CheckState estado = marcado ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != estado)
            item->setCheckState(estado);
        lstDesclassificacao->setRowHidden(i, !e.listaMotivosAberta && !marcado);
    }
}

void TF_PontoControleRastreabilidade1::renderizaSequencias(const EstadoTelaPonto1& e) {
    if (!pnlSequencias->isVisibleTo(this) || mesmasSequencias(sequenciasMostradas_, e.sequencias))
        return;
    grdSequencias->setUpdatesEnabled(false);
    grdSequencias->setRowCount(e.sequencias.size());
    for (int r = 0; r < e.sequencias.size(); ++r) {
        const LinhaSequenciaTela& s = e.sequencias[r];
        const QString colunas[] = {s.seq, s.lote, s.brinco, s.habilitacao, s.idade, s.sexo};
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = grdSequencias->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                grdSequencias->setItem(r, c, item);
            }
            item->setText(colunas[c]);
        }
    }
    grdSequencias->setUpdatesEnabled(true);
    sequenciasMostradas_ = e.sequencias;
}

void TF_PontoControleRastreabilidade1::renderizaCores(const EstadoTelaPonto1& e) {
    for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
        const CampoPonto1 campo = i.key();
        const Campo& c = i.value();
        const bool anomalia = e.anomalias.contains(campo);
        const bool ativo = campo == e.campoAtivo;
        if (c.atalho) {
            estilo(c.atalho, QStringLiteral("background: %1; color: black; border: 1px solid "
                                            "#7a7a7a; border-radius: 3px;")
                                 .arg(e.destacados.contains(campo) ? kAmarelo : kPrata));
        }
        if (c.painel && campo != CampoPonto1::SequenciaSegundaVia) {
            estilo(c.painel, QStringLiteral("#%1 { background: %2; border: 1px solid #9a9a9a; "
                                            "border-radius: 4px; }")
                                 .arg(c.painel->objectName(), anomalia ? kVermelho : kFace));
            estilo(c.legenda,
                   QStringLiteral("color: %1;").arg(anomalia ? QStringLiteral("white") : kAzul));
        }
        if (!c.widget || campo == CampoPonto1::SequenciaSegundaVia)
            continue;
        if (campo == CampoPonto1::Confirma) {
            c.widget->setEnabled(e.confirmaHabilitado);
            estilo(c.widget,
                   e.confirmaHabilitado
                       ? QStringLiteral("QPushButton { background: #1e7b34; color: white; border: "
                                        "%1px solid #0c3d18; border-radius: 6px; }")
                             .arg(ativo ? 4 : 1)
                       : QStringLiteral("QPushButton { background: #d6d6d6; color: #7a7a7a; "
                                        "border: 1px solid #a0a0a0; border-radius: 6px; }"));
            continue;
        }
        c.widget->setEnabled(ativo);
        QString fundo = kFace;
        QString texto = kAzul;
        QString borda = QStringLiteral("1px solid #a0a0a0");
        if (anomalia) {
            fundo = kVermelho;
            texto = QStringLiteral("white");
        } else if (ativo) {
            fundo = QStringLiteral("white");
            texto = QStringLiteral("black");
        }
        if (ativo)
            borda = QStringLiteral("3px solid #1f5fbf");
        const char* tipo = c.widget->metaObject()->className();
        if (qobject_cast<QComboBox*>(c.widget))
            tipo = "QComboBox";
        estilo(c.widget, QStringLiteral("%1 { background: %2; color: %3; border: %4; "
                                        "border-radius: 3px; padding: 1px 6px; }"
                                        "%1:disabled { background: %2; color: %3; }")
                             .arg(QLatin1String(tipo), fundo, texto, borda));
    }
    // The refused RFID reading.
    estilo(edtRfid, e.rfidVermelho ? QStringLiteral("QLineEdit { background: %1; color: white; "
                                                    "border: 1px solid #700000; }")
                                         .arg(kVermelho)
                                   : QStringLiteral("QLineEdit { background: white; color: black; "
                                                    "border: 1px solid #8a8a8a; }"));
    estilo(lblMensagem,
           QStringLiteral("color: %1;")
               .arg(e.mensagens.mensagemVermelha ? kVermelhoMensagem : QStringLiteral("white")));
    estilo(lblMensagemTecnica,
           QStringLiteral("color: %1;")
               .arg(e.mensagens.tecnicaVermelha ? kVermelhoMensagem : QStringLiteral("white")));
    edtSequenciaSegundaVia->setEnabled(e.painelSequenciaVisivel);
}

void TF_PontoControleRastreabilidade1::renderizaLeitores(const EstadoTelaPonto1& e) {
    ledLeitor2->setVisible(e.mostraRfid);
    lblLeitor2_->setVisible(e.mostraRfid);
    if (LeitorSerial* l = logica_.leitor1(); l && l != leitor1Ligado_) {
        ledLeitor1->vincula(l);
        leitor1Ligado_ = l;
    } else if (!l) {
        ledLeitor1->mostra(e.leitor1Ativo);
    }
    if (LeitorSerial* l = logica_.leitor2(); l && l != leitor2Ligado_) {
        ledLeitor2->vincula(l);
        leitor2Ligado_ = l;
    } else if (!l) {
        ledLeitor2->mostra(e.leitor2Ativo);
    }
}

void TF_PontoControleRastreabilidade1::renderizaFoco(const EstadoTelaPonto1& e) {
    const bool mudou = e.campoAtivo != campoMostrado_;
    if (mudou)
        fechaListas();
    campoMostrado_ = e.campoAtivo;
    QWidget* alvo = widgetDoCampo(e.campoAtivo);
    if (!alvo || !alvo->isEnabled() || !alvo->isVisibleTo(this))
        alvo = pnlLote;  // no text field: the keyboard-wedge reader hears the keys
    if (alvo->focusPolicy() == Qt::NoFocus)
        alvo->setFocusPolicy(Qt::ClickFocus);
    if (QApplication::focusWidget() != alvo || focusWidget() != alvo)
        alvo->setFocus(Qt::OtherFocusReason);
    if (mudou) {
        if (auto* texto = qobject_cast<QLineEdit*>(alvo))
            texto->selectAll();
    }
}
