// The real dialog of the devices: the reader's serial settings.

#include "devices/configuracao_porta_serial.h"
#include "devices/dialogs_dispositivos.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {
// Builds a list selecting atual when it is one of the items; otherwise an editable list shows
// atual as typed text and a non-editable one keeps its first item, so a rate of 115200 shows as
// 2400 and is saved as 2400 on OK.
QComboBox* lista(QWidget* pai, const QStringList& itens, const QString& atual,
                 bool editavel = false) {
    auto* c = new QComboBox(pai);
    c->addItems(itens);
    c->setEditable(editavel);
    const int i = c->findText(atual);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (editavel)
        c->setEditText(atual);
    return c;
}

// Entry order must follow the enum values, since the dialog indexes this list by static_cast of
// the enum and casts the chosen index back.
const QStringList kParidades = {QStringLiteral("Nenhum"), QStringLiteral("Par"),
                                QStringLiteral("Ímpar"), QStringLiteral("Marca"),
                                QStringLiteral("Espaço")};
const QStringList kFluxos = {QStringLiteral("Nenhum"), QStringLiteral("Hardware"),
                             QStringLiteral("Software")};

class DialogsDispositivosReais : public DialogsDispositivos {
public:
    bool configuraPortaSerial(ConfiguracaoPortaSerial& c) override;
};

// Null means the real dialogs are in force.
DialogsDispositivos* emUso = nullptr;
}  // namespace

DialogsDispositivos& dialogosDispositivos() {
    // Built on first use and kept for the program's life.
    static DialogsDispositivosReais reais;
    return emUso ? *emUso : reais;
}

void defineDialogosDispositivos(DialogsDispositivos* outros) {
    emUso = outros;
}

bool DialogsDispositivosReais::configuraPortaSerial(ConfiguracaoPortaSerial& c) {
    // Parented to the active window so it opens over it; exec runs it modally and it is destroyed
    // on return.
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    // The layout and every widget are children of d and are freed with it.
    auto* form = new QFormLayout(&d);
    auto* porta = lista(&d,
                        {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                         QStringLiteral("COM4")},
                        c.porta, true);
    auto* velocidade =
        lista(&d,
              {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
               QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("38400")},
              QString::number(c.velocidade));
    auto* dados = lista(
        &d, {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
        QString::number(c.bitsDados));
    // QString::number prints 1 as "1" and 1.5 as "1.5", matching these item texts.
    auto* parada = lista(&d, {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")},
                         QString::number(c.bitsParada));
    auto* paridade = lista(&d, kParidades, kParidades.value(static_cast<int>(c.paridade)));
    auto* fluxo = lista(&d, kFluxos, kFluxos.value(static_cast<int>(c.controleFluxo)));
    form->addRow(QStringLiteral("&Porta"), porta);
    form->addRow(QStringLiteral("&Velocidade"), velocidade);
    form->addRow(QStringLiteral("Bits de &dados"), dados);
    form->addRow(QStringLiteral("Bits de pa&rada"), parada);
    form->addRow(QStringLiteral("P&aridade"), paridade);
    form->addRow(QStringLiteral("&Controle de fluxo"), fluxo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(botoes);
    // Cancel leaves the record untouched.
    if (d.exec() != QDialog::Accepted)
        return false;
    c.porta = porta->currentText().trimmed();
    // These lists are not editable and hold only numeric texts, so the conversions always succeed.
    c.velocidade = velocidade->currentText().toInt();
    c.bitsDados = dados->currentText().toInt();
    c.bitsParada = parada->currentText().toDouble();
    c.paridade = static_cast<TParidadePeriferico>(paridade->currentIndex());
    c.controleFluxo = static_cast<TControleFluxo>(fluxo->currentIndex());
    return true;
}
