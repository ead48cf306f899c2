/*
 * Holds a query result in memory as upper-cased column names, a name-to-position index and rows of
 * values. de() fills it from a Consulta, and lookups by name go through indice() into valor().
 */
#include "reports/conjunto_dados.h"

#include "module/consulta.h"

ConjuntoDados::ConjuntoDados(QStringList colunas) : colunas_(std::move(colunas)) {
    for (int i = 0; i < colunas_.size(); ++i) {
        colunas_[i] = colunas_[i].toUpper();
        // With a repeated name, insert replaces the earlier entry, so the last column with that
        // name wins.
        indices_.insert(colunas_[i], i);
    }
}

ConjuntoDados ConjuntoDados::de(Consulta& consulta) {
    consulta.executa();
    QStringList nomes;
    const int n = consulta.colunas();
    for (int i = 0; i < n; ++i)
        nomes << consulta.nomeColuna(i);
    ConjuntoDados dados(nomes);
    while (consulta.proximo()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i)
            linha[i] = consulta.valor(i);
        dados.adiciona(std::move(linha));
    }
    return dados;
}

int ConjuntoDados::indice(const QString& coluna) const {
    return indices_.value(coluna.toUpper(), -1);
}

QVariant ConjuntoDados::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size() || coluna < 0 || coluna >= colunas_.size())
        return {};
    return linhas_[linha][coluna];
}
