#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// What the identification station records for one reading: a DIA, or a no-tag code ("NR", "SB",
// "SB-EX") or a tag without DIA (numeroBrinco, idDia Null).
struct PedidoIdentificacao {
    QDate dataAbate;
    int empresa = 0;
    QString tipoSequencia;        // "E": numbered per company
    bool buscaSequenciaLote = false;
    QVariant idLoteAbate;
    QVariant idDia;
    QString numeroBrinco;         // the DIA's number, the code or the tag read
    bool manual = false;
    qint64 sequenciaInformada = 0;  // F6: the number the day continues at (0: the normal rule)
};

struct IdentificacaoGravada {
    qint64 idRegistroAbate = 0;
    qint64 sequencia = 0;
};

// The slaughter day's numbering as one station sees it: per company when the day is numbered
// per company, else across companies.
int empresaDaNumeracao(int empresa, const QString& tipoSequencia);

// The next number of the day (the highest recorded + 1, 1 when none).
qint64 ProximaSequenciaDoDia(const QDate& data, int empresa, const QString& tipoSequencia,
                             const QSqlDatabase& banco = {});

// Inserts the slaughter record in one transaction that holds the day's numbering lock, so two
// stations never draw the same number; the record carries the slaughter date and the tag. A
// typed number lower than the next one of the day is not used (the normal rule applies).
IdentificacaoGravada GravaIdentificacao(const PedidoIdentificacao& pedido, const QSqlDatabase& banco = {});

// The canal answer on the record just inserted: "EX" with no motive, or "NR" with "DC".
void GravaRespostaCanaleta(qint64 idRegistroAbate, bool desclassifica, const QSqlDatabase& banco = {});
