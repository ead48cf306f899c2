/*
 * Turns a fixed-width label layout stored in the database into one SQL query over the label's data
 * query, then turns that query's rows into printable lines. CamposLayout reads the fields, and
 * MontaSelecaoLarguraFixa builds one select expression per field with ExpressaoCampoLayout.
 * SqlLarguraFixa places the data query under that select list, LeLinhasLarguraFixa reads the rows
 * once, and LinhasCopiaLarguraFixa joins each register's columns into one line per row.
 * codificaAnsi gives the bytes for the printer.
 */
#include "devices/layout_largura_fixa.h"

#include "module/consulta.h"
#include "module/erro_banco.h"

QList<CampoLayout> CamposLayout(int layout) {
    Consulta c(
        QStringLiteral("SELECT r.ordem AS ordem_registro, c.id_layout_exp_campo, "
                       "c.id_layout_exp_registro, c.ordem, "
                       "       c.tipo, c.formato, c.tamanho, c.conteudo, c.nome "
                       "  FROM velta_ven.layout_exp_campo c "
                       "  JOIN velta_ven.layout_exp_registro r ON r.id_layout_exp_registro = "
                       "c.id_layout_exp_registro "
                       " WHERE r.id_layout_exp = :ID_LAYOUT_EXP "
                       " ORDER BY r.ordem, c.ordem"));
    // Registers and fields come back in their ordem order, which the line joining relies on, since
    // it only joins consecutive columns of the same register.
    c.param(QStringLiteral("ID_LAYOUT_EXP"), layout).executa();
    QList<CampoLayout> campos;
    while (c.proximo())
        campos.append({static_cast<int>(c.inteiro(QStringLiteral("ordem_registro"))),
                       c.texto(QStringLiteral("tipo")), c.texto(QStringLiteral("formato")),
                       static_cast<int>(c.inteiro(QStringLiteral("tamanho"))),
                       c.texto(QStringLiteral("conteudo")), c.texto(QStringLiteral("nome"))});
    return campos;
}

