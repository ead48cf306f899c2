/*
 * Builds the animal identification window. Across the top are the code edit and slaughter
 * sequence. Below them are the lot panel, registered with F3, next to the slaughter date, then a
 * "Manual" box registered with F2, a large coloured message box and a hidden side grid of the
 * lot's DIAs. The parameterless constructor allocates its own logic, hands it to propria_ and
 * gives it a callback that opens the lot search dialog. Both constructor paths connect estadoMudou
 * to renderiza. mostraEstado copies the state into the widgets and decides whether the code field
 * can be typed in. Enter and edits in the code field go to the logic through chama.
 */
#include "checkpoints/tf_identificacao_animal.h"

#include "checkpoints/identificacao_animal.h"
#include "checkpoints/tf_ponto_controle_pesquisa_lote.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "framework/estilo_estacao.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {
// Turns the message colour into a label stylesheet. Preta breaks out of the switch to the black
// sheet at the end, which is also the result for any other value, so a sheet is always returned.
QString folhaCor(MensagemIdentificacao::Cor cor) {
    switch (cor) {
        case MensagemIdentificacao::Cor::Vermelha:
            return QStringLiteral("QLabel { color: #d00000; background: white; }");
        case MensagemIdentificacao::Cor::Verde:
            return QStringLiteral("QLabel { color: #008000; background: white; }");
        case MensagemIdentificacao::Cor::Preta:
            break;
    }
    return QStringLiteral("QLabel { color: black; background: white; }");
}
}  // namespace

// The delegated constructor binds logica_ to a freshly allocated logic. The body then gives that
// logic to propria_, so the window deletes it.
TF_IdentificacaoAnimal::TF_IdentificacaoAnimal(QWidget* parent)
    : TF_IdentificacaoAnimal(*new IdentificacaoAnimal, parent) {
    propria_.reset(&logica_);
    // The callback opens the lot search as a modal dialog over this window. It returns the chosen
    // lot line, or an empty optional when the dialog is cancelled.
    logica_.defineEscolheLote([this](const QVector<LinhaLote>& lotes) {
        return TF_PontoControlePesquisaLote::escolhe(this, lotes);
    });
}

TF_IdentificacaoAnimal::TF_IdentificacaoAnimal(IdentificacaoAnimal& logica, QWidget* parent)
    : TCF_Estacao7(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_IdentificacaoAnimal"));
    setWindowTitle(QStringLiteral("Identificação Animal"));
    connect(&logica_, &IdentificacaoAnimal::estadoMudou, this, &TCF_Estacao7::renderiza);
    monta();
    ajustaTamanho();
}

TF_IdentificacaoAnimal::~TF_IdentificacaoAnimal() = default;

