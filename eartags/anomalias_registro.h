#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The parameters the anomaly rules of a record follow.
struct RegrasAnomalias {
    int REBAIXAMENTO_PROCEDENCIA = 0;
    int UTILIZA_DESCLASSIFICACAO_BANDA = 0;
    int idDestinoLote = 0;
    int idLote = 0;
    QString siglaNR = QStringLiteral("NR");
    QString siglaSB = QStringLiteral("SB");
};

// The anomalies and quality occurrences of slaughter records as the supervisor adds and removes
// them: the refusals in their order (a refused change writes nothing), then one transaction for
// the anomaly, its DIA-level row (with the DIA's own flag and reason recomputed) and the record's
// reason. Knows no widget; refusals are told through dialogos().
class AnomaliasRegistro {
public:
    explicit AnomaliasRegistro(const RegrasAnomalias& regras) : regras_(regras) {}

    // ExisteAnomalia: points "CUR", "CAL", "CRO" (empty counts as "CAL") match any band.
    static bool ExisteAnomalia(const QString& motivo, const QString& banda, qint64 registro);
    // The result an anomaly of this reason gives the record (CalculaResultadoAnomalia).
    QString CalculaResultadoAnomalia(const QString& brinco, const QString& motivo) const;

    // A new anomaly of a record; false when refused (the message was shown unless silencioso).
    bool incluiAnomalia(qint64 registro, const QString& ponto, const QString& banda, const QString& motivo,
                        bool silencioso = false);
    // The same anomaly on several records; refused ones are skipped. Returns how many got it.
    int incluiAnomaliaEmVarios(const QVector<qint64>& registros, const QString& ponto, const QString& banda,
                               const QString& motivo);
    // Removes an anomaly of a record; false when refused.
    bool excluiAnomalia(qint64 registro, const QString& motivo, const QString& banda);

    // DIA-level anomalies. ExcluiAnomaliaDIA recomputes the DIA's flag and reason.
    static void InsereAnomaliaDIA(int idDia, int idLote, const QString& motivo);
    static void ExcluiAnomaliaDIA(int idDia, const QString& motivo);

    // Quality occurrences: one per code and side of a record; a copy to a record that already
    // has it is skipped.
    bool incluiOcorrencia(qint64 registro, int idOcorrencia, const QString& banda);
    int incluiOcorrenciaEmVarios(const QVector<qint64>& registros, int idOcorrencia, const QString& banda);
    void excluiOcorrencia(qint64 registro, int idOcorrencia, const QString& banda);

    // The reason search's SQL ("Sigla", "Descrição"): active reasons, and with downgraded origins
    // those visible at the point. Empty, after telling the operator, when the point is missing.
    QString pesquisaMotivo(const QString& ponto) const;

    // The record's reason: the first of its reasons in the order destinations' reasons, the tag
    // reason, the others (each by code); empty when none.
    static QString motivoPrincipal(qint64 registro);

private:
    QString recusaInclusao(qint64 registro, const QString& ponto, const QString& banda, const QString& motivo) const;
    QString recusaExclusao(qint64 registro, const QString& motivo) const;

    RegrasAnomalias regras_;
};
