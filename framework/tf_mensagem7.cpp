/*
 * The large message dialog: aplica copies a PedidoMensagem into the texts, the visibility of
 * Cancel, the port combo and the sequence edit, the mode flags and the auto-close interval.
 * showEvent then plays the sound, shows the piece/band panel in maintenance mode, picks the focus
 * and starts the timer. confirma and cancela close the dialog. resposta reads back only what was
 * visible and ticked, and gravaOpcoesEtiqueta turns that answer into filter rows. The calls belong
 * in the order aplica, exec, resposta.
 */
#include "framework/tf_mensagem7.h"

#include "framework/estilo_dialogos.h"
#include "framework/som_erro.h"
#include "framework/tnum_edit.h"
#include "module/rotinas_banco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

const QStringList& TF_Mensagem7::portas() {
    // The order matters: showEvent reselects index 0, "PRN", on every show.
    static const QStringList lista = {
        QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
        QStringLiteral("LPT2"), QStringLiteral("LPT3"),  QStringLiteral("COM1"),
        QStringLiteral("COM2"), QStringLiteral("COM3")};
    return lista;
}

TF_Mensagem7::TF_Mensagem7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Mensagem7"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setMinimumSize(766, 198);
    EstiloDialogos::fundoMenu(this);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setMinimumHeight(110);
    EstiloDialogos::textoGrande(Panel1, 27);

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    EstiloDialogos::textoGrande(lblMensagem, 18);
    lblMensagem->hide();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(portas());
    ComboBox1->hide();

    edtSeq = new TNumEdit(this);
    edtSeq->setObjectName(QStringLiteral("edtSeq"));
    edtSeq->setDecimals(0);
    edtSeq->hide();

    pnlParametros = new QFrame(this);
    pnlParametros->setObjectName(QStringLiteral("pnlParametros"));
    pnlParametros->setFrameStyle(QFrame::StyledPanel);
    auto* parametros = new QGridLayout(pnlParametros);
    parametros->addWidget(new QLabel(QStringLiteral("Peça:"), pnlParametros), 0, 0);
    chkTraseiro = new QCheckBox(QStringLiteral("Traseiro"), pnlParametros);
    chkPontaAgulha = new QCheckBox(QStringLiteral("Ponta De Agulha"), pnlParametros);
    chkDianteiro = new QCheckBox(QStringLiteral("Dianteiro"), pnlParametros);
    parametros->addWidget(chkTraseiro, 0, 1);
    parametros->addWidget(chkPontaAgulha, 0, 2);
    parametros->addWidget(chkDianteiro, 0, 3);
    parametros->addWidget(new QLabel(QStringLiteral("Banda:"), pnlParametros), 1, 0);
    chkBandaA = new QCheckBox(QStringLiteral("A"), pnlParametros);
    chkBandaB = new QCheckBox(QStringLiteral("B"), pnlParametros);
    parametros->addWidget(chkBandaA, 1, 1);
    parametros->addWidget(chkBandaB, 1, 2);
    // The boxes start ticked, so confirming without touching them gives all three pieces and both
    // bands.
    for (QCheckBox* c : {chkTraseiro, chkPontaAgulha, chkDianteiro, chkBandaA, chkBandaB})
        c->setChecked(true);
    pnlParametros->hide();

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->hide();
    for (QPushButton* b : {SpeedButton1, btnCancelar}) {
        EstiloDialogos::botaoGrande(b);
        b->setMinimumSize(110, 34);
        // Only SpeedButton1 is default, so focus moving onto Cancelar does not make Cancelar the
        // button that Enter presses.
        b->setAutoDefault(false);
    }
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Mensagem7::confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &TF_Mensagem7::cancela);

    TimerFecha = new QTimer(this);
    TimerFecha->setObjectName(QStringLiteral("TimerFecha"));
    TimerFecha->setSingleShot(true);
    // A timeout goes through confirma, so an auto-close counts as confirmed and, in maintenance
    // mode, still runs the tick checks.
    connect(TimerFecha, &QTimer::timeout, this, &TF_Mensagem7::confirma);

    auto* entradas = new QHBoxLayout;
    entradas->addStretch();
    entradas->addWidget(ComboBox1);
    entradas->addWidget(edtSeq);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(lblMensagem);
    layout->addLayout(entradas);
    layout->addWidget(pnlParametros);
    layout->addLayout(botoes);
}

