/*
 * Builds an in-memory table, either from a query's results or by hand. Each column is registered
 * upper-cased in a name-to-index hash, alongside its field kind. Rows are stored as value vectors
 * fitted to the column count.
 */
#include "module/conjunto_dados.h"

#include "module/consulta.h"

ConjuntoDados::ConjuntoDados(const QStringList& colunas) {
    for (const QString& nome : colunas)
        adicionaColuna(nome);
}

ConjuntoDados ConjuntoDados::deConsulta(Consulta& consulta) {
    ConjuntoDados dados;
    const int n = consulta.colunas();
    for (int c = 0; c < n; ++c)
        dados.adicionaColuna(consulta.nomeColuna(c), consulta.tipo(c));
    while (consulta.proximo()) {
        QVector<QVariant> linha(n);
        for (int c = 0; c < n; ++c)
            linha[c] = consulta.valor(c);
        dados.adicionaLinha(std::move(linha));
    }
    return dados;
}

ConjuntoDados ConjuntoDados::de(Consulta& consulta) {
    consulta.executa();
    return deConsulta(consulta);
}

void ConjuntoDados::adicionaColuna(const QString& nome, TipoCampo tipo) {
    // The index is read before appending, so it equals the new column's position; a repeated name
    // overwrites the hash entry and points to the latest column.
    indices_.insert(nome.toUpper(), int(nomes_.size()));
    nomes_.append(nome.toUpper());
    tipos_.append(tipo);
}

void ConjuntoDados::adicionaLinha(QVector<QVariant> valores) {
    // Pads with invalid values or drops extras; e.g. a two-value row in a three-column set gets an
    // invalid third value.
    valores.resize(colunas());
    linhas_.append(std::move(valores));
}

QVariant ConjuntoDados::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= colunas())
        return {};
    return linhas_[linha][coluna];
}
