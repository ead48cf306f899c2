#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The downgraded habilitation check: for the lots of a day of a line, every habilitation change
// the anomaly log recorded on each carcass, lot by lot and carcass by carcass, after the carcass's
// control-point times and the users and habilitations of its label and second copy (on its first
// entry only).
class ConferenciaHabilitacaoRebaixada : public LogicaRelatorio {
public:
    explicit ConferenciaHabilitacaoRebaixada(const VarianteRelatorio& variante = RegistroRelatorios::variante(
                                                 QStringLiteral("Ex_F_RConferenciaHabilitacaoRebaixada")));

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
};
