#pragma once

#include "module/mapeamento_tipos.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Consulta;

// The rows of a query held in memory (the client copy of a data set): columns found by name
// ignoring letter case, each with its field kind; rows read at random or through a current row.
class ConjuntoDados {
public:
    ConjuntoDados() = default;
    explicit ConjuntoDados(const QStringList& colunas);

    // Reads every row of a query that was already run.
    static ConjuntoDados deConsulta(Consulta& consulta);
    // Runs the query and reads every row.
    static ConjuntoDados de(Consulta& consulta);

    void adicionaColuna(const QString& nome, TipoCampo tipo = TipoCampo::Outro);
    void adicionaLinha(QVector<QVariant> valores);

    int colunas() const { return int(nomes_.size()); }
    // Column names, upper-cased.
    const QStringList& nomesColunas() const { return nomes_; }
    int linhas() const { return int(linhas_.size()); }
    bool vazio() const { return linhas_.isEmpty(); }
    // Index of a column by name, letter case ignored; -1 when absent.
    int indice(const QString& nome) const { return indices_.value(nome.toUpper(), -1); }
    TipoCampo tipo(int coluna) const { return tipos_.value(coluna, TipoCampo::Outro); }

    // Random access; an invalid value outside the rows or columns.
    QVariant valor(int linha, int coluna) const;
    QVariant valor(int linha, const QString& coluna) const { return valor(linha, indice(coluna)); }

    // The current row.
    QVariant valor(int coluna) const { return valor(atual_, coluna); }
    QVariant valor(const QString& nome) const { return valor(atual_, indice(nome)); }
    int atual() const { return atual_; }
    bool fim() const { return atual_ >= linhas(); }
    void primeiro() { atual_ = 0; }
    void ultimo() { atual_ = linhas() > 0 ? linhas() - 1 : 0; }
    void proximo() { ++atual_; }
    void posiciona(int linha) { atual_ = linha; }

private:
    QStringList nomes_;
    QVector<TipoCampo> tipos_;
    QHash<QString, int> indices_;
    QVector<QVector<QVariant>> linhas_;
    int atual_ = 0;
};
