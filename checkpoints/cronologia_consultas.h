#pragma once

#include "checkpoints/ponto2_modelo.h"
#include "framework/estado_estacao.h"

#include <QDate>
#include <QVector>
#include <optional>

// The database side of the chronology classification point.

struct ParametrosCronologia {
    int defaultCompany = 0;
    QVariant modoDesclassificacaoRastreab;    // 2: the age band is compared with the DIA
    QString metodoIdentificaAnimalAbate;      // "C": badge; anything else: label
    QVariant utiliza_tolerancia_descl_idade;  // anything but 0 (Null too): months with tolerance
    int tolerancia_mes = 0;
    QString ponto_desclass_cronologia;        // "CRO": the chronology window is evaluated here
    int abate_genero_nao_negociado = 1;       // 0: only the genera of the lot's purchase order
};

struct RegistroCronologia : TRegistroLinha {
    QString numeroCracha;
    QString sexo;
    QVariant idEspecie;
    QVariant mesesDIA;   // the DIA's months of life
    QVariant faixaDIA;   // the DIA's age band
    qint64 ordemNoLote = 0;
};

ParametrosCronologia CarregaParametrosCronologia(int empresa);

// The record of the date by badge ("C") or by the slaughter sequence of its label ("E").
std::optional<RegistroCronologia> CarregaRegistroCronologia(QDate data, int empresa, const QString& tipo,
                                                            const QString& cracha, qint64 sequencia);

// The slaughter sequence a label reads: characters 1–4 the sequence, 5–12 a valid date
// (ddMMyyyy); nothing when either is not.
std::optional<qint64> sequenciaDaEtiqueta(const QString& etiqueta);

// The chronology motive finally applied: from the destination, each destination the database
// moves the animal to whose window it also fails gives its motive; the walk stops when a motive
// comes back (a chain may loop) or the next destination does not fail.
QString BuscaMotivoCronologia(const QString& motivo, const QVariant& idDestino, const QVariant& idRegistro,
                              const QVariant& faixaFinal);
