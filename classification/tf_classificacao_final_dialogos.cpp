/*
 * Builds the label dialogs of the classification screens: a shared port chooser, GrupoPortas, and
 * three modal dialogs that use it or a plain port list. GrupoPortas keeps its combo disabled and
 * unselected while "Ambas as Portas" is checked, and enables it at the first port when "Porta" is
 * checked, so porta() is empty for both ports. The port and layout dialogs get their OK and exit
 * row from botoes, wired to accept and reject. The second-copy dialog instead hands the badge and
 * port to the caller's callback and closes only when that returns true. The layout dialog checks
 * the typed layout when its box is left, and refuses OK without a port when ports are shown.
 */
#include "classification/tf_classificacao_final_dialogos.h"

#include "classification/etiquetas_classificacao.h"
#include "module/dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

GrupoPortas::GrupoPortas(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto* lg = new QVBoxLayout(grupo);
    rbAmbas = new QRadioButton(QStringLiteral("Ambas as Portas"), grupo);
    rbAmbas->setObjectName(QStringLiteral("rbAmbas"));
    rbPorta = new QRadioButton(QStringLiteral("Porta"), grupo);
    rbPorta->setObjectName(QStringLiteral("rbPorta"));
    cmbPorta = new QComboBox(grupo);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    lg->addWidget(rbAmbas);
    lg->addWidget(rbPorta);
    lg->addWidget(cmbPorta);
    l->addWidget(grupo);
    // Only the newly checked button acts; the unchecked signal of the other radio button is
    // ignored, so each switch runs exactly one handler.
    connect(rbAmbas, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado)
            return;
        cmbPorta->setCurrentIndex(-1);
        cmbPorta->setEnabled(false);
    });
    connect(rbPorta, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado)
            return;
        cmbPorta->setEnabled(true);
        // With an empty list the combo is enabled but stays at index -1, so porta() gives an empty
        // text even in "Porta" mode.
        if (cmbPorta->count() > 0)
            cmbPorta->setCurrentIndex(0);
    });
}

void GrupoPortas::definePortas(const QStringList& portas) {
    cmbPorta->clear();
    cmbPorta->addItems(portas);
    // setChecked emits toggled only if "Ambas" was not already checked, so the index and enabled
    // state are reset explicitly below for the case where it already was.
    rbAmbas->setChecked(true);
    cmbPorta->setCurrentIndex(-1);
    cmbPorta->setEnabled(false);
}

QString GrupoPortas::porta() const {
    // Example: "Porta" checked with " LPT1 " selected gives "LPT1"; "Ambas" checked gives an empty
    // string whatever the combo shows.
    return rbPorta->isChecked() ? cmbPorta->currentText().trimmed() : QString();
}

