#pragma once

#include "framework/verificacao_senha.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The login dialog: proves a user and password before an action that needs an authorised user.
// The caller reads Conectou and, when true, the user name in Usuario.
class TF_VerificaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr);

    QLineEdit* Usuario;
    QLineEdit* Senha;
    QPushButton* B_Ok;
    QPushButton* B_Cancelar;

    bool Conectou() const { return verificacao_.Conectou(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void ok();

    VerificacaoSenha verificacao_;
};
