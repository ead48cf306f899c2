#pragma once

#include "module/mapeamento_tipos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Consulta;
class EscritorPorta;

// One field of a fixed-width layout, in register and field order.
struct CampoLayout {
    int ordemRegistro = 0;
    QString tipo;  // "V": CONTEUDO names a column of the data query; otherwise CONTEUDO is the text
    QString formato;
    int tamanho = 0;
    QString conteudo;
    QString nome;
};

// The fields of a layout, in register order then field order.
QList<CampoLayout> CamposLayout(int layout);

// A text as an SQL string literal: quotes doubled, so that no layout text can end the literal.
QString literalSQL(const QString& texto);

// The select expression of one field, given the type of the column it reads (for a variable
// field), or empty when a variable field's column type gives it no expression:
//   constant:          RPAD('text', width) AS X<register>
//   number column:     RPAD(TRIM(TRANSLATE(TO_CHAR("col", 'format'), '.,', ',.')), width)
//                      (comma as decimal separator, point as group separator)
//   date-time column:  RPAD(TO_CHAR("col", 'format'), width)
//   text column:       RPAD(REGEXP_REPLACE("col", '[\x01-\x1f\x7f]', '', 'g'), width)
//                      (control characters removed)
QString ExpressaoCampoLayout(const CampoLayout& campo, TipoCampo tipoColuna);

// The select list of a layout's fields over the opened data query: "SELECT e1, e2, ..." (each
// constant field starting a new line of text); contador grows by one per field. Any failure
// becomes "Atenção erro ao formatar etiqueta " + its text.
QString MontaSelecaoLarguraFixa(const QList<CampoLayout>& campos, const Consulta& dados,
                                double& contador);

// The printed query: the select list over the data query, or one empty LINHA per row when the
// layout has no fields.
QString SqlLarguraFixa(const QString& selecao, const QString& sqlDados);

// Rows of the printed query, read once so that copies can be written from memory.
struct LinhaLarguraFixa {
    QStringList colunas;
    QStringList valores;
};
QList<LinhaLarguraFixa> LeLinhasLarguraFixa(Consulta& consulta);

// The lines of one copy: in each row, consecutive columns of the same register (the column name
// up to its first "_") are joined and written trimmed as one line when the register changes and
// at the row's end. The copy starts in the first column's register, so a row that starts in
// another register than the one the previous row ended in begins with an empty line.
QStringList LinhasCopiaLarguraFixa(const QList<LinhaLarguraFixa>& linhas,
                                   const std::function<void()>& aposLinha = {});

// Text in the Windows ANSI code page (Windows-1252) that fixed-width printers expect; characters
// it lacks become "?".
QByteArray codificaAnsi(const QString& texto);