QString literalSQL(const QString& texto) {
    QString t = texto;
    // Example: O'Brien becomes 'O''Brien'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

namespace {
QString colunaSQL(const QString& nome) {
    QString n = nome;
    // The name is quoted as an identifier, so its case is kept and a name holding spaces or quotes
    // still reaches its column of the data query.
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}


QString prefixoRegistro(const QString& coluna) {
    // The register of a column is its name up to the first underscore, or the whole name when it
    // has none; the aliases X<register> have no underscore, so each whole alias is its register.
    const qsizetype i = coluna.indexOf(QLatin1Char('_'));
    return i < 0 ? coluna : coluna.left(i);
}
}  // namespace

QString ExpressaoCampoLayout(const CampoLayout& campo, TipoCampo tipoColuna) {
    QString expressao;
    // Any tipo other than V, an empty one included, is a constant printed as its own text.
    if (campo.tipo != QLatin1String("V")) {
        expressao = literalSQL(campo.conteudo);
    } else if (tipoNumerico(tipoColuna)) {
        // TRANSLATE swaps each point with a comma and each comma with a point in one pass, so
        // 1,234.50 becomes 1.234,50; TRIM drops the padding TO_CHAR leaves for the sign.
        expressao = QStringLiteral("TRIM(TRANSLATE(TO_CHAR(%1, %2), '.,', ',.'))")
                        .arg(colunaSQL(campo.conteudo), literalSQL(campo.formato));
    } else if (tipoColuna == TipoCampo::DataHora) {
        expressao = QStringLiteral("TO_CHAR(%1 , %2)")
                        .arg(colunaSQL(campo.conteudo), literalSQL(campo.formato));
    } else if (tipoColuna == TipoCampo::Texto) {
        // The data's control characters would break the register into lines or reach the
        // printer as its commands.
        expressao = QStringLiteral("REGEXP_REPLACE(%1, '[\\x01-\\x1f\\x7f]', '', 'g')")
                        .arg(colunaSQL(campo.conteudo));
    } else {
        // No expression for any other column type, so the caller leaves the field out of the
        // select list.
        return {};
    }
    // RPAD pads to tamanho and also cuts longer text to it; every field of one register gets the
    // same alias X<ordemRegistro>.
    return QStringLiteral("RPAD(%1, %2) AS X%3")
        .arg(expressao)
        .arg(campo.tamanho)
        .arg(campo.ordemRegistro);
}

QString MontaSelecaoLarguraFixa(const QList<CampoLayout>& campos, const Consulta& dados,
                                double& contador) {
    QString selecao;
    try {
        for (const CampoLayout& campo : campos) {
            // A variable field needs the type of its column in the opened data query; a constant
            // field is given the text type, which its branch ignores.
            const TipoCampo tipo = campo.tipo == QLatin1String("V")
                                       ? dados.tipo(dados.indice(campo.conteudo))
                                       : TipoCampo::Texto;
            const QString expressao = ExpressaoCampoLayout(campo, tipo);
            if (!expressao.isEmpty()) {
                if (selecao.isEmpty())
                    selecao = QStringLiteral("SELECT ");
                else
                    selecao += campo.tipo == QLatin1String("V") ? QStringLiteral(", ")
                                                                : QStringLiteral(",\n");
                selecao += expressao;
            }
            // The counter grows for every field, those left out for lack of an expression
            // included.
            contador += 1;
        }
    } catch (const ErroBanco& e) {
        // Database and program errors are both rethrown with the same prefix, so the caller sees a
        // single kind of error.
        throw ErroVelta(QStringLiteral("Atenção erro ao formatar etiqueta ") + e.mensagem());
    } catch (const ErroVelta& e) {
        throw ErroVelta(QStringLiteral("Atenção erro ao formatar etiqueta ") + e.mensagem());
    }
    return selecao;
}

QString SqlLarguraFixa(const QString& selecao, const QString& sqlDados) {
    if (selecao.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + QStringLiteral(") T");
    // The data query becomes the subquery T, whose columns the quoted names in the expressions
    // read.
    return selecao + QStringLiteral("\n  FROM (") + sqlDados + QStringLiteral(") T");
}

QList<LinhaLarguraFixa> LeLinhasLarguraFixa(Consulta& consulta) {
    QList<LinhaLarguraFixa> linhas;
    QStringList nomes;
    while (consulta.proximo()) {
        // Column names are taken from the first row only and shared by every later row; an empty
        // result gives an empty list.
        if (nomes.isEmpty())
            for (int i = 0; i < consulta.colunas(); ++i)
                nomes << consulta.nomeColuna(i);
        LinhaLarguraFixa linha{nomes, {}};
        for (int i = 0; i < consulta.colunas(); ++i)
            linha.valores << consulta.valor(i).toString();
        linhas.append(linha);
    }
    return linhas;
}

QStringList LinhasCopiaLarguraFixa(const QList<LinhaLarguraFixa>& linhas,
                                   const std::function<void()>& aposLinha) {
    QStringList saida;
    if (linhas.isEmpty())
        return saida;
    // Starting in the first row's first register lets that first column join the current text
    // instead of closing an empty line.
    QString registro = prefixoRegistro(linhas.first().colunas.value(0));
    for (const LinhaLarguraFixa& linha : linhas) {
        QString texto;
        for (qsizetype i = 0; i < linha.colunas.size(); ++i) {
            const QString atual = prefixoRegistro(linha.colunas[i]);
            // Example: columns X1, X1, X2 holding 'A ', 'B ', 'C ' give the lines 'A B' and 'C'.
            if (atual != registro) {
                saida << texto.trimmed();
                texto = linha.valores.value(i);
                registro = atual;
            } else {
                texto += linha.valores.value(i);
            }
        }
        // The row's last register is written here, since no register change follows it.
        saida << texto.trimmed();
        // aposLinha runs once per row, after all of that row's lines.
        if (aposLinha)
            aposLinha();
    }
    return saida;
}

QByteArray codificaAnsi(const QString& texto) {
    // Windows-1252 between 0x80 and 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned.
    static const char16_t faixa80[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray saida;
    saida.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Below 0x80 and from 0xA0 to 0xFF the code page matches Unicode, so the code unit itself
        // is the byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            saida.append(static_cast<char>(u));
            continue;
        }
        // Any code unit not found in the table becomes ?; a character outside the basic plane is
        // two code units and so gives two bytes.
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (faixa80[i] != 0 && faixa80[i] == u)
                byte = static_cast<char>(0x80 + i);
        saida.append(byte);
    }
    return saida;
}
