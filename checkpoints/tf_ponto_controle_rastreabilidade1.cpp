/*
 * The window of the first traceability checkpoint: it builds a toolbar and a body of field panels,
 * passes every input event to an EntradasPonto1 logic, and redraws itself from that logic's
 * EstadoTelaPonto1. The constructors form a chain. The parameterless one creates a MontagemPonto1
 * holding real dialogs and a logic. The private one keeps that assembly and connects estadoMudou
 * to renderiza. The reference constructor builds the widgets. mostraEstado is the one rendering
 * path: fields, lists, side grid, colours, reader indicators, then the single-shot timer that lets
 * the logic clear an RFID refusal. Fields are known to the skeleton by integer codes cast from
 * CampoPonto1.
 */
#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"

#include "checkpoints/dialogos_ponto1_reais.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"

#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "framework/estilo_estacao.h"
#include "module/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

using namespace EstiloEstacao;

namespace {
// Applied with setFixedWidth, so the side frame never grows with the window; extra width inside it
// goes to the stretched Idade column.
constexpr int kLarguraQuadro = 466;  // the side grid of generated sequences

// Plain cast with no range check, so the code must be one that was registered from a CampoPonto1
// value.
CampoPonto1 campoPonto1(int campo) {
    return static_cast<CampoPonto1>(campo);
}

// Converts enum sets into the integer codes pintaCampos expects; an empty set gives an empty set.
QSet<int> codigos(const QSet<CampoPonto1>& campos) {
    QSet<int> c;
    for (CampoPonto1 campo : campos)
        c.insert(static_cast<int>(campo));
    return c;
}

// The age bands' legend in columns of four lines: more bands make the row wider, not taller.
QString textoLegendaIdades(const QStringList& linhas) {
    // Lines fill column by column, four per column.
    constexpr int kLinhasPorColuna = 4;
    // Ceiling division: 6 lines give (6+3)/4 = 2 columns, 4 lines give 1, and 0 lines give 0
    // columns and an empty table.
    const int colunas = (static_cast<int>(linhas.size()) + kLinhasPorColuna - 1) / kLinhasPorColuna;
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    // Fewer than four lines give fewer rows, so 2 lines make a table of 2 rows and one column.
    for (int linha = 0; linha < std::min<int>(kLinhasPorColuna, linhas.size()); ++linha) {
        html += QStringLiteral("<tr>");
        for (int coluna = 0; coluna < colunas; ++coluna) {
            const int i = coluna * kLinhasPorColuna + linha;
            // A 12-pixel spacer cell separates columns; none is placed before the first column.
            if (coluna > 0)
                html += QStringLiteral("<td width=\"12\"></td>");
            // Escaping shows a band text containing < or & literally in the rich-text label;
            // white-space pre keeps its spacing and stops it from wrapping.
            html += QStringLiteral("<td style=\"white-space: pre\">%1</td>")
                        .arg(i < linhas.size() ? linhas[i].toHtmlEscaped() : QString());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

// logica is built with a reference to dialogos, so dialogos must be declared first. Reverse
// destruction order then destroys the logic before the dialogs it refers to.
struct MontagemPonto1 {
    DialogosPonto1Reais dialogos;
    PontoControleRastreabilidade1 logica{dialogos};
};

// Gives the window its own logic and real dialogs by delegating to the private constructor, which
// takes ownership of them.
TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(QWidget* parent)
    : TF_PontoControleRastreabilidade1(std::make_unique<MontagemPonto1>(), parent) {}

// The logic lives on the heap inside the assembly, so binding logica_ to it before the pointer is
// moved keeps the reference valid.
TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(
    std::unique_ptr<MontagemPonto1> montagem, QWidget* parent)
    : TF_PontoControleRastreabilidade1(montagem->logica, parent) {
    // Moving the unique_ptr moves ownership only; the heap objects stay where they are, so logica_
    // still refers to the same logic.
    montagem_ = std::move(montagem);
    // The dialogs need this window as their parent, and the window is fully built only after the
    // delegated constructor has run.
    montagem_->dialogos.defineJanela(this);
    // Reader packets change the state outside the window's own calls.
    connect(&montagem_->logica, &PontoControleRastreabilidade1::estadoMudou, this,
            &TCF_Estacao7::renderiza);
}

// Builds every widget around a logic it does not own. This constructor makes no estadoMudou
// connection itself.
TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(EntradasPonto1& logica,
                                                                   QWidget* parent)
    : TCF_Estacao7(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade1"));
    setWindowTitle(QStringLiteral("Ponto de Controle da Rastreabilidade #1"));

    // mostraEstado starts this 2-second single-shot timer when the RFID field turns red and stops
    // it otherwise; on timeout, tempoEsgotado lets the logic clear the refusal.
    TimerLimpaMensagem = new QTimer(this);
    TimerLimpaMensagem->setObjectName(QStringLiteral("TimerLimpaMensagem"));
    TimerLimpaMensagem->setSingleShot(true);
    TimerLimpaMensagem->setInterval(2000);
    connect(TimerLimpaMensagem, &QTimer::timeout, this,
            &TF_PontoControleRastreabilidade1::tempoEsgotado);

    // ajustaTamanho comes last so the size is computed with the toolbar and every body widget
    // already in place.
    montaBarra();
    montaCorpo();
    ajustaTamanho();
}

TF_PontoControleRastreabilidade1::~TF_PontoControleRastreabilidade1() {
    // The screen's own logic goes before the base: no key may reach the window meanwhile.
    qApp->removeEventFilter(this);
}

void TF_PontoControleRastreabilidade1::montaBarra() {
    // Each toolbar button calls a member function of the logic through a pointer-to-member; the
    // call is resolved on logica_ at click time.
    auto botao = [this](const char* nome, const QString& legenda, const QString& dica,
                        QStyle::StandardPixmap icone, void (EntradasPonto1::*acao)()) {
        return adicionaBotaoEstacao(nome, legenda, dica, icone,
                                    [this, acao] { (logica_.*acao)(); });
    };
    btnLeitorRFID = botao("btnLeitorRFID", QStringLiteral("Leitor RFID"),
                          QStringLiteral("Configura a porta do leitor RFID"),
                          QStyle::SP_DriveNetIcon, &EntradasPonto1::configuraLeitor2);
    B_Porta = botao("B_Porta", QStringLiteral("Leitor CodBar"),
                    QStringLiteral("Configura a porta do leitor de código de barras"),
                    QStyle::SP_DriveHDIcon, &EntradasPonto1::configuraLeitor1);
    B_SegundaVia = botao("B_SegundaVia", QStringLiteral("Segunda Via"),
                         QStringLiteral("Reimprime a etiqueta de uma sequência de abate"),
                         QStyle::SP_FileDialogContentsView, &EntradasPonto1::segundaVia);
    B_Impressora = botao("B_Impressora", QStringLiteral("Impressora"),
                         QStringLiteral("Escolhe a porta da impressora de etiquetas"),
                         QStyle::SP_ComputerIcon, &EntradasPonto1::impressora);
    B_UltimaEtiqueta = botao("B_UltimaEtiqueta", QStringLiteral("Última Etiqueta"),
                             QStringLiteral("Reimprime a última etiqueta"),
                             QStyle::SP_BrowserReload, &EntradasPonto1::ultimaEtiqueta);
    B_CarregarGRF = botao("B_CarregarGRF", QStringLiteral("Carregar GRF"),
                          QStringLiteral("Envia os gráficos do layout à impressora"),
                          QStyle::SP_ArrowUp, &EntradasPonto1::carregarGrf);
    // The RFID indicator also returns its caption label in lblLeitor2_, so renderizaLeitores can
    // hide both together.
    ledLeitor1 = adicionaIndicador("ledLeitor1", QStringLiteral("CodBar"));
    ledLeitor2 = adicionaIndicador("ledLeitor2", QStringLiteral("RFID"), &lblLeitor2_);
}

// Registers the panel under the field's integer code, with the shortcut key code shown on it and
// its caption.
QFrame* TF_PontoControleRastreabilidade1::criaPainel(CampoPonto1 campo, int codigo,
                                                     const QString& legenda, QWidget* conteudo) {
    return adicionaCampo(static_cast<int>(campo), codigo, legenda, conteudo);
}

// The body has a column of field rows on the left and the side grid on the right, with the status
// line below both.
void TF_PontoControleRastreabilidade1::montaCorpo() {
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(kEspacoQuadro);
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    layoutCorpo()->addLayout(corpo, 1);
    // Added to the body layout after the row layout, so the status line spans the column and the
    // side grid.
    lblEstado = new QLabel(Corpo);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setFont(fonte(this, 9));
    layoutCorpo()->addWidget(lblEstado);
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
    // The lot values share the row in a 2:3:2 ratio.
    l->addWidget(mostrador(lote, QStringLiteral("Seq. Lote"), lblSeqLote), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Quantidade"), lblQuantidade), 3);
    l->addWidget(mostrador(lote, QStringLiteral("Habilitação"), lblHabilitacao), 2);
    pnlLote = criaPainel(CampoPonto1::Lote, CodigoCampo::F3, QStringLiteral("Lote"), lote);
    // The slaughter date is a read-only box in its own styled frame; it is not registered as a
    // field and has no shortcut.
    edtDataAbate = criaCaixaLeitura(Corpo, QStringLiteral("edtDataAbate"), 20);
    edtDataAbate->setAlignment(Qt::AlignCenter);
    auto* data = new QFrame(Corpo);
    data->setObjectName(QStringLiteral("pnlDataAbate"));
    aplica(data, Papel::PainelLeitura);
    auto* ld = new QVBoxLayout(data);
    ld->setContentsMargins(8, 2, 8, 2);
    ld->addWidget(mostrador(data, QStringLiteral("Data Abate"), edtDataAbate));
    auto* linhaLote = new QHBoxLayout;
    linhaLote->addWidget(pnlLote, 3);
    linhaLote->addWidget(data, 1);
    coluna->addLayout(linhaLote);

    // Tag and confirmation.
    edtBrinco = criaEdit(static_cast<int>(CampoPonto1::Brinco), 28, 0);
    edtBrinco->setObjectName(QStringLiteral("edtBrinco"));
    poeMaiusculas(edtBrinco);
    // The waiting caption is a child of the tag edit and sits over it through its own layout. It
    // ignores mouse events, so clicks still reach the edit underneath.
    lblAguardandoBrinco = new QLabel(QStringLiteral("Aguardando Leitura de Brinco ..."), edtBrinco);
    lblAguardandoBrinco->setObjectName(QStringLiteral("lblAguardandoBrinco"));
    lblAguardandoBrinco->setAlignment(Qt::AlignCenter);
    QFont aguardando = fonte(this, 18);
    aguardando.setItalic(true);
    lblAguardandoBrinco->setFont(aguardando);
    aplica(lblAguardandoBrinco, Papel::Aguardando);
    lblAguardandoBrinco->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* sobre = new QHBoxLayout(edtBrinco);
    sobre->setContentsMargins(4, 4, 4, 4);
    sobre->addWidget(lblAguardandoBrinco);
    auto* pnlBrinco =
        criaPainel(CampoPonto1::Brinco, CodigoCampo::F2, QStringLiteral("Brinco"), edtBrinco);
    btnConfirma = new QPushButton(QStringLiteral("Confirma"), Corpo);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFont(fonte(this, 22));
    // With auto-default off, Enter in another field is not turned into a click by the button
    // itself; Enter reaches the logic through aoEnter.
    btnConfirma->setAutoDefault(false);
    // Height follows the 22-point font plus padding, so the button keeps its proportions if the
    // font metrics change.
    btnConfirma->setMinimumHeight(btnConfirma->fontMetrics().height() + 26);
    btnConfirma->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnConfirma->setIconSize(QSize(28, 28));
    registraCampo(static_cast<int>(CampoPonto1::Confirma), btnConfirma);
    // Tells the skeleton which field code is the confirm button.
    defineCampoConfirma(static_cast<int>(CampoPonto1::Confirma));
    connect(btnConfirma, &QPushButton::clicked, this,
            [this] { chama([this] { logica_.confirma(); }); });
    auto* pnlConfirma = criaPainel(CampoPonto1::Confirma, CodigoCampo::F12, QString(), btnConfirma);
    auto* linhaBrinco = new QHBoxLayout;
    linhaBrinco->addWidget(pnlBrinco, 3);
    linhaBrinco->addWidget(pnlConfirma, 1);
    coluna->addLayout(linhaBrinco);

    // Messages, leather label indicator, second-copy sequence.
    lblCouroAtivo = new QLabel(QStringLiteral("Impressão Etiqueta Couro Ativa"), Corpo);
    lblCouroAtivo->setObjectName(QStringLiteral("lblCouroAtivo"));
    lblCouroAtivo->setFont(fonte(this, 12));
    lblCouroAtivo->setAlignment(Qt::AlignCenter);
    lblCouroAtivo->setWordWrap(true);
    // Fixed width with word wrap, so a long alert wraps onto more lines instead of widening the
    // message row.
    lblCouroAtivo->setFixedWidth(170);
    aplica(lblCouroAtivo, Papel::Alerta);
    lblCouroAtivo->hide();

    pnlSegundaVia = new QFrame(Corpo);
    pnlSegundaVia->setObjectName(QStringLiteral("pnlSegundaVia"));
    aplica(pnlSegundaVia, Papel::PainelDestaque);
    // Caption beside the field: the panel is no taller than the message line it shares.
    auto* ls = new QHBoxLayout(pnlSegundaVia);
    ls->setContentsMargins(8, 2, 8, 2);
    ls->setSpacing(6);
    auto* legendaSegunda = new QLabel(QStringLiteral("Segunda Via\nSeq. Abate"), pnlSegundaVia);
    legendaSegunda->setFont(fonte(this, 11));
    aplica(legendaSegunda, Papel::Legenda);
    edtSequenciaSegundaVia = criaEdit(static_cast<int>(CampoPonto1::SequenciaSegundaVia), 22, 9);
    edtSequenciaSegundaVia->setObjectName(QStringLiteral("edtSequenciaSegundaVia"));
    // The height and width fit nine digits plus padding, matching the validator's upper bound.
    edtSequenciaSegundaVia->setMinimumHeight(edtSequenciaSegundaVia->fontMetrics().height() + 8);
    edtSequenciaSegundaVia->setFixedWidth(
        edtSequenciaSegundaVia->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 24);
    edtSequenciaSegundaVia->setAlignment(Qt::AlignCenter);
    // Accepts only integers from 0 to 999999999, that is, at most nine digits.
    edtSequenciaSegundaVia->setValidator(new QIntValidator(0, 999999999, edtSequenciaSegundaVia));
    aplica(edtSequenciaSegundaVia, Papel::CaixaDestaque);
    ls->addWidget(legendaSegunda);
    ls->addWidget(edtSequenciaSegundaVia);
    // Hidden until the state sets painelSequenciaVisivel; renderizaCampos shows it.
    pnlSegundaVia->hide();
    auto* linhaMensagem = new QHBoxLayout;
    // The message panel from the skeleton takes all spare width; the second-copy panel and the
    // leather alert keep their natural widths.
    linhaMensagem->addWidget(pnlMensagem, 1);
    linhaMensagem->addWidget(pnlSegundaVia);
    linhaMensagem->addWidget(lblCouroAtivo);
    coluna->addLayout(linhaMensagem);

    // Badge or label, checkpoint #2 note, RFID.
    edtCracha = criaEdit(static_cast<int>(CampoPonto1::Cracha), 22, 0);
    edtCracha->setObjectName(QStringLiteral("edtCracha"));
    poeMaiusculas(edtCracha);
    pnlCracha =
        criaPainel(CampoPonto1::Cracha, CodigoCampo::F4, QStringLiteral("Crachá"), edtCracha);
    // Kept so renderizaCampos can change the panel caption to rotuloCracha and its shortcut text
    // to atalhoCracha.
    lblCracha = legendaDoCampo(static_cast<int>(CampoPonto1::Cracha));
    lblPonto2 = new QLabel(QStringLiteral("Exec no Ponto de Ctrl #2"), Corpo);
    lblPonto2->setObjectName(QStringLiteral("lblPonto2"));
    lblPonto2->setFont(fonte(this, 14));
    lblPonto2->setAlignment(Qt::AlignCenter);
    aplica(lblPonto2, Papel::Nota);
    lblPonto2->hide();
    pnlRfid = new QFrame(Corpo);
    pnlRfid->setObjectName(QStringLiteral("pnlRfid"));
    aplica(pnlRfid, Papel::PainelCampo);
    auto* lr = new QVBoxLayout(pnlRfid);
    lr->setContentsMargins(8, 2, 8, 2);
    lr->setSpacing(0);
    auto* legendaRfid = new QLabel(QStringLiteral("Identificador RFID"), pnlRfid);
    legendaRfid->setFont(fonte(this, 11));
    aplica(legendaRfid, Papel::Legenda);
    edtRfid = criaCaixaLeitura(pnlRfid, QStringLiteral("edtRfid"), 20);
    // The RFID box holds at most 15 characters.
    edtRfid->setMaxLength(15);
    poeMaiusculas(edtRfid);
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
    edtSexo = criaEdit(static_cast<int>(CampoPonto1::Sexo), 24, 1);
    edtSexo->setObjectName(QStringLiteral("edtSexo"));
    edtSexo->setAlignment(Qt::AlignCenter);
    // Fixed width, since the field takes a single letter.
    edtSexo->setFixedWidth(64);
    auto* legendaSexo = new QLabel(QStringLiteral("M - Macho\nF - Fêmea"), sexo);
    legendaSexo->setFont(fonte(this, 10));
    lx->addWidget(edtSexo);
    lx->addWidget(legendaSexo, 1);
    auto* pnlSexo = criaPainel(CampoPonto1::Sexo, CodigoCampo::F5, QStringLiteral("Sexo"), sexo);
    edtMeses = criaCaixaLeitura(Corpo, QStringLiteral("edtMeses"), 22);
    edtMeses->setAlignment(Qt::AlignCenter);
    edtMeses->setMinimumHeight(edtMeses->fontMetrics().height() + 14);
    auto* idade = new QWidget(Corpo);
    auto* li = new QHBoxLayout(idade);
    li->setContentsMargins(0, 0, 0, 0);
    edtIdade = criaEdit(static_cast<int>(CampoPonto1::Idade), 24, 4);
    edtIdade->setObjectName(QStringLiteral("edtIdade"));
    edtIdade->setAlignment(Qt::AlignCenter);
    edtIdade->setFixedWidth(96);
    lblLegendaIdade = new QLabel(idade);
    lblLegendaIdade->setObjectName(QStringLiteral("lblLegendaIdade"));
    // Rich text is required because textoLegendaIdades returns an HTML table.
    lblLegendaIdade->setFont(fonte(this, 9, false));
    lblLegendaIdade->setTextFormat(Qt::RichText);
    li->addWidget(edtIdade);
    li->addWidget(lblLegendaIdade, 1);
    auto* pnlIdade =
        criaPainel(CampoPonto1::Idade, CodigoCampo::F6, QStringLiteral("Idade Faixa"), idade);
    lblSeqAbate = valor(Corpo, 26, QStringLiteral("lblSeqAbate"));
    aplica(lblSeqAbate, Papel::ValorDestaque);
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
    cbTipificacao = criaLista(static_cast<int>(CampoPonto1::Tipificacao));
    cbTipificacao->setObjectName(QStringLiteral("cbTipificacao"));
    cbQualidade = criaLista(static_cast<int>(CampoPonto1::Qualidade));
    cbQualidade->setObjectName(QStringLiteral("cbQualidade"));
    lc->addWidget(criaPainel(CampoPonto1::Tipificacao, CodigoCampo::F1,
                             QStringLiteral("Tipificação"), cbTipificacao));
    lc->addWidget(criaPainel(CampoPonto1::Qualidade, CodigoCampo::F11, QStringLiteral("Qualidade"),
                             cbQualidade));
    coluna->addWidget(pnlClassificacao);

    // Genus and reception stamp.
    pnlGeneroCarimbo = new QFrame(Corpo);
    auto* lg = new QHBoxLayout(pnlGeneroCarimbo);
    lg->setContentsMargins(0, 0, 0, 0);
    cbGenero = criaLista(static_cast<int>(CampoPonto1::Genero));
    cbGenero->setObjectName(QStringLiteral("cbGenero"));
    cbCarimbo = criaLista(static_cast<int>(CampoPonto1::Carimbo));
    cbCarimbo->setObjectName(QStringLiteral("cbCarimbo"));
    // Genus and stamp are kept as separate panels because the state can show either one alone.
    pnlGenero =
        criaPainel(CampoPonto1::Genero, CodigoCampo::F9, QStringLiteral("Gênero"), cbGenero);
    pnlCarimbo =
        criaPainel(CampoPonto1::Carimbo, CodigoCampo::F10, QStringLiteral("Carimbo"), cbCarimbo);
    lg->addWidget(pnlGenero);
    lg->addWidget(pnlCarimbo);
    coluna->addWidget(pnlGeneroCarimbo);

    // Breed and manual disqualification.
    cbRaca = criaLista(static_cast<int>(CampoPonto1::Raca));
    cbRaca->setObjectName(QStringLiteral("cbRaca"));
    // A checkable list; checked codes come back through aoMarcar.
    lstDesclassificacao = criaListaMarcacao(static_cast<int>(CampoPonto1::Desclassificacao));
    lstDesclassificacao->setObjectName(QStringLiteral("lstDesclassificacao"));
    auto* linhaRaca = new QHBoxLayout;
    linhaRaca->addWidget(
        criaPainel(CampoPonto1::Raca, CodigoCampo::F7, QStringLiteral("Raça"), cbRaca), 2);
    linhaRaca->addWidget(criaPainel(CampoPonto1::Desclassificacao, CodigoCampo::F8,
                                    QStringLiteral("Desclassificação Manual"), lstDesclassificacao),
                         3);
    coluna->addLayout(linhaRaca);
    // The stretch keeps the rows packed at the top when the window is taller than they need.
    coluna->addStretch(1);

    // Side grid of the day's records.
    pnlSequencias = new QFrame(Corpo);
    pnlSequencias->setObjectName(QStringLiteral("pnlSequencias"));
    pnlSequencias->setFixedWidth(kLarguraQuadro);
    grdSequencias = criaQuadro(
        pnlSequencias, QStringLiteral("Sequências Geradas"),
        {QStringLiteral("Seq."), QStringLiteral("Lote"), QStringLiteral("Brinco"),
         QStringLiteral("Habilitação"), QStringLiteral("Idade"), QStringLiteral("Sexo")});
    grdSequencias->setObjectName(QStringLiteral("grdSequencias"));
    // The tag is read in full; a long age band description gives way.
    grdSequencias->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // Hidden until the state sets mostraQuadroSequencias; renderizaSequencias fills it only while
    // it is visible.
    pnlSequencias->hide();
    corpo->addWidget(pnlSequencias);
    defineQuadroLateral(pnlSequencias);
}

// ---- Input ----------------------------------------------------------------------------------

void TF_PontoControleRastreabilidade1::aoEnter(int codigoCampo) {
    // Routes Enter by field. Confirma confirms. No field or the second-copy box goes to the
    // window-level handler. Any other field goes to enterNoCampo with that field.
    const CampoPonto1 campo = campoPonto1(codigoCampo);
    if (campo == CampoPonto1::Confirma)
        logica_.confirma();
    else if (campo == CampoPonto1::Nenhum || campo == CampoPonto1::SequenciaSegundaVia)
        logica_.enterNaJanela();
    else
        logica_.enterNoCampo(campo);
}

void TF_PontoControleRastreabilidade1::aoDigitar(int campo, const QString& texto) {
    logica_.textoDigitado(campoPonto1(campo), texto);
}

void TF_PontoControleRastreabilidade1::aoEscolherNaLista(int campo, const QVariant& id) {
    logica_.escolheuNaLista(campoPonto1(campo), id);
}

void TF_PontoControleRastreabilidade1::aoEntrarNoCampo(int campo) {
    logica_.entrouNoCampo(campoPonto1(campo));
}

// The field code is ignored because the disqualification list is the only checkable list built
// here.
void TF_PontoControleRastreabilidade1::aoMarcar(int, const QStringList& codigos) {
    logica_.marcouMotivos(codigos);
}

void TF_PontoControleRastreabilidade1::aoSairDaLista(int campo) {
    logica_.saiuDaLista(campoPonto1(campo));
}

void TF_PontoControleRastreabilidade1::tempoEsgotado() {
    // The clearing must not run in the middle of another step of the logic's queue, so the check
    // is repeated every 50 ms until the queue is free.
    if (logica_.fila().ocupada()) {
        // Not in the middle of another step: try again as soon as it has ended.
        QTimer::singleShot(50, this, &TF_PontoControleRastreabilidade1::tempoEsgotado);
        return;
    }
    chama([this] { logica_.tempoMensagemEsgotado(); });
}

void TF_PontoControleRastreabilidade1::closeEvent(QCloseEvent* e) {
    // Stopping the timer keeps a pending timeout from reaching the logic after the window has
    // closed.
    TimerLimpaMensagem->stop();
    TCF_Estacao7::closeEvent(e);
}

bool TF_PontoControleRastreabilidade1::aoTeclarNoCampo(int codigoCampo, QKeyEvent* tecla) {
    // Returning true swallows the key; returning false lets the edit handle it.
    const CampoPonto1 campo = campoPonto1(codigoCampo);
    const int k = tecla->key();
    // A modifier pressed alone is not treated as typing on the tag.
    const bool soModificador = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt ||
                               k == Qt::Key_Meta || k == Qt::Key_AltGr;
    const QString texto = tecla->text();
    // ch is null when the key produces no text, such as an arrow, or more than one character. A
    // null char is not printable, so such keys pass through.
    const QChar ch = texto.size() == 1 ? texto.at(0) : QChar();
    switch (campo) {
        case CampoPonto1::Brinco:
            // Every real key on the tag notifies the logic, and the key is still passed on to the
            // edit.
            if (!soModificador)
                chama([this] { logica_.teclaNoBrinco(); });
            return false;
        case CampoPonto1::Sexo:
            // Either case is accepted: typing 'f' puts "F" in the box and sends "F" to the logic.
            if (ch.toUpper() == u'F' || ch.toUpper() == u'M') {
                const QString sexo(ch.toUpper());
                // The text is set here because the key is swallowed, so the edit never receives
                // the character itself.
                edtSexo->setText(sexo);
                chama([this, sexo] { logica_.textoDigitado(CampoPonto1::Sexo, sexo); });
                return true;
            }
            return ch.isPrint();  // any other character is refused; backspace and moves pass
        case CampoPonto1::Idade:
            // Letters are refused in the age band; digits and editing keys pass.
            return ch.isLetter();
        default:
            return false;
    }
}

// ---- Rendering ------------------------------------------------------------------------------

void TF_PontoControleRastreabilidade1::mostraEstado() {
    // The whole state is read once per render and pushed to every widget, with the timer handled
    // last.
    const EstadoTelaPonto1& e = logica_.estado();
    renderizaCampos(e);
    // Pairs each combo box with its list data, so one loop fills all five.
    const QPair<QComboBox*, const ListaTela*> listas[] = {
        {cbRaca, &e.racas},           {cbGenero, &e.generos},
        {cbCarimbo, &e.carimbos},     {cbTipificacao, &e.tipificacoes},
        {cbQualidade, &e.qualidades},
    };
    for (const auto& [lista, dados] : listas)
        mostraLista(lista, dados->opcoes, dados->selecionado);
    mostraMarcacao(lstDesclassificacao, e.motivos, e.motivosMarcados, e.listaMotivosAberta);
    renderizaSequencias(e);
    // The enum sets are converted to codes for the skeleton's painter; the active field and the
    // confirm flag go along with them.
    pintaCampos(static_cast<int>(e.campoAtivo), codigos(e.destacados), codigos(e.anomalias),
                e.confirmaHabilitado);
    aplica(edtRfid, e.rfidVermelho ? Papel::CaixaRecusada : Papel::CaixaLeitura);
    // The second-copy box is enabled only while its panel is shown.
    edtSequenciaSegundaVia->setEnabled(e.painelSequenciaVisivel);
    renderizaLeitores(e);
    poeTexto(lblEstado, e.linhaEstado);
    mostraFoco(static_cast<int>(e.campoAtivo), pnlLote);

    // The refusal of an RFID reading stays on screen for a moment, then the logic clears it.
    if (e.rfidVermelho && !rfidVermelhoMostrado_)
        TimerLimpaMensagem->start();
    else if (!e.rfidVermelho)
        TimerLimpaMensagem->stop();
    rfidVermelhoMostrado_ = e.rfidVermelho;
}

void TF_PontoControleRastreabilidade1::renderizaCampos(const EstadoTelaPonto1& e) {
    poeTexto(lblSeqLote, e.seqLote);
    poeTexto(lblQuantidade, e.quantidade);
    poeTexto(lblHabilitacao, e.habilitacao);
    // A null date formats to an empty string, which clears the box.
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));

    poeTexto(edtBrinco, e.brinco);
    poeTexto(edtCracha, e.cracha);
    lblAguardandoBrinco->setVisible(e.aguardandoBrinco);
    mostraMensagens(e.mensagens);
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
    // The legend table is rebuilt on every render from the current band lines.
    poeTexto(lblLegendaIdade, textoLegendaIdades(e.legendaIdades));
    poeTexto(lblSeqAbate, e.seqAbate);

    pnlClassificacao->setVisible(e.mostraTipificacaoQualidade);
    // The row frame is shown when either genus or stamp is shown; the inner panels are then shown
    // or hidden individually.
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
    // A bitmask of the layout: 1 for the side grid, 2 for the typification row, 4 for the
    // genus/stamp row. For example, grid plus genus only gives 1|4 = 5. The starting value of -1
    // forces the first fit.
    const int linhas = (e.mostraQuadroSequencias ? 1 : 0) | (e.mostraTipificacaoQualidade ? 2 : 0) |
                       (e.mostraGenero || e.mostraCarimbo ? 4 : 0);
    if (linhas != linhasAjustadas_) {
        linhasAjustadas_ = linhas;
        ajustaTamanho();
    }
}

void TF_PontoControleRastreabilidade1::renderizaSequencias(const EstadoTelaPonto1& e) {
    // Rendering is skipped while the grid is hidden or its rows are unchanged. The cache is
    // updated only after a fill, so a grid that becomes visible later is filled on the next
    // render. Its visibility was already set by renderizaCampos.
    if (!pnlSequencias->isVisibleTo(this) || sequenciasMostradas_ == e.sequencias)
        return;
    // Updates are off during the fill, so the table does not repaint once per cell.
    grdSequencias->setUpdatesEnabled(false);
    // setRowCount drops surplus rows and adds empty ones; cells that already exist are reused and
    // only their text is replaced.
    grdSequencias->setRowCount(e.sequencias.size());
    for (int r = 0; r < e.sequencias.size(); ++r) {
        const LinhaSequenciaTela& s = e.sequencias[r];
        const QString colunas[] = {s.seq, s.lote, s.brinco, s.habilitacao, s.idade, s.sexo};
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = grdSequencias->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                // The tag column is left-aligned and the others are centred. Alignment is set only
                // when a cell is created.
                item->setTextAlignment(c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
                grdSequencias->setItem(r, c, item);
            }
            item->setText(colunas[c]);
        }
    }
    grdSequencias->setUpdatesEnabled(true);
    sequenciasMostradas_ = e.sequencias;
}

void TF_PontoControleRastreabilidade1::renderizaLeitores(const EstadoTelaPonto1& e) {
    ledLeitor2->setVisible(e.mostraRfid);
    lblLeitor2_->setVisible(e.mostraRfid);
    // When the logic exposes a reader object, the indicator is bound once for each distinct
    // pointer, and the same pointer again changes nothing. Without a reader object, the indicator
    // shows the state's on/off flag.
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
