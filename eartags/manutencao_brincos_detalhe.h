#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class ConjuntoEditavel;
class ManutencaoBrincos;

// The lot whose records are corrected, as the lot view has it (re-read before every save).
struct LoteManutencao {
    int idLote = 0;
    QString numeroLote;
    int empresa = 0;
    QDate data;
    int idDestino = 0;
    QString siglaProcedencia;
    int utilizaCronologia = 0;
    int abateEncerrado = 0;
};

// The plant's parameters the corrections follow (a company without row reads every flag as 0).
struct ParametrosManutencao {
    int UTILIZA_DESCLASSIFICACAO_BANDA = 0;
    int REBAIXAMENTO_PROCEDENCIA = 0;
    int UTILIZA_APONTAMENTO_OCORRENCIA = 0;
    int LAYOUT_ETIQUETA_CLASSIFICACAO = 0;
    int QUANTIDADE_ETIQUETAS = 1;
    int LAYOUT_ATIVO = 0;
    int NOVO_LAYOUT = 0;
    bool existe = false;
};

// The codes operators enter instead of a tag, for the lot's destination.
struct TSiglaRastreabilidadeManutencao {
    QString NR = QStringLiteral("NR");
    QString SB = QStringLiteral("SB");
    QString SB_EX = QStringLiteral("SB-EX");
};

// A pick list: the value stored and the text shown.
using OpcoesLista = QVector<QPair<QVariant, QString>>;

// An anomaly of a record as the save plan sees it.
struct AnomaliaRegistro {
    QString motivo;
    QString banda;
    QString ponto;
    QString resultado;
};

// The records of one slaughter lot corrected by the supervisor: the save rules (checked in full
// before anything is written, then one transaction for the record, its anomalies and its
// weighing), deleting one or several records (a weighed record is never deleted), moving a record
// in the day's sequence, numbering a new record under the stations' numbering lock, and printing
// the labels of the selected records. Knows no widget; asks through dialogos().
class ManutencaoBrincosDetalhe {
public:
    ManutencaoBrincosDetalhe(ConjuntoEditavel* registros, ManutencaoBrincos* loteView);

    LoteManutencao lote;
    ParametrosManutencao parametros;
    TSiglaRastreabilidadeManutencao SiglaRastreabilidade;
    int vVersaoRastreabilidade = 2;
    QString vTipoSequenciaAbate = QStringLiteral("E");
    int ACERTO_POR_IDADE_ANIMAL = 0;
    QString vUltimoPontoControle;
    bool Permitido = false;
    int PERMITE_REORGANIZAR_SEQ_ABATE = 0;
    int PERMITE_IMP_ETQ_MAN_BRINCO = 0;

    ConjuntoEditavel* registros() const { return registros_; }

    // Opens the records of the lot with its parameters and tag codes.
    void abre(int idLote);
    void leLote();
    void abreRegistros();

    // Whether the edited record differs in a column that matters.
    bool RegistroAlterado() const;
    // Applies the save rules to the record being edited. True when written (or when nothing
    // mattered and the row was only posted on screen); false when refused: the message was shown,
    // nothing was written and the edit stays open (or was cancelled for an inactive destination).
    bool gravaRegistro();

    // One record: refused when it has a weighing.
    bool excluiRegistro();
    // The selected records (rows whose selection mark is 1), in one transaction; refused as a
    // whole when one of them has a weighing.
    bool excluiSelecionados();
    void adianta();
    void retarda();

    // The next slaughter sequence and badge of the day (under the numbering lock of the session
    // given, which must be inside a transaction).
    QPair<qint64, QString> proximaSequenciaECracha(const QSqlDatabase& banco) const;
    // A new record of the lot numbered and inserted in one transaction; returns its id.
    qint64 insereRegistro(const QVariant& idDia, const QString& numeroBrinco, const QString& sexo,
                          const QVariant& idIdade, const QVariant& idTipificacao);

    // An anomaly for the current record, or (when confirmed) for every selected record.
    bool incluiAnomalia(const QString& ponto, const QString& banda, const QString& motivo);
    // The current record's anomaly, or (when confirmed) that reason on every selected record.
    bool excluiAnomalia(const QString& motivo, const QString& banda);

    // Quality occurrences of the current record, or (when confirmed) of every selected record.
    bool incluiOcorrencia(int idOcorrencia, const QString& banda);
    bool excluiOcorrencia(int idOcorrencia, const QString& banda);

    // Pick lists of the current record: the lot's DIAs no record of the day uses (with its own
    // and "Sem DIA"), and the tags (free DIA numbers, its own, the destination's no-tag codes).
    OpcoesLista opcoesDia() const;
    OpcoesLista opcoesBrinco() const;

    // The routines that bring the record's classification in step after it was written, on the
    // session of the save's transaction: the DIA's chronology (older rule set), the chronology
    // window, the pH habilitation, and the result and reason from the anomalies.
    void rotinasAposGravar(const QSqlDatabase& banco, qint64 registro);
    // Whether the age class is allowed for the species' genus (a genus without age links allows all).
    static bool idadePermitida(const QVariant& idIdade, const QVariant& idEspecie);

    // The selected records' labels, after the port dialog was confirmed.
    bool imprimeEtiquetas();

    // The classification label layout of the current company under key 99 of the multi-value
    // table, for the GRF upload screen.
    void preparaCarregarGRF();

    QVector<qint64> selecionados() const;
    QVector<AnomaliaRegistro> anomalias(qint64 registro) const;

private:
    struct Plano;
    bool regraDestino(bool bandaB, Plano& plano);
    bool avaliaEAplicaAnomaliasDIA(Plano& plano);
    bool excedeQuantidadeGTA(const QString& sexo, const QString& sexoAnterior) const;
    QStringList motivosOrdenados(const QVector<AnomaliaRegistro>& lista) const;
    void imprimeEtiquetaCracha(qint64 registro, const QString& porta, const QString& pecas,
                               const QString& banda);
    void voltaPara(qint64 registro);

    ConjuntoEditavel* registros_;
    ManutencaoBrincos* loteView_;
};
