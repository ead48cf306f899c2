/*
 * Builds three printer-port dialogs from two shared helpers: listaPortas fills an editable combo
 * from PortasImpressao, and botaoOk adds a right-aligned default OK button. TF_PortaImpressao7
 * preselects the stored port when shown and, on OK, writes it with GravaPortaImpressao, staying
 * open when the choice is empty or the write fails. TF_Impressora and TF_ImpressoraCouro only
 * offer the lists and close on OK; their callers preselect and read the public combos.
 */
#include "devices/tf_impressora.h"

#include "devices/porta_impressao.h"
#include "module/dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// generico goes straight to PortasImpressao: the port dialog asks for true, both printer settings
// dialogs for false. Index -1 leaves no item chosen, so an unset port shows blank instead of the
// first listed name.
QComboBox* listaPortas(QWidget* pai, bool generico) {
    auto* c = new QComboBox(pai);
    c->addItems(PortasImpressao(generico));
    // A network printer ("host:port") or a device path may be typed.
    c->setEditable(true);
    c->setCurrentIndex(-1);
    return c;
}

// The stretch before the button pushes it to the right edge, and setDefault makes Enter press it
// from anywhere in the dialog.
QPushButton* botaoOk(QDialog* d, QVBoxLayout* layout) {
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), d);
    ok->setDefault(true);
    linha->addWidget(ok);
    layout->addLayout(linha);
    return ok;
}
}  // namespace

// Matching is case-insensitive (MatchFixedString) on the trimmed text, so " lpt1 " selects a
// listed "LPT1". Blank text clears the choice; an unlisted name is put in the edit field, which
// works because listaPortas makes every combo editable.
void SelecionaPorta(QComboBox* lista, const QString& porta) {
    const int i = lista->findText(porta.trimmed(), Qt::MatchFixedString);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else if (porta.trimmed().isEmpty())
        lista->setCurrentIndex(-1);
    else
        lista->setEditText(porta.trimmed());
}

TF_PortaImpressao7::TF_PortaImpressao7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Porta Impressão"));
    auto* layout = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Porta"), this);
    auto* g = new QVBoxLayout(grupo);
    cbPorta_ = listaPortas(grupo, true);
    g->addWidget(cbPorta_);
    layout->addWidget(grupo);
    connect(botaoOk(this, layout), &QPushButton::clicked, this, &TF_PortaImpressao7::B_OKClick);
}

// Preselection runs before the base showEvent; when LePortaImpressao returns nothing the combo
// keeps its current state, blank on a first show.
void TF_PortaImpressao7::showEvent(QShowEvent* evento) {
    if (const auto porta = LePortaImpressao())
        SelecionaPorta(cbPorta_, *porta);
    cbPorta_->setFocus();
    QDialog::showEvent(evento);
}

void TF_PortaImpressao7::B_OKClick() {
    // Trimmed first, so an entry of only spaces counts as no choice; the write error names the
    // file from ArquivoPortaImpressao.
    const QString porta = cbPorta_->currentText().trimmed();
    if (porta.isEmpty()) {
        dialogos().erro(QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    if (!GravaPortaImpressao(porta)) {
        dialogos().erro(QStringLiteral("Não foi possível gravar a porta de impressão em %1.")
                            .arg(ArquivoPortaImpressao()));
        return;
    }
    accept();
}

TF_Impressora::TF_Impressora(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Configurações de Impressão"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Porta"), this));
    cbPortaImpressao = listaPortas(this, false);
    layout->addWidget(cbPortaImpressao);
    connect(botaoOk(this, layout), &QPushButton::clicked, this, &QDialog::accept);
}

void TF_Impressora::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    cbPortaImpressao->setFocus();
}

TF_ImpressoraCouro::TF_ImpressoraCouro(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Configurações de Impressão"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(" Etiqueta Identificação"), this));
    cbPortaImpressao = listaPortas(this, false);
    layout->addWidget(cbPortaImpressao);
    layout->addWidget(new QLabel(QStringLiteral("Etiqueta Couro"), this));
    cbPortaImpressaoEtqCouro = listaPortas(this, false);
    layout->addWidget(cbPortaImpressaoEtqCouro);
    connect(botaoOk(this, layout), &QPushButton::clicked, this, &QDialog::accept);
}

void TF_ImpressoraCouro::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    cbPortaImpressao->setFocus();
}
