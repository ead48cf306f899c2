#pragma once

#include "classification/classificacao_modelo.h"
#include "devices/imprime_etiqueta.h"

#include <QDate>
#include <QString>
#include <optional>

class ProgressoImpressao;

// The carcass labels of the classification screens: one or two printers sharing the pieces
// (1 hindquarter, 2 needle-point cut, 3 forequarter), through the label engine.

// Configures the printing object from the parameters, the slaughter date and the two ports.
void ConfiguraImpressoras(TImprimeEtqClass& impressao, const TParametrosClassificacao& p,
                          const QDate& dataAbate, const QString& porta1, const QString& porta2);

// The plant's label layout: the operator's message when it is missing or inactive.
std::optional<QString> VerificaLayoutEtiqueta(const TParametrosClassificacao& p);
