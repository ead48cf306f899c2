#pragma once

#include "module/mapeamento_tipos.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Consulta;

// The rows of a query held in memory with a current row, as the EcoTrace operations read them:
// columns found by name ignoring letter case, each with its field kind.
class ConjuntoDados {
public:
    // Reads every row of a query that was already run.
    static ConjuntoDados deConsulta(Consulta& consulta);

    void adicionaColuna(const QString& nome, TipoCampo tipo);
    void adicionaLinha(const QVector<QVariant>& valores);

    int colunas() const { return int(nomes_.size()); }
    int linhas() const { return int(linhas_.size()); }
    // Index of a column by name, letter case ignored; -1 when absent.
    int indice(const QString& nome) const;
    TipoCampo tipo(int coluna) const { return tipos_.at(coluna); }
    QVariant valor(int coluna) const;
    QVariant valor(const QString& nome) const;

    bool vazio() const { return linhas_.isEmpty(); }
    int atual() const { return atual_; }
    bool fim() const { return atual_ >= linhas(); }
    void primeiro() { atual_ = 0; }
    void ultimo() { atual_ = linhas() > 0 ? linhas() - 1 : 0; }
    void proximo() { ++atual_; }
    void posiciona(int linha) { atual_ = linha; }

private:
    QStringList nomes_;
    QVector<TipoCampo> tipos_;
    QVector<QVector<QVariant>> linhas_;
    int atual_ = 0;
};
