#pragma once

#include "checkpoints/ponto1_consultas_animal.h"
#include "checkpoints/ponto1_modelo.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <stdexcept>

// Writing the animal confirmed at the first line checkpoint: its slaughter record, its anomaly
// history and its EcoTrace correlation, in one transaction; and removing it again when its
// identification label could not be printed.

// A confirmation the write refused for the operator to correct (the record is not written). The
// screen writes mensagem on the message line (red when vermelha), activates the field atalho and,
// as for any failed write, "Mensagem Técnica: " + tecnica on the technical line. Technical
// failures arrive as ErroBanco or ErroVelta instead; catch this type first.
class RecusaConfirmacao : public std::runtime_error {
public:
    RecusaConfirmacao(const QString& mensagem, bool vermelha, int atalho,
                      const QString& tecnica = QStringLiteral(" "));

    QString mensagem;
    bool vermelha = false;
    int atalho = 0;
    QString tecnica;
};

// One row of the animal's anomaly history.
struct LinhaHistorico {
    QString resultado;  // "EX", "NE" or "NR"
    QString motivo;
    QString ponto;  // control point: "CAL" here, "CUR" for pre-slaughter findings

    bool operator==(const LinhaHistorico&) const = default;
};

// The animal's result: "NR" for the not-traced and no-tag codes, "EX" for the exportable
// no-tag code; for a real tag "NE" when an anomaly that counts for the destination holds (DIA,
// sex, age, breed, chronology, pre-slaughter), else "EX".
QString ResultadoDoAnimal(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas);

// The history rows of an animal whose result is resultado, in the order they are written. A row
// whose result would be empty takes its motive's own result (a counting chronology anomaly
// disqualifies, so "NE").
QVector<LinhaHistorico> HistoricoDoAnimal(const TRegistroAbate& reg,
                                          const TSiglaRastreabilidade& siglas,
                                          const QStringList& motivosManuaisMarcados,
                                          const QString& resultado, const RegrasMotivos& regras);

// The motives HistoricoDoAnimal may ask about (the no-tag code, ticked and pre-slaughter
// motives, the chronology motive).
QStringList MotivosConsultados(const TRegistroAbate& reg, const TSiglaRastreabilidade& siglas,
                               const QStringList& motivosManuaisMarcados);

// Writes the confirmed animal on banco (the main connection when invalid): rolls back what is
// open, serialises the day's numbering, refuses a DIA already recorded on the date, takes the
// record id and the slaughter sequence, inserts the record and its history, sends the EcoTrace
// correlation when the integration is configured, and commits. On success reg gets its id,
// sequence, result (and, where the tag is the sequence, its tag number); on any failure nothing
// of the animal remains and reg is unchanged. Raises RecusaConfirmacao, ErroBanco or ErroVelta.
// Returns the EcoTrace service's message when it answered refusing the correlation (the animal
// is recorded all the same), empty otherwise.
QString GravaRegistroAbate(TRegistroAbate& reg, const TParametros& parametros,
                           const TSiglaRastreabilidade& siglas, const QDate& dataAbate,
                           bool ecoTraceConfigurado, const QStringList& motivosManuaisMarcados,
                           int brincoManual, const QSqlDatabase& banco = QSqlDatabase());

// Removes a record just written (its label failed) with its history, in one transaction, and
// notes in the EcoTrace log, when the integration is configured, that the correlated record was
// withdrawn. Nothing happens for a record that no longer exists.
void RemoveRegistroAbate(const QVariant& idRegistroAbate,
                         const QSqlDatabase& banco = QSqlDatabase());
