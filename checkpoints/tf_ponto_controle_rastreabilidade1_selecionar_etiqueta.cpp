/*
 * Builds the reprint-label choice dialog and the real dialogs that answer the checkpoint's label
 * questions. Each answering method opens a modal dialog parented to the stored window, seeds it
 * from its reference arguments and, after exec, copies the dialog's values back into them. The two
 * port choosers copy back and return true only when the dialog was accepted; on reject the
 * caller's strings stay as they were.
 */
#include "checkpoints/tf_ponto_controle_rastreabilidade1_selecionar_etiqueta.h"

#include "devices/tf_impressao_grf.h"
#include "devices/tf_impressora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TF_PontoControleRastreabilidade1SelecionarEtiqueta::
    TF_PontoControleRastreabilidade1SelecionarEtiqueta(QWidget* parent)
    : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade1SelecionarEtiqueta"));
    setWindowTitle(QStringLiteral("Selecionar a Etiqueta para Reimpressão"));
    chkEtiquetaIdentificacao = new QCheckBox(QStringLiteral("Etiqueta Identificação"), Corpo);
    chkEtiquetaIdentificacao->setChecked(true);
    chkEtiquetaCouro = new QCheckBox(QStringLiteral("Etiqueta Couro"), Corpo);
    B_OK = new QPushButton(QStringLiteral("&OK"), Corpo);
    B_OK->setDefault(true);
    layoutCorpo()->addWidget(chkEtiquetaIdentificacao);
    layoutCorpo()->addWidget(chkEtiquetaCouro);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(B_OK);
    layoutCorpo()->addLayout(linha);
    // OK only accepts the dialog; the caller reads the check boxes itself afterwards.
    connect(B_OK, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_PontoControleRastreabilidade1SelecionarEtiqueta::showEvent(QShowEvent* e) {
    // Resets the result to 0 (Rejected) before showing, so a dialog shown again does not start out
    // reporting an earlier accept.
    setResult(0);
    TCF_Single_Form7::showEvent(e);
    chkEtiquetaIdentificacao->setFocus();
}

void PerguntasEtiquetasPonto1Reais::selecionaEtiquetas(bool& identificacao, bool& couro) {
    TF_PontoControleRastreabilidade1SelecionarEtiqueta dialogo(janela_);
    dialogo.chkEtiquetaIdentificacao->setChecked(identificacao);
    dialogo.chkEtiquetaCouro->setChecked(couro);
    // The result of exec is not looked at: the check boxes are read back whether the operator
    // pressed OK or closed the window, so any toggling is kept either way.
    dialogo.exec();
    identificacao = dialogo.chkEtiquetaIdentificacao->isChecked();
    couro = dialogo.chkEtiquetaCouro->isChecked();
}

bool PerguntasEtiquetasPonto1Reais::escolhePorta(QString& porta) {
    TF_Impressora dialogo(janela_);
    SelecionaPorta(dialogo.cbPortaImpressao, porta);
    // On reject the caller's port is left untouched and false tells it nothing was chosen.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    porta = dialogo.cbPortaImpressao->currentText();
    return true;
}

bool PerguntasEtiquetasPonto1Reais::escolhePortas(QString& identificacao, QString& couro) {
    TF_ImpressoraCouro dialogo(janela_);
    SelecionaPorta(dialogo.cbPortaImpressao, identificacao);
    SelecionaPorta(dialogo.cbPortaImpressaoEtqCouro, couro);
    // Both ports are written back together, and only on accept; a reject leaves both of the
    // caller's values as they were.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    identificacao = dialogo.cbPortaImpressao->currentText();
    couro = dialogo.cbPortaImpressaoEtqCouro->currentText();
    return true;
}

void PerguntasEtiquetasPonto1Reais::abreImpressaoGRF() {
    TF_ImpressaoGRF7 tela(janela_);
    tela.exec();
}
