#pragma once

#include "reports/logica_relatorio.h"
#include "reports/padrao_relatorio.h"

// The bleeding rail monitoring report (R03) and its older family members: what the first line
// checkpoint recorded on a day of a line, lot by lot (one per page), each record with its
// habilitation and rail anomalies, the lot's conforming counts with its habilitation and reason
// legends side by side, and the day's totals with the signatures.
class CalhaSangria : public LogicaRelatorio {
public:
    explicit CalhaSangria(const VarianteRelatorio& variante =
                              RegistroRelatorios::variante(QStringLiteral("Ex_F_RRastreabilidade_CalhaSangriaV6")));

    QString mensagemSemDados() const override { return QStringLiteral("Não Existem Dados para Impressão!"); }
    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // Per lot: kind "M" (reason: CODIGO, DESCRICAO, QUANTIDADE) and "H" (habilitation).
    const ConjuntoDados& legendas() const { return legendas_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados legendas_;
};
