#pragma once

#include <QString>

// Deployment settings of the module that live outside the code and the database.
namespace ConfiguracaoModulo {

// Folder of the per-user settings ("~/.config/velta" unless VELTA_CONFIG_DIR says otherwise).
QString pastaConfiguracao();

// The application role's password: VELTA_ROLE_PASSWORD, else the file named by
// VELTA_ROLE_PASSWORD_FILE, else "senha-papel" in the settings folder. A file that others may read
// is refused. Never logged or shown.
QString senhaPapel();

// Reads a secret from a file readable by its owner only; throws ErroVelta otherwise.
QString leSegredo(const QString& arquivo);

}  // namespace ConfiguracaoModulo
