#include "framework/documento_fiscal.h"

#include <QVector>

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

bool cpfValido(const QString& texto) {
    QVector<int> d;
    if (!digitos(texto, QStringLiteral(" -."), &d))
        return false;
    if (d.isEmpty())
        return true;
    if (d.size() != 11)
        return false;
    const QVector<int> pesos1{10, 9, 8, 7, 6, 5, 4, 3, 2};
    const QVector<int> pesos2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(d, 9, pesos1) == d[9] && digitoVerificador(d, 10, pesos2) == d[10];
}

bool cnpjValido(const QString& texto) {
    QVector<int> d;
    if (!digitos(texto, QStringLiteral(" -./"), &d))
        return false;
    if (d.isEmpty())
        return true;
    if (d.size() != 14)
        return false;
    const QVector<int> pesos1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QVector<int> pesos2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(d, 12, pesos1) == d[12] && digitoVerificador(d, 13, pesos2) == d[13];
}
