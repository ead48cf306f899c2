#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <array>

// The disqualification reasons that the checkpoints, the final classification and the ear-tag
// maintenance record: the list by status, one reason with its visibility points, its rule for each
// origin and slaughter destination, and the products it still releases in the quartering. Knows no
// widget; asks the operator through the dialogs.

// The control points where a reason may be chosen, in the order of the screen's check boxes.
enum PontoVisibilidade { Curral, CalhaSangria, Cronologia, Dif, ClassificacaoFinal, Ph, Camara, Quarteio,
                         Enderecamento, QuantidadePontos };

struct MotivoDesclassificacao {
    QString sigla;          // the reason code, key (column codigo)
    QString descricao;
    QVariant codigo;        // the sequential number (column numero)
    QString siglaEtiqueta;  // the code printed on labels (column sigla)
    bool interno = false;
    bool ativo = true;
    QVariant usuarioDesativacao;
    QVariant dataDesativacao;
    std::array<bool, QuantidadePontos> visibilidade{};
    bool novo = false;
    bool ativoLido = true;  // as read: deactivating stamps who and when

    // "Todos": the eight points from the corral to the quartering (addressing is not one of them).
    bool visibTodos() const;
    void marcaTodos(bool marcado);
    QString descricaoInterno() const;
};

// The reason's rule for one destination: one row per active destination of the kind.
struct RegraDestino {
    QVariant idDestinoAbateMotivo;  // null while the reason has no row for the destination
    int idDestinoAbate = 0;
    QString descricao;  // sigla - descrição
    QVariant prioridade;
    bool desclassifica = false;
    bool desclassificacaoLote = false;
    QString resultado = QStringLiteral("NE");  // origins only; destination rows keep what is stored
};

struct ProdutoLiberado {
    QString codigo;
    QString descricao;
};

class MotivosDesclassificacao {
public:
    enum class Gravacao {
        Recusada,        // a check refused it or the database did: nothing written, still editing
        Gravada,         // the reason and both lists written
        RegrasFalharam,  // the reason written, the lists rolled back (the operator was told)
    };

    static const char* const kColunasVisibilidade[QuantidadePontos];

    // The list screen's statement (parameter :ativo, 1 "Ativos", 0 "Inativos").
    static QString sqlLista();
    // The product search: products not yet released for the reason (parameter :sigla).
    static QString sqlProdutosDisponiveis();

    // A new reason: the next number, active, not internal, no point ticked.
    MotivoDesclassificacao novo() const;
    // Raises ErroVelta when the reason does not exist.
    MotivoDesclassificacao le(const QString& sigla) const;
    // Origins ("P") and slaughter destinations ("D"); a failure while reading leaves the list as
    // far as it was read.
    QVector<RegraDestino> procedencias(const QString& sigla) const;
    QVector<RegraDestino> destinos(const QString& sigla) const;
    QVector<ProdutoLiberado> produtos(const QString& sigla) const;

    // An origin row's result must be NE, NR or EX; otherwise the operator is warned and false.
    static bool aceitaResultado(const QString& valor);

    // Checks the reason (refusals warn), writes it, then both lists in one transaction; every row
    // is written, ticked or not.
    Gravacao grava(MotivoDesclassificacao& motivo, const QVector<RegraDestino>& procedencias,
                   const QVector<RegraDestino>& destinos);
    // After the operator confirmed: the reason with its rules, in one transaction; a failure
    // leaves both in place and is shown. True when deleted.
    bool exclui(const QString& sigla);

    // Releases the product with that code; false when there is no such product.
    bool incluiProduto(const QString& sigla, const QString& codigoProduto);
    // Asks first; true when the release was deleted.
    bool excluiProduto(const QString& sigla, const QString& codigoProduto);

private:
    bool confere(MotivoDesclassificacao& motivo) const;
    void gravaMotivo(MotivoDesclassificacao& motivo);
    void gravaRegras(const QString& sigla, const QVector<RegraDestino>& linhas, bool comResultado);
    QVector<RegraDestino> regras(const QString& sigla, const QString& tipo) const;
};
