#include "framework/documento_fiscal.h"

#include <QVector>
#include <algorithm>

namespace {
// The digits, or nothing when a character outside the allowed ones appears.
bool digitos(const QString& texto, const QString& permitidos, QVector<int>* saida) {
    for (QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            saida->append(c.digitValue());
        else if (!permitidos.contains(c))
            return false;
    }
    return true;
}

int digitoVerificador(const QVector<int>& d, int quantos, const QVector<int>& pesos) {
    int soma = 0;
    for (int i = 0; i < quantos; ++i)
        soma += d[i] * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}
}  // namespace

namespace {
bool documentoValido(const QString& texto, const QString& permitidos, const QVector<int>& pesos) {
    // pesos: the weights of the second check digit; the first uses all of them but the first.
    QVector<int> d;
    if (!digitos(texto, permitidos, &d))
        return false;
    if (d.isEmpty())
        return true;
    const int n = pesos.size() + 1;
    if (d.size() != n)
        return false;
    // A repeated digit passes the modulus-11 check yet is no one's number.
    if (std::all_of(d.cbegin(), d.cend(), [&](int x) { return x == d.front(); }))
        return false;
    return digitoVerificador(d, n - 2, pesos.mid(1)) == d[n - 2] &&
           digitoVerificador(d, n - 1, pesos) == d[n - 1];
}
}  // namespace

bool cpfValido(const QString& texto) {
    return documentoValido(texto, QStringLiteral(" -."), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool cnpjValido(const QString& texto) {
    return documentoValido(texto, QStringLiteral(" -./"), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}