void TF_Mensagem7::aplica(const PedidoMensagem& pedido) {
    Panel1->setText(pedido.texto);
    lblMensagem->setText(pedido.textoSecundario);
    lblMensagem->setVisible(!pedido.textoSecundario.isEmpty());
    btnCancelar->setVisible(pedido.mostraCancelar);
    ComboBox1->setVisible(pedido.pedePorta);
    edtSeq->setVisible(pedido.pedeSequencia);
    p_manutencao = pedido.manutencao;
    p_AposPesagem = pedido.aposPesagem;
    tocaSom = pedido.tocaSom;
    // Only positive values change the interval; zero or less keeps the current one. A fresh QTimer
    // has interval 0, so a new dialog given 0 never closes itself.
    if (pedido.fechaAposMs > 0)
        TimerFecha->setInterval(pedido.fechaAposMs);
}

void TF_Mensagem7::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (tocaSom)
        SomErro::toca();
    // Resets to PRN on every show, so a port chosen earlier is not kept.
    ComboBox1->setCurrentIndex(0);
    // The panel follows p_manutencao as it stands at show time.
    pnlParametros->setVisible(p_manutencao);
    // Focus goes to the sequence edit first, then the port combo, then OK; isHidden reads the
    // explicit state that aplica set.
    if (!edtSeq->isHidden())
        edtSeq->setFocus();
    else if (!ComboBox1->isHidden())
        ComboBox1->setFocus();
    else
        SpeedButton1->setFocus();
    // Started after focus is set, so the delay counts from the show.
    if (TimerFecha->interval() > 0)
        TimerFecha->start();
}

void TF_Mensagem7::confirma() {
    // Stopped before the checks, so when one fails the dialog stays open with no timer, waiting
    // for the user.
    TimerFecha->stop();
    if (p_manutencao) {
        const auto informa = [this](const QString& texto) {
            QMessageBox::information(this, QStringLiteral("..::Informação::.."), texto);
        };
        // At least one piece and one band are needed; either failure shows an information box,
        // keeps the dialog open and leaves vConfirmado unchanged.
        if (!chkTraseiro->isChecked() && !chkPontaAgulha->isChecked() &&
            !chkDianteiro->isChecked()) {
            informa(QStringLiteral("É necessário informar uma das peças para realizar a impressão!"));
            return;
        }
        if (!chkBandaA->isChecked() && !chkBandaB->isChecked()) {
            informa(QStringLiteral("É necessário informar uma das bandas para realizar a impressão!"));
            return;
        }
    }
    vConfirmado = true;
    accept();
}

void TF_Mensagem7::cancela() {
    TimerFecha->stop();
    vConfirmado = false;
    reject();
}

// Hidden parts leave their fields at the RespostaMensagem defaults. For example, maintenance with
// Traseiro, Dianteiro and band B ticked gives pecas {1, 3} and bandas {"B"}.
RespostaMensagem TF_Mensagem7::resposta() const {
    RespostaMensagem r;
    r.confirmado = vConfirmado;
    if (!ComboBox1->isHidden())
        r.porta = ComboBox1->currentText();
    if (!edtSeq->isHidden())
        r.sequencia = static_cast<qint64>(edtSeq->Value());
    if (p_manutencao) {
        if (chkTraseiro->isChecked())
            r.pecas << 1;
        if (chkPontaAgulha->isChecked())
            r.pecas << 2;
        if (chkDianteiro->isChecked())
            r.pecas << 3;
        if (chkBandaA->isChecked())
            r.bandas << QStringLiteral("A");
        if (chkBandaB->isChecked())
            r.bandas << QStringLiteral("B");
    }
    return r;
}

void gravaOpcoesEtiqueta(const RespostaMensagem& resposta) {
    // Both keys are cleared first so rows from an earlier answer do not pile up; an answer with no
    // pieces leaves key 1 empty.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    for (int peca : resposta.pecas)
        InsereClausulaIn(1, peca);
    for (const QString& banda : resposta.bandas) {
        InsereClausulaIn(2, banda);
        // Each band is written twice, as the letter and as its digit: A gives "A" and "1", B gives
        // "B" and "2". Any text other than "A" maps to "2".
        InsereClausulaIn(2, banda == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"));
    }
}
