/*
 * The editor for a record added by hand to a lot. The constructor lays out the form and hides the
 * "new" button. On showing, aoMostrar fills the day, destination and age lists from the item logic
 * and shows the lot's slaughter date and number. "&Grava" then packs the chosen values into an
 * EscolhaItem and passes it to that logic; only when the logic returns an id does the dialog keep
 * it and close accepted. Every failure is shown to the operator, and a failure while filling the
 * lists also closes the dialog.
 */
#include "eartags/tf_manutencao_brincos_detalhe_item.h"

#include "module/dialogs.h"
#include "module/restabelece_conexao.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {
// Clears the box and adds one entry per option, carrying the option's value as item data; with
// vazia a leading blank entry carries an invalid QVariant, so "no choice" reaches the save as a
// null value.
void preenche(QComboBox* caixa, const OpcoesLista& opcoes, bool vazia) {
    caixa->clear();
    if (vazia)
        caixa->addItem(QString(), QVariant());
    for (const auto& [valor, texto] : opcoes)
        caixa->addItem(texto, valor);
}
}  // namespace

TF_ManutencaoBrincosDetalheItem::TF_ManutencaoBrincosDetalheItem(ManutencaoBrincosDetalhe& detalhe, QWidget* parent)
    : TCF_DetailGrid7(parent), logica_(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_ManutencaoBrincosDetalheItem"));
    setWindowTitle(QStringLiteral("Consulta de Rastreabilidade Detalhe Item"));
    mostraBotao(B_Novo, false);

    auto* campos = new QFormLayout;
    cbxDia = new QComboBox;
    cbxDia->setObjectName(QStringLiteral("cbxDia"));
    cbxDia->setMinimumWidth(220);
    lblDataAbate = new QLabel;
    lblLote = new QLabel;
    rbMacho = new QRadioButton(QStringLiteral("Macho"));
    rbFemea = new QRadioButton(QStringLiteral("Fêmea"));
    rbMacho->setChecked(true);
    auto* sexo = new QHBoxLayout;
    sexo->addWidget(rbMacho);
    sexo->addWidget(rbFemea);
    sexo->addStretch();
    cbxDestino = new QComboBox;
    cbxDestino->setObjectName(QStringLiteral("cbxDestino"));
    cbxIdade = new QComboBox;
    cbxIdade->setObjectName(QStringLiteral("cbxIdade"));
    campos->addRow(QStringLiteral("DIA:"), cbxDia);
    campos->addRow(QStringLiteral("Data do Abate:"), lblDataAbate);
    campos->addRow(QStringLiteral("Lote:"), lblLote);
    campos->addRow(QStringLiteral("Sexo:"), sexo);
    campos->addRow(QStringLiteral("Destino:"), cbxDestino);
    campos->addRow(QStringLiteral("Idade:"), cbxIdade);
    layoutCorpo()->addLayout(campos);
    layoutCorpo()->addStretch();

    connect(B_Grava, &QToolButton::clicked, this, &TF_ManutencaoBrincosDetalheItem::grava);
    resize(460, 300);
}

void TF_ManutencaoBrincosDetalheItem::aoMostrar() {
    try {
        preenche(cbxDia, logica_.dias(), false);
        // Selects the day whose data is 0; if no such entry exists, findData gives -1 and no day
        // is current, so in grava currentData is invalid and toInt yields 0.
        cbxDia->setCurrentIndex(cbxDia->findData(0));
        // Destination and age get the blank entry and the day does not, so only these two can be
        // saved empty.
        preenche(cbxDestino, logica_.destinos(), true);
        preenche(cbxIdade, logica_.idades(), true);
        lblDataAbate->setText(detalhe_.lote.data.toString(QStringLiteral("dd/MM/yyyy")));
        // An empty lot number falls back to the numeric id, e.g. numeroLote "" with idLote 57
        // shows "57".
        lblLote->setText(detalhe_.lote.numeroLote.isEmpty() ? QString::number(detalhe_.lote.idLote)
                                                            : detalhe_.lote.numeroLote);
    } catch (const std::exception& e) {
        // Without its lists the editor would save a no-tag record: it closes, to be opened again.
        dialogos().erro(textoDaFalhaParaOperador(e));
        // The reject is queued with a zero timer, so it runs from the event loop after aoMostrar
        // has returned, not inside it.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TF_ManutencaoBrincosDetalheItem::grava() {
    try {
        EscolhaItem escolha;
        escolha.idDia = cbxDia->currentData().toInt();
        escolha.sexo = rbFemea->isChecked() ? QStringLiteral("F") : QStringLiteral("M");
        escolha.idTipificacao = cbxDestino->currentData();
        escolha.idIdade = cbxIdade->currentData();
        // An empty result leaves the dialog open for another try; otherwise the id is kept for
        // registroGravado before accept closes the dialog.
        if (const auto id = logica_.grava(escolha)) {
            gravado_ = *id;
            accept();
        }
    } catch (const std::exception& e) {
        // Set by the helper when the failure is a lost connection; that text is then shown alone,
        // without the "Problemas ao salvar dados." prefix.
        bool conexaoPerdida = false;
        const QString texto = textoDaFalhaParaOperador(e, &conexaoPerdida);
        dialogos().aviso(conexaoPerdida ? texto : QStringLiteral("Problemas ao salvar dados.\n") + texto,
                         QStringLiteral(".:: Advertência ::."));
    }
}
