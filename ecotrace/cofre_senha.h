#pragma once

#include <QByteArray>
#include <QString>

// Passwords of the integration accounts are kept encrypted in the database with a key that lives
// outside it: the deployment setting file "chave-integracao" beside the role password (or the file
// VELTA_INTEGRATION_KEY_FILE names), readable by its owner only. Format "v1:" + base64(iv |
// AES-256-CBC ciphertext | HMAC-SHA-256 of iv and ciphertext); the cipher and MAC keys are SHA-256
// of "cifra:" and "autentica:" + the key text. The database routine
// velta_mat.cifra_senha_integracao writes the same format.
namespace CofreSenha {

// The key text of this deployment; ErroVelta when the file is missing or others may read it.
QString chaveImplantacao();

QString cifra(const QString& senha, const QString& chave);
// The password; ErroVelta when the text was not made with this key or was changed.
QString decifra(const QString& cifrada, const QString& chave);

}  // namespace CofreSenha
