/*
 * A frameless warning dialog with a large wrapped label and three buttons; each click stores 1, 6
 * or 7 in resposta and closes the dialog. prepara sets the label and the sound flag before
 * showing. MostraAviso hides Yes and No and runs the dialog modally over the active window. On
 * show, the first visible of OK and Yes becomes the default button and takes focus, and the error
 * sound plays if it was requested.
 */
#include "framework/tf_aviso.h"

#include "framework/estilo_dialogos.h"
#include "framework/som_erro.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_Aviso::TF_Aviso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Aviso"));
    // The window has no frame, so the sunken panel inside the 4-pixel margin draws the only
    // border.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(605, 222);

    auto* painel = new QFrame(this);
    painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    painel->setLineWidth(2);
    EstiloDialogos::fundoMenu(painel);

    lblAviso = new QLabel(painel);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setWordWrap(true);
    EstiloDialogos::textoGrande(lblAviso, 27);

    btnSim = new QPushButton(QStringLiteral("&Sim"), painel);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnOk = new QPushButton(QStringLiteral("&OK"), painel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnNao = new QPushButton(QStringLiteral("&Não"), painel);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // Stretches on both sides keep whichever buttons stay visible centred.
    for (QPushButton* b : {btnSim, btnOk, btnNao}) {
        EstiloDialogos::botaoGrande(b);
        b->setMinimumSize(100, 34);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    connect(btnOk, &QPushButton::clicked, this, [this] { responde(kOk); });
    connect(btnSim, &QPushButton::clicked, this, [this] { responde(kSim); });
    connect(btnNao, &QPushButton::clicked, this, [this] { responde(kNao); });

    auto* interno = new QVBoxLayout(painel);
    interno->addWidget(lblAviso, 1);
    interno->addLayout(botoes);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(4, 4, 4, 4);
    externo->addWidget(painel);
}

void TF_Aviso::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (DisparaSomErro)
        SomErro::toca();
    // OK is checked before Yes, so a plain warning focuses OK, while in a Yes/No box OK is hidden
    // and Yes is chosen.
    for (QPushButton* b : {btnOk, btnSim}) {
        if (!b->isHidden()) {
            b->setDefault(true);
            b->setFocus();
            break;
        }
    }
}

void TF_Aviso::responde(int valor) {
    resposta = valor;
    // Only No rejects, so exec() returns Accepted for both OK and Yes; callers that must tell them
    // apart read resposta.
    if (valor == kNao)
        reject();
    else
        accept();
}

void TF_Aviso::prepara(const QString& texto, int tamanhoFonte, bool tocaSom) {
    QFont f = lblAviso->font();
    // Zero or a negative size gives 16 points; for example 0 -> 16, while 20 stays 20.
    f.setPointSize(tamanhoFonte > 0 ? tamanhoFonte : 16);
    lblAviso->setFont(f);
    lblAviso->setText(texto.trimmed());
    DisparaSomErro = tocaSom;
}

void MostraAviso(const QString& texto, int tamanhoFonte, bool tocaSom) {
    // A stack object destroyed as soon as exec() returns; the caller gets no answer back.
    TF_Aviso aviso(QApplication::activeWindow());
    aviso.prepara(texto, tamanhoFonte, tocaSom);
    aviso.btnSim->hide();
    aviso.btnNao->hide();
    aviso.exec();
}
