/*
 * Turns one trimmed reader text into a ComandoLeitor by testing patterns in a fixed order: the
 * confirm code, function-key names, the sex prefix, single-letter prefixes, the two-letter motive
 * and tag prefixes, and finally a plain reading. The first match wins, so this order decides
 * between overlapping prefixes. NormalizaRFID separately cuts tag readings to their stored length.
 */
#include "devices/comando_leitor.h"

#include "devices/codigos_campo.h"

namespace {
// Empty or non-numeric text gives nullopt, so "I" alone yields no number.
std::optional<int> comoNumero(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// F11 is tested on its own because only one digit is accepted otherwise; "F10" and "F12" give 0,
// which the caller treats as no shortcut. Example: "F3" gives daTecla(3), 114.
int atalhoDaTecla(const QString& texto) {
    if (texto == QLatin1String("F11"))
        return CodigoCampo::F11;
    if (texto.size() == 2 && texto[0] == QLatin1Char('F') && texto[1] >= QLatin1Char('1') &&
        texto[1] <= QLatin1Char('9'))
        return CodigoCampo::daTecla(texto[1].digitValue());
    return 0;
}

struct ComandoDeLetra {
    QChar letra;
    ComandoLeitor::Tipo tipo;
    int atalho;
};
}  // namespace

ComandoLeitor ComandoLeitor::interpreta(const QString& lido) {
    const QString texto = lido.trimmed();
    ComandoLeitor c;
    if (texto == QLatin1String("900000")) {
        c.tipo = Tipo::Confirma;
        c.atalho = CodigoCampo::F12;
        return c;
    }
    if (const int atalho = atalhoDaTecla(texto)) {
        c.tipo = Tipo::Atalho;
        c.atalho = atalho;
        return c;
    }
    // "SB" is kept out of the sex command, and no later prefix takes it, so it ends as a plain
    // reading.
    if (texto.startsWith(QLatin1Char('S')) && !texto.startsWith(QLatin1String("SB"))) {
        c.tipo = Tipo::Sexo;
        c.atalho = CodigoCampo::F5;
        c.resto = texto.mid(1);
        c.numero = comoNumero(c.resto);
        if (c.numero == 1)
            c.sexo = QStringLiteral("M");
        else if (c.numero == 2)
            c.sexo = QStringLiteral("F");
        return c;
    }
    static const ComandoDeLetra letras[] = {
        {QLatin1Char('I'), Tipo::Idade, CodigoCampo::F6},
        {QLatin1Char('R'), Tipo::Raca, CodigoCampo::F7},
        {QLatin1Char('T'), Tipo::Tipificacao, CodigoCampo::F1},
        {QLatin1Char('Q'), Tipo::Qualidade, CodigoCampo::F11},
        {QLatin1Char('G'), Tipo::Genero, CodigoCampo::F9},
    };
    // Any text beginning with I, R, T, Q or G becomes that command, so such readings never reach
    // Leitura.
    for (const ComandoDeLetra& l : letras) {
        if (texto.startsWith(l.letra)) {
            c.tipo = l.tipo;
            c.atalho = l.atalho;
            c.resto = texto.mid(1);
            c.numero = comoNumero(c.resto);
            return c;
        }
    }
    // The reasons sheet prints "MD" + the reason's code.
    if (texto.startsWith(QLatin1String("DM")) || texto.startsWith(QLatin1String("MD"))) {
        c.tipo = Tipo::Desclassificacao;
        c.atalho = CodigoCampo::F8;
        c.resto = texto.mid(2).trimmed();
        return c;
    }
    if (texto.startsWith(QLatin1String("BC"))) {
        c.tipo = Tipo::Brinco;
        c.atalho = CodigoCampo::F2;
        c.resto = texto.mid(2);
        return c;
    }
    c.tipo = Tipo::Leitura;
    c.resto = texto;
    return c;
}

QString NormalizaRFID(const QString& leitura) {
    const QString texto = leitura.trimmed();
    if (texto.size() >= 34)
        return texto.mid(7, 15);
    if (texto.size() > 15)
        return texto.left(15);
    return texto;
}
