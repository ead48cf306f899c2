#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The traced disqualified carcasses report (R07) and its older family members: the carcasses (or
// sides, half a carcass each) of a day of a line disqualified at each control point up to the
// final classification, lot by lot (one per page) and point by point with the habilitation kept
// there, each lot's habilitation and reason legends, and the day's summary per habilitation.
class CarcacasDesclassificadas : public LogicaRelatorio {
public:
    explicit CarcacasDesclassificadas(const VarianteRelatorio& variante = RegistroRelatorios::variante(
                                          QStringLiteral("Ex_F_RCarcacasHabilitadasDesclassificadasV6")));

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem Dados para Impressão!"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // Per lot: kind "H" (habilitation) and "M" (reason); for the day (lot 0): "G" per habilitation.
    // CODIGO, DESCRICAO, QUANTIDADE.
    const ConjuntoDados& legendas() const { return legendas_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados legendas_;
};
