/*
 * Fills a ZPL label template with one data row while keeping the data from turning into printer
 * commands. achaMarcadores scans the template once for "<<NAME>>" and "<<UNICODE NAME>>"
 * placeholders and yields them in template order, each with a value stripped of control
 * characters. preencheModeloZPL then finds the ^FD/^FV field that holds each placeholder and
 * chooses how that field carries "^", "~" and the hex indicator: Code 128 codes, ^FH escapes, a
 * ^FH it inserts, or dropping the characters. Last, it rebuilds the text by copying the template
 * between placeholders. ultimoAntes and inicioDadosCampo locate commands by searching backwards
 * from a position, ignoring letter case.
 */
#include "devices/modelo_zpl.h"

#include <QByteArray>
#include <QMap>
#include <vector>

// Hex pairs become bytes until the first pair that is not hex, and a trailing odd digit is
// dropped. Each byte pair then forms one UTF-16 unit, low byte first: "41004200" gives bytes 41 00
// 42 00 and the text "AB".
QString decodificaUnicodeHex(const QString& hexOriginal) {
    const QString hex = hexOriginal.trimmed();
    QByteArray bytes;
    auto digito = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        if (!digito(hex.at(i)) || !digito(hex.at(i + 1)))
            break;
        bytes.append(static_cast<char>(hex.mid(i, 2).toUInt(nullptr, 16)));
    }
    QString texto;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        texto.append(QChar(static_cast<char16_t>(static_cast<uchar>(bytes[i]) |
                                                 (static_cast<uchar>(bytes[i + 1]) << 8))));
    return texto;
}

