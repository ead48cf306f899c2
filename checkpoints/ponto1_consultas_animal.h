#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// Look-ups of the first line checkpoint about the animal being read: its DIA in the lot, age
// bands, records that already hold its tag, badge or RFID identifier, what was found before
// slaughter and at the corral, whether a motive disqualifies for a destination, the breed's
// slaughter line. Each runs on the main connection; a Null lot is bound as 0 (no lot).

// The DIA of a tag in the lot: its number ends with the tag, or its characters 10 to 15 are the
// tag. It belongs to the lot through the GTA's reception whose items lie in the lot's pens
// (cadastrarGtaLoteAbate 0) or through a GTA bound to the lot (1). Months are the DIA's own or the
// whole months from its birth date to now; the age band is the one containing those months.
// Not found: every field Null.
TDia VerificaDia(const QVariant& idLote, const QString& brinco, int cadastrarGtaLoteAbate);

struct FaixaIdade {
    QVariant idFaixa;
    QVariant codigoFaixa;
    QVariant mesesInicio;
    QVariant mesesFim;
};

// The age band of a code as typed (blank or not a number: none).
std::optional<FaixaIdade> FaixaIdadePorCodigo(const QString& codigo);
// The age band whose months range contains the months (the lowest when bands overlap).
std::optional<FaixaIdade> FaixaIdadePorMeses(const QVariant& meses);
bool IdadeCadastrada(const QString& codigo);

// Whether a record of the date and lot already holds the DIA (when idDia is set) or, for an
// animal without DIA, the tag. The screen's no-tag codes never count, so they repeat: the same
// codes the screen took the reading as, not codes derived again from a destination (the lot's
// downgraded destination, or a code kept from the previous lot, would differ).
bool BrincoJaLido(QDate data, const QVariant& idLote, const QVariant& idDia, const QString& brinco,
                  const TSiglaRastreabilidade& siglas);

// Findings before slaughter: motives of the DIA's GTA (when the GTA is disqualified) and of the
// DIA in this lot (when the DIA is disqualified) that disqualify for the destination.
struct DesclassificacaoPreAbate {
    QVector<TAnomaliaItem> itens;  // siglaMotivo and resultadoClassificacao of each motive
    QString descricoes;            // the motives' descriptions joined, at most 100 characters
};
DesclassificacaoPreAbate DesclassificacoesPreAbate(const QVariant& idLote, const QVariant& idDia,
                                                   const QString& siglaDestino);

// What the database says of a motive for the lot's destination.
struct RegraMotivo {
    // DESCLASSIFICA of the motive for the destination (an active motive, a habilitation of the
    // line); empty when the destination has no rule for it.
    std::optional<bool> desclassifica;
    QString resultado = QStringLiteral("NE");  // the motive's own result
};
using RegrasMotivos = QHash<QString, RegraMotivo>;

// The rules of motivos for the destination code, in one read on banco (the main connection when
// invalid). A motive the destination does not list (or an inactive one) has no desclassifica; a
// motive that does not exist is absent.
RegrasMotivos CarregaRegrasMotivos(const QStringList& motivos, const QString& siglaDestino,
                                   const QSqlDatabase& banco = QSqlDatabase());

// The rule of an active motive for a line destination (kind "P") of that code: true when it
// disqualifies, false when the destination lists it without disqualifying, nothing when the
// destination does not list it (or the motive is inactive).
std::optional<bool> DesclassificaParaDestino(const QString& codigoMotivo,
                                             const QString& siglaDestino);
bool MotivoDesclassifica(const QString& codigoMotivo, const QString& siglaDestino);

// The lot's records by sex, on any date.
struct ContagemSexo {
    qint64 machos = 0;
    qint64 femeas = 0;
};
ContagemSexo AnimaisAbatidosPorSexo(const QVariant& idLote);

// What the corral checkpoint recorded for the tag's DIA in the lot (number or characters 10 to 15).
struct AchadoCurral {
    QVariant sexo;
    QVariant idIdade;
    QVariant codigoIdade;
    QVariant idRaca;
};
std::optional<AchadoCurral> VerificaDiaCurral(const QVariant& idLote, const QString& brinco);

// The breed's slaughter line, or the default line for a breed without one (or no breed); Null
// when neither exists.
QVariant LinhaAbateDaRaca(const QVariant& idRaca);

// Whether a record of the company and date holds the badge (its badge part, exactly).
bool CrachaJaLido(QDate data, int empresa, const QString& cracha);
// Whether a record of the lot holds the RFID identifier.
bool RfidJaLidoNoLote(const QVariant& idLote, const QString& rfid);
