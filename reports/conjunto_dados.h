#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Consulta;

// The client copy of a query: every row fetched before the report is laid out.
class ConjuntoDados {
public:
    ConjuntoDados() = default;
    explicit ConjuntoDados(QStringList colunas);

    // Runs the query and copies all its rows. Column names are kept upper-case.
    static ConjuntoDados de(Consulta& consulta);

    void adiciona(QVector<QVariant> linha) { linhas_.push_back(std::move(linha)); }

    int linhas() const { return linhas_.size(); }
    bool vazio() const { return linhas_.isEmpty(); }
    const QStringList& colunas() const { return colunas_; }
    // Case-insensitive; -1 when absent.
    int indice(const QString& coluna) const;
    QVariant valor(int linha, int coluna) const;
    QVariant valor(int linha, const QString& coluna) const { return valor(linha, indice(coluna)); }

private:
    QStringList colunas_;
    QHash<QString, int> indices_;
    QVector<QVector<QVariant>> linhas_;
};
