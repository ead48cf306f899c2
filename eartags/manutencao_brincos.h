#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

class ConjuntoEditavel;

// The maintenance permissions of the session's user (a missing row reads as 0).
struct PermissoesManutencaoBrincos {
    int VISUALIZA_RASTREABILIDADE = 0;
    int PERMITE_REORGANIZAR_SEQ_ABATE = 0;
    int PERMITE_IMP_ETQ_MAN_BRINCO = 0;
};

struct EmpresaManutencao {
    int codigo = 0;
    QString descricao;   // "09 - Razão social"
};

// The lot view of the ear-tag maintenance: one company's slaughter lots of one day, the
// supervisor's permissions, and the day-wide reorganisation of the slaughter sequence and its
// undo. Knows no widget; the operator is asked through dialogos().
class ManutencaoBrincos {
public:
    explicit ManutencaoBrincos(ConjuntoEditavel* lotes);

    QDate data;
    QVariant empresa;   // null: no company chosen
    PermissoesManutencaoBrincos permissoes;
    bool Permitido = false;

    bool reorganizarVisivel = false;
    bool desfazerVisivel = false;
    bool desfazerHabilitado = false;

    ConjuntoEditavel* lotes() const { return lotes_; }

    static QVector<EmpresaManutencao> empresas();
    // Date today, the current company, the search, then the permissions; the buttons stay hidden
    // while a traced lot of the day is still being slaughtered.
    void abre(const QDate& hoje);
    void PassaParametroMainQry(ConjuntoEditavel& conjunto) const;
    // The lots of data and empresa; when the database fails, the lots shown stay and data and
    // empresa go back to theirs.
    void pesquisa();
    void LePermissoes();
    // Traced lots of the chosen day and company not yet closed.
    int lotesRastreadosEmAbate() const;
    // After a confirmed question; false when answered No or when the database refused.
    bool reorganiza();
    bool desfazReorganizacao();

private:
    void aplicaVisibilidade();

    ConjuntoEditavel* lotes_;
    bool abateEmAndamento_ = false;
    bool permissoesLidas_ = false;
    QDate dataMostrada_;
    QVariant empresaMostrada_;
};
