#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

// A slaughter lot as the checkpoint lists and uses it. Heads are the sum of the lot's pen
// quantities; heads by sex are those received for the lot (species' sex).
struct LinhaLote {
    QVariant idLoteAbate;
    QVariant idOrdemCompraGado;
    QVariant numeroLote;
    QVariant sequenciaLote;                // position of the lot in the day's schedule
    qint64 quantidadeCabecas = 0;
    qint64 quantidadeAbatida = 0;          // records of the lot (of the date, or any date)
    qint64 quantidadeMachoRecebimento = 0;
    qint64 quantidadeFemeaRecebimento = 0;
    QString siglaDestino;                  // the lot's own destination
    QString siglaDestinoRebaixada;         // effective destination: the downgraded one if any
    int exigenciaCronologia = 0;           // chronology rule of the effective destination
    QVariant mesMinimoCronologia;
    QVariant mesMaximoCronologia;
    QString motivoDesclassCronologia;
    qint32 imprimirEtiquetaCouro = 0;      // 1: leather labels for this lot at this checkpoint
    QString curral;
    QString pecuarista;
    QString procedencia;                   // cities the animals came from
    QString descricaoRastreado;            // "RASTR." for a traced lot
    QString especie;
    // Only from the schedule: the lot's range of slaughter numbers and the next number.
    qint64 minimaSeq = 0;
    qint64 maximaSeqLote = 0;
    qint64 sequenciaLida = 0;
};

// Every lot of the slaughter date whose purchase order belongs to the company, by lot sequence
// and lot number, with the heads recorded on that date.
QVector<LinhaLote> PesquisaLotes(int empresa, QDate data);

// The lot of the day's schedule that the next slaughter number falls in. Each lot, in lot-sequence
// order, occupies as many numbers as it has heads; the next number is one more than the highest
// recorded on the date by the company (empresaSequencia = the company) or by every company
// (empresaSequencia = 0). Nothing when the number lies beyond the schedule.
std::optional<LinhaLote> LoteDaEscala(int empresa, QDate data, int empresaSequencia);

// The current state of one lot; heads recorded counts every record of the lot, any date. The
// company decides whether leather labels are printed at this checkpoint.
std::optional<LinhaLote> CarregaLote(const QVariant& idLote, int empresa);

// The chosen lot into the animal's record (the dialog's OK and the schedule): a Null lot id
// becomes 0; both destination codes take the effective destination.
void copiaLote(const LinhaLote& lote, TRegistroAbate& registro);
// No lot: every lot field Null (counts 0), no leather labels.
void limpaLote(TRegistroAbate& registro);

// Head counts of the lot's GTAs by sex and age band, each GTA counted once, and the number of
// their DIA documents. Zeros for a lot without GTAs.
TGta CarregaGta(const QVariant& idLote, int cadastrarGtaLoteAbate);

// A row of the "Sequências Geradas" grid.
struct SequenciaGerada {
    QVariant idRegistroAbate;
    QVariant sequenciaAbate;  // "Seq."
    QVariant sequenciaLote;   // "Lote"
    QString brinco;           // "Brinco"
    QString habilitacao;      // the line's destination of the record, else the lot's
    QString idade;            // age band description
    QString sexo;
};

// The company's records of the date, newest first.
QVector<SequenciaGerada> SequenciasGeradas(int empresa, QDate data);
