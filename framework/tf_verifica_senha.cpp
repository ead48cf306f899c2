/*
 * Checks a user name and password through VerificacaoSenha and closes the dialog as accepted only
 * when the connection succeeds. The constructor builds the fields and wires the buttons, and
 * showEvent prefills the user from RetornaUsuario. The event filter on both edits turns Escape
 * into cancel, and turns Enter into either OK or a move to the password field. ok upper-cases the
 * name, tries to connect and clears the password whatever the outcome.
 */
#include "framework/tf_verifica_senha.h"

#include "module/dialogs.h"
#include "module/rotinas_banco.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(QStringLiteral("Login"));

    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    B_Ok = new QPushButton(QStringLiteral("&OK"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    // With auto-default off, a Return in the dialog does not press a button by itself, so the
    // event filter alone decides what Enter does.
    for (QPushButton* b : {B_Ok, B_Cancelar})
        b->setAutoDefault(false);
    connect(B_Ok, &QPushButton::clicked, this, &TF_VerificaSenha::ok);
    connect(B_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Names are upper-cased when the user leaves the field; ok repeats this so the name sent for
    // checking is always upper case.
    connect(Usuario, &QLineEdit::editingFinished, this,
            [this] { Usuario->setText(Usuario->text().toUpper()); });

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário"), Usuario);
    campos->addRow(QStringLiteral("Senha"), Senha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this));
    layout->addLayout(campos);
    layout->addLayout(botoes);

    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);
}

void TF_VerificaSenha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Prefills on every show; when a user is already known, the focus goes straight to the
    // password.
    Usuario->setText(RetornaUsuario());
    if (Usuario->text().isEmpty())
        Usuario->setFocus();
    else
        Senha->setFocus();
}

bool TF_VerificaSenha::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(alvo, e);
    auto* tecla = static_cast<QKeyEvent*>(e);
    if (tecla->key() == Qt::Key_Escape) {
        B_Cancelar->click();
        return true;
    }
    // Any other key goes on to the edit unchanged.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    const bool temUsuario = !Usuario->text().trimmed().isEmpty();
    const bool temSenha = !Senha->text().trimmed().isEmpty();
    // Enter submits only when both fields are non-blank after trimming. In the user field with no
    // password it moves on to the password. Otherwise, such as in the password field with a blank
    // name, Enter is swallowed and nothing happens.
    if (temUsuario && temSenha)
        B_Ok->click();
    else if (alvo == Usuario && !temSenha)
        Senha->setFocus();
    return true;
}

void TF_VerificaSenha::ok() {
    Usuario->setText(Usuario->text().toUpper());
    const bool conectou = verificacao_.conecta(Usuario->text(), Senha->text());
    // The password is cleared before the outcome is acted on, so a failed try asks for it again
    // and an accepted dialog holds no password.
    Senha->clear();
    if (conectou) {
        accept();
        return;
    }
    dialogos().erro(QStringLiteral("Senha e usuário não combinam !"));
    Senha->setFocus();
}
