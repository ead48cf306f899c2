#pragma once

#include "classification/classificacao_modelo.h"
#include "devices/imprime_etiqueta.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class ProgressoImpressao;

// The carcass labels of the classification screens: one or two printers sharing the pieces
// (1 hindquarter, 2 needle-point cut, 3 forequarter), through the label engine.

// Configures the printing object from the parameters, the slaughter date and the two ports.
void ConfiguraImpressoras(TImprimeEtqClass& impressao, const TParametrosClassificacao& p,
                          const QDate& dataAbate, const QString& porta1, const QString& porta2);

// The plant's label layout: the operator's message when it is missing or inactive.
std::optional<QString> VerificaLayoutEtiqueta(const TParametrosClassificacao& p);

// Blank labels ("Etiqueta em Branco"): the copies of a fixed-width layout with no carcass data
// (the layout's query gets its CRACHA, DATA_ABATE and EMPRESA parameters null) written on the
// port, after a pause (1500 ms) that espera runs. Copies 0 print one. Nothing is recorded on any
// carcass; the layout's use is marked after a run without error. Errors raise with the operator's
// message; the port is closed in every case.
void ImprimeEtiquetaBranco(int layout, int copias, const QString& porta,
                           const std::function<void(int ms)>& espera);

// The description of an active layout for the blank-label dialog; nothing when there is no such
// layout, and the operator's message when it is inactive.
struct LayoutBranco {
    bool existe = false;
    bool ativo = false;
    QString descricao;
};
LayoutBranco ConsultaLayoutBranco(int layout);
