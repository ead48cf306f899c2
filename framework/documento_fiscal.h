#pragma once

#include <QString>

// CPF and CNPJ numbers: only digits, blanks, "-", "." (and "/" for CNPJ) may appear; a text
// without digits passes; otherwise 11 (CPF) or 14 (CNPJ) digits with the right modulus-11 check
// digits, not all of them the same.
bool cpfValido(const QString& texto);
bool cnpjValido(const QString& texto);