namespace {
struct Marcador {
    qsizetype inicio;
    qsizetype fim;  // one past the closing ">>"
    QString valor;
};

// Position of the last of the commands before pos, or -1.
qsizetype ultimoAntes(const QString& modelo, qsizetype pos,
                      std::initializer_list<const char*> comandos) {
    qsizetype melhor = -1;
    for (const char* c : comandos) {
        // A command must start at or before pos-3, so it ends no later than pos. With pos below 3
        // nothing fits and the result stays -1.
        if (pos < 3)
            continue;
        const qsizetype i = modelo.lastIndexOf(QLatin1String(c), pos - 3, Qt::CaseInsensitive);
        // The greatest index over all listed commands wins: ^FD at 5 and ^FV at 20 give 20.
        if (i > melhor)
            melhor = i;
    }
    return melhor;
}

// The ^FD/^FV that opens the field holding pos, or -1 when pos lies outside any field data.
qsizetype inicioDadosCampo(const QString& modelo, qsizetype pos) {
    const qsizetype fd = ultimoAntes(modelo, pos, {"^FD", "^FV"});
    if (fd < 0)
        return -1;
    // A closing ^FS/^XA/^XZ after the opener means pos lies past that field. For "^FDa^FS<<X>>",
    // ^FD is at 0 and ^FS at 4, so the result is -1.
    const qsizetype fecho = ultimoAntes(modelo, pos, {"^FS", "^XA", "^XZ"});
    return fd > fecho ? fd : -1;
}

// Gives the indicator plus the character code in upper-case hex, padded to two digits: '^' (0x5E)
// with '_' gives "_5E".
QString emHexadecimal(QChar c, QChar indicador) {
    return indicador + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

// Writes the indicator itself, '^' and '~' in hex form so the printer prints them as text; other
// characters pass unchanged.
QString escapa(const QString& valor, QChar indicador) {
    QString r;
    r.reserve(valor.size());
    for (QChar c : valor) {
        if (c == indicador || c == QLatin1Char('^') || c == QLatin1Char('~'))
            r += emHexadecimal(c, indicador);
        else
            r += c;
    }
    return r;
}

// Code 128 field data is read in subset B unless the template starts another subset, and there
// '>' opens the printer's invocation codes (">5" switches to subset C, ">;" is a start code...):
// the three characters that subset B cannot take as they are have codes of their own, ">0" for
// '>' (symbol value 30), "><" for '^' (62) and ">=" for '~' (94). Written so, the barcode holds
// the data as stored and the field no '^' or '~' that the printer would read as a command; the
// template's field hex indicator, when it has one, is escaped as in any other field.
QString escapaCodigo128(const QString& valor, QChar indicador) {
    QString r;
    r.reserve(valor.size() + 8);
    for (QChar c : valor) {
        if (c == QLatin1Char('>'))
            r += QStringLiteral(">0");
        else if (c == QLatin1Char('^'))
            r += QStringLiteral("><");
        else if (c == QLatin1Char('~'))
            r += QStringLiteral(">=");
        else if (!indicador.isNull() && c == indicador)
            r += emHexadecimal(c, indicador);
        else
            r += c;
    }
    return r;
}

// Control characters (line ends, escape, DEL...) are not label text; removed so that none reaches
// the printer from the data.
QString semControle(QString valor) {
    valor.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return valor;
}

// Used where escaping is not possible: outside a field, and in a field where no indicator can be
// chosen.
QString semComandos(QString valor) {
    valor.remove(QLatin1Char('^'));
    valor.remove(QLatin1Char('~'));
    return valor;
}

// True when the value holds a character that escapa would rewrite.
bool perigoso(const QString& valor, QChar indicador) {
    return valor.contains(QLatin1Char('^')) || valor.contains(QLatin1Char('~')) ||
           valor.contains(indicador);
}

// Returns the placeholders in template order without overlap; the rebuild in preencheModeloZPL
// depends on that order.
std::vector<Marcador> achaMarcadores(const QString& modelo, const QList<ColunaEtiqueta>& colunas) {
    const QString abre = QStringLiteral("<<");
    const QString fecha = QStringLiteral(">>");
    const QString unicode = QStringLiteral("UNICODE ");
    // A column takes part only if the template holds its placeholder spelt exactly
    // (case-sensitive). Matching below ignores case, so once "<<NOME>>" appears somewhere,
    // "<<nome>>" also fills column "NOME".
    std::vector<bool> simples(colunas.size()), emUnicode(colunas.size());
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        simples[i] = modelo.contains(abre + colunas[i].nome + fecha);
        emUnicode[i] = modelo.contains(abre + unicode + colunas[i].nome + fecha);
    }
    std::vector<Marcador> marcadores;
    qsizetype pos = 0;
    while ((pos = modelo.indexOf(abre, pos)) >= 0) {
        // A "<<" with no later ">>" ends the scan, and the rest of the template is copied
        // unchanged.
        const qsizetype fim = modelo.indexOf(fecha, pos + 2);
        if (fim < 0)
            break;
        const QString dentro = modelo.mid(pos + 2, fim - pos - 2);
        const bool ehUnicode = dentro.startsWith(unicode, Qt::CaseInsensitive);
        const QString nomeUnicode = ehUnicode ? dentro.mid(unicode.size()) : QString();
        bool achou = false;
        // The first column in list order that matches wins.
        for (qsizetype i = 0; i < colunas.size() && !achou; ++i) {
            if (simples[i] && dentro.compare(colunas[i].nome, Qt::CaseInsensitive) == 0) {
                marcadores.push_back({pos, fim + 2, semControle(colunas[i].texto)});
                achou = true;
            } else if (emUnicode[i] && ehUnicode &&
                       nomeUnicode.compare(colunas[i].nome, Qt::CaseInsensitive) == 0) {
                marcadores.push_back(
                    {pos, fim + 2, semControle(decodificaUnicodeHex(colunas[i].texto))});
                achou = true;
            }
        }
        // After a match the scan resumes past ">>"; otherwise it moves one character on, so
        // "<<<<A>>" still finds "<<A>>" at offset 2. pos only moves through the template, so
        // values are never scanned for placeholders.
        pos = achou ? fim + 2 : pos + 1;
    }
    return marcadores;
}
}  // namespace

