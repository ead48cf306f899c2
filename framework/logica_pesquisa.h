#pragma once

#include "module/mapeamento_tipos.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The operators of the search bar, in the order of its list.
enum class OperadorPesquisa { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };
enum class SituacaoPesquisa { Todas, Ativos, Inativos };

const QStringList& nomesOperadores();

// One search condition: SQL text naming the bound parameter :pesquisa, and its value.
struct Predicado {
    QString sql;
    QVariant valor;
};

// The condition for a column. The typed text never becomes SQL: it is always the bound value; in
// the pattern searches "%" and "_" typed by the user act as wildcards.
Predicado montaPredicado(const QString& coluna, TipoCampo tipo, OperadorPesquisa operador,
                         CaixaPesquisa caixa, const QString& texto);

// The same search on a value already fetched (the lookup button's client mode): number columns
// searched by pattern compare for equality; patterns have no wildcards here.
bool casaNoCliente(const QVariant& valor, TipoCampo tipo, OperadorPesquisa operador,
                   CaixaPesquisa caixa, const QString& texto);

// What the lookup dialogs do without widgets: the caller's query wrapped as a sub-query (its own
// parameters bound), searched and sorted, its rows held for the grid.
class LogicaPesquisa {
public:
    void defineSql(const QString& sql);
    void param(const QString& nome, const QVariant& valor);
    void defineOrdem(const QString& coluna) { ordem_ = coluna; }
    void defineCampoAtivo(const QString& coluna) { campoAtivo_ = coluna; }
    const QString& campoAtivo() const { return campoAtivo_; }

    // Runs the query without a condition (or with the last one) and reads the rows; semLinhas
    // learns only the columns.
    void abre(bool semLinhas = false);
    void pesquisa(const QString& coluna, OperadorPesquisa operador, CaixaPesquisa caixa,
                  const QString& texto, SituacaoPesquisa situacao = SituacaoPesquisa::Todas);
    void limpaCondicao();
    void ordena(const QString& coluna);
    QString sqlMontado() const;

    const QStringList& nomes() const { return nomes_; }
    const QVector<TipoCampo>& tipos() const { return tipos_; }
    // The columns the user may search (without SEL, ROWID and the active flag).
    QStringList colunasPesquisaveis() const;
    int indice(const QString& coluna) const;
    int quantidade() const { return linhas_.size(); }
    const QVector<QVariant>& linha(int i) const { return linhas_[i]; }
    QVector<QVector<QVariant>>& linhas() { return linhas_; }
    bool temSelecao() const { return !nomes_.isEmpty() && nomes_[0].compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0; }

private:
    QString sql_;
    QVector<QPair<QString, QVariant>> params_;
    QString ordem_;
    QString campoAtivo_;
    QString condicao_;
    QVector<QPair<QString, QVariant>> valoresCondicao_;
    QStringList nomes_;
    QVector<TipoCampo> tipos_;
    QVector<QVector<QVariant>> linhas_;
};

QString identificadorCitado(const QString& nome);
