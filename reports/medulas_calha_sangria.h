#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The spinal cord classification report (R21): the animals the bleeding rail recorded on a day of
// a line, chosen by the spinal-cord class of their age band ("Apta", "Inapta"), lot by lot (one
// per page) with all their anomalies, the lot's counts and reason legend, and the day's
// conforming, fit and unfit totals.
class MedulasCalhaSangria : public LogicaRelatorio {
public:
    explicit MedulasCalhaSangria(const VarianteRelatorio& variante = RegistroRelatorios::variante(
                                     QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaClassificacao")));

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem Dados para Impressão!"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }
    // Per lot: CODIGO, DESCRICAO, QUANTIDADE.
    const ConjuntoDados& legenda() const { return legenda_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados legenda_;
};