// Example: "^XA^FO10,10^FD<<A>>^FS^XZ" with A = "x^y". The field opens at 11 with no ^FH, and its
// data "<<A>>" holds no '_'. So "^FH_" is inserted at 11 and the value becomes "x_5Ey", giving
// "^XA^FO10,10^FH_^FDx_5Ey^FS^XZ".
QString preencheModeloZPL(const QString& modelo, const QList<ColunaEtiqueta>& colunas) {
    std::vector<Marcador> marcadores = achaMarcadores(modelo, colunas);

    // Group the values by the field that holds them and make each one safe for its field.
    QMap<qsizetype, std::vector<Marcador*>> porCampo;
    for (Marcador& m : marcadores) {
        const qsizetype fd = inicioDadosCampo(modelo, m.inicio);
        // Nothing is printed outside field data, so command characters are simply removed there.
        if (fd < 0)
            m.valor = semComandos(m.valor);
        else
            porCampo[fd].push_back(&m);
    }
    QMap<qsizetype, QString> insercoes;
    for (auto it = porCampo.cbegin(); it != porCampo.cend(); ++it) {
        const qsizetype fd = it.key();
        // The field's commands start after the last ^FS/^XA/^XZ at or before the opener, or at 0
        // when there is none. Only a ^FH or ^BC inside that span belongs to this field.
        const qsizetype inicioCampo =
            std::max<qsizetype>(0, ultimoAntes(modelo, fd + 3, {"^FS", "^XA", "^XZ"}));
        const qsizetype fh = modelo.lastIndexOf(QLatin1String("^FH"), fd, Qt::CaseInsensitive);
        QChar indicador;
        const bool temFh = fh >= inicioCampo && fh < fd;
        if (temFh) {
            // The character after "^FH" sets the indicator. '_' is taken when ^FD follows at once,
            // or when that character is '^', '~' or a space.
            const QChar depois = fh + 3 < fd ? modelo.at(fh + 3) : QLatin1Char('^');
            indicador =
                (depois == QLatin1Char('^') || depois == QLatin1Char('~') || depois.isSpace())
                    ? QLatin1Char('_')
                    : depois;
        }
        const qsizetype bc = modelo.lastIndexOf(QLatin1String("^BC"), fd, Qt::CaseInsensitive);
        // In a Code 128 field the barcode's own codes replace '>', '^' and '~', and no ^FH is
        // added.
        if (bc >= inicioCampo && bc < fd) {
            for (Marcador* m : it.value())
                m->valor = escapaCodigo128(m->valor, indicador);
            continue;
        }
        // Without ^FH only '^' and '~' are dangerous, so a field whose values hold neither is left
        // untouched.
        if (!temFh) {
            bool precisa = false;
            for (const Marcador* m : it.value())
                precisa = precisa || m->valor.contains(QLatin1Char('^')) ||
                          m->valor.contains(QLatin1Char('~'));
            if (!precisa)
                continue;
            // The indicator must not occur in the template's own field data (up to ^FS or the
            // end). Otherwise, once ^FH is added, that text would be read as hex escapes.
            qsizetype fimCampo = modelo.indexOf(QLatin1String("^FS"), fd + 3, Qt::CaseInsensitive);
            if (fimCampo < 0)
                fimCampo = modelo.size();
            const QString dadosCampo = modelo.mid(fd + 3, fimCampo - fd - 3);
            for (QChar c : QStringLiteral("_`|#@!$%&*+="))
                if (!dadosCampo.contains(c)) {
                    indicador = c;
                    break;
                }
            // Every candidate already appears in the field data, so the command characters are
            // dropped instead.
            if (indicador.isNull()) {
                for (Marcador* m : it.value())
                    m->valor = semComandos(m->valor);
                continue;
            }
            // The ^FH goes in just before the ^FD/^FV at fd.
            insercoes[fd] = QStringLiteral("^FH") + indicador;
        }
        // Values holding the chosen indicator are escaped as well, so they print as written.
        for (Marcador* m : it.value())
            if (perigoso(m->valor, indicador))
                m->valor = escapa(m->valor, indicador);
    }

    QString saida;
    saida.reserve(modelo.size() + 64);
    qsizetype pos = 0;
    // Copies the template from pos up to ate, emitting each pending ^FH insertion just before its
    // field opener. Taking keys from pos onward works because markers arrive in ascending order.
    auto copiaAte = [&](qsizetype ate) {
        auto ins = insercoes.lowerBound(pos);
        while (ins != insercoes.end() && ins.key() < ate) {
            saida += QStringView(modelo).mid(pos, ins.key() - pos);
            saida += ins.value();
            pos = ins.key();
            ++ins;
        }
        saida += QStringView(modelo).mid(pos, ate - pos);
        pos = ate;
    };
    for (const Marcador& m : marcadores) {
        copiaAte(m.inicio);
        saida += m.valor;
        // The placeholder text itself is skipped.
        pos = m.fim;
    }
    copiaAte(modelo.size());
    return saida;
}
