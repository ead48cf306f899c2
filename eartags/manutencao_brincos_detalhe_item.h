#pragma once

#include "eartags/manutencao_brincos_detalhe.h"

#include <QString>
#include <QVariant>
#include <optional>

// What the supervisor chose for a record added by hand: the DIA (an id above 0) or a no-tag code
// (0 "SB", -1 "SB-EX", -2 "NR"), the sex, the destination and the age class.
struct EscolhaItem {
    int idDia = 0;
    QString sexo = QStringLiteral("M");
    QVariant idTipificacao;
    QVariant idIdade;
};

// The item editor of the lot's records: a record added by hand to the lot, numbered after the
// day's last one under the stations' numbering lock, with its DIA or no-tag code. Knows no widget.
class ManutencaoBrincosDetalheItem {
public:
    explicit ManutencaoBrincosDetalheItem(ManutencaoBrincosDetalhe& detalhe) : detalhe_(detalhe) {}

    // The lot's DIAs (received for its purchase order into its pens, or on its GTAs) that no
    // record of the day uses, then "SB" (0), "SB-EX" (-1) and "NR" (-2) of the destination.
    OpcoesLista dias() const;
    // Destinations that are not condemnations; age classes.
    OpcoesLista destinos() const;
    OpcoesLista idades() const;

    // The new record written with its after-save routines in one transaction; its id, or none when
    // refused (the operator was told).
    std::optional<qint64> grava(const EscolhaItem& escolha);

private:
    ManutencaoBrincosDetalhe& detalhe_;
};
