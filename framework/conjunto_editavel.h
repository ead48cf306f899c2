#pragma once

#include "module/dialogs.h"
#include "module/mapeamento_tipos.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QVector>
#include <functional>

// Provider flags of a field: written (takes part in INSERT and UPDATE), compared, key.
enum FlagProvedor : int { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4 };

struct CampoConjunto {
    QString nome;
    TipoCampo tipo = TipoCampo::Outro;
    int flags = pfInUpdate | pfInWhere;
    bool obrigatorio = false;   // a record with the field empty is not posted
    bool somenteLeitura = false;
    QString titulo;             // grid title; the name when empty
};

enum class EstadoLinha { Inalterada, Inserida, Modificada, Excluida };
enum class EstadoConjunto { Fechado, Navegando, Editando, Inserindo };

// The editable data set of grid screens: the rows of a query held in memory, edited by the user
// (insert, change, delete with post and cancel), with a change log that an apply step writes to
// one table by key, with bound parameters, in one transaction. A row the database refuses goes to
// the reconcile dialog; what it answers decides what happens to that row, and the rest is applied
// again from the start, so the database never holds half of an apply.
class ConjuntoEditavel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ConjuntoEditavel(const QString& nome, QObject* parent = nullptr);

    // Where the rows come from and where the changes go.
    void defineSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void param(const QString& nome, const QVariant& valor);
    void limpaParametros() { params_.clear(); }
    void defineTabela(const QString& tabela);   // a plain identifier, checked
    void defineBanco(const QSqlDatabase& banco) { banco_ = banco; }
    // Runs after every open, before the rows are shown (the place for SetFlagKey/SetFlagField).
    std::function<void(ConjuntoEditavel&)> aposAbrir;

    void abre();
    void fecha();
    void reabre();
    bool ativo() const { return estado_ != EstadoConjunto::Fechado; }
    EstadoConjunto estado() const { return estado_; }
    int quantidade() const { return linhas_.size(); }
    bool vazio() const { return linhas_.isEmpty(); }

    const QVector<CampoConjunto>& campos() const { return campos_; }
    int indiceCampo(const QString& nome) const;   // -1 when absent (names compared without case)
    CampoConjunto& campo(const QString& nome);
    // For each named field: provider flags exactly as given, required mark cleared.
    void SetFlagField(const QStringList& nomes, int flags);
    // The named fields become written, compared and key; every other field loses "compared".
    void SetFlagKey(const QStringList& chaves);

    int linhaAtual() const { return atual_; }
    void defineLinhaAtual(int linha);   // posts a pending edit first
    bool localiza(const QString& campo, const QVariant& valor);

    // The current row's value (the edit buffer while editing).
    QVariant valor(const QString& campo) const;
    QVariant valor(int linha, int coluna) const;
    // The value as read from the database (unassigned for an inserted row).
    QVariant valorAntigo(const QString& campo) const;
    // The value the field had when the current edit began.
    QVariant valorInicioEdicao(const QString& campo) const;

    void insere();
    void edita();
    void defineValor(const QString& campo, const QVariant& valor);
    void grava();      // post; throws ErroVelta naming an empty required field
    void cancela();    // drops the current edit (and the row being inserted)
    void exclui();     // deletes the current row (a change of the log)

    EstadoLinha estadoLinha(int linha) const;
    int alteracoesPendentes() const;
    bool temAlteracoes() const { return alteracoesPendentes() > 0; }
    // Writes the change log; returns how many changed rows were left unapplied (skipped or the
    // whole apply aborted, in which case the log stays as it was).
    int aplicaAtualizacoes();
    void cancelaAtualizacoes();

    // QAbstractItemModel
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

signals:
    void abriu();
    void mudouEstado();
    void mudouLinhaAtual(int linha);
    void gravou();
    void excluiu();

private:
    struct Linha {
        int id = 0;
        QVector<QVariant> original;
        QVector<QVariant> valores;
        EstadoLinha estado = EstadoLinha::Inalterada;
    };
    struct Falha {
        int id = 0;
        TipoAtualizacao tipo = TipoAtualizacao::Alteracao;
        QString mensagem;
        QString contexto;
        bool conflito = false;
    };

    QSqlDatabase banco() const;
    int coluna(const QString& nome) const;   // throws when absent
    QVariant paraCampo(int coluna, const QVariant& valor) const;
    void leObrigatorios();
    void mudaEstado(EstadoConjunto e);
    QVector<int> chaves() const;
    void aplicaLinha(const Linha& l, TipoAtualizacao tipo) const;
    bool leAtual(const Linha& l, QVector<QVariant>* atual) const;
    Linha* linhaPorId(int id, bool* excluida, int* posicao);
    ErroReconciliacao descreve(const Falha& f, const QVector<QVariant>& atual);
    void trata(const Falha& f, const RespostaReconciliacao& r, const QVector<QVariant>& atual,
               QVector<int>* ignorados);

    QString nome_;
    QString sql_;
    QVector<QPair<QString, QVariant>> params_;
    QString tabela_;
    QSqlDatabase banco_;
    QVector<CampoConjunto> campos_;
    QVector<Linha> linhas_;
    QVector<Linha> excluidas_;
    EstadoConjunto estado_ = EstadoConjunto::Fechado;
    int atual_ = -1;
    QVector<QVariant> buffer_;
    QVector<QVariant> inicioEdicao_;
    int proximoId_ = 1;
};