void TF_IdentificacaoAnimal::monta() {
    adicionaBotaoEstacao("B_Porta", QStringLiteral("<F4> Configurar"),
                         QStringLiteral("Configura a porta do leitor"), QStyle::SP_DriveHDIcon,
                         [this] { logica_.configuraLeitor(); });
    b_AlteraSeq = adicionaBotaoEstacao("b_AlteraSeq", QStringLiteral("<F6> Altera sequência Abate"),
                                       QStringLiteral("Informa a sequência em que o abate continua"),
                                       QStyle::SP_ArrowRight, [this] { logica_.alteraSequencia(); });
    ledLeitor = adicionaIndicador("ledLeitor", QStringLiteral("Leitor"));

    // The body is a row: the main column on the left and the DIA panel on the right.
    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(kEspacoQuadro);
    layoutCorpo()->addLayout(corpo, 1);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    corpo->addLayout(coluna, 1);

    edtCodigo = criaEdit(Codigo, 28, 20);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    poeMaiusculas(edtCodigo);
    edtSeqAbate = criaCaixaLeitura(Corpo, QStringLiteral("edtSeqAbate"), 28);
    edtSeqAbate->setAlignment(Qt::AlignCenter);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(adicionaCampo(Codigo, 0, QStringLiteral("Código"), edtCodigo), 3);
    auto* seq = new QFrame(Corpo);
    seq->setObjectName(QStringLiteral("pnlSeqAbate"));
    aplica(seq, Papel::PainelLeitura);
    auto* ls = new QVBoxLayout(seq);
    ls->setContentsMargins(8, 2, 8, 2);
    ls->addWidget(mostrador(seq, QStringLiteral("Seq. do Abate"), edtSeqAbate));
    linhaCodigo->addWidget(seq, 1);
    coluna->addLayout(linhaCodigo);

    auto* lote = new QWidget(Corpo);
    auto* l = new QHBoxLayout(lote);
    l->setContentsMargins(0, 0, 0, 0);
    lblSeqLote = valor(lote, 20, QStringLiteral("lblSeqLote"));
    lblLote = valor(lote, 20, QStringLiteral("lblLote"));
    lblQuantidade = valor(lote, 20, QStringLiteral("lblQuantidade"));
    lblDestino = valor(lote, 20, QStringLiteral("lblDestino"));
    l->addWidget(mostrador(lote, QStringLiteral("Seq."), lblSeqLote), 1);
    l->addWidget(mostrador(lote, QStringLiteral("Lote"), lblLote), 1);
    l->addWidget(mostrador(lote, QStringLiteral("Quantidade"), lblQuantidade), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Destino"), lblDestino), 1);
    auto* linhaLote = new QHBoxLayout;
    linhaLote->addWidget(adicionaCampo(Lote, CodigoCampo::F3, QStringLiteral("Lote"), lote), 3);
    // The lot field's legend is fetched after adicionaCampo has created it, so mostraEstado can
    // clear it. mostraEstado checks it for null before use.
    legendaLote_ = legendaDoCampo(Lote);
    edtDataAbate = criaCaixaLeitura(Corpo, QStringLiteral("edtDataAbate"), 20);
    edtDataAbate->setAlignment(Qt::AlignCenter);
    auto* data = new QFrame(Corpo);
    data->setObjectName(QStringLiteral("pnlDataAbate"));
    aplica(data, Papel::PainelLeitura);
    auto* ld = new QVBoxLayout(data);
    ld->setContentsMargins(8, 2, 8, 2);
    ld->addWidget(mostrador(data, QStringLiteral("Data do Abate"), edtDataAbate));
    linhaLote->addWidget(data, 1);
    coluna->addLayout(linhaLote);

    CheckBoxManual = new QCheckBox(QStringLiteral("Manual"), Corpo);
    CheckBoxManual->setObjectName(QStringLiteral("CheckBoxManual"));
    CheckBoxManual->setFont(fonte(this, 16));
    // With no focus and no mouse events, the operator cannot toggle the box. Only the logic's
    // state, through setChecked in mostraEstado, changes it.
    CheckBoxManual->setFocusPolicy(Qt::NoFocus);
    CheckBoxManual->setAttribute(Qt::WA_TransparentForMouseEvents);
    coluna->addWidget(adicionaCampo(Manual, CodigoCampo::F2, QString(), CheckBoxManual));

    lblMensagemGrande = new QLabel(Corpo);
    lblMensagemGrande->setObjectName(QStringLiteral("lblMensagemGrande"));
    lblMensagemGrande->setAlignment(Qt::AlignCenter);
    lblMensagemGrande->setMinimumHeight(200);
    lblMensagemGrande->setFrameShape(QFrame::Box);
    auto* caixa = new QVBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Mensagem"), Corpo);
    aplica(titulo, Papel::Legenda);
    caixa->addWidget(titulo);
    caixa->addWidget(lblMensagemGrande, 1);
    coluna->addLayout(caixa, 1);
    coluna->addWidget(pnlMensagem);

    // Side grid of the lot's DIAs still to be read.
    pnlDiasDoLote = new QFrame(Corpo);
    pnlDiasDoLote->setObjectName(QStringLiteral("pnlDiasDoLote"));
    // The DIA panel keeps a fixed 220-pixel width and starts hidden. mostraEstado shows it only
    // when the state asks for it.
    pnlDiasDoLote->setFixedWidth(220);
    grdDiasDoLote = criaQuadro(pnlDiasDoLote, QStringLiteral("DIA's do Lote"), {QStringLiteral("DIA")});
    grdDiasDoLote->setObjectName(QStringLiteral("grdDiasDoLote"));
    grdDiasDoLote->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    pnlDiasDoLote->hide();
    corpo->addWidget(pnlDiasDoLote);
    defineQuadroLateral(pnlDiasDoLote);
}

void TF_IdentificacaoAnimal::mostraEstado() {
    const EstadoIdentificacao& e = logica_.estado();
    poeTexto(edtCodigo, e.codigo);
    poeTexto(edtSeqAbate, e.sequenciaAbate);
    poeTexto(lblSeqLote, e.sequenciaLote);
    poeTexto(lblLote, e.numeroLote);
    poeTexto(lblQuantidade, e.quantidade);
    poeTexto(lblDestino, e.destino);
    // An invalid date formats as an empty string, which clears the box.
    poeTexto(edtDataAbate, e.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    if (legendaLote_)
        poeTexto(legendaLote_, e.loteAutomatico ? QString() : QStringLiteral("Lote"));
    CheckBoxManual->setChecked(e.manual);
    mostraBotao(b_AlteraSeq, e.permiteAlterarSeq);
    // isVisibleTo(this) reads the panel's own visibility even while the window itself is hidden.
    // The panel is toggled, and the window resized, only when that visibility differs from the
    // state.
    if (pnlDiasDoLote->isVisibleTo(this) != e.mostraDiasDoLote) {
        pnlDiasDoLote->setVisible(e.mostraDiasDoLote);
        ajustaTamanho();
    }
    // The grid is rebuilt only when the DIA list differs from the cached one. The same three DIAs
    // cost nothing; with a fourth, the row count becomes 4 and all four items are set again.
    // setItem replaces any item already in a cell.
    if (diasMostrados_ != e.diasDoLote) {
        grdDiasDoLote->setRowCount(static_cast<int>(e.diasDoLote.size()));
        for (int r = 0; r < e.diasDoLote.size(); ++r)
            grdDiasDoLote->setItem(r, 0, new QTableWidgetItem(e.diasDoLote[r]));
        diasMostrados_ = e.diasDoLote;
    }
    ledLeitor->mostra(e.leitorAtivo);
    // Read-only while the reader is on and "Manual" is off.
    const bool digita = e.manual || !e.leitorAtivo;
    edtCodigo->setReadOnly(!digita);

    // Text, word wrap, font size and colour of the large message are all taken from the state on
    // every render.
    poeTexto(lblMensagemGrande, e.mensagem.texto);
    lblMensagemGrande->setWordWrap(e.mensagem.quebraLinha);
    lblMensagemGrande->setFont(fonte(this, e.mensagem.tamanho));
    defineFolha(lblMensagemGrande, folhaCor(e.mensagem.cor));
    // When typing is off, no field is painted active and focus goes to the message label instead
    // of the code field.
    pintaCampos(digita ? Codigo : kNenhum, {}, {}, false);
    mostraFoco(digita ? Codigo : kNenhum, lblMensagemGrande);
}

void TF_IdentificacaoAnimal::aoEnter(int campo) {
    if (campo != Codigo)
        return;
    // The text is read when Enter is pressed and captured by value, so the call does not depend on
    // the edit after this point.
    const QString texto = edtCodigo->text();
    chama([this, texto] { logica_.codigoDigitado(texto); });
}

void TF_IdentificacaoAnimal::aoDigitar(int campo, const QString& texto) {
    // Edits in any other field are not sent to the logic.
    if (campo == Codigo)
        chama([this, texto] { logica_.codigoEditado(texto); });
}
