#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The corral checkpoint traceability report (R03 of the corral): the readings of a day of a line,
// lot by lot (one per page), with the lot's totals, its documents never read and its reason legend
// side by side, and a summary per habilitation on a page of its own.
class RastreabilidadeCurral : public LogicaRelatorio {
public:
    explicit RastreabilidadeCurral(const VarianteRelatorio& variante =
                                       RegistroRelatorios::variante(QStringLiteral("Ex_F_RRastreabilidadeCurral")));

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem Dados para Impressão!"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }
    // Kind "D" (documents never read), "M" (reason legend), "R" (summary per habilitation).
    const ConjuntoDados& porLote() const { return porLote_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados porLote_;
};
