#pragma once

#include "classification/classificacao_modelo.h"

#include <QDate>
#include <QString>

// The final classification and the EcoTrace service.

// True when the company has the "ECOTRACE" service.
bool EcoTraceClassificacaoAtivo();

// Sends the classification of the record: side 1, and side 2 as well for a side "B" or "AB" read.
// Empty when sent; the failure's text otherwise (a failure never undoes the save).
QString EnviaClassificacaoEcoTrace(qint64 idRegistroAbate, qint64 idLoteAbate, const QString& banda,
                                   bool dif, int empresa);
// The rescue weight, only when classifying after the weighing at a DIF station.
QString EnviaPesoResgateEcoTrace(qint64 idRegistroAbate, int empresa);

// The automatic quality asked from the classification service for the badge's sequence text,
// side number and date: the quality id, or the failure's message.
struct QualidadeAutomatica {
    QVariant idQualidade;
    QString falha;
    bool aviso = false;  // only a warning: the read goes on
};
QualidadeAutomatica BuscaQualidadeAutomatica(const TParametrosClassificacao& p, const QString& sequencia,
                                             int banda, const QDate& dataAbate);
