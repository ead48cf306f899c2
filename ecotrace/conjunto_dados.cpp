/*
 * An in-memory table of named, typed columns and rows, read one row at a time through the cursor
 * atual_. deConsulta copies every row a Consulta yields. Name lookups ignore case, and
 * out-of-range reads give a null value rather than failing.
 */
#include "ecotrace/conjunto_dados.h"

#include "module/consulta.h"

ConjuntoDados ConjuntoDados::deConsulta(Consulta& consulta) {
    ConjuntoDados dados;
    // Columns are added before any row, since adicionaLinha sizes each row to the column count.
    for (int c = 0; c < consulta.colunas(); ++c)
        dados.adicionaColuna(consulta.nomeColuna(c), consulta.tipo(c));
    while (consulta.proximo()) {
        QVector<QVariant> linha;
        linha.reserve(dados.colunas());
        for (int c = 0; c < dados.colunas(); ++c)
            linha.append(consulta.valor(c));
        dados.adicionaLinha(linha);
    }
    return dados;
}

void ConjuntoDados::adicionaColuna(const QString& nome, TipoCampo tipo) {
    nomes_.append(nome);
    tipos_.append(tipo);
}

void ConjuntoDados::adicionaLinha(const QVector<QVariant>& valores) {
    QVector<QVariant> linha = valores;
    // Short rows are padded with null values and long ones cut, so every row holds exactly
    // colunas() entries.
    linha.resize(colunas());
    linhas_.append(linha);
}

int ConjuntoDados::indice(const QString& nome) const {
    // The first matching column wins when names repeat; no match gives -1, which valor turns into
    // a null value.
    for (int c = 0; c < colunas(); ++c)
        if (nomes_[c].compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant ConjuntoDados::valor(int coluna) const {
    // Past the last row, or for a bad column, an invalid QVariant is returned instead of indexing
    // out of range.
    if (fim() || coluna < 0 || coluna >= colunas())
        return {};
    return linhas_[atual_][coluna];
}

QVariant ConjuntoDados::valor(const QString& nome) const {
    return valor(indice(nome));
}