namespace {
// The buttons are parented to d, and the returned layout is adopted by the layout it is added to.
// The OK button is named btnImprime whatever its caption.
QHBoxLayout* botoes(QDialog* d, const QString& ok, const QString& sair) {
    auto* l = new QHBoxLayout;
    auto* bOk = new QPushButton(ok, d);
    bOk->setObjectName(QStringLiteral("btnImprime"));
    auto* bSair = new QPushButton(sair, d);
    bSair->setObjectName(QStringLiteral("btnSair"));
    l->addWidget(bOk);
    l->addStretch();
    l->addWidget(bSair);
    QObject::connect(bOk, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(bSair, &QPushButton::clicked, d, &QDialog::reject);
    return l;
}
}  // namespace

TF_ClassificacaoFinalPortasImpressoras::TF_ClassificacaoFinalPortasImpressoras(const QStringList& lista,
                                                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalPortasImpressoras"));
    setWindowTitle(QStringLiteral("Classificação Final Portas Impressoras"));
    auto* l = new QVBoxLayout(this);
    portas = new GrupoPortas(this);
    portas->definePortas(lista);
    l->addWidget(portas);
    l->addLayout(botoes(this, QStringLiteral("<F9> &Imprime"), QStringLiteral("&Sair")));
}

void TF_ClassificacaoFinalPortasImpressoras::keyPressEvent(QKeyEvent* e) {
    // F9 accepts just like the print button; every other key goes to QDialog and keeps its usual
    // handling.
    if (e->key() == Qt::Key_F9) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

TF_ClassificacaoFinalSegundaVia::TF_ClassificacaoFinalSegundaVia(const QString& form, const QStringList& lista,
                                                                 Imprime imprime, QWidget* parent)
    : QDialog(parent), Form(form), imprime_(std::move(imprime)) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalSegundaVia"));
    setWindowTitle(QStringLiteral("Classificação Final Segunda Via"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Crachá Identificador"), this));
    EditCracha = new QLineEdit(this);
    EditCracha->setObjectName(QStringLiteral("EditCracha"));
    QFont f = EditCracha->font();
    f.setPointSize(18);
    EditCracha->setFont(f);
    // Digits and the sides only, in upper case.
    EditCracha->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9AaBb]*")), EditCracha));
    // textEdited fires only on user edits, not on setText, so the upper-casing does not loop.
    // Example: typing "12a" becomes "12A".
    connect(EditCracha, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EditCracha->setText(t.toUpper());
    });
    l->addWidget(EditCracha);
    pnlPortas = new QWidget(this);
    auto* lp = new QVBoxLayout(pnlPortas);
    lp->setContentsMargins(0, 0, 0, 0);
    portas = new GrupoPortas(pnlPortas);
    portas->definePortas(lista);
    lp->addWidget(portas);
    // With no ports the panel is hidden, and imprime then passes an empty port.
    pnlPortas->setVisible(!lista.isEmpty());
    l->addWidget(pnlPortas);
    auto* bImprime = new QPushButton(QStringLiteral("<F9> &Imprime"), this);
    bImprime->setObjectName(QStringLiteral("btnImprime"));
    // Not auto-default, so Enter is left to keyPressEvent and prints once rather than also
    // clicking the button.
    bImprime->setAutoDefault(false);
    connect(bImprime, &QPushButton::clicked, this, &TF_ClassificacaoFinalSegundaVia::imprime);
    l->addWidget(bImprime);
}

void TF_ClassificacaoFinalSegundaVia::imprime() {
    const QString cracha = EditCracha->text().trimmed();
    // A blank badge does nothing: the callback is not called and the dialog stays open.
    if (cracha.isEmpty())
        return;
    const QString porta = pnlPortas->isVisible() ? portas->porta() : QString();
    // fecha starts true, so if the assignment inside executaMostrandoErro does not complete, the
    // dialog still closes.
    bool fecha = true;
    executaMostrandoErro([&] { fecha = imprime_(cracha, porta); });
    if (fecha) {
        accept();
        return;
    }
    // Staying open: the badge box is emptied and refocused for the next badge.
    EditCracha->clear();
    EditCracha->setFocus();
}

void TF_ClassificacaoFinalSegundaVia::keyPressEvent(QKeyEvent* e) {
    // F9, Return and Enter all print, and none of them reach QDialog, so Enter never accepts the
    // dialog directly.
    if (e->key() == Qt::Key_F9 || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        imprime();
        return;
    }
    QDialog::keyPressEvent(e);
}

TF_ClassificacaoFinalLayout::TF_ClassificacaoFinalLayout(int layout, const QString& descricao,
                                                         const QStringList& portas, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalLayout"));
    setWindowTitle(QStringLiteral("Selecione o Layout para Impressão de Etiquetas"));
    auto* l = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("LayOut"), this));
    // A layout of 0 or less opens with an empty box; the validator then keeps typed values between
    // 0 and 999999999.
    edtLayout = new QLineEdit(layout > 0 ? QString::number(layout) : QString(), this);
    edtLayout->setObjectName(QStringLiteral("edtLayout"));
    edtLayout->setValidator(new QIntValidator(0, 999999999, edtLayout));
    linha->addWidget(edtLayout);
    lblDescricao = new QLabel(descricao.isEmpty() ? QStringLiteral("-") : descricao, this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    linha->addWidget(lblDescricao, 1);
    l->addLayout(linha);
    auto* linhaQtd = new QHBoxLayout;
    linhaQtd->addWidget(new QLabel(QStringLiteral("Qtd. Etiquetas"), this));
    spnQuantidade = new QSpinBox(this);
    spnQuantidade->setObjectName(QStringLiteral("spnQuantidade"));
    spnQuantidade->setRange(0, 100);
    spnQuantidade->setValue(2);
    linhaQtd->addWidget(spnQuantidade);
    l->addLayout(linhaQtd);
    auto* rotuloPorta = new QLabel(QStringLiteral("Porta"), this);
    cmbPorta = new QComboBox(this);
    cmbPorta->setObjectName(QStringLiteral("cmbPorta"));
    cmbPorta->addItems(portas);
    // No port is preselected, so accept demands a choice whenever the list is shown.
    cmbPorta->setCurrentIndex(-1);
    rotuloPorta->setVisible(!portas.isEmpty());
    cmbPorta->setVisible(!portas.isEmpty());
    l->addWidget(rotuloPorta);
    l->addWidget(cmbPorta);
    l->addLayout(botoes(this, QStringLiteral("&OK"), QStringLiteral("&Cancela")));
    // The returned bool is ignored here; a refusal only resets the description, shows the error
    // and returns focus to the box.
    connect(edtLayout, &QLineEdit::editingFinished, this, [this] { verificaLayout(); });
}

int TF_ClassificacaoFinalLayout::layout() const {
    // Blank or non-numeric text yields 0, which verificaLayout treats as no layout and accepts.
    return edtLayout->text().trimmed().toInt();
}

int TF_ClassificacaoFinalLayout::copias() const {
    return spnQuantidade->value();
}

QString TF_ClassificacaoFinalLayout::porta() const {
    return cmbPorta->currentText().trimmed();
}

bool TF_ClassificacaoFinalLayout::verificaLayout() {
    const int numero = layout();
    if (numero == 0) {
        lblDescricao->setText(QStringLiteral("-"));
        return true;
    }
    // Example: layout 0 shows "-" and passes. A number that does not exist, or is inactive, shows
    // "-", reports an error, refocuses the box and returns false. Any other number shows its
    // description.
    const LayoutBranco l = ConsultaLayoutBranco(numero);
    QString recusa;
    if (!l.existe)
        recusa = QStringLiteral("Layout (%1) inexistente! Por favor, verifique!").arg(numero);
    else if (!l.ativo)
        recusa = QStringLiteral("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(numero);
    if (!recusa.isEmpty()) {
        lblDescricao->setText(QStringLiteral("-"));
        dialogos().erro(recusa);
        edtLayout->setFocus();
        return false;
    }
    lblDescricao->setText(l.descricao);
    return true;
}

void TF_ClassificacaoFinalLayout::accept() {
    // A port is required only when the combo is visible, that is, when ports were given. Otherwise
    // OK closes with an empty port.
    if (cmbPorta->isVisible() && cmbPorta->currentIndex() < 0) {
        dialogos().aviso(QStringLiteral("É necessário informar a porta onde será realizada a impressão."));
        return;
    }
    QDialog::accept();
}
